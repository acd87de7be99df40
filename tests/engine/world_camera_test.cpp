// Camera conversions round trip; the main camera; the touch movement that the
// village camera's pinch is computed from.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/Input.h"
#include "engine/world/Camera.h"
#include "support/GameTest.h"

using namespace engine;

namespace {

// The default tolerance suits world units. Checks in pixels pass a wider one where rounding grows
// over several conversions.
void expectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class CameraTest : public testing_support::EngineTest {
  protected:
    // gtest constructs the fixture before it calls SetUp, so the screen size is chosen by the time
    // any set-up runs.
    CameraTest() { useScreen(720, 1280); }  // the views below are measured on a portrait screen
    // A new camera counts as a main one unless told otherwise, which the main camera test relies
    // on.
    Camera* makeCamera(Vec3 pos, bool ortho, Vec3 euler = {}) {
        auto* go = GameObject::create("Main Camera");
        go->transform()->setPosition(pos);
        go->transform()->setLocalEulerAngles(euler);
        auto* cam = go->addComponent<Camera>();
        cam->setOrthographic(ortho);
        return cam;
    }
};

TEST_F(CameraTest, OrthographicScreenAndWorld) {
    Camera* cam = makeCamera({0, 0, -10}, true);
    cam->setOrthographicSize(5);
    // 720 x 1280: the view is 5.625 by 10 world units.
    EXPECT_FLOAT_EQ(cam->aspect(), 0.5625f);
    // The z of a screen point is the depth in front of the camera, so 10 from a camera at -10
    // lands on world z 0.
    expectNear(cam->screenToWorldPoint({360, 640, 10}), {0, 0, 0});
    // Half the height is the orthographic size 5, and half the width is 5 * 0.5625 = 2.8125.
    expectNear(cam->screenToWorldPoint({720, 1280, 10}), {2.8125f, 5, 0});
    expectNear(cam->screenToWorldPoint({0, 0, 0}), {-2.8125f, -5, -10});
    // 1280 pixels over 10 units make 128 pixels per unit, so (1, -2) is 128 right of and 256 below
    // the centre. The depth is 3 + 10 = 13.
    expectNear(cam->worldToScreenPoint({1, -2, 3}), {360 + 128, 640 - 256, 13});
    expectNear(cam->screenToViewportPoint({180, 320, 4}), {0.25f, 0.25f, 4});

    Ray ray = cam->screenPointToRay({0, 1280, 0});
    expectNear(ray.direction, {0, 0, 1});
    // The ray starts 0.3 in front of the camera and not at the camera itself, so distances along
    // it are 0.3 shorter than depths.
    expectNear(ray.origin, {-2.8125f, 5, -10 + 0.3f});
}

TEST_F(CameraTest, AReferenceAspectKeepsTheWidthOnANarrowScreen) {
    Camera* cam = makeCamera({0, 0, -10}, true);
    cam->setOrthographicSize(9);
    cam->setReferenceAspect(16.f / 9.f);
    // As wide as 9 * 16/9 = 16 units each side of centre, and taller to match.
    expectNear(cam->screenToWorldPoint({720, 640, 10}), {16, 0, 0});
    // With the half width held at 16, the half height becomes 16 / 0.5625, about 28.4, instead of
    // the 9 that was set.
    expectNear(cam->screenToWorldPoint({360, 1280, 10}), {0, 16 / 0.5625f, 0});
    expectNear(cam->worldToScreenPoint({-16, 0, 0}), {0, 640, 10});
    // On a screen at least that wide the size means what it always does.
    engine().device().setScreenSize(1280, 720);
    // 1280 / 720 equals the reference aspect exactly, the edge case where the set size of 9
    // applies again.
    expectNear(cam->screenToWorldPoint({640, 720, 10}), {0, 9, 0});
}

struct CamCase {
    const char* what;
    Vec3 pos, euler;
    bool ortho;
};

class RoundTrips : public CameraTest, public ::testing::WithParamInterface<CamCase> {};

TEST_P(RoundTrips, EveryConversionComesBack) {
    const CamCase& k = GetParam();
    Camera* cam = makeCamera(k.pos, k.ortho, k.euler);
    // Set for all the cameras, though it matters to the perspective ones alone.
    cam->setFieldOfView(70);
    // The last point lies outside the screen, as conversions are not clamped to it. The depths
    // stay above zero because a perspective camera maps all pixels at depth zero to one point,
    // which could not come back.
    const Vec3 screens[] = {{0, 0, 5}, {360, 640, 10}, {700, 30, 2.5f}, {-100, 1400, 7}};
    for (Vec3 s : screens) {
        Vec3 w = cam->screenToWorldPoint(s);
        expectNear(cam->worldToScreenPoint(w), s, 2e-2f);
        Vec3 vp = cam->worldToViewportPoint(w);
        expectNear(cam->viewportToScreenPoint(vp), s, 2e-2f);
        expectNear(cam->viewportToWorldPoint(vp), w, 1e-3f);
        // The ray through the screen point passes through the world point at that depth.
        Ray r = cam->screenPointToRay(s);
        Vec3 toW = w - r.origin;
        // A cross product of zero puts the world point on the ray's line, and the positive dot
        // product below rules out a point behind the ray's start.
        Vec3 across = Vec3::cross(toW, r.direction);
        EXPECT_NEAR(across.magnitude(), 0, 2e-3f) << k.what;
        EXPECT_GT(Vec3::dot(toW, r.direction), 0) << k.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Cameras, RoundTrips,
                         ::testing::Values(CamCase{"ortho", {3, -2, -10}, {}, true},
                                           CamCase{"ortho_turned", {1, 1, -10}, {0, 0, 30}, true},
                                           CamCase{"perspective", {14, -7, -10}, {}, false},
                                           CamCase{"perspective_tilted", {0, 5, -10}, {20, 10, 0}, false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(CameraTest, PerspectiveDepthScalesTheView) {
    Camera* cam = makeCamera({0, 0, -10}, false);
    cam->setFieldOfView(90);
    // At depth d the half height is d * tan(45°) = d.
    expectNear(cam->screenToWorldPoint({360, 1280, 10}), {0, 10, 0});
    // At depth 40 the same pixel is 40 units up, at z -10 + 40 = 30.
    expectNear(cam->screenToWorldPoint({360, 1280, 40}), {0, 40, 30});
    expectNear(cam->worldToScreenPoint({0, 10, 0}), {360, 1280, 10});
}

TEST_F(CameraTest, MainCameraIsTheFirstActiveOneMarkedMain) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* ui = makeCamera({}, true);
    ui->setIsMain(false);
    Camera* a = makeCamera({}, true);
    Camera* b = makeCamera({}, true);
    EXPECT_EQ(Camera::main(), a);
    a->setEnabled(false);
    EXPECT_EQ(Camera::main(), b);
    a->setEnabled(true);
    a->gameObject()->setActive(false);
    // Camera a is enabled again, but its object is inactive, so b stays the main camera.
    EXPECT_EQ(Camera::main(), b);
    destroy(b->gameObject());
    // The camera with the main mark removed is still active and is not used as a substitute.
    EXPECT_EQ(Camera::main(), nullptr);
    // Just that unmarked camera is left: a sits on an inactive object and b is destroyed.
    EXPECT_EQ(Camera::allCameras().size(), 1u);
}

TEST_F(CameraTest, PinchInputsGiveThePreviousAndCurrentFingerDistance) {
    Camera* cam = makeCamera({0, 0, -10}, true);
    cam->setOrthographicSize(5);
    InputState& in = engine().input();
    // Events are fed to the input state and read through Input after the next step, which makes
    // them part of that frame.
    in.touchBegin(0, {300, 600});
    in.touchBegin(1, {400, 600});
    step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);

    in.touchMove(0, {250, 600});
    in.touchMove(1, {450, 600});
    step();
    Touch a = Input::getTouch(0), b = Input::getTouch(1);
    EXPECT_EQ(a.phase, TouchPhase::Moved);
    // The movement since the last frame: 250 - 300 = -50.
    EXPECT_EQ(a.deltaPosition, Vec2(-50, 0));
    // Taking the movement away gives the earlier places, x 300 and 400, so the distance was 100.
    // It is now 450 - 250 = 200.
    float previous = Vec2::distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
    float current = Vec2::distance(a.position, b.position);
    EXPECT_FLOAT_EQ(previous, 100);
    EXPECT_FLOAT_EQ(current, 200);
    // The village camera's zoom: size - (current - previous) x 0.01.
    cam->setOrthographicSize(cam->orthographicSize() - (current - previous) * 0.01f);
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 4);

    // A resting finger reports no movement the next frame.
    step();
    // The fingers are still down, but no move was fed in since the last step.
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::getTouch(0).deltaPosition, Vec2(0, 0));
}

}  // namespace
