#include "story/GuideFrame.h"

#include <algorithm>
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

constexpr const char* kBarNames[4] = {"FrameTop", "FrameBottom", "FrameLeft", "FrameRight"};
constexpr int kWorldOrder = 100;  // above every village layer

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

void GuideFrame::makeBars() {
    if (!bars_.empty()) return;
    for (const char* name : kBarNames) {
        engine::GameObject* bar = nullptr;
        if (kind == Kind::Ui) {
            bar = engine::GameObject::create<engine::RectTransform>(name, transform());
            auto* rt = static_cast<engine::RectTransform*>(bar->transform());
            rt->setAnchorMin({0.5f, 0.5f});
            rt->setAnchorMax({0.5f, 0.5f});
            rt->setPivot({0.5f, 0.5f});
            auto* image = bar->addComponent<engine::Image>();
            image->setColor(color);
            image->setRaycastTarget(false);
        } else {
            bar = engine::GameObject::create(name, transform());
            auto* r = bar->addComponent<engine::SpriteRenderer>();
            // One unnamed square for every bar: no placeholder label on the frame.
            static engine::Sprite* square = engine::Sprite::make("", 1, 1, engine::Color::white());
            r->setSprite(square);
            r->setColor(color);
            r->setSortingOrder(kWorldOrder);
        }
        bars_.push_back(bar);
    }
}

void GuideFrame::showBars(bool on) {
    for (auto& b : bars_)
        if (b && b->activeSelf() != on) b->setActive(on);
}

void GuideFrame::refit() {
    makeBars();
    // The frame's edges in the guide's own space: lo and hi corners.
    Vec2 lo, hi;
    if (kind == Kind::World) {
        engine::Collider2D* target = worldTarget();
        if (!target) return showBars(false);
        engine::Bounds b = target->bounds();
        Vec3 a = transform()->inverseTransformPoint({b.min().x, b.min().y, transform()->position().z});
        Vec3 c = transform()->inverseTransformPoint({b.max().x, b.max().y, transform()->position().z});
        lo = {std::min(a.x, c.x), std::min(a.y, c.y)};
        hi = {std::max(a.x, c.x), std::max(a.y, c.y)};
    } else {
        engine::RectTransform* target = uiTarget();
        if (!target) return showBars(false);
        Vec3 corners[4];
        target->getWorldCorners(corners);
        lo = hi = Vec2{transform()->inverseTransformPoint(corners[0]).x,
                       transform()->inverseTransformPoint(corners[0]).y};
        for (const Vec3& w : corners) {
            Vec3 l = transform()->inverseTransformPoint(w);
            lo = {std::min(lo.x, l.x), std::min(lo.y, l.y)};
            hi = {std::max(hi.x, l.x), std::max(hi.y, l.y)};
        }
    }
    showBars(true);
    // Just outside the target's edge: its label and picture stay in full view.
    const float t = thickness, gap = thickness / 2;
    lo = lo - Vec2{gap, gap};
    hi = hi + Vec2{gap, gap};
    float w = hi.x - lo.x + 2 * t, h = hi.y - lo.y;
    Vec2 mid = (lo + hi) * 0.5f;
    const Vec2 place[4][2] = {{{mid.x, hi.y + t / 2}, {w, t}},
                              {{mid.x, lo.y - t / 2}, {w, t}},
                              {{lo.x - t / 2, mid.y}, {t, h}},
                              {{hi.x + t / 2, mid.y}, {t, h}}};
    for (size_t i = 0; i < bars_.size(); ++i) {
        engine::GameObject* bar = bars_[i].get();
        if (!bar) continue;
        if (kind == Kind::Ui) {
            auto* rt = static_cast<engine::RectTransform*>(bar->transform());
            rt->setAnchoredPosition(place[i][0]);
            rt->setSizeDelta(place[i][1]);
        } else {
            bar->transform()->setLocalPosition({place[i][0].x, place[i][0].y, -0.05f});
            bar->transform()->setLocalScale({place[i][1].x, place[i][1].y, 1});
        }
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
