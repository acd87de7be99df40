#pragma once
// The village camera of "Main" and "MainLeft": one-finger drag, pinch and wheel
// zoom inside limits around the start position, the village-end buttons once
// the story allows, and the glides, jumps and zooms the hub and the story ask for.
#include <functional>

#include "engine/Engine.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Camera;
class Text;
}  // namespace engine

class CamCtrl : public engine::Behaviour {
  public:
    enum class EaseType { Linear = 0, EaseIn = 1, EaseOut = 2, EaseInOut = 3, Bounce = 4, Elastic = 5 };

    // Runs its start before the story player and the village managers, so that
    // startCamPos is the scene's camera position on every load and their
    // start-up moves are not undone by ours.
    static constexpr int executionOrder = -100;

    // The controller created last; empty once its scene went away.
    static inline engine::Ref<CamCtrl> instance;

    // --- scene data and state, in declaration order ---
    engine::Ref<engine::Camera> cam;
    engine::Vec3 startCamPos;
    float posLimitHorizontalLeft = 0;
    float posLimitHorizontalRight = 0;
    float posLimitVerticalTop = 0;
    float posLimitVerticalBottom = 0;
    float zoomInLimit = 0;
    float zoomOutLimit = 0;
    engine::Ref<engine::Text> zoomSize;  // optional diagnostic text
    float ZoomSpeed = 0.01f;
    engine::Vec3 touchStart;
    bool controlable = false;
    float zoomLevel = 5;
    float groundZ = 30;
    bool isMoving = false;
    engine::Vec3 dragStartScreenPos;
    engine::Vec3 dragStartCamPos;
    float dragSensitivity = 0.2f;
    float moveSpeed = 2;      // not read
    float rotationSpeed = 2;  // not read
    float zoomSpeed = 2;      // not read
    EaseType easeType = EaseType::EaseInOut;
    std::function<void()> onMoveComplete;

    CamCtrl() = default;

    void awake() override;
    void start() override;
    void update() override;

    // Sets the orthographic size at once, without limits.
    void AutoZoom(float size);
    // Puts the camera at (x, y, -10) at once; pos.z and the callback are ignored.
    void MovePos(engine::Vec3 pos, std::function<void()> callback = {});
    // Glides the controller's object to pos over `duration` seconds.
    void MoveTo(engine::Vec3 pos, float duration, std::function<void()> callback = {});
    bool IsMoving() const { return isMoving; }
    void StopMoving();
    void SetPositionImmediate(engine::Vec3 pos);
    void SetPositionAndZoomImmediate(engine::Vec3 pos, float size);

    // Glide curves; Bounce and Elastic are offered but the glide treats them as linear.
    static float Ease(EaseType type, float t);
    static float EaseOutBounce(float t);
    static float EaseOutElastic(float t);

    engine::Routine MoveToRoutine(engine::Vec3 targetPos, float duration, std::function<void()> callback);

    // Shows or hides the buttons to the neighbouring villages for where the camera is now.
    void updateVillageEnds();

  private:
    engine::Camera* camera();
    void clampPosition();
    void zoomBy(float increment);
};
