#include "engine/ui/GraphicRaycaster.h"

#include <cfloat>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/platform/Display.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/world/Camera.h"
#include "engine/world/Physics2D.h"

namespace engine {

Canvas* GraphicRaycaster::canvas() const {
    // The cached canvas is looked up again when it is gone or sits on another object.
    if (!canvas_ || canvas_->gameObject() != gameObject())
        canvas_ = gameObject() ? gameObject()->getComponent<Canvas>() : nullptr;
    return canvas_.get();
}

Camera* GraphicRaycaster::eventCamera() const {
    Canvas* c = canvas();
    return c ? c->rootCanvas()->screenCamera() : nullptr;
}

int GraphicRaycaster::sortOrderPriority() const {
    Canvas* c = canvas();
    if (c && c->rootCanvas()->renderMode() == RenderMode::ScreenSpaceOverlay) return c->sortingOrder();
    return BaseRaycaster::sortOrderPriority();
}

int GraphicRaycaster::renderOrderPriority() const {
    Canvas* c = canvas();
    if (c && c->rootCanvas()->renderMode() == RenderMode::ScreenSpaceOverlay)
        return c->rootCanvas()->renderOrder();
    return BaseRaycaster::renderOrderPriority();
}

void GraphicRaycaster::collectHits(const Camera* cam, Vec2 pos, const std::vector<Graphic*>& candidates,
                                   std::vector<Graphic*>& out) {
    out.clear();
    // Without a camera the screen looks straight down +z at the canvas.
    Ray ray = cam ? cam->screenPointToRay({pos.x, pos.y, 0}) : Ray({pos.x, pos.y, -100}, {0, 0, 1});
    for (Graphic* g : candidates) {
        // An invertible transform is required because the hit point is taken back to local space
        // through inverse_ below.
        if (!g->raycastTarget_ || g->culled_ || g->depth_ == -1 || !g->invertible_) continue;
        const detail::Affine& m = g->world_;
        // The normal of the rectangle's plane is the cross product of its two in-plane axes. A ray
        // almost parallel to that plane has no usable intersection, and denom would be too small
        // to divide by.
        Vec3 n = Vec3::cross(m.c0, m.c1);
        float denom = Vec3::dot(n, ray.direction);
        if (std::fabs(denom) < 1e-20f) continue;
        float t = Vec3::dot(n, m.t - ray.origin) / denom;
        // Only a camera rules out hits behind the ray's origin. Without one the ray starts at z =
        // -100, and a graphic at z = -150 gives t = -50 but can still be hit.
        if (cam && t < 0) continue;
        Vec3 l = g->inverse_.point(ray.getPoint(t));
        const Rect& r = g->rect_;
        const RectMargins& mg = g->margins_;
        // Edges count as inside. With xMin -50 and a left margin of 10, points from x = -60 are
        // accepted; a margin of -10 moves that limit to -40.
        if (l.x < r.xMin() - mg.left || l.x > r.xMax() + mg.right || l.y < r.yMin() - mg.bottom ||
            l.y > r.yMax() + mg.top)
            continue;
        // The far plane test uses the graphic's origin, not the point that was hit.
        if (cam && cam->worldToScreenPoint(m.t).z > cam->farClipPlane()) continue;
        if (!g->raycast(pos, cam)) continue;
        out.push_back(g);
    }
    // Highest depth first; few graphics lie under one point, and this sort needs no buffer.
    for (size_t i = 1; i < out.size(); ++i) {
        Graphic* g = out[i];
        size_t j = i;
        // Insertion sort: depths 2, 5, 3 become 5, 2, 3 and then 5, 3, 2. The strict comparison
        // keeps graphics of equal depth in candidate order.
        for (; j > 0 && out[j - 1]->depth_ < g->depth_; --j)
            out[j] = out[j - 1];
        out[j] = g;
    }
}

bool GraphicRaycaster::pointerOnCanvas(const PointerEventData& eventData, const Canvas* c, const Camera* cam,
                                       int& display, Vec2& pos) const {
    bool overlay = c->rootCanvas()->renderMode() == RenderMode::ScreenSpaceOverlay;
    display = (overlay || !cam) ? c->targetDisplay() : cam->targetDisplay();
    pos = eventData.position;
    Vec3 rel = Display::relativeMouseAt(eventData.position);
    if (Vec3::dot(rel, rel) >= 1e-10f) {
        if (static_cast<int>(rel.z) != display) return false;
        pos = {rel.x, rel.y};
    }
    Vec2 vp;
    if (!cam) {
        Vec2 size = Display::systemSize(display > 0 && display < Display::count() ? display : 0);
        vp = {size.x > 0 ? pos.x / size.x : -1, size.y > 0 ? pos.y / size.y : -1};
    } else {
        Vec3 v = cam->screenToViewportPoint({pos.x, pos.y, 0});
        vp = {v.x, v.y};
    }
    return vp.x >= 0 && vp.x <= 1 && vp.y >= 0 && vp.y <= 1;
}

void GraphicRaycaster::appendResults(const std::vector<Graphic*>& hits, const Canvas* c, const Camera* cam,
                                     int display, Vec2 pos, const Ray& ray, float blockedAt,
                                     std::vector<RaycastResult>& results) {
    bool overlay = c->rootCanvas()->renderMode() == RenderMode::ScreenSpaceOverlay;
    for (Graphic* g : hits) {
        const Transform* gt = g->transform();
        Vec3 fwd = gt->forward();
        if (ignoreReversedGraphics_) {
            if (!cam) {
                if (Vec3::dot(fwd, {0, 0, 1}) <= 0) continue;
            } else {
                const Transform* ct = cam->transform();
                Vec3 eye = ct->position() + ct->forward() * cam->nearClipPlane();
                if (Vec3::dot(fwd, gt->position() - eye) < 0) continue;
            }
        }
        float distance = 0;
        if (cam && !overlay) {
            distance = Vec3::dot(fwd, gt->position() - ray.origin) / Vec3::dot(fwd, ray.direction);
            if (distance < 0) continue;
        }
        if (!(distance < blockedAt)) continue;
        RaycastResult r;
        r.gameObject = g->gameObject();
        r.module = this;
        r.distance = distance;
        r.screenPosition = pos;
        r.displayIndex = display;
        r.index = static_cast<int>(results.size());
        r.depth = g->depth();
        r.sortingLayer = c->sortingLayer();
        r.sortingOrder = c->sortingOrder();
        r.worldPosition = ray.origin + ray.direction * distance;
        r.worldNormal = -fwd;
        results.push_back(std::move(r));
    }
}

void GraphicRaycaster::raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
    Canvas* c = canvas();
    if (!c) return;
    const std::vector<Graphic*>& graphics = c->graphics();
    if (graphics.empty()) return;

    Camera* cam = eventCamera();
    int display = 0;
    Vec2 pos;
    if (!pointerOnCanvas(eventData, c, cam, display, pos)) return;
    bool overlay = c->rootCanvas()->renderMode() == RenderMode::ScreenSpaceOverlay;
    Ray ray = cam ? cam->screenPointToRay({pos.x, pos.y, 0}) : Ray{};

    // World objects in front of a camera canvas hide what lies behind them.
    float hitDistance = FLT_MAX;
    if (!overlay && (blockingObjects_ == BlockingObjects::TwoD || blockingObjects_ == BlockingObjects::All)) {
        float toClip = 100;
        if (cam) {
            float pz = ray.direction.z;
            toClip = std::fabs(pz) < 1e-6f ? Physics2D::kInfinity
                                           : std::fabs((cam->farClipPlane() - cam->nearClipPlane()) / pz);
        }
        RaycastHit2D hit = Physics2D::getRayIntersection(ray, toClip);
        if (hit) hitDistance = hit.distance;
    }

    collectHits(cam, pos, graphics, scratch_);
    appendResults(scratch_, c, cam, display, pos, ray, hitDistance, results);
    scratch_.clear();
}

}  // namespace engine
