// The user-interface adjustments: the canvas hit test that the world does not
// block, the raycast opt-out, safe-area panels and the text outline settings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "engine/ui_fixture.h"
#include "engine/world/Camera.h"
#include "engine/world/Collider2D.h"
#include "foundation/SafeArea.h"
#include "foundation/TextOutlineTest.h"
#include "foundation/UIIgnoreRaycast.h"
#include "foundation/UIRaycasterFixed.h"

using namespace engine;

namespace {

// Tests build a canvas with fixedCanvas, put boxes on it, and then ask for hits in one of two
// ways: hits calls the raycaster directly and shows the raw result list, while topAt and tapAt go
// through the pointer helpers of the base fixture. Because fixedCanvas swaps the raycaster, both
// ways are answered by UIRaycasterFixed. The camera, safe-area and outline tests below all start
// from such a canvas.
class UiAdjustmentsTest : public ui_fixture::UiTest {
  protected:
    // A canvas whose standard raycaster is replaced by the fixed one.
    GameObject* fixedCanvas(const std::string& name = "Canvas") {
        GameObject* c = makeCanvas(name);
        // If the standard raycaster stayed, it would answer for the same canvas too, and a result
        // could come from either of them.
        destroy(c->getComponent<GraphicRaycaster>());
        c->addComponent<UIRaycasterFixed>();
        return c;
    }
    std::vector<RaycastResult> hits(GameObject* canvas, Vec2 p) {
        // Graphics get their depth in this update. Without it, boxes made a moment ago would still
        // be at -1 and be passed over, and a test that expects no hits would pass for the wrong
        // reason.
        Canvas::forceUpdateCanvases();
        PointerEventData d;
        d.position = p;
        std::vector<RaycastResult> out;
        canvas->getComponent<UIRaycasterFixed>()->raycast(d, out);
        return out;
    }
};

// A camera canvas 5 units in front of its camera, a button on it, and a world
// collider between them that hides the button from the standard hit test.
class FixedRaycasterCameraTest : public UiAdjustmentsTest {
  protected:
    // Everything lies on the camera's axis. The camera is at z = -10 and the canvas plane 5 units
    // on, at z = -5; the rock at z = -8 is 2 units from the camera, so it stands before the button
    // as seen from the screen centre.
    void SetUp() override {
        auto* camObj = GameObject::create("Main Camera");
        camObj->transform()->setPosition({0, 0, -10});
        cam = camObj->addComponent<Camera>();
        canvas = fixedCanvas();
        auto* c = canvas->getComponent<Canvas>();
        c->setRenderMode(RenderMode::ScreenSpaceCamera);
        c->setWorldCamera(cam);
        c->setPlaneDistance(5);
        button = box("Button", canvas, {200, 200});
        auto* rock = GameObject::create("Rock");
        rock->transform()->setPosition({0, 0, -8});
        rock->addComponent<BoxCollider2D>()->setSize({0.5f, 0.5f});
    }
    Camera* cam = nullptr;
    GameObject* canvas = nullptr;
    GameObject* button = nullptr;
};

TEST_F(FixedRaycasterCameraTest, AWorldColliderInFrontOfTheButtonNeverTakesItsTap) {
    auto* raycaster = canvas->getComponent<UIRaycasterFixed>();
    // TwoD and All are the settings under which a BoxCollider2D could block. The expected button
    // is the same for all three, so the setting must have no effect on this raycaster.
    for (auto blocking : {GraphicRaycaster::BlockingObjects::None, GraphicRaycaster::BlockingObjects::TwoD,
                          GraphicRaycaster::BlockingObjects::All}) {
        raycaster->setBlockingObjects(blocking);
        EXPECT_EQ(topAt(kCentre), button);
    }
    // The hit alone is not enough: the whole press, release and click sequence has to reach the
    // button past the rock.
    record(button);
    tapAt(kCentre);
    EXPECT_EQ(events, (std::vector<std::string>{"Button.down", "Button.up", "Button.click"}));

    std::vector<RaycastResult> r = hits(canvas, kCentre);
    // Stops the test here on a wrong count, since the lines below read r[0].
    ASSERT_EQ(r.size(), 1u);
    // The expected distance is 4.7, which is 0.3 less than the 5 units from camera to plane, while
    // the hit point lies on the plane itself: -10 + 5 = -5.
    EXPECT_NEAR(r[0].distance, 5 - 0.3f, 1e-3f);
    EXPECT_NEAR(r[0].worldPosition.z, -5, 1e-3f);
    // The normal points back along -z, towards the camera.
    EXPECT_EQ(r[0].worldNormal, Vec3(0, 0, -1));
    EXPECT_EQ(r[0].module.get(), raycaster);
}

TEST_F(FixedRaycasterCameraTest, ReversedGraphicsAreSkippedOnlyWhenAsked) {
    // Half a turn about y shows the button's back to the camera, yet it still covers the centre.
    // Nothing has set the option so far, so the empty result also pins its default: reversed
    // graphics are ignored.
    button->transform()->setLocalEulerAngles({0, 180, 0});
    EXPECT_TRUE(hits(canvas, kCentre).empty());
    canvas->getComponent<UIRaycasterFixed>()->setIgnoreReversedGraphics(false);
    EXPECT_EQ(hits(canvas, kCentre).size(), 1u);
}

TEST_F(UiAdjustmentsTest, OnAnOverlayResultsComeHighestDepthFirstAtDistanceZero) {
    GameObject* c = fixedCanvas();
    box("Back", c, {300, 300});
    // Front joins after Back, so it is drawn over it and gets the greater depth. It must lead the
    // list although it was added last.
    box("Front", c, {100, 100});
    std::vector<RaycastResult> r = hits(c, kCentre);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].gameObject->name(), "Front");
    EXPECT_EQ(r[1].gameObject->name(), "Back");
    // The index is the place in the result list, not the order in which the boxes were made.
    EXPECT_EQ(r[0].index, 0);
    EXPECT_EQ(r[1].index, 1);
    EXPECT_GT(r[0].depth, r[1].depth);
    EXPECT_FLOAT_EQ(r[0].distance, 0);
    EXPECT_EQ(r[0].screenPosition, kCentre);
}

TEST_F(UiAdjustmentsTest, GraphicsThatCannotBeHitAndPointsOffScreenAppendNothing) {
    // Each row breaks one condition for a hit: change alters the graphic, or is empty where the
    // point itself is the reason.
    struct Case {
        const char* what;
        void (*change)(GameObject*);
        Vec2 at;
    };
    // The screen is 720 x 1280: x = -5 is left of it and y = 1300 is 20 above its top, while (20,
    // 20) is on the screen but outside the centred box.
    const Case cases[] = {
        {"not a raycast target", [](GameObject* g) { g->getComponent<Image>()->setRaycastTarget(false); },
         kCentre},
        {"culled", [](GameObject* g) { g->getComponent<Image>()->setCulled(true); }, kCentre},
        {"outside the viewport", [](GameObject*) {}, {-5, 640}},
        {"above the screen", [](GameObject*) {}, {360, 1300}},
        {"beside the graphic", [](GameObject*) {}, {20, 20}},
    };
    for (const Case& k : cases) {
        // Each row gets a fresh game, so no canvas or box of an earlier row is left to be hit.
        newGame();
        GameObject* c = fixedCanvas();
        GameObject* g = box("Only", c, {300, 300});
        k.change(g);
        EXPECT_TRUE(hits(c, k.at).empty()) << k.what;
    }
}

TEST_F(UiAdjustmentsTest, AGraphicNotLaidOutYetIsNeverHit) {
    GameObject* c = fixedCanvas();
    box("Early", c, {300, 300});
    // No canvas update since it joined: its depth is still -1.
    PointerEventData d;
    d.position = kCentre;
    std::vector<RaycastResult> out;
    // Called directly, because hits would force the very update that gives the box its depth.
    c->getComponent<UIRaycasterFixed>()->raycast(d, out);
    EXPECT_TRUE(out.empty());
}

TEST_F(UiAdjustmentsTest, ACanvasWithoutGraphicsOrAnObjectWithoutACanvasAppendsNothing) {
    GameObject* empty = fixedCanvas();
    EXPECT_TRUE(hits(empty, kCentre).empty());
    // This object has a RectTransform but no Canvas, so the raycaster has to cope with a null
    // canvas and leave the list alone.
    auto* loose = GameObject::create<RectTransform>("Loose");
    auto* raycaster = loose->addComponent<UIRaycasterFixed>();
    PointerEventData d;
    d.position = kCentre;
    std::vector<RaycastResult> out;
    raycaster->raycast(d, out);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(raycaster->GetCanvas(), nullptr);
    EXPECT_EQ(empty->getComponent<UIRaycasterFixed>()->GetCanvas(), empty->getComponent<Canvas>());
}

TEST_F(UiAdjustmentsTest, IgnoreRaycastTakesTheGraphicAndByDefaultItsActiveChildrenOut) {
    struct Case {
        bool children;
        bool childHit;
    };
    // With the flag on, the child is no longer hit; with it off, only the panel's own graphic
    // drops out.
    for (Case k : {Case{true, false}, Case{false, true}}) {
        newGame();
        GameObject* c = fixedCanvas();
        GameObject* panel = box("Panel", c, {400, 400});
        // The child is 100 wide and shifted by 100, so it covers 50 to 150 right of the centre.
        // The point tested below falls on it and on the panel beneath.
        GameObject* child = box("Child", panel, {100, 100}, {100, 0});
        GameObject* hidden = box("Hidden", panel, {100, 100}, {-100, 0});
        hidden->setActive(false);
        auto* ignore = panel->addComponent<UIIgnoreRaycast>();
        // Set after addComponent but before the frame runs, so the component must read the flag
        // during that step and not when it is added.
        ignore->disableRaycastOnChildren = k.children;
        step();
        EXPECT_FALSE(panel->getComponent<Image>()->raycastTarget());
        EXPECT_EQ(child->getComponent<Image>()->raycastTarget(), k.childHit);
        EXPECT_TRUE(hidden->getComponent<Image>()->raycastTarget());  // inactive: left alone
        // The panel is out in both cases, so once the child is out too nothing remains under this
        // point.
        EXPECT_EQ(topAt(kCentre + Vec2{100, 0}), k.childHit ? child : nullptr);
        // Added later: keeps its own setting.
        GameObject* late = box("Late", panel, {50, 50}, {0, 150});
        EXPECT_TRUE(late->getComponent<Image>()->raycastTarget());
    }
}

class SafeAreaTest : public UiAdjustmentsTest {
  protected:
    // Builds the panel without running a frame, so a test sees what the component did on being
    // added. Stretching first also leaves the offsets at zero, which the notch test relies on.
    SafeArea* panel() {
        GameObject* c = fixedCanvas("CanvasHUD");
        auto* go = GameObject::create<RectTransform>("SafeArea", c->transform());
        rect(go)->setStretch();
        return go->addComponent<SafeArea>();
    }
    // No test assigns Panel, so the component has to fill it in by itself.
    RectTransform* rt(SafeArea* s) { return s->Panel.get(); }
};

TEST_F(SafeAreaTest, AFullScreenSafeAreaSetsFullAnchorsAndLogsOnce) {
    SafeArea* s = panel();
    EXPECT_EQ(rt(s)->anchorMin(), Vec2(0, 0));
    EXPECT_EQ(rt(s)->anchorMax(), Vec2(1, 1));
    // setStretch already gives full anchors, so it is this field that shows the area was really
    // applied.
    EXPECT_EQ(s->LastSafeArea, Rect(0, 0, 720, 1280));
    // Five more frames with the same area must not log again.
    step(5);
    EXPECT_EQ(log().count(
                  "New safe area applied to SafeArea: x=0, y=0, w=720, h=1280 on full extents w=720, h=1280"),
              1u);
}

TEST_F(SafeAreaTest, ANotchMovesTheAnchorsInsideAndEveryChangeIsAppliedOnce) {
    SafeArea* s = panel();
    // Drops the line logged for the full screen, so that the total at the end counts only the two
    // changes made here.
    log().clear();
    engine().device().setSafeArea({0, 64, 720, 1136});
    step(3);
    // Anchors are fractions of the screen: 64 / 1280 = 0.05 at the bottom and (64 + 1136) / 1280 =
    // 0.9375 at the top.
    EXPECT_EQ(rt(s)->anchorMin(), Vec2(0, 0.05f));
    EXPECT_EQ(rt(s)->anchorMax(), Vec2(1, 0.9375f));
    EXPECT_EQ(
        log().count(
            "New safe area applied to SafeArea: x=0, y=64, w=720, h=1136 on full extents w=720, h=1280"),
        1u);
    // The offsets stay as they were: the panel stretches to its anchors.
    EXPECT_EQ(rt(s)->offsetMin(), Vec2(0, 0));
    EXPECT_EQ(rt(s)->offsetMax(), Vec2(0, 0));
    Canvas::forceUpdateCanvases();
    Vec3 corners[4];
    rt(s)->getWorldCorners(corners);
    // Corner 0 is bottom left and corner 1 top left, so the fractions turn back into pixels: 0.05
    // * 1280 = 64 and 0.9375 * 1280 = 1200.
    EXPECT_FLOAT_EQ(corners[0].y, 64);
    EXPECT_FLOAT_EQ(corners[1].y, 1200);

    // Now the sides move in as well: the left edge is at 30 and the right one at 30 + 660 = 690,
    // both over 720.
    engine().device().setSafeArea({30, 64, 660, 1136});
    step();
    EXPECT_FLOAT_EQ(rt(s)->anchorMin().x, 30.f / 720.f);
    EXPECT_FLOAT_EQ(rt(s)->anchorMax().x, 690.f / 720.f);
    // Counts lines that start with the message, whatever the numbers. Four frames have run since
    // the clear, but only two changes.
    size_t applied = 0;
    for (const std::string& l : log().texts())
        applied += l.rfind("New safe area applied to SafeArea:", 0) == 0;
    EXPECT_EQ(applied, 2u);
}

TEST_F(SafeAreaTest, GetSafeAreaIsTheDevicesRectangle) {
    SafeArea* s = panel();
    engine().device().setSafeArea({1, 2, 3, 4});
    // No frame has run since the change, so the value must come straight from the device and not
    // from LastSafeArea.
    EXPECT_EQ(s->GetSafeArea(), Rect(1, 2, 3, 4));
}

TEST_F(UiAdjustmentsTest, TheOutlineGoesIntoTheTextsOwnMaterial) {
    GameObject* c = fixedCanvas();
    auto* label = GameObject::create<RectTransform>("Title", c->transform());
    auto* text = label->addComponent<Text>();
    auto* outline = label->addComponent<TextOutlineTest>();
    outline->outlineWidth = 0.25f;
    outline->outlineColor = {0.2f, 0.1f, 0, 1};
    step();
    // The test never set outlinedText, so the component found the Text on its own object.
    EXPECT_EQ(outline->outlinedText.get(), text);
    const Material& m = text->material();
    EXPECT_FLOAT_EQ(m.getFloat("_OutlineWidth"), 0.25f);
    EXPECT_EQ(m.getColor("_OutlineColor"), Color(0.2f, 0.1f, 0, 1));
    // Neither value is set above; the component supplies both itself.
    EXPECT_FLOAT_EQ(m.getFloat("_FaceDilate"), -0.2f);
    EXPECT_FLOAT_EQ(m.getFloat("_OutlineSoftness"), 0.05f);
}

TEST_F(UiAdjustmentsTest, TheOutlineDefaultsAndAnObjectWithoutTextDoNothing) {
    GameObject* c = fixedCanvas();
    auto* label = GameObject::create<RectTransform>("Name", c->transform());
    auto* text = label->addComponent<Text>();
    auto* other =
        GameObject::create<RectTransform>("Holder", c->transform())->addComponent<TextOutlineTest>();
    // Holder has no Text of its own, so only this reference can lead the outline to the label.
    other->outlinedText = text;  // names a text elsewhere
    auto* none = GameObject::create<RectTransform>("Bare", c->transform())->addComponent<TextOutlineTest>();
    log().clear();
    step();
    // Width and colour were left untouched on the component, so these are its defaults.
    EXPECT_FLOAT_EQ(text->material().getFloat("_OutlineWidth"), 0.3f);
    EXPECT_EQ(text->material().getColor("_OutlineColor"), Color(0, 0, 0, 1));
    // With no Text on the object and none assigned, the reference stays null and the frame passes
    // without a log line.
    EXPECT_FALSE(none->outlinedText);
    EXPECT_TRUE(log().lines().empty());
}

}  // namespace
