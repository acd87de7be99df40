// The story's scene data in "Main": the persistent story player and mission
// manager with their widgets and button bindings, the guide templates, and the
// building popup's extra binding that carries the story past event 11.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Collider2D.h"
#include "hub/MainManager.h"
#include "scenes/MainScene.h"
#include "story/DialogueSystem.h"
#include "story/QuestMng.h"
#include "support/GameTest.h"

namespace {

// Builds a "Main" scene that holds just the story's part and drives it by clicks, direct calls and
// simulated time. build() registers the scene, loads it at once and then fetches the dialogue
// player and the mission manager, so a test has to call it before it touches either pointer. Most
// checks then read the widgets, the stored progress or the log after a step has let the change
// take effect. Tests that go through several setups call newGame() between them and build again,
// which replaces the pointers.
class StoryScene : public testing_support::EngineTest {
  protected:
    // "Main" with only the story's part (and, when asked, a hub with the building popup's confirm).
    void build(bool withHub = false) {
        // The builder outlives this call and runs again on each load of "Main", so withHub is
        // captured by value, while the fixture's own fields are reached through this.
        engine().registerScene("Main", [this, withHub] {
            scenes::MainSceneParts parts;
            if (withHub) {
                parts.hub = engine::GameObject::create("MainManager")->addComponent<MainManager>();
                auto* ok = engine::GameObject::create<engine::RectTransform>("btnOK");
                confirm = ok->addComponent<engine::Button>();
                auto* label = engine::GameObject::create<engine::RectTransform>("Text", ok->transform());
                parts.hub->txtBuildConditionOK = label->addComponent<engine::Text>();
                // Counted before buildMainStory adds its own binding, so a test can tell the
                // story's listener from those the button already had.
                bindingsBefore = confirm->onClick.bindingCount();
            }
            // Without a hub, parts.hub keeps its default and the story is built with no confirm
            // button to bind; that path logs a warning instead of failing.
            scenes::buildMainStory(parts);
        });
        engine().loadSceneNow("Main");
        // Both are read only after the load, because building the scene is what creates them.
        story = DialogueSystem::instance();
        quests = QuestMng::instance();
    }
    std::string shown() const { return story->txtDialog->text(); }

    DialogueSystem* story = nullptr;
    QuestMng* quests = nullptr;
    engine::Button* confirm = nullptr;
    size_t bindingsBefore = 0;
};

TEST_F(StoryScene, BuildsThePersistentPlayerWithItsPanelAndRoster) {
    build();
    ASSERT_NE(story, nullptr);
    ASSERT_NE(quests, nullptr);
    EXPECT_EQ(story->gameObject()->name(), "DialogueSystem");
    EXPECT_EQ(story->gameObject()->sceneId(), engine::kPersistentScene);
    EXPECT_EQ(quests->gameObject()->sceneId(), engine::kPersistentScene);
    EXPECT_GE(story->characters.size(), 4u);
    // Index 3 is the fourth member of the roster, which is why at least four entries are expected
    // above.
    EXPECT_EQ(story->characters[3].name[0], "Zeroze");
    EXPECT_TRUE(story->TypingMode);
    for (auto* w : {story->charLeftImg.get(), story->charCenterImg.get(), story->charRightImg.get()})
        ASSERT_NE(w, nullptr);
    for (auto* t : {story->txtNameLeft.get(), story->txtNameCenter.get(), story->txtNameRight.get(),
                    story->txtDialog.get()})
        ASSERT_NE(t, nullptr);
    // Every widget lives under the persistent object, so none dangles after a scene change.
    for (engine::GameObject* w :
         {story->PanelDialog.get(), story->nameObjLeft.get(), story->nameObjRight.get()})
        EXPECT_TRUE(w->transform()->isChildOf(story->transform()));
    EXPECT_TRUE(quests->popupMission->transform()->isChildOf(quests->transform()));
    EXPECT_EQ(quests->MissionParts.size(), 3u);
    // The panel and both popups are built closed; the tests that measure or use one have to open
    // it or let the story do so.
    EXPECT_FALSE(story->PanelDialog->activeSelf());
    EXPECT_FALSE(quests->popupMission->activeSelf());
    EXPECT_FALSE(quests->popupMissionReward->activeSelf());
}

// The lines' panel: an opaque box above the hub's menu, and the three
// portraits (all shown in some blocks) side by side without covering one
// another, on the narrowest screen and on a 21:9 one.
TEST_F(StoryScene, ThePortraitsStandApartAboveAnOpaqueDialogueBox) {
    // At a height of 1080, 1920 gives 16:9 and 2520 gives 21:9 (2520 / 1080 = 2.33).
    for (int width : {1920, 2520}) {
        SCOPED_TRACE(width);
        useScreen(width, 1080);
        build();
        ASSERT_NE(story, nullptr);
        // The panel starts inactive, so it is opened and the layout forced before any corner is
        // measured; otherwise the boxes could come from a layout not yet done.
        story->PanelDialog->setActive(true);
        engine::Canvas::forceUpdateCanvases();
        // Turns a widget's world corners into a rectangle from the bottom left (0) and top right
        // (2) ones: corners (100, 50) and (300, 250) give x 100, y 50, width 200, height 200.
        auto box = [](engine::Graphic* g) {
            engine::Vec3 c[4];
            g->rectTransform()->getWorldCorners(c);
            return engine::Rect(c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y);
        };
        engine::Graphic* portraits[] = {story->charLeftImg.get(), story->charCenterImg.get(),
                                        story->charRightImg.get()};
        // Visits each pair once: 0-1, 0-2 and 1-2.
        for (int i = 0; i < 3; ++i)
            for (int j = i + 1; j < 3; ++j) {
                engine::Rect a = box(portraits[i]), b = box(portraits[j]);
                // Two portraits are apart when one ends at or before the other's left edge;
                // touching edges pass.
                EXPECT_TRUE(a.xMax() <= b.x || b.xMax() <= a.x) << i << " and " << j;
            }
        auto* dialogBox = story->PanelDialog->findChild("DialogBox")->getComponent<engine::Image>();
        ASSERT_NE(dialogBox, nullptr);
        EXPECT_FLOAT_EQ(dialogBox->color().a, 1.f);
        for (engine::Graphic* p : portraits) {
            // Allows an overlap of 20: with the box's top at 300, a portrait may start at 280 but
            // not lower.
            EXPECT_GE(box(p).y, box(dialogBox).yMax() - 20);  // standing on the box
            EXPECT_LE(box(p).yMax(), 1080.f);
        }
        EXPECT_GE(box(dialogBox).y, 0.f);  // on the screen, over the menu (no tap reaches it meanwhile)
        newGame();
    }
}

TEST_F(StoryScene, ASilentSpeakerFadesAndKeepsTheColoursOfTheFace) {
    build();
    step();
    engine::Image* portraits[] = {story->charLeftImg.get(), story->charCenterImg.get(),
                                  story->charRightImg.get()};
    engine::Image* silent = nullptr;
    // Advances at most six times and stops at the first portrait that is shown in a colour other
    // than the active speaker's.
    for (int i = 0; i < 6 && !silent; ++i) {
        story->GoNext();
        step();
        // Hidden portraits are passed over, since their colour says nothing about the line on the
        // screen.
        for (engine::Image* p : portraits)
            if (p->gameObject()->activeInHierarchy() && p->color() != story->activeColor) silent = p;
    }
    ASSERT_NE(silent, nullptr) << "no speaker fell silent in the first lines";
    // Not darkened (a face would read as another skin), only faded.
    EXPECT_FLOAT_EQ(silent->color().r, 1.f);
    EXPECT_FLOAT_EQ(silent->color().g, 1.f);
    EXPECT_FLOAT_EQ(silent->color().b, 1.f);
    EXPECT_LT(silent->color().a, 0.8f);
}

TEST_F(StoryScene, TappingThePanelFinishesTypingThenAdvances) {
    build();
    step();
    ASSERT_TRUE(story->PanelDialog->activeSelf());
    EXPECT_TRUE(story->isTyping);
    // This first tap lands while the line is still being typed, so it completes the text and
    // leaves the story on the same line.
    ASSERT_TRUE(engine::EventSystem::click(story->PanelDialog.get()));
    step();
    EXPECT_EQ(shown(), "(After a long road, two travellers reach a quiet valley.)");
    ASSERT_TRUE(engine::EventSystem::click(story->PanelDialog.get()));
    step();
    EXPECT_EQ(story->currentDialogIndex, 1);
    // The new position is also saved; the default of -1 tells a value never written from a real
    // index.
    EXPECT_EQ(store().getInt("currentDialogIndex", -1), 1);
}

TEST_F(StoryScene, SkipButtonJumpsToTheNextBreak) {
    build();
    step();
    engine::GameObject* skip = story->PanelDialog->transform()->find("DialogBox/btnSkip")->gameObject();
    ASSERT_TRUE(engine::EventSystem::click(skip));
    step();
    EXPECT_TRUE(log().contains("Skip : 0"));
    EXPECT_TRUE(log().contains("Event Num: 1"));
    EXPECT_EQ(store().getInt("StoryProgress", -1), 1);
}

TEST_F(StoryScene, MissionPopupConfirmClosesIt) {
    build();
    step();
    // Opened directly, so the popup's button is tested without playing the story up to a mission.
    quests->ShowMission(0, 0);
    EXPECT_EQ(quests->txtMissionTitle->text(), "Mission");
    engine::GameObject* ok = quests->popupMission->transform()->find("Window/btnMissionOK")->gameObject();
    ASSERT_TRUE(engine::EventSystem::click(ok));
    step();
    // Both the mode flag and the window have to be cleared, as either one alone could leave the
    // popup half closed.
    EXPECT_FALSE(quests->isPopupMode);
    EXPECT_FALSE(quests->popupMission->activeSelf());
}

// A guide is drawn over the thing the player must tap, so a collider or a raycast target on it
// would catch the tap meant for what lies beneath. Inactive children are searched too, because
// they may be switched on later.
TEST_F(StoryScene, GuideTemplatesNeverTakeTheGuidedTap) {
    build();
    engine::GameObject* touch = engine::instantiate(story->touchGuide);
    EXPECT_EQ(touch->getComponentInChildren<engine::Collider2D>(true), nullptr);
    engine::GameObject* click = engine::instantiate(story->clickGuide);
    for (auto* g : click->getComponentsInChildren<engine::Graphic>(true))
        EXPECT_FALSE(g->raycastTarget());
}

TEST_F(StoryScene, AReloadOfMainKeepsTheFirstPlayerAndPopups) {
    build();
    step();
    DialogueSystem* first = story;
    engine().loadScene("Main");
    // loadScene is requested here rather than done at once, so the steps give the reload time to
    // finish.
    step(2);
    EXPECT_EQ(DialogueSystem::instance(), first);
    // Inactive objects are counted as well, so a second player that was merely switched off would
    // still show.
    EXPECT_EQ(engine::findObjectsOfType<DialogueSystem>(true).size(), 1u);
    EXPECT_EQ(engine::findObjectsOfType<QuestMng>(true).size(), 1u);
    EXPECT_TRUE(first->PanelDialog);
}

// The confirm moves the story on only from the wood storage's break: the
// site answers later too, and its confirm there must not skip a line.
TEST_F(StoryScene, BuildingConfirmMovesTheStoryOnOnlyFromTheWoodStoragesBreak) {
    struct Case {
        const char* what;
        int block, event;  // the break line the story rests at; event -1: a line is shown
        bool movesOn;
    };
    const Case cases[] = {
        {"resting at the wood storage", 3, 11, true},
        {"resting at member 2's approval", 3, 13, false},
        {"a line shown", 0, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        newGame();
        build(true);
        EXPECT_EQ(confirm->onClick.bindingCount(), bindingsBefore + 1);
        step();
        // Puts the story straight on the wanted break line: for block 3 and event 11 it scans that
        // block for the break carrying 11 and takes its position. The panel is then hidden, as it
        // is while the story rests. With event -1 the story stays on the line that step() opened.
        if (c.event >= 0) {
            story->DialogIndex = c.block;
            const auto& lines = story->dialogParts.at(static_cast<size_t>(c.block)).dialogs;
            for (size_t i = 0; i < lines.size(); ++i)
                if (lines[i].isBreakDialog && lines[i].dialogEventNum == c.event)
                    story->currentDialogIndex = static_cast<int>(i);
            story->PanelDialog->setActive(false);
        }
        const int line = story->currentDialogIndex;
        confirm->onClick.invoke();
        // Brackets the delay: nothing may move by 0.9 seconds after the confirm, and the step must
        // have happened by 1.1.
        runFor(0.9);
        EXPECT_EQ(story->currentDialogIndex, line);
        runFor(0.2);
        EXPECT_EQ(story->currentDialogIndex, c.movesOn ? line + 1 : line);
        // A second tap within the delay does not skip a line.
        if (c.movesOn) {
            // Back to the same break for a double tap at 0 and 0.5 seconds. By 2.1 seconds a
            // delayed step from each tap would have run, so resting at line + 1 shows that only
            // one counted.
            story->currentDialogIndex = line;
            story->PanelDialog->setActive(false);
            confirm->onClick.invoke();
            runFor(0.5);
            confirm->onClick.invoke();
            runFor(1.6);
            EXPECT_EQ(story->currentDialogIndex, line + 1);
        }
    }
}

TEST_F(StoryScene, MissingBuildingConfirmIsReported) {
    build();
    EXPECT_TRUE(log().contains(engine::LogLevel::Warning, "no confirm button on the building popup"));
}

TEST_F(StoryScene, AStoryFileWithNoLineStopsTheBuildWithItsReason) {
    // Replaces the story's text with its header row alone, and must come before build(), which
    // reads it.
    engine::Resources::overrideText("Data/DialogueData", "id,break,event,char,pos,face,kor,eng\n");
    build();
    // The failure is kept as the scene's build error rather than thrown out of build(), so the
    // test reads it from the engine.
    EXPECT_NE(engine().sceneBuildError().find("Resources/Data/DialogueData: holds no dialogue line"),
              std::string::npos)
        << engine().sceneBuildError();
}

}  // namespace
