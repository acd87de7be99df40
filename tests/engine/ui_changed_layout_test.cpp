// Hit tests between full layouts: only what changed is laid out again, so
// every kind of change must reach the next hit test and the next press.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/world/Camera.h"
#include "ui_fixture.h"

using namespace engine;

namespace {

// Changes one property of a laid-out scene and asks at once, with no frame in between, what lies
// under a chosen point. The points are picked so that a stale layout gives a different answer from
// the new one. One table covers changes to order, transform, visibility, canvas and screen; two
// further tests cover a press in the frame of the change and a world-space canvas seen by a moving
// camera.
class ChangedLayout : public ui_fixture::UiTest {
  protected:
    // Two boxes on one canvas, a third on a second canvas, laid out once.
    void build() {
        canvas = makeCanvas("Canvas");
        panel = GameObject::create<RectTransform>("Panel", canvas->transform());
        rect(panel)->setCentered({400, 400}, {});
        under = box("Under", panel, {100, 100});
        // Covers the same square as Under, 310 to 410 across, and wins the hit as the later
        // sibling. Panel has no Image and so is not hit itself.
        over = box("Over", panel, {100, 100});
        other = makeCanvas("Other", 5);
        far = box("Far", other, {50, 50}, {-300, 500});
        step();
        // A failed ASSERT leaves build() only; the calling test goes on.
        ASSERT_EQ(EventSystem::objectAt(kCentre), over);
    }
    GameObject *canvas = nullptr, *panel = nullptr, *under = nullptr, *over = nullptr, *other = nullptr,
               *far = nullptr;
};

TEST_F(ChangedLayout, EveryKindOfChangeReachesTheNextHitTest) {
    struct Case {
        const char* name;
        std::function<void()> change;
        Vec2 at;
        const char* expected;  // nullptr: nothing there
    };
    const Case cases[] = {
        {"sibling order", [this] { over->transform()->setAsFirstSibling(); }, kCentre, "Under"},
        {"anchored position",
         [this] {
             rect(over)->setAnchoredPosition({150, 0});
         },
         kCentre + Vec2{150, 0}, "Over"},
        {"parent scale",
         [this] {
             // Over grows from 100 to 300 wide and reaches 150 from the centre, so a point 140
             // away is now inside.
             panel->transform()->setLocalScale({3, 3, 1});
         },
         kCentre + Vec2{140, 0}, "Over"},
        {"parent rotation",
         [this] {
             // The point lies about 64 from the centre along the diagonal. Unturned, the box
             // reaches 71 that way; turned by 45 degrees its side is there, at 50, so the point
             // falls outside.
             panel->transform()->setLocalEulerAngles({0, 0, 45});
         },
         kCentre + Vec2{45, 45}, nullptr},
        {"parent position",
         [this] {
             panel->transform()->setLocalPosition({-200, 0, 0});
         },
         kCentre + Vec2{-200, 0}, "Over"},
        {"inactive parent", [this] { panel->setActive(false); }, kCentre, nullptr},
        {"disabled graphic", [this] { over->getComponent<Image>()->setEnabled(false); }, kCentre, "Under"},
        {"culled graphic", [this] { over->getComponent<Image>()->setCulled(true); }, kCentre, "Under"},
        {"moved to the other canvas", [this] { under->transform()->setParent(other->transform(), false); },
         kCentre, "Under"},
        {"screen size", [this] { engine().device().setScreenSize(1000, 1280); }, kCentre + Vec2{140, 0},
         "Over"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Undoes the screen size a case may have set, before the scene is laid out.
        engine().device().setScreenSize(720, 1280);
        build();
        k.change();
        // No step() comes before this: a frame would lay everything out and hide a missed change.
        GameObject* hit = EventSystem::objectAt(k.at);
        if (k.expected)
            EXPECT_EQ(hit ? hit->name() : std::string("nothing"), k.expected);
        else
            EXPECT_EQ(hit, nullptr);
        // The untouched canvas keeps its layout (on the screen's centre).
        Vec2 centre{static_cast<float>(engine().device().screenWidth()) / 2, kCentre.y};
        EXPECT_EQ(EventSystem::objectAt(centre + Vec2{-300, 500}), far);
        // Both canvases must go, or their boxes would still lie under the next case's points.
        engine::destroy(canvas);
        engine::destroy(other);
        step();
    }
}

TEST_F(ChangedLayout, APressSeesAChangeMadeInTheSameFrameBeforeIt) {
    build();
    auto* r = record(over);
    rect(over)->setAnchoredPosition({200, 0});
    // The box now spans 510 to 610 across and its old place ended at 410, so a press using the old
    // layout would record nothing.
    down(kCentre + Vec2{200, 0});
    up(kCentre + Vec2{200, 0});
    EXPECT_EQ(events, (std::vector<std::string>{"Over.down", "Over.up", "Over.click"}));
    (void)r;
}

TEST_F(ChangedLayout, ACameraCanvasFollowsItsMovingCamera) {
    auto* camObj = GameObject::create("Cam");
    camObj->transform()->setPosition({0, 0, -10});
    auto* cam = camObj->addComponent<Camera>();
    cam->setOrthographicSize(640);
    GameObject* c = makeCanvas("World");
    c->getComponent<Canvas>()->setRenderMode(RenderMode::WorldSpace);
    c->getComponent<Canvas>()->setWorldCamera(cam);
    rect(c)->setCentered({100, 100}, {});
    box("Sign", c, {100, 100});
    step();
    ASSERT_NE(EventSystem::objectAt(kCentre), nullptr);
    // One unit a pixel: the sign spans 100 pixels, left of the centre once the camera moves right.
    camObj->transform()->setPosition({100, 0, -10});
    // The sign's centre moved from 360 to 260, so it spans 210 to 310.
    EXPECT_NE(EventSystem::objectAt({260, 640}), nullptr);
    EXPECT_EQ(EventSystem::objectAt({70, 640}), nullptr);
    // Zoomed in twice: 200 pixels, from 60 to 260.
    cam->setOrthographicSize(320);
    // At two pixels a unit the sign's centre is 200 left of 360, at 160. Both answers flip: 70 is
    // now inside, and 300, inside before the zoom, is out.
    EXPECT_NE(EventSystem::objectAt({70, 640}), nullptr);
    EXPECT_EQ(EventSystem::objectAt({300, 640}), nullptr);
}

}  // namespace
