/*
 * Moves and zooms the village camera by drag, pinch and wheel, and glides it to a point on
 * request. start records the camera position that the pan limits are measured from and lets update
 * run; each update then handles dragging, zooming and the village buttons in that order. MoveTo
 * runs MoveToRoutine over several frames, and isMoving, which drags and pinches also set, tells it
 * and StopMoving whether to stop running routines.
 */
#include "hub/CamCtrl.h"

#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "foundation/SaveStore.h"
#include "hub/MainLeftManager.h"
#include "hub/MainManager.h"

using engine::Input;
using engine::Vec2;
using engine::Vec3;

namespace {

// Taps further off-screen than this are stray pointer positions (a window
// edge, a finger sliding off the glass) and must not drag the village.
constexpr float kOffScreenGuard = 100;
constexpr float kOrthoDragThreshold = 0.1f;
constexpr float kPerspectiveDragThreshold = 0.01f;
constexpr float kCameraZ = -10;
constexpr int kVillageEndsProgress = 17;

void show(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (engine::GameObject* g = obj.get()) g->setActive(on);
}

}  // namespace

void CamCtrl::awake() {
    // Every controller takes the registration: the last one created wins.
    instance = this;
}

// Finds the camera on first use and keeps it: one on this object is preferred to the main camera.
// The result can be null, so callers check it.
engine::Camera* CamCtrl::camera() {
    if (!cam) {
        if (auto* own = getComponent<engine::Camera>())
            cam = own;
        else
            cam = engine::Camera::main();
    }
    return cam.get();
}

void CamCtrl::start() {
    // Drops any camera set earlier, so the lookup starts afresh.
    cam = nullptr;
    engine::Camera* c = camera();
    if (c) {
        startCamPos = c->transform()->position();
        if (c->orthographic())
            c->setOrthographicSize(zoomLevel);
        else
            c->setFieldOfView(70);
    } else {
        engine::Log::warning("CamCtrl: no camera to control on " + gameObject()->name());
    }
    controlable = true;
    if (engine::Text* t = zoomSize.get()) t->setText("");
}

void CamCtrl::update() {
    if (!controlable) return;
    engine::Camera* c = camera();
    if (!c) return;

    const engine::Device& device = gameObject()->engine().device();
    const float screenW = static_cast<float>(device.screenWidth());
    const float screenH = static_cast<float>(device.screenHeight());
    const Vec2 p = Input::mousePosition();
    if (p.x < -kOffScreenGuard || p.x > screenW + kOffScreenGuard || p.y < -kOffScreenGuard ||
        p.y > screenH + kOffScreenGuard)
        return;

    engine::Transform* camT = c->transform();
    const bool pinching = Input::touchCount() == 2;
    if (c->orthographic()) {
        if (Input::getMouseButtonDown(0)) touchStart = c->screenToWorldPoint({p.x, p.y, 0});
        if (!pinching) {
            if (Input::getMouseButton(0)) {
                // touchStart is the world point grabbed at the press. If it was x = 3 and the
                // pointer is now over 2.5, the camera moves by 0.5 and the pointer is over 3
                // again, so the village sticks to the finger.
                Vec3 d = touchStart - c->screenToWorldPoint({p.x, p.y, 0});
                if (std::fabs(d.x) > kOrthoDragThreshold || std::fabs(d.y) > kOrthoDragThreshold) {
                    camT->setPosition(camT->position() + d);
                    clampPosition();
                    isMoving = true;
                }
            }
        }
    } else {
        if (Input::getMouseButtonDown(0)) {
            dragStartScreenPos = {p.x, p.y, 0};
            dragStartCamPos = camT->position();
        }
        if (!pinching) {
            if (Input::getMouseButton(0)) {
                float h = std::fabs(camT->position().z - groundZ);
                // The view's height at the ground's distance is 2 * h * tan(fov / 2): at distance
                // 10 and 60 degrees about 11.5 units, so with a sensitivity of 1 a drag over a
                // quarter of the screen moves about 2.9.
                float span =
                    dragSensitivity * h * 2 * std::tan(c->fieldOfView() * engine::mathf::Deg2Rad / 2);
                // The minus sign moves the camera against the finger, so the ground goes with it.
                // The way is measured from the press, not the last frame, so rounding does not add
                // up.
                float dx = span * c->aspect() * (-(p.x - dragStartScreenPos.x) / screenW);
                float dy = span * (-(p.y - dragStartScreenPos.y) / screenH);
                if (std::fabs(dx) > kPerspectiveDragThreshold || std::fabs(dy) > kPerspectiveDragThreshold) {
                    camT->setPosition(dragStartCamPos + Vec3{dx, dy, 0});
                    clampPosition();
                    isMoving = true;
                }
            }
        }
    }
    if (pinching) {
        engine::Touch a = Input::getTouch(0);
        engine::Touch b = Input::getTouch(1);
        // The fingers' last distance is rebuilt from their deltas. Going from 200 to 220 pixels
        // apart gives +20, and a positive increment zooms in.
        float previous = ((a.position - a.deltaPosition) - (b.position - b.deltaPosition)).magnitude();
        float current = (a.position - b.position).magnitude();
        zoomBy((current - previous) * ZoomSpeed);
        isMoving = true;
    }

    if (Input::getMouseButtonUp(0)) isMoving = false;
    // Called even without scrolling, which also brings the zoom back within its limits and
    // refreshes the zoom text.
    zoomBy(Input::mouseScrollDelta());

    updateVillageEnds();
}

// The limits are distances from the start position, not coordinates: a start x of 2 with limits of
// 5 to the left and 8 to the right allows -3 to 10.
void CamCtrl::clampPosition() {
    engine::Camera* c = camera();
    if (!c) return;
    engine::Transform* t = c->transform();
    Vec3 pos = t->position();
    pos.x = engine::mathf::clamp(pos.x, startCamPos.x - posLimitHorizontalLeft,
                                 startCamPos.x + posLimitHorizontalRight);
    pos.y = engine::mathf::clamp(pos.y, startCamPos.y - posLimitVerticalBottom,
                                 startCamPos.y + posLimitVerticalTop);
    pos.z = kCameraZ;
    t->setPosition(pos);
}

void CamCtrl::zoomBy(float increment) {
    engine::Camera* c = camera();
    if (!c) return;
    float value = 0;
    if (c->orthographic()) {
        value = engine::mathf::clamp(c->orthographicSize() - increment, zoomInLimit, zoomOutLimit);
        c->setOrthographicSize(value);
    } else {
        // In perspective the limits are degrees, and an increment of 0.5 narrows the view by 5.
        value = engine::mathf::clamp(c->fieldOfView() - 10 * increment, zoomInLimit, zoomOutLimit);
        c->setFieldOfView(value);
    }
    if (engine::Text* t = zoomSize.get()) t->setText(engine::floatText(value));
}

void CamCtrl::updateVillageEnds() {
    // Until the saved progress reaches this value, the buttons are left as they are.
    if (SaveStore::fetchInt("StoryProgress", 0) < kVillageEndsProgress) return;
    engine::Camera* c = camera();
    if (!c) return;
    const std::string& scene = engine::SceneManager::activeSceneName();
    const float x = c->transform()->position().x;
    MainManager* hub = MainManager::Instance.get();
    MainLeftManager* left = MainLeftManager::Instance.get();
    const bool inMain = scene == "Main" && hub, inLeft = scene == "MainLeft" && left;

    // The left end is measured from x = 0, not from the start position.
    if (x < 1 - posLimitHorizontalLeft) {
        if (inMain) show(hub->btnLeftVillage, true);
    } else {
        if (inMain) show(hub->btnLeftVillage, false);
        if (inLeft) show(left->btnLeftVillage, false);
    }
    if (x > posLimitHorizontalRight - 1) {
        if (inLeft) show(left->btnRightVillage, true);
    } else {
        if (inMain) show(hub->btnRightVillage, false);
        if (inLeft) show(left->btnRightVillage, false);
    }
}

// Sets the size without clamping; while control is on, the zoomBy call in update pulls an
// orthographic size back within the limits.
void CamCtrl::AutoZoom(float size) {
    if (engine::Camera* c = camera()) c->setOrthographicSize(size);
}

void CamCtrl::MovePos(Vec3 pos, std::function<void()>) {
    if (engine::Camera* c = camera()) c->transform()->setPosition({pos.x, pos.y, kCameraZ});
}

void CamCtrl::MoveTo(Vec3 pos, float duration, std::function<void()> callback) {
    // An earlier glide must stop first, or both would write the position every frame.
    if (isMoving) stopAllRoutines();
    startRoutine(MoveToRoutine(pos, duration, std::move(callback)));
}

// Leaves the camera where it is. A glide stopped this way never reaches its callback or
// onMoveComplete.
void CamCtrl::StopMoving() {
    if (!isMoving) return;
    stopAllRoutines();
    isMoving = false;
}

void CamCtrl::SetPositionImmediate(Vec3 pos) {
    // A running glide would overwrite the new position in its next frame.
    StopMoving();
    transform()->setPosition(pos);
}

void CamCtrl::SetPositionAndZoomImmediate(Vec3 pos, float size) {
    SetPositionImmediate(pos);
    if (engine::Camera* c = camera(); c && c->orthographic()) c->setOrthographicSize(size);
}

// The parameters are taken by value because the coroutine goes on after its caller has returned.
engine::Routine CamCtrl::MoveToRoutine(Vec3 targetPos, float duration, std::function<void()> callback) {
    isMoving = true;
    engine::Transform* t = transform();
    const Vec3 startPos = t->position();
    const engine::Quat startRot = t->rotation();
    // A glide neither turns nor zooms: its targets are what the camera has now.
    const engine::Quat targetRot = startRot;
    engine::Ref<engine::Camera> c = camera();
    const float startSize = c ? c->orthographicSize() : 0;
    const float targetSize = startSize;

    float elapsed = 0;
    while (elapsed < duration) {
        elapsed += static_cast<float>(engine::Time::deltaTime());
        // The last step can pass 1: 0.55 of 0.5 seconds gives 1.1, for which EaseOut returns 1 -
        // 0.01 = 0.99.
        float e = Ease(easeType, elapsed / duration);
        float clamped = engine::mathf::clamp01(e);
        t->setPosition(startPos + (targetPos - startPos) * clamped);
        t->setRotation(engine::Quat::slerp(startRot, targetRot, e));
        if (c && c->orthographic())
            c->setOrthographicSize(engine::mathf::lerp(startSize, targetSize, clamped));
        co_await engine::nextFrame();
    }
    // Sets the target outright, since the last eased step may fall short of it. With a duration of
    // zero the loop is skipped and this is the whole move.
    t->setPosition(targetPos);
    t->setRotation(targetRot);
    if (c && c->orthographic()) c->setOrthographicSize(targetSize);
    // Cleared before the callbacks, so that one of them can start the next glide without MoveTo
    // stopping all routines.
    isMoving = false;
    if (callback) callback();
    if (onMoveComplete) onMoveComplete();
}

// Maps progress from 0 to 1 onto a curve with the same ends: at 0.5 EaseIn gives 0.25 and EaseOut
// 0.75, while EaseInOut gives 0.125 at 0.25 and 0.875 at 0.75.
float CamCtrl::Ease(EaseType type, float t) {
    switch (type) {
        case EaseType::EaseIn:
            return t * t;
        case EaseType::EaseOut:
            return 1 - (1 - t) * (1 - t);
        case EaseType::EaseInOut:
            return t < 0.5f ? 2 * t * t : 1 - (2 - 2 * t) * (2 - 2 * t) / 2;
        default:
            // Linear, and the bounce and elastic curves, which the glide does not use.
            return t;
    }
}

// Four pieces of one parabola, each shifted to its own low point; the later ones dip to 0.75,
// 0.9375 and 0.984375, and the last ends at 1.
float CamCtrl::EaseOutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float CamCtrl::EaseOutElastic(float t) {
    if (t == 0) return 0;
    // The formula would end slightly off, at about 1.0005, so the end is returned exactly. In
    // between it overshoots, reaching about 1.35 at t = 0.15.
    if (t == 1) return 1;
    return std::pow(2.f, -10 * t) * std::sin((t - 0.075f) * 2 * engine::mathf::PI / 0.3f) + 1;
}
