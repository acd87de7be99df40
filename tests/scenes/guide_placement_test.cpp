// The story's guides in "Main" sit on what they point at: a tap at the guide
// reaches the guided object (nothing of the guide takes it), and the frame
// lies around the target, never over its picture and label.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"
#include "engine/world/Collider2D.h"
#include "engine/world/Physics2D.h"
#include "engine/world/SpriteRenderer.h"
#include "hub/MainManager.h"
#include "scenes/MainSceneFixture.h"
#include "scenes/Scenes.h"
#include "story/DialogueSystem.h"
#include "story/GuideFrame.h"
#include "story/QuestMng.h"
#include "story/StoryLinks.h"

namespace {

using engine::GameObject;
using engine::Vec2;

// Raises the story's guides in "Main" at a chosen dialogue block and story step, then compares
// screen positions: where the guide asks for a tap, what a tap there hits and where the frame's
// bars lie. The scene has to be loaded before a guide is raised, and a frame has to pass before
// the guide is read. Guides on world objects are checked with a physics ray and sprite bounds,
// guides on buttons with the event system and rectangle corners.
class GuidePlacement : public main_scene_test::MainSceneTest {
  protected:
    // A fatal failure in loadMain returns here, before story and hub are used. The closed panel
    // and the left UI mode clear the way for the taps that follow.
    void load(int dialogIndex, int progress) {
        ASSERT_NO_FATAL_FAILURE(loadMain(dialogIndex, progress));
        story->PanelDialog->setActive(false);
        hub->UiModeDisable();
    }
    // The guide shown now and where a player taps to follow it.
    Vec2 guidePoint(GuideFrame*& frame) {
        step();  // the frame follows its target at the end of each frame
        GameObject* guide = story->nowGuideObj.get();
        frame = guide ? guide->getComponent<GuideFrame>() : nullptr;
        if (!frame) {
            // ASSERT macros cannot be used in a function that returns a value, so the failure is
            // only recorded here; the null left in frame then stops the caller at its own
            // ASSERT_NE.
            ADD_FAILURE() << "no guide with a frame";
            return {};
        }
        auto p = frame->targetScreenPoint();
        EXPECT_TRUE(p.has_value());
        return p.value_or(Vec2{});
    }
};

// Strict comparisons let edges touch: a box from 0 to 2 and one from 2 to 3 do not overlap, since
// 2 < 2 is false. Depth is ignored.
bool overlaps(const engine::Bounds& a, const engine::Bounds& b) {
    return a.min().x < b.max().x && b.min().x < a.max().x && a.min().y < b.max().y && b.min().y < a.max().y;
}

TEST_F(GuidePlacement, TouchGuidesFrameTheObjectTheirTapIsFor) {
    struct Case {
        int event, dialogIndex, progress;
        const char* target;
    };
    const Case cases[] = {
        {3, 1, 2, "House0Point"},
        {4, 2, 3, "btnRepairComplete"},
        {5, 2, 4, "Dummy0-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("event " + std::to_string(c.event));
        load(c.dialogIndex, c.progress);
        // Events 4 and 5 point at parts of house 0, so it is switched on by hand; its completion
        // objects are on for event 4 and off for event 5.
        if (c.event >= 4) {
            hub->Houses[0].HouseObj->setActive(true);
            hub->Houses[0].HouseCompleteObjs->setActive(c.event == 4);
        }
        story->Event(c.event);
        runFor(0.3);  // event 5 leaves UI mode 0.1 s later
        GuideFrame* frame = nullptr;
        Vec2 at = guidePoint(frame);
        ASSERT_NE(frame, nullptr);
        engine::Camera* cam = engine::Camera::main();
        // The ray runs through the guided point as a tap would, so its hit has to be the target
        // itself. The checks after it rule out an interface object over the point and a collider
        // among the guide's own parts.
        engine::RaycastHit2D hit =
            engine::Physics2D::getRayIntersection(cam->screenPointToRay({at.x, at.y, 0}));
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.gameObject()->name(), c.target);
        EXPECT_EQ(engine::EventSystem::objectAt(at), nullptr);
        EXPECT_EQ(frame->gameObject()->getComponentInChildren<engine::Collider2D>(), nullptr);
        engine::Bounds target = hit.collider.get()->bounds();
        for (auto* bar : frame->gameObject()->getComponentsInChildren<engine::SpriteRenderer>())
            EXPECT_FALSE(overlaps(bar->bounds(), target)) << bar->gameObject()->name();
        // The tap at the guide is the guided tap.
        tapAt(at);
        // The log line tells which collider the tap handling picked, which the ray above cannot
        // prove.
        EXPECT_TRUE(log().contains(std::string("hit.collider.name: ") + c.target));
    }
}

TEST_F(GuidePlacement, TheRepairButtonsClickGuideFramesItAndLetsTheTapThrough) {
    load(1, 3);
    hub->currentProgressNum = 3;
    engine::Camera* cam = engine::Camera::main();
    engine::Vec3 s = cam->worldToScreenPoint(hub->HousePoints[0]->transform()->position());
    tapAt({s.x, s.y});
    ASSERT_TRUE(hub->popupHouseRepair->activeSelf());
    GuideFrame* frame = nullptr;
    Vec2 at = guidePoint(frame);
    ASSERT_NE(frame, nullptr);
    GameObject* under = engine::EventSystem::objectAt(at);
    ASSERT_NE(under, nullptr);
    // The topmost object may be the button or something drawn inside it, so a child of the button
    // counts as well.
    EXPECT_TRUE(under->transform()->isChildOf(hub->btnRepairHouse->transform()) ||
                under == hub->btnRepairHouse.get());
    auto* button = static_cast<engine::RectTransform*>(hub->btnRepairHouse->transform());
    engine::Vec3 c[4];
    button->getWorldCorners(c);
    // Corners 0 and 2 are opposite, so half their sum is the centre and their difference the size:
    // (100, 50) and (300, 130) give centre (200, 90) and size (200, 80).
    engine::Bounds rect{(c[0] + c[2]) * 0.5f, c[2] - c[0]};
    for (auto* bar : frame->gameObject()->getComponentsInChildren<engine::Image>()) {
        EXPECT_FALSE(bar->raycastTarget());
        engine::Vec3 b[4];
        bar->rectTransform()->getWorldCorners(b);
        EXPECT_FALSE(overlaps({(b[0] + b[2]) * 0.5f, b[2] - b[0]}, rect)) << bar->gameObject()->name();
    }
    tapAt(at);
    EXPECT_FALSE(hub->popupHouseRepair->activeSelf());  // the repair started
    EXPECT_FALSE(story->nowGuideObj);
}

// The screen the bars of a guide must stay on.
bool onScreen(GuideFrame* frame, Vec2 screen) {
    for (auto* bar : frame->gameObject()->getComponentsInChildren<engine::Image>()) {
        engine::Vec3 b[4];
        bar->rectTransform()->getWorldCorners(b);
        // Two opposite corners are enough for an upright bar. Half a unit is allowed for rounding:
        // on a screen 1920 wide, 1920.4 passes and 1920.6 fails.
        for (const engine::Vec3& p : {b[0], b[2]})
            if (p.x < -0.5f || p.x > screen.x + 0.5f || p.y < -0.5f || p.y > screen.y + 0.5f) return false;
    }
    return true;
}

TEST_F(GuidePlacement, MenuGuidesOfTheTutorialFrameTheirButtonOnTheScreen) {
    struct Case {
        const char* what;
        int block, step;
        // A pointer to member names the button list without needing a hub, because the hub exists
        // only once load has run inside the loop.
        std::vector<engine::Ref<GameObject>> MainManager::*pair;
    };
    for (const Case& c : {Case{"interior at step 6", 2, 6, &MainManager::btnInterior},
                          Case{"dispatch at step 9", 3, 9, &MainManager::btnDispatch},
                          Case{"interior at step 13", 4, 13, &MainManager::btnInterior}}) {
        SCOPED_TRACE(c.what);
        load(c.block, c.step);
        ASSERT_TRUE(story::guideMenuButton(*story, *hub, hub->*c.pair));
        GuideFrame* frame = nullptr;
        Vec2 at = guidePoint(frame);
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(onScreen(frame, {static_cast<float>(engine().device().screenWidth()),
                                     static_cast<float>(engine().device().screenHeight())}));
        GameObject* under = engine::EventSystem::objectAt(at);
        ASSERT_NE(under, nullptr);
        // The guide belongs on the first entry of the list; a tap that lands on the button's
        // picture or label is accepted too.
        engine::Transform* button = (hub->*c.pair)[0]->transform();
        EXPECT_TRUE(under->transform() == button || under->transform()->isChildOf(button)) << under->name();
        newGame();
    }
}

TEST_F(GuidePlacement, AGuideUnderAPopupOpenedOverItsPanelHidesUntilThePopupCloses) {
    load(3, 9);
    ASSERT_TRUE(story::guideMenuButton(*story, *hub, hub->btnDispatch));
    GuideFrame* frame = nullptr;
    guidePoint(frame);
    ASSERT_NE(frame, nullptr);
    // The hand has to be visible first, or its absence under the popup would prove nothing.
    EXPECT_TRUE(frame->pointerScreenRect().has_value());
    hub->ShowAlert("Not enough money.");  // a popup over the menu: its dim layer covers the button
    step(2);
    EXPECT_FALSE(frame->pointerScreenRect().has_value()) << "a stale hand shows under the popup";
    hub->HideAlert();
    step(2);
    EXPECT_TRUE(frame->pointerScreenRect().has_value());
}

TEST_F(GuidePlacement, APointerStandsOnTheSideOfItsTargetThatKeepsItOnTheScreen) {
    // The same menu button on every screen shape: the pointer beside it, turned
    // toward it, inside the screen.
    for (int width : {1920, 2520}) {
        SCOPED_TRACE(width);
        // The screen size is set before the scene loads, so the layout is built for it.
        useScreen(width, 1080);
        load(3, 9);
        ASSERT_TRUE(story::guideMenuButton(*story, *hub, hub->btnDispatch));
        GuideFrame* frame = nullptr;
        guidePoint(frame);
        ASSERT_NE(frame, nullptr);
        std::optional<engine::Rect> pointer = frame->pointerScreenRect(), target = frame->targetScreenRect();
        ASSERT_TRUE(pointer && target);
        EXPECT_GE(pointer->x, 0.f);
        EXPECT_LE(pointer->xMax(), static_cast<float>(width));
        EXPECT_FALSE(pointer->contains(target->center()));
        // A gap is positive when the two lie apart on that axis and negative when they overlap: a
        // pointer from 1600 to 1690 beside a target from 1700 to 1800 gives max(10, -200) = 10.
        // The larger of the two axes is then the distance that must stay within 20.
        float gapX = std::max(target->x - pointer->xMax(), pointer->x - target->xMax());
        float gapY = std::max(target->y - pointer->yMax(), pointer->y - target->yMax());
        EXPECT_LE(std::max(gapX, gapY), 20.f) << "the pointer stands away from its button";
        newGame();
    }
}

TEST_F(GuidePlacement, APopupTheTutorialWaitsOnGuidesItsButtonAndTheGuideGoesWithThePopup) {
    load(0, 1);
    QuestMng* quests = QuestMng::instance();
    ASSERT_NE(quests, nullptr);
    quests->ShowMission(0, 0);
    step();
    engine::Transform* ok = quests->popupMission->transform()->find("Window/btnMissionOK");
    ASSERT_NE(ok, nullptr);
    // The guide hangs under the popup's button, so it is looked up by name there and not through
    // the story, which does not hold it.
    engine::Transform* guide = ok->find("ClickGuide");
    ASSERT_NE(guide, nullptr);
    EXPECT_NE(story->nowGuideObj.get(), guide->gameObject());  // not the story's current guide
    auto at = guide->gameObject()->getComponent<GuideFrame>()->targetScreenPoint();
    ASSERT_TRUE(at.has_value());
    tapAt(*at);
    step();
    EXPECT_FALSE(quests->popupMission->activeSelf());
    EXPECT_EQ(ok->find("ClickGuide"), nullptr);  // gone, not waiting for the next opening

    // Once the tutorial is over the same popup opens without a guide.
    store().setInt("StoryProgress", 19);
    quests->ShowMission(0, 1);
    step();
    EXPECT_TRUE(quests->popupMission->activeSelf());
    EXPECT_EQ(ok->find("ClickGuide"), nullptr);
}

}  // namespace
