// The stand-alone camera controllers: touch pan and pinch zoom with limits,
// mouse drag and wheel zoom, and the screen-edge strips they leave alone.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/world/Camera.h"
#include "foundation/CameraPanZoomController.h"
#include "foundation/SimpleCameraDrag.h"
#include "support/GameTest.h"

using namespace engine;

namespace {

// The default edge strips (300 left, 500 right) leave nothing free on a
// 720-pixel-wide phone, so these cases use a 1600 x 1280 screen at 320 dpi.
// An orthographic camera of size 2 shows 320 pixels to the unit.
class AlternativeCameraTest : public testing_support::EngineTest {
  protected:
    AlternativeCameraTest() { wideScreen(); }
    void wideScreen() { engine().device().setScreenSize(1600, 1280); }
    // The next case of a table: a new engine on the same wide screen.
    void nextCase() {
        newGame();
        wideScreen();
    }
    static constexpr Vec2 kMiddle{800, 640};
    Camera* camera(float size = 2) {
        auto* go = GameObject::create("Main Camera");
        go->transform()->setPosition({0, 0, -10});
        Camera* c = go->addComponent<Camera>();
        c->setOrthographicSize(size);
        return c;
    }
    Vec3 camPos() { return cam->transform()->position(); }

    // One finger from a to b in `steps` moves, then lifted.
    void swipe(Vec2 a, Vec2 b, int steps = 4) {
        engine().input().touchBegin(0, a);
        step();
        for (int i = 1; i <= steps; ++i) {
            engine().input().touchMove(0, Vec2::lerp(a, b, float(i) / float(steps)));
            step();
        }
        engine().input().touchEnd(0, b);
        step();
    }
    // Two fingers around the middle, from d1 to d2 pixels apart.
    void pinch(float d1, float d2, int steps = 4) {
        auto at = [](float d, float side) { return kMiddle + Vec2{side * d / 2, 0}; };
        engine().input().touchBegin(0, at(d1, -1));
        engine().input().touchBegin(1, at(d1, 1));
        step();
        for (int i = 1; i <= steps; ++i) {
            float d = d1 + (d2 - d1) * float(i) / float(steps);
            engine().input().touchMove(0, at(d, -1));
            engine().input().touchMove(1, at(d, 1));
            step();
        }
        engine().input().touchEnd(0, at(d2, -1));
        engine().input().touchEnd(1, at(d2, 1));
        step();
    }
    void mouseDrag(Vec2 a, Vec2 b, int steps = 4) {
        engine().input().pointerDown(a);
        step();
        for (int i = 1; i <= steps; ++i) {
            engine().input().pointerMove(Vec2::lerp(a, b, float(i) / float(steps)));
            step();
        }
        engine().input().pointerUp(b);
        step();
    }
    Camera* cam = nullptr;
};

class PanZoomTest : public AlternativeCameraTest {
  protected:
    CameraPanZoomController* controller(float size = 2) {
        cam = camera(size);
        auto* c = GameObject::create("Controls")->addComponent<CameraPanZoomController>();
        step();
        return c;
    }
};

TEST_F(PanZoomTest, TakesTheMainCameraAndADragKeepsTheTouchedPointUnderTheFinger) {
    CameraPanZoomController* c = controller();
    EXPECT_EQ(c->targetCamera.get(), cam);
    // 64 pixels left is 0.2 units at 320 pixels a unit: the view follows the finger.
    swipe(kMiddle, kMiddle + Vec2{-64, 32});
    EXPECT_NEAR(camPos().x, 0.2f, 1e-4f);
    EXPECT_NEAR(camPos().y, -0.1f, 1e-4f);
    EXPECT_FLOAT_EQ(camPos().z, -10);
    EXPECT_FALSE(c->isDragging);
}

TEST_F(PanZoomTest, PanLimitsStopTheCameraAtFiveAndOffLetItFollow) {
    struct Case {
        bool limits;
        float expectedX;
    };
    for (Case k : {Case{true, 5}, Case{false, 6}}) {
        nextCase();
        CameraPanZoomController* c = controller(20);  // 32 pixels a unit
        c->enablePanLimits = k.limits;
        // 192 pixels to the left: 6 units.
        swipe({1000, 640}, {808, 640}, 8);
        EXPECT_NEAR(camPos().x, k.expectedX, 1e-3f) << "limits " << k.limits;
    }
}

TEST_F(PanZoomTest, TouchesInTheEdgeStripsNeitherPanNorZoom) {
    CameraPanZoomController* c = controller();
    // x = 200 lies in the 300-pixel left strip whatever the screen.
    swipe({200, 640}, {150, 600});
    EXPECT_EQ(camPos(), Vec3(0, 0, -10));
    EXPECT_FALSE(c->isDragging);
    swipe({800, 1250}, {800, 1200});  // top strip
    swipe({800, 50}, {800, 90});      // bottom strip
    EXPECT_EQ(camPos(), Vec3(0, 0, -10));
}

TEST_F(PanZoomTest, SpreadingOneInchAtSpeedTwoShrinksTheSizeByTwoButNotBelowTheMinimum) {
    struct Case {
        float startSize, from, to, expected;
    };
    const Case cases[] = {
        {2.8f, 100, 420, 0.8f},  // 320 pixels = one inch wider
        {2.0f, 100, 420, 0.5f},  // clamped at minZoom
        {1.0f, 420, 100, 3.0f},  // closing by an inch grows the size, up to maxZoom
    };
    for (const Case& k : cases) {
        nextCase();
        CameraPanZoomController* c = controller(k.startSize);
        pinch(k.from, k.to);
        EXPECT_NEAR(cam->orthographicSize(), k.expected, 1e-4f)
            << k.startSize << " " << k.from << " " << k.to;
        EXPECT_FALSE(c->isPinching);
        EXPECT_EQ(camPos(), Vec3(0, 0, -10));  // a pinch does not pan
    }
}

TEST_F(PanZoomTest, APerspectiveCameraZoomsAlongZWithinTheNegatedBounds) {
    CameraPanZoomController* c = controller();
    cam->setOrthographic(false);
    cam->transform()->setPosition({0, 0, -2});
    c->minZoom = 1;
    c->maxZoom = 8;
    pinch(420, 100);  // +2 units
    EXPECT_NEAR(camPos().z, -1, 1e-4f);
    pinch(100, 420);
    pinch(100, 420);
    pinch(100, 420);
    pinch(100, 420);  // -8 in all, stopped at -maxZoom
    EXPECT_NEAR(camPos().z, -8, 1e-4f);
}

TEST_F(PanZoomTest, AScreenWithoutDensityDoesNotZoom) {
    controller();
    engine().device().setDpi(0);
    pinch(100, 420);
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 2);
}

TEST_F(PanZoomTest, ThreeFingersEndTheGesture) {
    CameraPanZoomController* c = controller();
    engine().input().touchBegin(0, kMiddle);
    step();
    EXPECT_TRUE(c->isDragging);
    engine().input().touchBegin(1, kMiddle + Vec2{10, 0});
    engine().input().touchBegin(2, kMiddle + Vec2{20, 0});
    step();
    EXPECT_FALSE(c->isDragging);
    EXPECT_FALSE(c->isPinching);
}

class SimpleDragTest : public AlternativeCameraTest {
  protected:
    SimpleCameraDrag* drag(float size = 5) {
        cam = camera(size);
        auto* d = cam->gameObject()->addComponent<SimpleCameraDrag>();
        step();
        return d;
    }
    void wheel(float axis) {
        engine().input().pointerMove(kMiddle);
        engine().input().wheel(axis);
        step();
    }
};

TEST_F(SimpleDragTest, DraggingMovesTheViewWithThePointer) {
    SimpleCameraDrag* d = drag(2);
    EXPECT_EQ(d->cam.get(), cam);
    mouseDrag(kMiddle, kMiddle + Vec2{-64, 32});
    EXPECT_NEAR(camPos().x, 0.2f, 1e-4f);
    EXPECT_NEAR(camPos().y, -0.1f, 1e-4f);
    EXPECT_FALSE(d->isDragging);
    // A press in the 120-pixel bottom strip starts nothing.
    mouseDrag({800, 100}, {800, 400});
    EXPECT_NEAR(camPos().y, -0.1f, 1e-4f);
}

TEST_F(SimpleDragTest, TheWheelZoomsAnOrthographicCameraWithinItsBounds) {
    struct Case {
        float size, axis, expected;
    };
    for (Case k : {Case{5, 0.1f, 4.9f}, Case{3, 0.1f, 3}, Case{9.95f, -0.1f, 10}, Case{5, -0.3f, 5.3f}}) {
        nextCase();
        drag(k.size);
        wheel(k.axis);
        EXPECT_NEAR(cam->orthographicSize(), k.expected, 1e-5f) << k.size << " " << k.axis;
    }
    // A perspective camera ignores the wheel.
    nextCase();
    drag(5);
    cam->setOrthographic(false);
    wheel(0.1f);
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 5);
}

TEST_F(SimpleDragTest, WithoutACameraOnItsObjectItTakesTheMainCamera) {
    cam = camera();
    auto* d = GameObject::create("Controls")->addComponent<SimpleCameraDrag>();
    step();
    EXPECT_EQ(d->cam.get(), cam);
}

}  // namespace
