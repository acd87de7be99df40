/*
 * Polls for a primary press each frame and decides whether it belongs to this object. start()
 * caches the collider and camera, CheckClick() filters the press, and OnClicked() is reached once
 * the ray's hit is this very collider.
 */
#include "foundation/Clickable2D.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/world/Camera.h"
#include "engine/world/Collider2D.h"
#include "engine/world/DebugDraw.h"
#include "engine/world/Physics2D.h"

using engine::Log;

namespace {
constexpr engine::Color kHitLine{0, 1, 0, 1};
constexpr float kHitLineSeconds = 1;
}  // namespace

void Clickable2D::start() {
    myCollider = gameObject()->getComponent<engine::Collider2D>();
    mainCamera = engine::Camera::main();
    if (!mainCamera) Log::error("Main Camera not found!");
}

void Clickable2D::update() {
    if (engine::Input::getMouseButtonDown(0)) CheckClick();
}

void Clickable2D::CheckClick() {
    if (engine::EventSystem::isPointerOverUI()) {
        if (debugMode) Log::info("Click on UI, ignoring 2D objects");
        return;
    }
    engine::Camera* cam = mainCamera.get();
    if (!cam) return;
    engine::Ray ray = cam->screenPointToRay(engine::Input::mousePosition());
    engine::RaycastHit2D hit = engine::Physics2D::getRayIntersection(ray);
    // The query reports a single hit, so a different collider reported for the ray takes the press
    // and this object stays silent.
    if (!hit || !myCollider || hit.collider.get() != myCollider.get()) return;
    // Runs before the debugMode test, so the reaction to a press does not depend on the debug
    // setting.
    OnClicked();
    if (!debugMode) return;
    Log::info(engine::format("[{0}] Clicked at {1}", gameObject()->name(), engine::toText(hit.point)));
    engine::DebugDraw::drawLine(ray.origin, {hit.point.x, hit.point.y, 0}, kHitLine, kHitLineSeconds);
}

void Clickable2D::OnClicked() {
    Log::info("Object '" + gameObject()->name() + "' was clicked!");
}
