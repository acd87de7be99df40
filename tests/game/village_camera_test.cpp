// The village camera: dragging, pinching and scrolling inside the limits, the
// frozen state, the village-end buttons by story progress, and the glides,
// jumps and zooms the hub and the story ask for.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/world/Camera.h"
#include "hub/CamCtrl.h"
#include "hub/MainManager.h"
#include "support/GameTest.h"
#include "support/HubFixture.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using Ease = CamCtrl::EaseType;

// A camera at (0, 0, -10) with the controller, on the 1920x1080 test screen.
// Orthographic size 5: one world unit is 108 pixels.
class CameraTest : public testing_support::EngineTest {
  protected:
    void make(bool orthographic = true) {
        engine::GameObject* go = engine::GameObject::create("Main Camera");
        go->transform()->setPosition({0, 0, -10});
        cam = go->addComponent<engine::Camera>();
        cam->setOrthographic(orthographic);
        ctrl = go->addComponent<CamCtrl>();
        ctrl->posLimitHorizontalLeft = ctrl->posLimitHorizontalRight = 3;
        ctrl->posLimitVerticalTop = ctrl->posLimitVerticalBottom = 2;
        ctrl->zoomInLimit = orthographic ? 2 : 30;
        ctrl->zoomOutLimit = orthographic ? 9 : 90;
        step();  // start
    }
    Vec3 pos() const { return cam->transform()->position(); }
    // Press at `from`, then move the held pointer to `to` in the next frame.
    void drag(Vec2 from, Vec2 to) {
        engine().input().pointerDown(from);
        step();
        engine().input().pointerMove(to);
        step();
    }
    void release(Vec2 at) {
        engine().input().pointerUp(at);
        step();
    }
    // Two fingers at `from` pixels apart, then at `to` apart, about the screen centre.
    void pinch(float from, float to) {
        engine().input().touchBegin(0, {960 - from / 2, 540});
        engine().input().touchBegin(1, {960 + from / 2, 540});
        step();
        engine().input().touchMove(0, {960 - to / 2, 540});
        engine().input().touchMove(1, {960 + to / 2, 540});
        step();
    }

    engine::Camera* cam = nullptr;
    CamCtrl* ctrl = nullptr;
};

TEST_F(CameraTest, StartUpRegistersTakesTheStartAndTheZoomAndHandsControlToThePlayer) {
    make();
    EXPECT_EQ(CamCtrl::instance.get(), ctrl);
    EXPECT_EQ(ctrl->cam.get(), cam);
    EXPECT_EQ(ctrl->startCamPos, Vec3(0, 0, -10));
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 5);  // zoomLevel's default
    EXPECT_TRUE(ctrl->controlable);
    EXPECT_FALSE(ctrl->isMoving);
}

TEST_F(CameraTest, ThePerspectiveCameraStartsAtAFieldOfViewOf70) {
    make(false);
    EXPECT_FLOAT_EQ(cam->fieldOfView(), 70);
}

TEST_F(CameraTest, TheLastControllerCreatedIsTheRegisteredOneUntilItGoes) {
    make();
    CamCtrl* first = ctrl;
    engine::GameObject* other = engine::GameObject::create("Second Camera");
    other->addComponent<engine::Camera>();
    auto* second = other->addComponent<CamCtrl>();
    EXPECT_EQ(CamCtrl::instance.get(), second);
    EXPECT_TRUE(first->gameObject()->alive());  // a later controller does not remove the first
    engine::destroy(other);
    EXPECT_FALSE(CamCtrl::instance);
}

TEST_F(CameraTest, AnOrthographicDragMovesOnlyPastATenthOfAUnitAndKeepsTheGroundUnderTheFinger) {
    struct Case {
        float pixels;
        float moved;
    };
    // 10 px is 0.093 units: below the threshold. 20 px is 0.185 units.
    for (Case c : {Case{10, 0}, Case{-10, 0}, Case{20, -20 / 108.f}, Case{-54, 0.5f}}) {
        SCOPED_TRACE(c.pixels);
        restartProcess();
        make();
        drag({960, 540}, {960 + c.pixels, 540});
        EXPECT_NEAR(pos().x, c.moved, 1e-4);
        EXPECT_FLOAT_EQ(pos().z, -10);
        EXPECT_EQ(ctrl->isMoving, c.moved != 0);
        // The finger has not moved again: the camera stays where the drag put it.
        step();
        EXPECT_NEAR(pos().x, c.moved, 1e-4);
        release({960 + c.pixels, 540});
        EXPECT_FALSE(ctrl->isMoving);
    }
}

TEST_F(CameraTest, OneFingerDragsTheVillageLikeTheMouse) {
    make();
    engine().input().touchBegin(0, {960, 540});
    step();
    engine().input().touchMove(0, {906, 540});
    step();
    EXPECT_NEAR(pos().x, 0.5f, 1e-4);
    engine().input().touchEnd(0, {906, 540});
    step();
    EXPECT_FALSE(ctrl->isMoving);
}

TEST_F(CameraTest, ADragPastTheLimitsStopsAtTheEdgeWithZAtMinusTen) {
    make();
    cam->transform()->setPosition({0, 0, -3});
    // The finger goes far left and up: the village follows it, the camera goes right and down.
    drag({1890, 10}, {-90, 1070});
    EXPECT_FLOAT_EQ(pos().x, 3);   // startCamPos.x + posLimitHorizontalRight
    EXPECT_FLOAT_EQ(pos().y, -2);  // startCamPos.y - posLimitVerticalBottom
    EXPECT_FLOAT_EQ(pos().z, -10);
    release({-90, 1070});
    drag({-90, 1070}, {1890, 10});
    EXPECT_FLOAT_EQ(pos().x, -3);
    EXPECT_FLOAT_EQ(pos().y, 2);
}

TEST_F(CameraTest, APointerFarOffTheScreenIsIgnoredForThatFrame) {
    make();
    engine().input().pointerDown({960, 540});
    step();
    engine().input().pointerMove({-101, 540});
    step();
    EXPECT_FLOAT_EQ(pos().x, 0);
    // Just inside the 100-pixel margin the same drag applies.
    engine().input().pointerMove({-99, 540});
    step();
    EXPECT_FLOAT_EQ(pos().x, 3);  // 1059 px is 9.8 units, clamped at the right limit
}

TEST_F(CameraTest, APinchZoomsByTheChangeOfDistanceTimesZoomSpeedWithinTheBounds) {
    struct Case {
        float from, to, inLimit, size;
    };
    for (Case c :
         {Case{100, 200, 2, 4}, Case{100, 200, 4.5f, 4.5f}, Case{200, 100, 2, 6}, Case{100, 600, 2, 2}}) {
        SCOPED_TRACE(c.to);
        restartProcess();
        make();
        ctrl->zoomInLimit = c.inLimit;
        pinch(c.from, c.to);
        EXPECT_FLOAT_EQ(cam->orthographicSize(), c.size);
        EXPECT_TRUE(ctrl->isMoving);
    }
}

TEST_F(CameraTest, TheWheelZoomsInWhenScrolledUp) {
    make();
    engine().input().wheel(0.5f);
    step();
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 4.5f);
    engine().input().wheel(-10);
    step();
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 9);  // zoomOutLimit
}

TEST_F(CameraTest, APerspectiveDragMovesPastAHundredthOfAUnit) {
    make(false);
    // dx = 0.2 * |-10 - 30| * 2 tan(35 deg) * aspect * (-pixels / 1920).
    const float perPixel = 0.2f * 40 * 2 * std::tan(35 * engine::mathf::Deg2Rad) * cam->aspect() / 1920;
    for (float pixels : {0.5f, 2.f, 100.f}) {
        SCOPED_TRACE(pixels);
        cam->transform()->setPosition({0, 0, -10});
        drag({960, 540}, {960 + pixels, 540});
        float expected = pixels * perPixel > 0.01f ? -pixels * perPixel : 0;
        EXPECT_NEAR(pos().x, expected, 1e-4);
        EXPECT_FLOAT_EQ(pos().z, -10);
        release({960 + pixels, 540});
    }
}

TEST_F(CameraTest, AFrozenCameraIgnoresDragPinchAndWheel) {
    make();
    ctrl->controlable = false;
    drag({960, 540}, {100, 540});
    release({100, 540});
    pinch(100, 300);
    engine().input().wheel(1);
    step();
    EXPECT_EQ(pos(), Vec3(0, 0, -10));
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 5);
    EXPECT_FALSE(ctrl->isMoving);
}

TEST_F(CameraTest, MovePosJumpsToMinusTenIgnoringTheGivenZTheLimitsAndTheCallback) {
    make();
    bool called = false;
    ctrl->MovePos({50, 2, 40}, [&] { called = true; });
    EXPECT_EQ(pos(), Vec3(50, 2, -10));
    step();
    EXPECT_FALSE(called);
    EXPECT_EQ(pos(), Vec3(50, 2, -10));  // no clamp without a drag
    ctrl->AutoZoom(12);
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 12);
}

TEST_F(CameraTest, TheEaseCurves) {
    struct Case {
        Ease type;
        float t, value;
    };
    for (Case c : {Case{Ease::Linear, 0.25f, 0.25f}, Case{Ease::EaseIn, 0.25f, 0.0625f},
                   Case{Ease::EaseOut, 0.25f, 0.4375f}, Case{Ease::EaseInOut, 0.25f, 0.125f},
                   Case{Ease::EaseInOut, 0.5f, 0.5f}, Case{Ease::EaseInOut, 0.75f, 0.875f},
                   Case{Ease::Bounce, 0.25f, 0.25f}, Case{Ease::Elastic, 0.25f, 0.25f}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_FLOAT_EQ(CamCtrl::Ease(c.type, c.t), c.value);
    }
    // The two curves the glide does not use.
    EXPECT_FLOAT_EQ(CamCtrl::EaseOutBounce(0), 0);
    EXPECT_NEAR(CamCtrl::EaseOutBounce(0.5f), 0.765625f, 1e-5);
    EXPECT_NEAR(CamCtrl::EaseOutBounce(0.9f),
                7.5625f * (0.9f - 2.25f / 2.75f) * (0.9f - 2.25f / 2.75f) + 0.9375f, 1e-5);
    EXPECT_NEAR(CamCtrl::EaseOutBounce(0.95f),
                7.5625f * (0.95f - 2.625f / 2.75f) * (0.95f - 2.625f / 2.75f) + 0.984375f, 1e-5);
    EXPECT_NEAR(CamCtrl::EaseOutBounce(1), 1, 1e-5);
    EXPECT_FLOAT_EQ(CamCtrl::EaseOutElastic(0), 0);
    EXPECT_FLOAT_EQ(CamCtrl::EaseOutElastic(1), 1);
    EXPECT_NEAR(CamCtrl::EaseOutElastic(0.075f), 1, 1e-5);  // the sine's zero
}

TEST_F(CameraTest, AGlidePassesHalfwayAtHalfTimeWithEaseInOutAndEndsExactlyWithItsCallbacks) {
    setDt(0.05);
    make();
    std::vector<std::string> calls;
    ctrl->onMoveComplete = [&] { calls.push_back("onMoveComplete"); };
    ctrl->MoveTo({10, 4, -10}, 1, [&] { calls.push_back("glide"); });
    EXPECT_TRUE(ctrl->IsMoving());
    step(9);  // 0.5 s of frame time
    EXPECT_NEAR(pos().x, 5, 1e-4);
    EXPECT_NEAR(pos().y, 2, 1e-4);
    EXPECT_TRUE(calls.empty());
    step(20);
    EXPECT_EQ(pos(), Vec3(10, 4, -10));
    EXPECT_FALSE(ctrl->IsMoving());
    EXPECT_EQ(calls, (std::vector<std::string>{"glide", "onMoveComplete"}));
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 5);  // a glide does not zoom
}

TEST_F(CameraTest, AGlideOfNoDurationArrivesAtOnce) {
    make();
    int calls = 0;
    ctrl->MoveTo({-4, 1, -10}, 0, [&] { ++calls; });
    EXPECT_EQ(pos(), Vec3(-4, 1, -10));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(ctrl->isMoving);
}

TEST_F(CameraTest, ANewGlideReplacesTheRunningOneAndStoppingCancelsItsCallbacks) {
    setDt(0.05);
    make();
    int first = 0, second = 0;
    ctrl->MoveTo({10, 0, -10}, 1, [&] { ++first; });
    step(4);
    ctrl->MoveTo({-10, 0, -10}, 0.5f, [&] { ++second; });
    step(40);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(pos(), Vec3(-10, 0, -10));

    ctrl->MoveTo({0, 0, -10}, 1, [&] { ++first; });
    step(2);
    ctrl->SetPositionImmediate({1, 1, -10});
    EXPECT_FALSE(ctrl->IsMoving());
    step(40);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(pos(), Vec3(1, 1, -10));
    ctrl->SetPositionAndZoomImmediate({2, 2, -10}, 3);
    EXPECT_EQ(pos(), Vec3(2, 2, -10));
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 3);
}

// The village-end buttons need the hub of "Main".
class VillageEndsTest : public testing_support::HubTest {
  protected:
    void startAt(int progress) {
        store().setInt("StoryProgress", progress);
        start([](MainManager& h) {
            // Narrow limits so the left end (x below 1 - 2) is near.
            CamCtrl* c = nullptr;
            for (auto* found : engine::findObjectsOfType<CamCtrl>(true))
                c = found;
            c->posLimitHorizontalLeft = 2;
            c->posLimitHorizontalRight = 2;
            h.btnLeftVillage = engine::GameObject::create("btnLeftVillage");
            h.btnRightVillage = engine::GameObject::create("btnRightVillage");
            h.btnLeftVillage->setActive(false);
            h.btnRightVillage->setActive(false);
        });
        ctrl = CamCtrl::instance.get();
        ctrl->controlable = true;
    }
    void at(float x) {
        ctrl->MovePos({x, 0, 0});
        step();
    }
    bool left() const { return hub->btnLeftVillage->activeSelf(); }
    bool right() const { return hub->btnRightVillage->activeSelf(); }
    CamCtrl* ctrl = nullptr;
};

TEST_F(VillageEndsTest, FromStep17TheLeftEndOfMainShowsTheWayWestAndLeavingHidesIt) {
    startAt(17);
    at(-1.5f);
    EXPECT_TRUE(left());
    at(0);
    EXPECT_FALSE(left());
    // "Main" never shows the east button; away from the right end it is hidden.
    hub->btnRightVillage->setActive(true);
    at(1.5f);
    EXPECT_TRUE(right());
    at(0);
    EXPECT_FALSE(right());
}

TEST_F(VillageEndsTest, BeforeStep17OrWhileFrozenTheButtonsAreLeftAlone) {
    startAt(16);
    at(-1.5f);
    EXPECT_FALSE(left());
    hub->btnLeftVillage->setActive(true);
    at(0);
    EXPECT_TRUE(left());

    store().setInt("StoryProgress", 17);
    ctrl->controlable = false;
    at(0);
    EXPECT_TRUE(left());
    // The store is read every frame: the step counts as soon as it is saved.
    ctrl->controlable = true;
    at(0);
    EXPECT_FALSE(left());
}

}  // namespace
