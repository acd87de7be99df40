#include "foundation/UIRaycasterFixed.h"

#include <cfloat>

#include "engine/GameObject.h"
#include "engine/platform/Display.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/world/Camera.h"

using engine::Vec2;
using engine::Vec3;

UIRaycasterFixed::UIRaycasterFixed(const UIRaycasterFixed& o) : engine::GraphicRaycaster(o) {
    // A copy looks up the canvas of its own object.
}

engine::Canvas* UIRaycasterFixed::GetCanvas() {
    if (!m_Canvas && gameObject()) m_Canvas = gameObject()->getComponent<engine::Canvas>();
    return m_Canvas.get();
}

void UIRaycasterFixed::Raycast(engine::Canvas* /*canvas*/, engine::Camera* eventCamera, Vec2 pointerPosition,
                               const std::vector<engine::Graphic*>& foundGraphics,
                               std::vector<engine::Graphic*>& results) {
    results.clear();
    engine::GraphicRaycaster::collectHits(eventCamera, pointerPosition, foundGraphics, s_SortedGraphics);
    results.insert(results.end(), s_SortedGraphics.begin(), s_SortedGraphics.end());
    s_SortedGraphics.clear();
}

void UIRaycasterFixed::raycast(const engine::PointerEventData& eventData,
                               std::vector<engine::RaycastResult>& results) {
    engine::Canvas* canvas = GetCanvas();
    if (!canvas) return;
    const std::vector<engine::Graphic*>& graphics = canvas->graphics();
    if (graphics.empty()) return;

    engine::Camera* cam = eventCamera();
    bool overlay = canvas->rootCanvas()->renderMode() == engine::RenderMode::ScreenSpaceOverlay;
    int display = (overlay || !cam) ? canvas->targetDisplay() : cam->targetDisplay();

    Vec2 pos = eventData.position;
    Vec3 rel = engine::Display::relativeMouseAt(eventData.position);
    if (Vec3::dot(rel, rel) >= 1e-10f) {
        if (static_cast<int>(rel.z) != display) return;
        pos = {rel.x, rel.y};
    }

    Vec2 vp;
    if (!cam) {
        int shown = display > 0 && display < engine::Display::count() ? display : 0;
        Vec2 size = engine::Display::systemSize(shown);
        vp = {size.x > 0 ? pos.x / size.x : -1, size.y > 0 ? pos.y / size.y : -1};
    } else {
        Vec3 v = cam->screenToViewportPoint({pos.x, pos.y, 0});
        vp = {v.x, v.y};
    }
    if (vp.x < 0 || vp.x > 1 || vp.y < 0 || vp.y > 1) return;

    engine::Ray ray = cam ? cam->screenPointToRay({pos.x, pos.y, 0}) : engine::Ray{};

    // No physics query here: whatever lies in front of the canvas in the
    // world, its graphics stay reachable.
    Raycast(canvas, cam, pos, graphics, m_RaycastResults);
    for (engine::Graphic* g : m_RaycastResults) {
        const engine::Transform* gt = g->transform();
        Vec3 fwd = gt->forward();
        if (ignoreReversedGraphics()) {
            if (!cam) {
                if (Vec3::dot(fwd, {0, 0, 1}) <= 0) continue;
            } else {
                const engine::Transform* ct = cam->transform();
                Vec3 eye = ct->position() + ct->forward() * cam->nearClipPlane();
                if (Vec3::dot(fwd, gt->position() - eye) < 0) continue;
            }
        }
        float distance = 0;
        if (cam && !overlay) {
            distance = Vec3::dot(fwd, gt->position() - ray.origin) / Vec3::dot(fwd, ray.direction);
            if (distance < 0) continue;
        }
        if (!(distance < FLT_MAX)) continue;
        engine::RaycastResult r;
        r.gameObject = g->gameObject();
        r.module = this;
        r.distance = distance;
        r.screenPosition = pos;
        r.displayIndex = display;
        r.index = static_cast<int>(results.size());
        r.depth = g->depth();
        r.sortingLayer = canvas->sortingLayer();
        r.sortingOrder = canvas->sortingOrder();
        r.worldPosition = ray.origin + ray.direction * distance;
        r.worldNormal = -fwd;
        results.push_back(std::move(r));
    }
}
