/*
 * Logs pointer and hit-test details for the camera found in start(). update() drives two
 * independent reports: pointer positions while the button is held, and a full query report on the
 * press itself. The press report runs its queries in a fixed order between a START and an END
 * line, then draws what the ray did. It changes nothing in the scene; the one result it keeps is
 * lastHitObject.
 */
#include "foundation/DebugClickSystem.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/input/Input.h"
#include "engine/world/Camera.h"
#include "engine/world/Collider2D.h"
#include "engine/world/DebugDraw.h"
#include "engine/world/Physics2D.h"
#include "foundation/DiagnosticTexts.h"

using engine::format;
using engine::Log;
using engine::toText;

namespace {
constexpr engine::Color kRayColor{1, 0, 0, 1};
constexpr engine::Color kHitLine{0, 1, 0, 1};
constexpr float kRayLength = 100;
constexpr float kLineSeconds = 2;
}  // namespace

void DebugClickSystem::start() {
    // The camera is looked up once. If there is none at this point, update() returns early until
    // mainCamera is set from elsewhere.
    mainCamera = engine::Camera::main();
    engine::Camera* cam = mainCamera.get();
    if (!cam) {
        Log::error("Main Camera not found!");
        return;
    }
    Log::info(format("Camera Position: {0}", toText(cam->transform()->position())));
    Log::info(format("Camera Rotation: {0}", toText(cam->transform()->eulerAngles())));
    Log::info(format("Camera FOV: {0}", cam->fieldOfView()));
    Log::info(format("Camera Near Plane: {0}", cam->nearClipPlane()));
    Log::info(format("Camera Far Plane: {0}", cam->farClipPlane()));
}

void DebugClickSystem::update() {
    // Without a camera there is nothing to ask.
    if (!mainCamera) return;
    // These lines repeat every frame while the button is down. Turning showDebugInfo off silences
    // them but leaves the press report below in place.
    if (engine::Input::getMouseButton(0) && showDebugInfo) DebugMousePosition();
    if (engine::Input::getMouseButtonDown(0)) PerformDetailedRaycast();
}

void DebugClickSystem::DebugMousePosition() {
    engine::Camera* cam = mainCamera.get();
    if (!cam) return;
    engine::Vec2 p = engine::Input::mousePosition();
    Log::info(format("Mouse Screen Pos: {0}", toText(engine::Vec3(p))));
    // The same pixel is converted twice, here with 0 and then with 10 as the third component; the
    // labels name that input.
    Log::info(format("World Pos (Z=0): {0}", toText(cam->screenToWorldPoint({p.x, p.y, 0}))));
    Log::info(format("World Pos (Z=10): {0}", toText(cam->screenToWorldPoint({p.x, p.y, 10}))));
}

void DebugClickSystem::PerformDetailedRaycast() {
    engine::Camera* cam = mainCamera.get();
    if (!cam) return;
    engine::Vec3 screen = engine::Input::mousePosition();
    Log::info("========== CLICK DEBUG START ==========");
    Log::info(format("Click Screen Position: {0}", toText(screen)));
    engine::Ray ray = cam->screenPointToRay(screen);
    Log::info(format("Ray Origin: {0}, Direction: {1}", toText(ray.origin), toText(ray.direction)));

    engine::RaycastHit2D hit = engine::Physics2D::getRayIntersection(ray);
    if (hit) {
        engine::Collider2D* c = hit.collider.get();
        engine::GameObject* go = c->gameObject();
        // Written on a hit alone: a press that hits nothing leaves the object from the earlier hit
        // here.
        lastHitObject = go;
        Log::info("Ray intersection hit: " + go->name());
        Log::info(format("  - Hit Point: {0}", toText(hit.point)));
        Log::info(format("  - Object Position: {0}", toText(go->transform()->position())));
        Log::info(format("  - Object Z: {0}", go->transform()->position().z));
        Log::info(format("  - Collider Bounds: {0}", foundation::boundsText(c->bounds())));
        Log::info(format("  - Distance from Camera: {0}", hit.distance));
        // Size and radius exist on the concrete collider types, hence the casts. A collider of
        // another shape gets the general lines above and no shape line.
        if (auto* box = dynamic_cast<engine::BoxCollider2D*>(c))
            Log::info(format("  - Box Collider Size: {0}, Offset: {1}", toText(box->size()),
                             toText(box->offset())));
        else if (auto* circle = dynamic_cast<engine::CircleCollider2D*>(c))
            Log::info(format("  - Circle Collider Radius: {0}, Offset: {1}", circle->radius(),
                             toText(circle->offset())));
    } else {
        Log::info("Ray intersection hit nothing");
    }

    // The two remaining queries start from this one world point instead of the camera ray, so
    // their answers can differ from the ray's for the same press.
    engine::Vec3 world = cam->screenToWorldPoint(screen);
    // The zero direction gives the cast no length, so it tests just the point itself.
    engine::RaycastHit2D cast = engine::Physics2D::raycast(world, {0, 0});
    if (cast)
        Log::info(format("Point cast hit: {0} at {1}", cast.gameObject()->name(), toText(cast.point)));
    else
        Log::info(format("Point cast hit nothing at {0}", toText(world)));

    if (engine::Collider2D* over = engine::Physics2D::overlapPoint(world))
        Log::info("Overlap point found: " + over->gameObject()->name());
    else
        Log::info(format("Overlap point found nothing at {0}", toText(world)));

    Log::info("========== CLICK DEBUG END ==========");
    // Governs the drawing alone; the log lines above are written either way.
    if (!visualizeRaycast) return;
    engine::DebugDraw::drawRay(ray.origin, ray.direction * kRayLength, kRayColor, kLineSeconds);
    // The hit point is two-dimensional, so the line is drawn to z 0, whatever the depth of the
    // object hit.
    if (hit) engine::DebugDraw::drawLine(ray.origin, {hit.point.x, hit.point.y, 0}, kHitLine, kLineSeconds);
}
