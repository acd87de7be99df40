#include "story/GuideFrame.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/world/Camera.h"
#include "engine/world/Collider2D.h"
#include "engine/world/Sprite.h"
#include "engine/world/SpriteRenderer.h"

using engine::Vec2;
using engine::Vec3;

namespace {

constexpr const char* kPointerPicture = "Guide pointer";
constexpr int kWorldOrder = 100;  // above every village layer
// A target whose top is in the top eighth of the screen gets its pointer below it.
constexpr float kTopShare = 0.875f;

// Visits t and its active descendants in drawing order; stops when visit returns true.
bool walk(engine::Transform* t, const std::function<bool(engine::Transform*)>& visit) {
    if (!t || !t->gameObject()->activeInHierarchy()) return false;
    if (visit(t)) return true;
    for (engine::Transform* c : t->children())
        if (walk(c, visit)) return true;
    return false;
}

bool isGuidePart(engine::Transform* t, const engine::Transform* guide) {
    return t == guide || t->isChildOf(guide);
}

}  // namespace

void GuideFrame::onDisable() {
    if (dropWhenHidden) engine::destroy(gameObject());
}

engine::Collider2D* GuideFrame::worldTarget() const {
    engine::Collider2D* found = nullptr;
    walk(transform()->parent(), [&](engine::Transform* t) {
        if (isGuidePart(t, transform())) return false;
        auto* c = t->gameObject()->getComponent<engine::Collider2D>();
        if (c && c->queryable()) found = c;
        return found != nullptr;
    });
    return found;
}

engine::RectTransform* GuideFrame::uiTarget() const {
    auto* parent = dynamic_cast<engine::RectTransform*>(transform()->parent());
    if (!parent || !parent->gameObject()->activeInHierarchy()) return nullptr;
    engine::Canvas* canvas = engine::Canvas::nearest(parent);
    if (!canvas) return nullptr;
    Vec3 point = transform()->position();
    auto holds = [&](engine::RectTransform* rt) {
        Vec3 c[4];
        rt->getWorldCorners(c);
        float x0 = std::min(c[0].x, c[2].x), x1 = std::max(c[0].x, c[2].x);
        float y0 = std::min(c[0].y, c[2].y), y1 = std::max(c[0].y, c[2].y);
        return point.x >= x0 && point.x <= x1 && point.y >= y0 && point.y <= y1;
    };
    // The last button in drawing order that holds the guide's point: the one on top.
    engine::RectTransform* found = nullptr;
    walk(parent, [&](engine::Transform* t) {
        if (isGuidePart(t, transform())) return false;
        auto* rt = dynamic_cast<engine::RectTransform*>(t);
        auto* s = t->gameObject()->getComponent<engine::Selectable>();
        if (rt && s && s->isActiveAndEnabled() && holds(rt)) found = rt;
        return false;
    });
    return found ? found : parent;
}

void GuideFrame::makePointer() {
    if (pointer_) return;
    // One picture for every guide; its plain shape stands in when the drawing is missing.
    static engine::Sprite* picture = [] {
        engine::Sprite* s = engine::Sprite::find(kPointerPicture);
        return s ? s : engine::Sprite::make(kPointerPicture, 1.0f, 1.2f, {1, 0.86f, 0.2f, 1});
    }();
    engine::GameObject* go = nullptr;
    if (kind == Kind::Ui) {
        go = engine::GameObject::create<engine::RectTransform>("Pointer", transform());
        auto* rt = static_cast<engine::RectTransform*>(go->transform());
        rt->setAnchorMin({0.5f, 0.5f});
        rt->setAnchorMax({0.5f, 0.5f});
        rt->setPivot({0.5f, 0.5f});
        auto* image = go->addComponent<engine::Image>();
        image->setSprite(picture);
        image->setColor(color);
        image->setRaycastTarget(false);
    } else {
        go = engine::GameObject::create("Pointer", transform());
        auto* r = go->addComponent<engine::SpriteRenderer>();
        r->setSprite(picture);
        r->setColor(color);
        r->setSortingOrder(kWorldOrder);
    }
    pointer_ = go;
}

void GuideFrame::showPointer(bool on) {
    if (pointer_ && pointer_->activeSelf() != on) pointer_->setActive(on);
}

bool GuideFrame::nearTop(Vec2 screen) const {
    engine::Camera* cam = engine::Camera::main();
    float height = cam ? static_cast<float>(cam->pixelHeight()) : 0;
    return height > 0 && screen.y > height * kTopShare;
}

void GuideFrame::refit() {
    makePointer();
    // The target's edges in the guide's own space: lo and hi corners.
    Vec2 lo, hi;
    bool below = false;
    if (kind == Kind::World) {
        engine::Collider2D* target = worldTarget();
        if (!target) return showPointer(false);
        engine::Bounds b = target->bounds();
        Vec3 a = transform()->inverseTransformPoint({b.min().x, b.min().y, transform()->position().z});
        Vec3 c = transform()->inverseTransformPoint({b.max().x, b.max().y, transform()->position().z});
        lo = {std::min(a.x, c.x), std::min(a.y, c.y)};
        hi = {std::max(a.x, c.x), std::max(a.y, c.y)};
    } else {
        engine::RectTransform* target = uiTarget();
        if (!target) return showPointer(false);
        Vec3 corners[4];
        target->getWorldCorners(corners);
        lo = hi = Vec2{transform()->inverseTransformPoint(corners[0]).x,
                       transform()->inverseTransformPoint(corners[0]).y};
        for (const Vec3& w : corners) {
            Vec3 l = transform()->inverseTransformPoint(w);
            lo = {std::min(lo.x, l.x), std::min(lo.y, l.y)};
            hi = {std::max(hi.x, l.x), std::max(hi.y, l.y)};
        }
        if (engine::Canvas* canvas = engine::Canvas::nearest(target)) {
            Vec3 top = canvas->worldToScreenPoint(corners[1]);
            below = nearTop({top.x, top.y});
        }
    }
    showPointer(true);
    // Just outside the target's edge, pointing at its middle: its label and picture stay in full view.
    Vec2 mid = (lo + hi) * 0.5f;
    Vec2 at = below ? Vec2{mid.x, lo.y - gap - size.y / 2} : Vec2{mid.x, hi.y + gap + size.y / 2};
    engine::GameObject* go = pointer_.get();
    if (kind == Kind::Ui) {
        auto* rt = static_cast<engine::RectTransform*>(go->transform());
        rt->setAnchoredPosition(at);
        rt->setSizeDelta(size);
        // Below the target the pointer points up.
        rt->setLocalScale({1, below ? -1.f : 1.f, 1});
    } else {
        auto* r = go->getComponent<engine::SpriteRenderer>();
        Vec2 own = r->sprite() ? r->sprite()->size() : Vec2{1, 1};
        // `size` is in world units whatever the scale of what the guide was placed under.
        Vec3 outer = transform()->lossyScale();
        float sx = std::abs(outer.x) > 1e-4f ? std::abs(outer.x) : 1,
              sy = std::abs(outer.y) > 1e-4f ? std::abs(outer.y) : 1;
        // In the world a pointer above would sit on the target's sign: it points from the right side.
        at = Vec2{hi.x + (gap + size.y / 2) / sx, mid.y};
        go->transform()->setLocalPosition({at.x, at.y, -0.05f});
        go->transform()->setLocalEulerAngles({0, 0, -90});
        go->transform()->setLocalScale({size.x / own.x / sy, size.y / own.y / sx, 1});
    }
}

std::optional<Vec2> GuideFrame::targetScreenPoint() const {
    if (!gameObject()->activeInHierarchy()) return std::nullopt;
    if (kind == Kind::World) {
        engine::Collider2D* target = worldTarget();
        engine::Camera* cam = engine::Camera::main();
        if (!target || !cam) return std::nullopt;
        Vec3 s = cam->worldToScreenPoint(target->bounds().center);
        return Vec2{s.x, s.y};
    }
    engine::RectTransform* target = uiTarget();
    engine::Canvas* canvas = target ? engine::Canvas::nearest(target) : nullptr;
    if (!canvas) return std::nullopt;
    Vec3 s = canvas->worldToScreenPoint(target->worldCenter());
    return Vec2{s.x, s.y};
}
