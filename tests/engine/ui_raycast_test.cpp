// What the pointer hits on the UI: canvas order, sibling order, raycast
// targets, canvas groups, camera canvases and world objects in front of them.
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "engine/world/Collider2D.h"
#include "ui_fixture.h"

using namespace engine;
using ui_fixture::UiTest;

namespace {

// The tests mostly ask topAt() for the one object under a point, which lays the canvases out
// first. Where a raycaster is called directly, the test has to force that layout itself.
class RaycastTest : public UiTest {};

TEST_F(RaycastTest, LaterSiblingsAndChildrenAreOnTop) {
    GameObject* c = makeCanvas();
    GameObject* back = box("Back", c, {300, 300});
    GameObject* front = box("Front", c, {100, 100});
    // Measured from the centre, Child covers x 75 to 125, inside Back (up to 150) but clear of
    // Front (up to 50). The probe at 100 therefore compares a child with its own parent, while the
    // probe at the centre compares siblings.
    GameObject* child = box("Child", back, {50, 50}, {100, 0});
    EXPECT_EQ(topAt(kCentre), front);
    EXPECT_EQ(topAt(kCentre + Vec2{100, 0}), child);
    EXPECT_EQ(topAt(kCentre + Vec2{-100, 0}), back);
    // No box reaches this corner. The canvas itself is not a hit, so the answer is null.
    EXPECT_EQ(topAt({5, 5}), nullptr);

    // Moving after its siblings draws on top, and so is hit first.
    back->transform()->setAsLastSibling();
    EXPECT_EQ(topAt(kCentre), back);
    EXPECT_GT(back->getComponent<Image>()->depth(), front->getComponent<Image>()->depth());
}

TEST_F(RaycastTest, GraphicsThatAreNoTargetLetThePointerThrough) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas below can capture nothing and work only on the
        // object passed in.
        void (*change)(GameObject* front);
    };
    const Case cases[] = {
        {"raycast target off", [](GameObject* f) { f->getComponent<Image>()->setRaycastTarget(false); }},
        {"image disabled", [](GameObject* f) { f->getComponent<Image>()->setEnabled(false); }},
        {"object hidden", [](GameObject* f) { f->setActive(false); }},
        {"culled", [](GameObject* f) { f->getComponent<Image>()->setCulled(true); }},
        {"image removed", [](GameObject* f) { destroy(f->getComponent<Image>()); }},
        {"object destroyed", [](GameObject* f) { destroy(f); }},
        {"group lets hits through",
         [](GameObject* f) { f->addComponent<CanvasGroup>()->setBlocksRaycasts(false); }},
    };
    for (const Case& k : cases) {
        GameObject* c = makeCanvas();
        GameObject* back = box("Back", c, {300, 300});
        GameObject* front = box("Front", c, {100, 100});
        // Front must be on top before the change. Otherwise a hit on Back afterwards would prove
        // nothing about the change.
        ASSERT_EQ(topAt(kCentre), front) << k.what;
        k.change(front);
        // The test runs no step() between the change and this query, so even a destroyed image or
        // object has to stop taking hits before the next frame.
        EXPECT_EQ(topAt(kCentre), back) << k.what;
        // Each pass builds the same boxes in the same place, so the old canvas goes, and a frame
        // runs, before the next pass starts.
        destroy(c);
        step();
    }
}

TEST_F(RaycastTest, CanvasGroupsCombineDownTheTree) {
    struct Case {
        const char* what;
        // Front is a target only if each enabled group from it upwards blocks. The walk ends at a
        // group that ignores its parents: with outer false and inner true that gives a hit, but
        // only because the inner one cuts the outer off.
        bool outerBlocks, innerBlocks, innerIgnoresParents, innerEnabled;
        // False means that Back is expected, not that nothing is hit.
        bool frontHit;
    };
    const Case cases[] = {
        {"both block", true, true, false, true, true},
        {"outer lets through", false, true, false, true, false},
        {"inner lets through", true, false, false, true, false},
        {"inner ignores the outer", false, true, true, true, true},
        {"disabled inner counts for nothing", true, false, false, false, true},
    };
    for (const Case& k : cases) {
        GameObject* c = makeCanvas();
        GameObject* back = box("Back", c, {300, 300});
        GameObject* outer = box("Outer", c, {200, 200});
        // Outer lies between Front and Back. When only the inner group lets hits through, Outer's
        // own image would still be blocking and would be found in place of Back.
        outer->getComponent<Image>()->setRaycastTarget(false);
        GameObject* front = box("Front", outer, {100, 100});
        auto* og = outer->addComponent<CanvasGroup>();
        og->setBlocksRaycasts(k.outerBlocks);
        // Both groups get the same alpha, so the product shows how many of them counted.
        og->setAlpha(0.5f);
        auto* ig = front->addComponent<CanvasGroup>();
        ig->setBlocksRaycasts(k.innerBlocks);
        ig->setIgnoreParentGroups(k.innerIgnoresParents);
        ig->setAlpha(0.5f);
        ig->setEnabled(k.innerEnabled);
        EXPECT_EQ(topAt(kCentre), k.frontHit ? front : back) << k.what;
        // Alpha follows the same walk: both groups give 0.5 * 0.5 = 0.25, an inner group that
        // ignores its parents leaves its own 0.5, and a disabled inner group leaves the outer 0.5.
        // Whether a group blocks raycasts has no effect on this.
        float alpha = k.innerEnabled ? (k.innerIgnoresParents ? 0.5f : 0.25f) : 0.5f;
        EXPECT_FLOAT_EQ(front->getComponent<Image>()->effectiveColor().a, alpha) << k.what;
        destroy(c);
        step();
    }
}

TEST_F(RaycastTest, CanvasSortOrderThenCreationOrderDecide) {
    GameObject* low = makeCanvas("Low", 0);
    GameObject* high = makeCanvas("High", 5);
    GameObject* a = box("A", low);
    GameObject* b = box("B", high);
    EXPECT_EQ(topAt(kCentre), b);

    // High drops from 5 to -1, below Low's 0, and the new order counts at the next query without
    // remaking the canvas.
    high->getComponent<Canvas>()->setSortingOrder(-1);
    EXPECT_EQ(topAt(kCentre), a);

    // Equal order: the canvas drawn later (made later) is on top.
    high->getComponent<Canvas>()->setSortingOrder(0);
    EXPECT_EQ(topAt(kCentre), b);

    // Every hit is reported, top first.
    PointerEventData d;
    d.position = kCentre;
    std::vector<RaycastResult> results;
    EventSystem::raycastAll(d, results);
    // An ASSERT, because the lines below index into the list and must not run if it is shorter.
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].gameObject.get(), b);
    EXPECT_EQ(results[1].gameObject.get(), a);
}

TEST_F(RaycastTest, ResultRecordsOnAnOverlay) {
    GameObject* c = makeCanvas("C", 4);
    box("Back", c, {300, 300});
    GameObject* front = box("Front", c);
    // Needed because the raycaster is asked directly. Without a layout the new graphics would
    // still have depth -1 and be passed over.
    Canvas::forceUpdateCanvases();
    PointerEventData d;
    // Off the centre, so that the recorded screen position can be told from a default or from the
    // box's own position.
    d.position = kCentre + Vec2{10, 20};
    std::vector<RaycastResult> results;
    c->getComponent<GraphicRaycaster>()->raycast(d, results);
    ASSERT_EQ(results.size(), 2u);
    const RaycastResult& r = results[0];
    EXPECT_EQ(r.gameObject.get(), front);
    EXPECT_EQ(r.module.get(), c->getComponent<GraphicRaycaster>());
    // An overlay has no camera to measure from, so its distance is 0. The camera canvas further
    // down reports a real one.
    EXPECT_EQ(r.distance, 0);
    EXPECT_EQ(r.screenPosition, d.position);
    // Index and depth run in opposite directions: index counts hits from the top, depth counts
    // drawing order from the bottom. Front has index 0 and depth 1, Back has index 1 and depth 0.
    EXPECT_EQ(r.index, 0);
    EXPECT_EQ(results[1].index, 1);
    EXPECT_EQ(r.depth, 1);
    EXPECT_EQ(results[1].depth, 0);
    EXPECT_EQ(r.sortingOrder, 4);
    EXPECT_EQ(r.worldNormal, Vec3(0, 0, -1));
}

TEST_F(RaycastTest, MarginsPositionsOffScreenAndNotYetLaidOut) {
    GameObject* c = makeCanvas();
    GameObject* small = box("Small", c, {20, 20});
    // The box reaches 10 from its centre, so 15 misses it.
    EXPECT_EQ(topAt(kCentre + Vec2{15, 0}), nullptr);
    // The third margin moves only the right edge, from 10 out to 20. The point 15 to the left
    // still misses.
    small->getComponent<Image>()->setRaycastMargins({0, 0, 10, 0});
    EXPECT_EQ(topAt(kCentre + Vec2{15, 0}), small);
    EXPECT_EQ(topAt(kCentre + Vec2{-15, 0}), nullptr);

    // Off the screen nothing is hit, even inside a rectangle reaching there.
    GameObject* wide = box("Wide", c, {2000, 100});
    EXPECT_EQ(topAt({-50, 640}), nullptr);
    EXPECT_EQ(topAt({5, 640}), wide);

    // A graphic made after the last layout has depth -1 and is not hit by a
    // raycaster asked directly; the next layout places it.
    GameObject* late = box("Late", c, {100, 100}, {0, 300});
    // Wide reaches only 50 above the centre, so at 300 above it Late is the only candidate. An
    // empty result below can then only mean that Late was skipped.
    EXPECT_EQ(late->getComponent<Image>()->depth(), -1);
    PointerEventData d;
    d.position = kCentre + Vec2{0, 300};
    std::vector<RaycastResult> results;
    c->getComponent<GraphicRaycaster>()->raycast(d, results);
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(topAt(kCentre + Vec2{0, 300}), late);
}

TEST_F(RaycastTest, TextsAreTargetsToo) {
    GameObject* c = makeCanvas();
    box("Back", c, {300, 300});
    auto* label = GameObject::create<RectTransform>("Label", c->transform());
    label->addComponent<Text>()->setText("안녕");
    EXPECT_EQ(topAt(kCentre), label);
}

// A raycaster that reports its canvas's first graphic wherever the pointer is.
struct EverywhereRaycaster : BaseRaycaster {
    // Lets the test show that this raycaster was really asked.
    int calls = 0;
    void raycast(const PointerEventData& d, std::vector<RaycastResult>& results) override {
        ++calls;
        Canvas* c = getComponent<Canvas>();
        // Adds nothing without a canvas on the same object or without graphics, which also keeps
        // the [0] below in range.
        if (!c || c->graphics().empty()) return;
        // Depth, sorting order and distance keep their defaults. An object, a module and a
        // position are enough for the event system to deliver a tap.
        RaycastResult r;
        r.gameObject = c->graphics()[0]->gameObject();
        r.module = this;
        r.screenPosition = d.position;
        results.push_back(r);
    }
};

TEST_F(RaycastTest, ACanvasRaycasterCanBeReplaced) {
    GameObject* c = makeCanvas();
    GameObject* only = box("Only", c, {10, 10});
    // The built-in raycaster goes first, so that any hit below comes from the replacement.
    destroy(c->getComponent<GraphicRaycaster>());
    auto* mine = c->addComponent<EverywhereRaycaster>();
    record(only);
    // Far outside the 10 x 10 box, so a test of the rectangle could not find it.
    EXPECT_EQ(topAt({700, 1200}), only);
    tapAt({700, 1200});
    EXPECT_EQ(events, (std::vector<std::string>{"Only.down", "Only.up", "Only.click"}));
    EXPECT_GT(mine->calls, 0);
}

// Along z the camera is at -10, the rock at -8 and the canvas at -5 (plane distance 5 from the
// camera). The rock is thus in front of the button at the centre of the screen.
class CameraCanvasTest : public UiTest {
  protected:
    Camera* cam = nullptr;
    GameObject* canvas = nullptr;
    GameObject* button = nullptr;
    void SetUp() override {
        auto* camObj = GameObject::create("Main Camera");
        camObj->transform()->setPosition({0, 0, -10});
        cam = camObj->addComponent<Camera>();
        canvas = makeCanvas();
        canvas->getComponent<Canvas>()->setRenderMode(RenderMode::ScreenSpaceCamera);
        canvas->getComponent<Canvas>()->setWorldCamera(cam);
        canvas->getComponent<Canvas>()->setPlaneDistance(5);
        button = box("Button", canvas, {200, 200});
        // A world object between the camera and the canvas, under the button.
        auto* rock = GameObject::create("Rock");
        rock->transform()->setPosition({0, 0, -8});
        rock->addComponent<BoxCollider2D>()->setSize({0.5f, 0.5f});
    }
};

TEST_F(CameraCanvasTest, WorldObjectsBlockOnlyWhenAsked) {
    auto* raycaster = canvas->getComponent<GraphicRaycaster>();
    // By default world objects do not block, so the rock is ignored although it is nearer.
    EXPECT_EQ(topAt(kCentre), button);

    raycaster->setBlockingObjects(GraphicRaycaster::BlockingObjects::TwoD);
    // The rock only suppresses the button. It is not reported as a hit itself, so the answer is
    // null.
    EXPECT_EQ(topAt(kCentre), nullptr);
    // Away from the rock the button is reached.
    EXPECT_EQ(topAt(kCentre + Vec2{90, 0}), button);

    PointerEventData d;
    d.position = kCentre + Vec2{90, 0};
    std::vector<RaycastResult> results;
    raycaster->raycast(d, results);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_NEAR(results[0].distance, 5 - 0.3f, 1e-3f);  // from the near plane to the canvas
    // The camera's z of -10 plus the plane distance of 5.
    EXPECT_NEAR(results[0].worldPosition.z, -5, 1e-3f);
}

TEST_F(CameraCanvasTest, OverlayCanvasesAreAboveCameraCanvases) {
    // Even a sorting order of -100 leaves the overlay on top, as the render mode is compared
    // before the order.
    GameObject* overlay = makeCanvas("Overlay", -100);
    GameObject* hud = box("Hud", overlay, {50, 50});
    EXPECT_EQ(topAt(kCentre), hud);
    // Past Hud's half width of 25 but still on the button.
    EXPECT_EQ(topAt(kCentre + Vec2{60, 0}), button);
}

TEST_F(CameraCanvasTest, ReversedGraphicsAreSkipped) {
    // Half a turn about y shows the pointer the button's back. It still covers the same place, so
    // only the facing test can reject it.
    button->transform()->setLocalEulerAngles({0, 180, 0});
    EXPECT_EQ(topAt(kCentre), nullptr);
    canvas->getComponent<GraphicRaycaster>()->setIgnoreReversedGraphics(false);
    EXPECT_EQ(topAt(kCentre), button);
}

}  // namespace
