/*
 * Answers questions about the live scene by reading its objects afresh on each call; nothing is
 * cached here. Screen positions come by two routes: a UI object is measured from its corners into
 * an upright box, while a collider's centre is projected through the main camera. The box helper
 * does not refresh canvases itself, so each public function that leads to it forces a canvas
 * update first, and a new caller must do the same. A lookup that finds nothing gives null or an
 * empty optional.
 */
#include "desktop/ObjectQueries.h"

#include <algorithm>
#include <cmath>

#include "desktop/FontLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "engine/world/Collider2D.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/WorldText.h"

namespace desktop {

using engine::GameObject;
using engine::Json;
using engine::Vec2;
using engine::Vec3;

namespace {

Json vec(Vec3 v) {
    return Json::array({v.x, v.y, v.z});
}
Json rectJson(engine::Rect r) {
    return Json{{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}};
}

// Half-open on both axes: on a screen 800 wide, x = 799.5 is inside and x = 800 is not. A NaN
// coordinate fails the comparisons and counts as outside.
bool onScreen(Vec2 p, engine::Engine& e) {
    return p.x >= 0 && p.y >= 0 && p.x < static_cast<float>(e.device().screenWidth()) &&
           p.y < static_cast<float>(e.device().screenHeight());
}

// Screen box of a UI object: its graphic's corners, else its rectangle through the canvas.
std::optional<engine::Rect> screenRectOf(const GameObject* go) {
    auto* rt = dynamic_cast<engine::RectTransform*>(go->transform());
    if (!rt) return std::nullopt;
    Vec2 pts[4];
    bool have = false;
    // The graphic may decline to give corners; the canvas route below then fills all four points
    // itself.
    if (auto* g = go->getComponent<engine::Graphic>()) have = g->screenCorners(pts);
    if (!have) {
        engine::Canvas* c = engine::Canvas::nearest(rt);
        if (!c) return std::nullopt;
        // The nearest canvas may be nested, so the conversion to screen points is left to its
        // root.
        c = c->rootCanvas();
        Vec3 w[4];
        rt->getWorldCorners(w);
        for (int i = 0; i < 4; ++i) {
            Vec3 s = c->worldToScreenPoint(w[i]);
            pts[i] = {s.x, s.y};
        }
    }
    // The upright box around the four corners: a 10 by 10 square turned by 45 degrees gives about
    // 14.1 by 14.1, with the same centre.
    float x0 = pts[0].x, x1 = pts[0].x, y0 = pts[0].y, y1 = pts[0].y;
    for (const Vec2& p : pts) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1))
        return std::nullopt;
    return engine::Rect{x0, y0, x1 - x0, y1 - y0};
}

// Recurses through the children depth first. Keys for components appear only when the object has
// them, and "children" only when there are some, so a reader must test for a key before using it.
Json objectJson(const GameObject* g, FontLibrary* fonts) {
    Json j;
    j["name"] = g->name();
    j["activeSelf"] = g->activeSelf();
    j["activeInHierarchy"] = g->activeInHierarchy();
    j["position"] = vec(g->transform()->position());
    if (auto* rt = dynamic_cast<engine::RectTransform*>(g->transform())) {
        j["rect"] = rectJson(rt->rect());
        if (auto sr = screenRectOf(g)) j["screenRect"] = rectJson(*sr);
    }
    auto text = [&](const engine::Behaviour* b, const std::string& shown) {
        j["text"] = shown;
        // Glyphs are counted only for text that is active and enabled; elsewhere the key is
        // absent, which is not the same as a count of 0.
        if (fonts && b->isActiveAndEnabled()) j["missingGlyphs"] = fonts->missingGlyphs(shown);
    };
    if (auto* t = g->getComponent<engine::Text>()) text(t, t->text());
    if (auto* t = g->getComponent<engine::WorldText>()) text(t, t->text());
    if (auto* img = g->getComponent<engine::Image>())
        j["sprite"] = img->sprite() ? Json(img->sprite()->name()) : Json(nullptr);
    // Writes the same "sprite" key as the image above, so the renderer's sprite wins when an
    // object has both. A null value means the component is there without a sprite.
    if (auto* sr = g->getComponent<engine::SpriteRenderer>()) {
        engine::Sprite* s = sr->displayedSprite();
        j["sprite"] = s ? Json(s->name()) : Json(nullptr);
        j["sortingOrder"] = sr->sortingOrder();
    }
    if (auto* b = g->getComponent<engine::Button>())
        j["button"] = Json{{"interactable", b->isInteractable()}};
    if (auto* c = g->getComponent<engine::Collider2D>()) {
        engine::Bounds bd = c->bounds();
        j["collider"] = Json{{"center", vec(bd.center)}, {"size", vec(bd.size)}, {"enabled", c->enabled()}};
    }
    Json children = Json::array();
    for (engine::Transform* t : g->transform()->children())
        children.push_back(objectJson(t->gameObject(), fonts));
    if (!children.empty()) j["children"] = std::move(children);
    return j;
}

}  // namespace

GameObject* findAnyObject(engine::Engine& e, std::string_view nameOrPath) {
    if (nameOrPath.empty()) return nullptr;
    if (GameObject* g = e.find(nameOrPath)) return g;
    // Reached only when the engine's own search fails. With several matches, the first in the
    // engine's object order is returned.
    for (GameObject* g : e.objects())
        if (g->matchesPath(nameOrPath)) return g;
    return nullptr;
}

std::string pathOf(const GameObject* go) {
    std::string p = go->name();
    // Climbs to the root, putting each parent in front: "Leaf", then "Child/Leaf", then
    // "Root/Child/Leaf".
    for (const engine::Transform* t = go->transform()->parent(); t; t = t->parent())
        p = t->name() + "/" + p;
    return p;
}

// `why` is written only on failure; on success it keeps whatever the caller had in it.
std::optional<Vec2> rectCentreOf(const GameObject* go, std::string& why) {
    engine::Canvas::forceUpdateCanvases();
    auto r = screenRectOf(go);
    if (!r) {
        why = "'" + pathOf(go) + "' has no rectangle on a canvas";
        return std::nullopt;
    }
    return r->center();
}

std::optional<Vec2> screenCentreOf(const GameObject* go, std::string& why) {
    // A collider takes precedence over a rectangle. Without a main camera the call fails, even if
    // the object also has a rectangle to fall back on.
    if (auto* c = go->getComponent<engine::Collider2D>()) {
        engine::Camera* cam = engine::Camera::main();
        if (!cam) {
            why = "no main camera shows the collider of '" + pathOf(go) + "'";
            return std::nullopt;
        }
        // The point is returned unchecked: it may lie outside the screen or behind the camera,
        // unlike those from tapTargets.
        Vec3 s = cam->worldToScreenPoint(c->worldCenter());
        return Vec2{s.x, s.y};
    }
    if (dynamic_cast<engine::RectTransform*>(go->transform())) return rectCentreOf(go, why);
    why = "'" + pathOf(go) + "' has neither a collider nor a rectangle";
    return std::nullopt;
}

// Looks one level down at most, not at grandchildren. An empty text on the object still counts as
// found, so the children are then not asked.
std::optional<std::string> textOf(const GameObject* go) {
    auto own = [](const GameObject* g) -> std::optional<std::string> {
        if (auto* t = g->getComponent<engine::Text>()) return t->text();
        if (auto* t = g->getComponent<engine::WorldText>()) return t->text();
        return std::nullopt;
    };
    if (auto t = own(go)) return t;
    for (engine::Transform* c : go->transform()->children())
        if (auto t = own(c->gameObject())) return t;
    return std::nullopt;
}

// Buttons come first, then colliders. An object with both can give two points, and overlapping
// objects are not sorted out.
std::vector<Vec2> tapTargets(engine::Engine& e) {
    std::vector<Vec2> out;
    engine::Canvas::forceUpdateCanvases();
    for (engine::Button* b : e.findAll<engine::Button>()) {
        if (!b->isActiveAndEnabled() || !b->isInteractable()) continue;
        if (auto r = screenRectOf(b->gameObject()))
            if (onScreen(r->center(), e)) out.push_back(r->center());
    }
    // Without a main camera the colliders are skipped and the buttons are still returned.
    if (engine::Camera* cam = engine::Camera::main()) {
        for (engine::Collider2D* c : engine::Collider2D::registry()) {
            if (!c->queryable()) continue;
            Vec3 s = cam->worldToScreenPoint(c->worldCenter());
            // The depth test drops colliders behind the camera, whose projected x and y could
            // still fall within the screen.
            if (s.z >= 0 && onScreen({s.x, s.y}, e)) out.push_back({s.x, s.y});
        }
    }
    return out;
}

// One canvas update here serves the whole recursion, as objectJson measures rectangles without
// asking for another.
Json dumpTree(engine::Engine& e, FontLibrary* fonts) {
    engine::Canvas::forceUpdateCanvases();
    Json j;
    j["scene"] = e.activeSceneName();
    j["frame"] = e.frameCount();
    j["screen"] = Json{{"width", e.device().screenWidth()}, {"height", e.device().screenHeight()}};
    Json roots = Json::array();
    for (GameObject* g : e.rootObjects())
        roots.push_back(objectJson(g, fonts));
    j["objects"] = std::move(roots);
    return j;
}

}  // namespace desktop
