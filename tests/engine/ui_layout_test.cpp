// Rectangles of stretched and centred layouts, and the conversions between
// screen, world and rectangle-local points.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/RectTransformUtility.h"
#include "engine/world/Camera.h"
#include "ui_fixture.h"

using namespace engine;
using ui_fixture::UiTest;

namespace {

// A component passes when it is within eps of the expected value, so one call can yield up to
// three failures. gtest reports them at these lines rather than at the caller's, so the printed
// values are the clue to which point was wrong.
void expectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
// The type of the first argument picks the overload, because the expected point is usually a bare
// brace list that would fit either one.
void expectNear(Vec2 a, Vec2 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

class LayoutTest : public UiTest {};

TEST_F(LayoutTest, OverlayCanvasCoversTheScreenInPixels) {
    GameObject* c = makeCanvas();
    // Corners run clockwise from the lower left: 0 lower left, 1 upper left, 2 upper right, 3
    // lower right. Checking 0 and 2 is enough for an upright rectangle.
    Vec3 w[4];
    rect(c)->getWorldCorners(w);
    expectNear(w[0], {0, 0, 0});
    expectNear(w[2], {720, 1280, 0});
    // The rect is in local units measured from the pivot, unlike the corners above. With the pivot
    // in the middle, x starts at -720 / 2 = -360 and y at -1280 / 2 = -640.
    EXPECT_EQ(rect(c)->rect(), Rect(-360, -640, 720, 1280));

    // The screen grows: the next canvas update follows it.
    engine().device().setScreenSize(1080, 1920);
    Canvas::forceUpdateCanvases();
    rect(c)->getWorldCorners(w);
    expectNear(w[2], {1080, 1920, 0});
}

struct LayoutCase {
    // Shown when a size check fails, and also the source of the test's name.
    const char* what;
    // Anchors are fractions of the parent's size and the pivot is a fraction of the rectangle's
    // own size. The anchored position and sizeDelta are in canvas units, which are pixels here.
    // Where the two anchors differ on an axis, sizeDelta is added to the span between them instead
    // of being the size itself.
    Vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
    Vec2 lowerLeft, upperRight;  // expected world corners on the 720 x 1280 canvas
};

class LayoutCases : public LayoutTest, public ::testing::WithParamInterface<LayoutCase> {};

// All five layout values are written before anything is measured, so a case does not depend on the
// fixture's defaults for a new RectTransform.
TEST_P(LayoutCases, WorldCornersFollowAnchorsPivotAndSize) {
    const LayoutCase& k = GetParam();
    GameObject* c = makeCanvas();
    auto* go = GameObject::create<RectTransform>("R", c->transform());
    RectTransform* r = rect(go);
    r->setAnchorMin(k.anchorMin);
    r->setAnchorMax(k.anchorMax);
    r->setPivot(k.pivot);
    r->setAnchoredPosition(k.anchored);
    r->setSizeDelta(k.sizeDelta);
    Vec3 w[4];
    r->getWorldCorners(w);
    expectNear(w[0], Vec3(k.lowerLeft));
    expectNear(w[2], Vec3(k.upperRight));
    // The remaining two corners are put together from the coordinates of the expected ones, which
    // works because no case turns or skews the rectangle.
    expectNear(w[1], {k.lowerLeft.x, k.upperRight.y, 0});
    expectNear(w[3], {k.upperRight.x, k.lowerLeft.y, 0});
    // World and local sizes can be compared directly because the overlay canvas has one unit per
    // pixel and nothing below it is scaled.
    Vec2 size = k.upperRight - k.lowerLeft;
    EXPECT_NEAR(r->rect().width, size.x, 1e-3f) << k.what;
    EXPECT_NEAR(r->rect().height, size.y, 1e-3f) << k.what;
}

// The centred case: the anchor is (360, 640), the anchored position moves the pivot to (380, 610),
// and half of 100 x 50 on either side gives 330..430 by 585..635. The inset case: the size is 720
// - 40 = 680 by 1280 - 60 = 1220 around (350, 630), which gives 10..690 by 20..1240. The band
// stretches on x alone: it is 720 - 20 = 700 wide but exactly 80 high.
INSTANTIATE_TEST_SUITE_P(
    Layouts, LayoutCases,
    ::testing::Values(
        LayoutCase{"centred",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {20, -30},
                   {100, 50},
                   {330, 585},
                   {430, 635}},
        LayoutCase{"top-left corner", {0, 1}, {0, 1}, {0, 1}, {15, -15}, {200, 100}, {15, 1165}, {215, 1265}},
        LayoutCase{"bottom-right pivot", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {50, 50}, {660, 10}, {710, 60}},
        LayoutCase{"stretched full", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0}, {720, 1280}},
        LayoutCase{"stretched with inset",
                   {0, 0},
                   {1, 1},
                   {0.5f, 0.5f},
                   {-10, -10},
                   {-40, -60},
                   {10, 20},
                   {690, 1240}},
        LayoutCase{"horizontal band",
                   {0, 0.5f},
                   {1, 0.5f},
                   {0.5f, 0.5f},
                   {0, 100},
                   {-20, 80},
                   {10, 700},
                   {710, 780}}),
    [](const auto& info) {
        // gtest takes only letters, digits and underscores in a parameter name, so "top-left
        // corner" becomes "top_left_corner". Two cases must not end up with the same name after
        // this, as gtest demands unique ones.
        std::string n = info.param.what;
        // The cast in the loop matters because isalnum is undefined for negative values, which a
        // plain char may hold.
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(LayoutTest, StretchOffsetsAndTheirReadBack) {
    GameObject* c = makeCanvas();
    GameObject* panel = box("Panel", c, {400, 300}, {0, 0});
    auto* border = GameObject::create<RectTransform>("SelectionBorder", panel->transform());
    // Two units beyond each edge of its parent.
    rect(border)->setStretch({-2, -2}, {2, 2});
    // A stretched size is the parent's size plus offsetMax minus offsetMin: 400 + 2 + 2 = 404 and
    // 300 + 2 + 2 = 304.
    EXPECT_EQ(rect(border)->rect().size(), Vec2(404, 304));
    EXPECT_EQ(rect(border)->offsetMin(), Vec2(-2, -2));
    EXPECT_EQ(rect(border)->offsetMax(), Vec2(2, 2));
    Vec3 w[4];
    rect(border)->getWorldCorners(w);
    // The 400 x 300 panel is centred on (360, 640), so its lower left corner is (160, 490), and
    // the border lies two units further out.
    expectNear(w[0], {158, 488, 0});
    expectNear(w[2], {562, 792, 0});

    // Offsets keep their meaning with an off-centre pivot.
    rect(border)->setPivot({0, 1});
    rect(border)->setOffsetMin({10, 20});
    rect(border)->setOffsetMax({-30, -40});
    EXPECT_EQ(rect(border)->offsetMin(), Vec2(10, 20));
    EXPECT_EQ(rect(border)->offsetMax(), Vec2(-30, -40));
    // Offsets pointing inwards shrink the child: 400 - 10 - 30 = 360 and 300 - 20 - 40 = 240. The
    // pivot moved to the top left has no part in the sum.
    EXPECT_EQ(rect(border)->rect().size(), Vec2(360, 240));

    // A resized parent drags its stretched child along.
    rect(panel)->setSizeDelta({200, 100});
    // The offsets stay while the parent changes, so the same insets now leave 200 - 40 = 160 by
    // 100 - 60 = 40.
    EXPECT_EQ(rect(border)->rect().size(), Vec2(160, 40));
}

TEST_F(LayoutTest, LocalPositionAndReparentingKeepAnchoredPlacement) {
    GameObject* c = makeCanvas();
    GameObject* a = box("A", c, {300, 300}, {-100, 0});
    GameObject* b = box("B", c, {300, 300}, {200, 100});
    GameObject* item = box("Item", a, {50, 50}, {10, 20});
    // The two positions agree because the item is anchored to the middle of its parent and the
    // parent's pivot is there too. With other anchors they would differ by the distance from pivot
    // to anchor.
    EXPECT_EQ(rect(item)->localPosition(), Vec3(10, 20, 0));

    // Writing the local position moves the anchored position.
    rect(item)->setLocalPosition({30, 40, 0});
    EXPECT_EQ(rect(item)->anchoredPosition(), Vec2(30, 40));
    // A's centre is at (260, 640), so the item ends up at (290, 680).
    expectNear(rect(item)->position(), {360 - 100 + 30, 640 + 40, 0});

    // Keeping the world placement: same world corners under the new parent.
    Vec3 before = rect(item)->worldCenter();
    // With true, the world place is kept and the anchored position is worked out again. B's centre
    // is at (560, 740), so the item at (290, 680) gets (-270, -60).
    item->transform()->setParent(b->transform(), true);
    expectNear(rect(item)->worldCenter(), before);
    EXPECT_EQ(rect(item)->anchoredPosition(), Vec2(30 - 300, 40 - 100));

    // Keeping the local layout: same anchored position, new world place.
    item->transform()->setParent(a->transform(), false);
    // With false, the numbers are kept and the world place follows from them: A's centre (260,
    // 640) plus (-270, -60) is (-10, 580), just off the left edge of the screen.
    EXPECT_EQ(rect(item)->anchoredPosition(), Vec2(30 - 300, 40 - 100));
    expectNear(rect(item)->worldCenter(), {360 - 100 - 270, 640 - 60, 0});
}

TEST_F(LayoutTest, ScaledAndRotatedParentsMapCorners) {
    GameObject* c = makeCanvas();
    GameObject* p = box("P", c, {200, 100}, {0, 0});
    p->transform()->setLocalScale({2, 0.5f, 1});
    GameObject* child = box("C", p, {20, 20}, {50, 0});
    // The child's offset of 50 is doubled by the parent's x scale, which puts it 100 to the right
    // of the centre.
    expectNear(rect(child)->worldCenter(), {360 + 100, 640, 0});
    // The parent's scale applies before its turn: (50, 0) becomes (100, 0) and then (0, 100).
    // Turning first and scaling afterwards would give (0, 25), so the next check pins the order.
    p->transform()->setLocalEulerAngles({0, 0, 90});
    expectNear(rect(child)->worldCenter(), {360, 640 + 100, 0});
    // The turn belongs to the parent itself, so it does not swap the x and y scale that the child
    // sees.
    EXPECT_EQ(rect(child)->lossyScale(), Vec3(2, 0.5f, 1));
}

TEST_F(LayoutTest, CopiesKeepTheirRectangle) {
    GameObject* c = makeCanvas();
    GameObject* tile = box("Tile", c, {136, 136}, {10, -51.785713f});
    // The copy goes under the same canvas as the tile, so an equal anchored position also means an
    // equal place on the screen.
    GameObject* copy = instantiate(tile, c->transform());
    EXPECT_EQ(rect(copy)->sizeDelta(), Vec2(136, 136));
    EXPECT_EQ(rect(copy)->anchoredPosition(), Vec2(10, -51.785713f));
    EXPECT_EQ(rect(copy)->rect(), rect(tile)->rect());
}

// ---- conversions

struct CanvasSetup {
    // Used unchanged as the test's name, so it must keep to letters, digits and underscores.
    const char* what;
    RenderMode mode;
    bool perspective;
};

// Builds the same 720 x 1280 canvas in each render mode, so that one test body with one set of
// expected pixels serves them all.
class ConversionCases : public LayoutTest, public ::testing::WithParamInterface<CanvasSetup> {
  protected:
    Camera* cam = nullptr;
    GameObject* canvas = nullptr;
    Canvas* canvasComp() { return canvas->getComponent<Canvas>(); }
    void SetUp() override {
        const CanvasSetup& k = GetParam();
        auto* camObj = GameObject::create("Main Camera");
        // The camera stands away from the origin on purpose: in the camera modes a conversion that
        // left out the camera's position would miss the expected pixels.
        camObj->transform()->setPosition({3, -2, -10});
        cam = camObj->addComponent<Camera>();
        cam->setOrthographic(!k.perspective);
        canvas = makeCanvas();
        canvasComp()->setRenderMode(k.mode);
        canvasComp()->setWorldCamera(cam);
        canvasComp()->setPlaneDistance(5);
        // The canvas takes its place and scale from the camera during an update, so one has to run
        // after the settings above and before the test measures anything.
        Canvas::forceUpdateCanvases();
    }
};

TEST_P(ConversionCases, ScreenRectangleLocalAndWorldRoundTrip) {
    GameObject* button = box("Button", canvas, {120, 60}, {100, -200});
    // Handed to the calls that go to or from the screen, so that they match the canvas's own mode
    // instead of assuming a camera.
    Camera* screenCam = canvasComp()->screenCamera();

    // The canvas fills the screen whatever its mode.
    Vec3 w[4];
    rect(canvas)->getWorldCorners(w);
    expectNear(Vec3(RectTransformUtility::worldToScreenPoint(screenCam, w[0])), {0, 0, 0}, 0.05f);
    expectNear(Vec3(RectTransformUtility::worldToScreenPoint(screenCam, w[2])), {720, 1280, 0}, 0.05f);

    // Rectangle centre -> world -> screen -> local point of the root canvas.
    Vec2 screen = RectTransformUtility::worldToScreenPoint(screenCam, rect(button)->worldCenter());
    // The button is 100 right of and 200 below the canvas centre at (360, 640), which gives (460,
    // 440) in pixels.
    expectNear(screen, {460, 440}, 0.05f);
    Vec2 local;
    ASSERT_TRUE(
        RectTransformUtility::screenPointToLocalPointInRectangle(rect(canvas), screen, screenCam, local));
    // Local points count from the rectangle's pivot, so on the canvas this gives back the button's
    // anchored position.
    expectNear(local, {100, -200}, 0.05f);

    // A screen point lands on the same local point of the button and back.
    Vec2 inButton;
    ASSERT_TRUE(RectTransformUtility::screenPointToLocalPointInRectangle(rect(button), {470, 450}, screenCam,
                                                                         inButton));
    // The button's pivot is at pixel (460, 440), so (470, 450) is ten units along both axes.
    expectNear(inButton, {10, 10}, 0.05f);
    Vec3 world;
    ASSERT_TRUE(
        RectTransformUtility::screenPointToWorldPointInRectangle(rect(button), {470, 450}, screenCam, world));
    expectNear(Vec3(RectTransformUtility::worldToScreenPoint(screenCam, world)), {470, 450, 0}, 0.05f);

    // The button is 120 wide, so its edge is 60 from the centre: 59 is inside and 61 outside.
    EXPECT_TRUE(RectTransformUtility::rectangleContainsScreenPoint(rect(button), {460 + 59, 440}, screenCam));
    EXPECT_FALSE(
        RectTransformUtility::rectangleContainsScreenPoint(rect(button), {460 + 61, 440}, screenCam));
    // The padding's third number moves the right edge outwards, here from 60 to 65, which takes in
    // the point that just missed.
    EXPECT_TRUE(RectTransformUtility::rectangleContainsScreenPoint(rect(button), {460 + 61, 440}, screenCam,
                                                                   {0, 0, 5, 0}));

    // One rectangle's local point seen from another and back.
    GameObject* other = box("Other", canvas, {50, 50}, {-100, 300});
    Vec3 there = RectTransformUtility::convertLocalPoint(rect(button), {5, 6, 0}, rect(other));
    // The button's (5, 6) is (105, -194) seen from the canvas. Subtracting the other box's place
    // at (-100, 300) leaves (205, -494).
    expectNear(there, {100 + 5 + 100, -200 + 6 - 300, 0}, 0.05f);
    expectNear(RectTransformUtility::convertLocalPoint(rect(other), there, rect(button)), {5, 6, 0}, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Canvases, ConversionCases,
    ::testing::Values(CanvasSetup{"overlay", RenderMode::ScreenSpaceOverlay, false},
                      CanvasSetup{"orthographic_camera", RenderMode::ScreenSpaceCamera, false},
                      CanvasSetup{"perspective_camera", RenderMode::ScreenSpaceCamera, true}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(LayoutTest, CameraCanvasFollowsItsCamera) {
    auto* camObj = GameObject::create("Main Camera");
    camObj->transform()->setPosition({0, 0, -10});
    auto* cam = camObj->addComponent<Camera>();
    GameObject* c = makeCanvas();
    c->getComponent<Canvas>()->setRenderMode(RenderMode::ScreenSpaceCamera);
    c->getComponent<Canvas>()->setWorldCamera(cam);
    c->getComponent<Canvas>()->setPlaneDistance(5);
    // A whole frame is run instead of a forced canvas update, to show that the normal loop places
    // the canvas too.
    step();
    // The canvas sits the plane distance in front of the camera: -10 + 5 = -5.
    expectNear(c->transform()->position(), {0, 0, -5});
    // Orthographic size 5 over 1280 pixels.
    EXPECT_NEAR(c->transform()->localScale().x, 10.f / 1280, 1e-7f);

    camObj->transform()->setPosition({4, 1, -10});
    cam->setOrthographicSize(10);
    step();  // the canvas follows after the frame's updates
    expectNear(c->transform()->position(), {4, 1, -5});
    // Twice the orthographic size is the height of the view, so the scale doubles to 20 / 1280 =
    // 0.015625 and the canvas still fills the screen.
    EXPECT_NEAR(c->transform()->localScale().x, 20.f / 1280, 1e-7f);
}

TEST_F(LayoutTest, CanvasLookUps) {
    GameObject* root = makeCanvas("Root");
    GameObject* panel = box("Panel", root);
    auto* nested = GameObject::create<RectTransform>("Nested", panel->transform());
    auto* nestedCanvas = nested->addComponent<Canvas>();
    nestedCanvas->setSortingOrder(7);
    // The boxes carry an Image, which is what the registration checks below count.
    GameObject* leaf = box("Leaf", nested);

    EXPECT_EQ(Canvas::nearest(leaf->transform()), nestedCanvas);
    // The search goes upwards from the panel, so the canvas nested below it does not count.
    EXPECT_EQ(Canvas::nearest(panel->transform()), root->getComponent<Canvas>());
    EXPECT_EQ(nestedCanvas->rootCanvas(), root->getComponent<Canvas>());
    EXPECT_FALSE(nestedCanvas->isRootCanvas());
    // A nested canvas draws with its root.
    root->getComponent<Canvas>()->setSortingOrder(3);
    // The nested canvas was given 7 of its own but reports the root's 3.
    EXPECT_EQ(nestedCanvas->sortingOrder(), 3);
    // Graphics register with the canvas they draw on.
    ASSERT_EQ(nestedCanvas->graphics().size(), 1u);
    EXPECT_EQ(nestedCanvas->graphics()[0], leaf->getComponent<Image>());
    // The panel's Image is the one entry here. The leaf belongs to the nested canvas and is not
    // listed twice.
    EXPECT_EQ(root->getComponent<Canvas>()->graphics().size(), 1u);

    // Moving the leaf under the root canvas moves its registration.
    leaf->transform()->setParent(root->transform(), false);
    EXPECT_EQ(leaf->getComponent<Image>()->canvas(), root->getComponent<Canvas>());
    EXPECT_TRUE(nestedCanvas->graphics().empty());
    // Without a canvas anywhere up the chain the look-up gives null.
    EXPECT_EQ(Canvas::nearest(GameObject::create("Loose")->transform()), nullptr);
}

// Graphics leave their canvas's list in any order (disabled, destroyed, moved
// away, their whole subtree or one by one) and the list keeps exactly the rest.
TEST_F(LayoutTest, ACanvasListsExactlyItsGraphicsWhateverOrderTheyLeaveIn) {
    GameObject* root = makeCanvas("Root");
    Canvas* canvas = root->getComponent<Canvas>();
    // A second canvas for a box to move to, so that it leaves the first list while staying alive
    // and enabled.
    GameObject* other = makeCanvas("Other");
    std::vector<GameObject*> boxes;
    for (int i = 0; i < 12; ++i)
        boxes.push_back(box("Box" + std::to_string(i), root));
    // Names are sorted before comparing, so the test fixes which graphics are listed but leaves
    // their order free.
    auto listed = [canvas] {
        std::vector<std::string> names;
        for (Graphic* g : canvas->graphics())
            names.push_back(g->gameObject()->name());
        std::sort(names.begin(), names.end());
        return names;
    };
    // The departures hit the first, the last and some middle entries, and mix four ways of
    // leaving, so a list that fills gaps or keeps positions has to stay consistent throughout.
    destroy(boxes[0]);
    boxes[5]->setActive(false);
    boxes[11]->getComponent<Image>()->setEnabled(false);
    boxes[7]->transform()->setParent(other->transform(), false);
    destroy(boxes[3]);
    // Box5 comes back after others have left, so it must be listed again, and just once.
    boxes[5]->setActive(true);
    // Twelve boxes less 0, 3, 7 and 11 leave eight. The order is that of strings, which puts
    // "Box10" between "Box1" and "Box2".
    std::vector<std::string> rest = {"Box1", "Box10", "Box2", "Box4", "Box5", "Box6", "Box8", "Box9"};
    // No frame has run since the changes, so leaving and returning must show in the list at once.
    EXPECT_EQ(listed(), rest);
    // After a canvas update the list still leaves one by one.
    Canvas::forceUpdateCanvases();
    destroy(boxes[9]);
    destroy(boxes[1]);
    rest.erase(std::find(rest.begin(), rest.end(), "Box9"));
    rest.erase(std::find(rest.begin(), rest.end(), "Box1"));
    EXPECT_EQ(listed(), rest);
    // The six boxes still listed, taken out one at a time until nothing remains.
    for (GameObject* b : {boxes[2], boxes[4], boxes[5], boxes[6], boxes[8], boxes[10]})
        destroy(b);
    EXPECT_TRUE(canvas->graphics().empty());
}

}  // namespace
