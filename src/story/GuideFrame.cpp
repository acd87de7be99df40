/*
 * Places a pointer picture beside the thing a guide leads to and reports on the screen where
 * pointer and target lie. refit() drives it: it looks the target up afresh, hides the pointer when
 * there is no target or the interface covers it, and otherwise measures the target in the guide's
 * own space. It then weighs four sides by the text and screen edge each would cost and puts the
 * pointer on the cheapest. The chosen side is kept between calls. Until refit() has run once there
 * is no pointer, so pointerScreenRect() returns nothing, while the target queries work without it.
 */
#include "story/GuideFrame.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "engine/world/Collider2D.h"
#include "engine/world/Sprite.h"
#include "engine/world/SpriteRenderer.h"

using engine::Vec2;
using engine::Vec3;

namespace {

constexpr const char* kPointerPicture = "Guide pointer";
constexpr int kWorldOrder = 100;  // above every village layer

// Visits t and its active descendants in drawing order; stops when visit returns true.
bool walk(engine::Transform* t, const std::function<bool(engine::Transform*)>& visit) {
    // An inactive object drops its whole branch, but false here means "not stopped", so the walk
    // goes on with its siblings. Null is accepted too, which lets worldTarget() pass a parent it
    // has not checked.
    if (!t || !t->gameObject()->activeInHierarchy()) return false;
    if (visit(t)) return true;
    for (engine::Transform* c : t->children())
        if (walk(c, visit)) return true;
    return false;
}

// The guide hangs under the very parent that is searched, so its own parts have to be left out. A
// visit that returns false does not skip the children, so this is asked again for each part below
// the guide.
bool isGuidePart(engine::Transform* t, const engine::Transform* guide) {
    return t == guide || t->isChildOf(guide);
}

}  // namespace

// With dropWhenHidden set, hiding the guide destroys its object together with the pointer below
// it, so it cannot be brought back by activating it again.
void GuideFrame::onDisable() {
    if (dropWhenHidden) engine::destroy(gameObject());
}

// Takes the first queryable collider in drawing order, beginning with the parent itself. The
// result is null when the guide has no parent, the parent is inactive, or no active object there
// has such a collider.
engine::Collider2D* GuideFrame::worldTarget() const {
    engine::Collider2D* found = nullptr;
    walk(transform()->parent(), [&](engine::Transform* t) {
        if (isGuidePart(t, transform())) return false;
        auto* c = t->gameObject()->getComponent<engine::Collider2D>();
        if (c && c->queryable()) found = c;
        // True ends the walk at the first match. uiTarget() does the opposite and lets later
        // matches replace earlier ones.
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
        // Corners 0 and 2 lie opposite each other; min and max keep the test right when a negative
        // scale swaps them. Only x and y are compared, so depth plays no part.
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
        // Returning false keeps the walk going, so a button nested in another, or drawn after it
        // at the same point, replaces the earlier find.
        return false;
    });
    // With no enabled button under the guide's point, the parent's whole rectangle becomes the
    // target.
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
        // The pivot in the middle makes the position set by refit() the pointer's centre and lets
        // it turn in place.
        rt->setPivot({0.5f, 0.5f});
        auto* image = go->addComponent<engine::Image>();
        image->setSprite(picture);
        image->setColor(color);
        // Taps pass through the pointer to what lies beneath, and the raycasts that look for
        // covering interface do not hit it either.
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

namespace {

// Codepoints of a UTF-8 line, wide (Hangul, CJK) ones counted apart.
void countLine(const std::string& line, float& narrow, float& wide) {
    for (size_t i = 0; i < line.size();) {
        unsigned char c = static_cast<unsigned char>(line[i]);
        // The lead byte gives the length of the codepoint. For 0xEA, a Hangul lead byte, 0xEA >> 4
        // is 14, so three bytes are skipped and one wide letter is counted. Every sequence of
        // three or four bytes counts as wide, some punctuation included.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        (len >= 3 ? wide : narrow) += 1;
        i += static_cast<size_t>(len);
    }
}

// Where a text's letters are drawn on the screen, near enough: the renderer
// raises small texts to a readable size, wraps at its box and aligns the
// block in it. Measured a little wide, so a pointer keeps clear of the real letters.
std::optional<engine::Rect> letterBlock(const engine::Text& t) {
    Vec2 c[4];
    if (!t.screenCorners(c)) return std::nullopt;
    float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    float boxW = x1 - x0, boxH = y1 - y0;
    // A box thinner than a pixel shows nothing worth avoiding, and leaving here also keeps boxW
    // from being zero in the division below.
    if (boxW < 1 || boxH < 1) return std::nullopt;
    engine::Rect local = t.rectTransform()->rect();
    // The font size is scaled as the box is, but not below 20 pixels. A size of 24 in a box 50
    // units high that is drawn 100 pixels high gives 48; a size of 8 would give 16 and is raised
    // to 20.
    float px =
        std::max(20.f, static_cast<float>(t.fontSize()) * (local.height > 0 ? boxH / local.height : 1));
    float widest = 0;
    int lines = 0;
    size_t from = 0;
    const std::string& s = t.text();
    // The <= lets an empty last line count: "A" followed by a newline gives two lines. After the
    // last line, from becomes size + 1 and the loop ends.
    while (from <= s.size()) {
        size_t to = s.find('\n', from);
        if (to == std::string::npos) to = s.size();
        float narrow = 0, wide = 0;
        countLine(s.substr(from, to - from), narrow, wide);
        // A narrow letter is taken as about half the pixel size and a wide one as all of it. Ten
        // plain narrow letters at 20 pixels make 108; in a box 50 wide that is ceil(2.16) = 3
        // lines, and widest stops at 50.
        float w = (narrow * (t.bold() ? 0.58f : 0.54f) + wide) * px;
        // A blank line has no width but still takes up one line of height.
        int wraps = std::max(1, static_cast<int>(std::ceil(w / boxW)));
        lines += wraps;
        widest = std::max(widest, std::min(w, boxW));
        from = to + 1;
    }
    // Three lines at 20 pixels give 3 * 20 * 1.25 = 75, cut to the box when it is lower.
    float h = std::min(boxH, static_cast<float>(lines) * px * 1.25f);
    // Screen y grows upward, so y1 - h hangs the block from the top of the box. This is the
    // upper-left case, which the two switches change for the other alignments.
    float x = x0, y = y1 - h;
    switch (t.alignment()) {
        case engine::TextAnchor::UpperCenter:
        case engine::TextAnchor::MiddleCenter:
        case engine::TextAnchor::LowerCenter:
            x = x0 + (boxW - widest) / 2;
            break;
        case engine::TextAnchor::UpperRight:
        case engine::TextAnchor::MiddleRight:
        case engine::TextAnchor::LowerRight:
            x = x1 - widest;
            break;
        default:
            break;
    }
    switch (t.alignment()) {
        case engine::TextAnchor::MiddleLeft:
        case engine::TextAnchor::MiddleCenter:
        case engine::TextAnchor::MiddleRight:
            y = y0 + (boxH - h) / 2;
            break;
        case engine::TextAnchor::LowerLeft:
        case engine::TextAnchor::LowerCenter:
        case engine::TextAnchor::LowerRight:
            y = y0;
            break;
        default:
            break;
    }
    constexpr float kClear = 6;  // pixels kept between the pointer and the letters
    return engine::Rect{x - kClear, y - kClear, widest + 2 * kClear, h + 2 * kClear};
}

// Every text a player can read now, on every canvas of the screen.
std::vector<engine::Rect> textsOnScreen() {
    std::vector<engine::Rect> out;
    engine::Canvas::updateCanvases();  // draw lists as they are now, without texts gone since
    for (engine::Canvas* canvas : engine::Canvas::rootCanvases()) {
        if (canvas->targetDisplay() != 0) continue;
        for (const engine::Graphic* g : canvas->drawList()) {
            auto* t = dynamic_cast<const engine::Text*>(g);
            if (!t || !t->alive() || t->culled() || !t->isActiveAndEnabled() || t->text().empty()) continue;
            // Text faded out to almost nothing may be covered, so it does not push the pointer
            // away.
            if (t->effectiveColor().a <= 0.01f) continue;
            if (std::optional<engine::Rect> r = letterBlock(*t)) out.push_back(*r);
        }
    }
    return out;
}

// Shared area in square pixels; rectangles that only touch give 0. {0, 0, 10, 10} and {6, 8, 10,
// 10} share 4 by 2, so 8.
float overlap(const engine::Rect& a, const engine::Rect& b) {
    float w = std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x);
    float h = std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

// The pointer's picture points down; each side turns it to point at the target.
float angleOf(GuideFrame::Side side) {
    switch (side) {
        case GuideFrame::Side::Right:
            // A quarter turn clockwise makes the downward picture point left, toward a target that
            // has the pointer on its right.
            return -90;
        case GuideFrame::Side::Left:
            return 90;
        case GuideFrame::Side::Below:
            return 180;
        default:
            return 0;
    }
}

}  // namespace

engine::Rect GuideFrame::toScreen(Vec2 lo, Vec2 hi) const {
    engine::Canvas* canvas = kind == Kind::Ui ? engine::Canvas::nearest(transform()) : nullptr;
    engine::Camera* cam = engine::Camera::main();
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    // All four corners are projected, since a turned guide can have its screen extremes at any of
    // them. Without a canvas the main camera projects, and without a camera the world coordinates
    // pass through unchanged.
    for (Vec2 p : {lo, hi, Vec2{lo.x, hi.y}, Vec2{hi.x, lo.y}}) {
        Vec3 w = transform()->transformPoint({p.x, p.y, 0});
        Vec3 s = canvas ? canvas->worldToScreenPoint(w) : cam ? cam->worldToScreenPoint(w) : w;
        x0 = std::min(x0, s.x);
        x1 = std::max(x1, s.x);
        y0 = std::min(y0, s.y);
        y1 = std::max(y1, s.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Only the centre of the target's bounds is probed, so a popup that covers just an edge does not
// hide the pointer. With no camera nothing can be probed and the target counts as uncovered.
bool GuideFrame::worldTargetUncovered(engine::Collider2D* target) const {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return true;
    engine::PointerEventData at;
    Vec3 s = cam->worldToScreenPoint(target->bounds().center);
    at.position = {s.x, s.y};
    std::vector<engine::RaycastResult> hits;
    engine::EventSystem::raycastAll(at, hits);
    // Labels standing in the world are part of it; only the screen's interface covers.
    for (const engine::RaycastResult& hit : hits) {
        engine::Canvas* canvas =
            hit.gameObject ? engine::Canvas::nearest(hit.gameObject->transform()) : nullptr;
        if (canvas && canvas->renderMode() != engine::RenderMode::WorldSpace) return false;
    }
    return true;
}

bool GuideFrame::uiTargetOnTop(engine::RectTransform* target) const {
    engine::Canvas* canvas = engine::Canvas::nearest(target);
    if (!canvas) return true;
    engine::PointerEventData at;
    Vec3 s = canvas->worldToScreenPoint(target->worldCenter());
    at.position = {s.x, s.y};
    std::vector<engine::RaycastResult> hits;
    engine::EventSystem::raycastAll(at, hits);
    if (hits.empty() || !hits.front().gameObject) return true;
    engine::Transform* top = hits.front().gameObject->transform();
    // The front hit may be the target, a label inside it, a panel around it or the guide itself;
    // none of these covers the target. The panel case matters when the target takes no raycasts of
    // its own. Anything else in front does cover it.
    return top == target || top->isChildOf(target) || target->isChildOf(top) || isGuidePart(top, transform());
}

// The pointer's place is worked out only here, so this has to run again after the target, a popup
// or the texts have changed. makePointer() comes first because the placement below uses pointer_
// without a null check.
void GuideFrame::refit() {
    makePointer();
    // The target's edges in the guide's own space: lo and hi corners.
    Vec2 lo, hi;
    if (kind == Kind::World) {
        engine::Collider2D* target = worldTarget();
        if (!target) return showPointer(false);
        // A popup over the world (its dim layer) hides the pointer; the popup's own guide shows.
        if (!worldTargetUncovered(target)) return showPointer(false);
        engine::Bounds b = target->bounds();
        // The guide's own z replaces the collider's, so both corners are measured in the guide's
        // plane.
        Vec3 a = transform()->inverseTransformPoint({b.min().x, b.min().y, transform()->position().z});
        Vec3 c = transform()->inverseTransformPoint({b.max().x, b.max().y, transform()->position().z});
        lo = {std::min(a.x, c.x), std::min(a.y, c.y)};
        hi = {std::max(a.x, c.x), std::max(a.y, c.y)};
    } else {
        engine::RectTransform* target = uiTarget();
        if (!target) return showPointer(false);
        // Under a popup opened over its panel the guide waits; the popup's own guide shows.
        if (!uiTargetOnTop(target)) return showPointer(false);
        Vec3 corners[4];
        target->getWorldCorners(corners);
        // Starting from a real corner makes the box valid at once; the loop then widens it to
        // enclose a turned target as well.
        lo = hi = Vec2{transform()->inverseTransformPoint(corners[0]).x,
                       transform()->inverseTransformPoint(corners[0]).y};
        for (const Vec3& w : corners) {
            Vec3 l = transform()->inverseTransformPoint(w);
            lo = {std::min(lo.x, l.x), std::min(lo.y, l.y)};
            hi = {std::max(hi.x, l.x), std::max(hi.y, l.y)};
        }
    }
    showPointer(true);

    // `size` in the guide's own space (world units whatever the scale above it).
    float ox = 1, oy = 1;
    if (kind == Kind::World) {
        Vec3 outer = transform()->lossyScale();
        // Dividing by the scale above cancels it: with a scale of 2, a size of 1 becomes 0.5 here
        // and is drawn 1 world unit wide. A scale near zero is taken as 1 to avoid dividing by it.
        // For a Ui guide both factors stay 1.
        ox = std::abs(outer.x) > 1e-4f ? std::abs(outer.x) : 1;
        oy = std::abs(outer.y) > 1e-4f ? std::abs(outer.y) : 1;
    }
    // The pointer's box in the guide's space, upright and turned a quarter.
    const Vec2 upright{size.x / ox, size.y / oy}, turned{size.y / ox, size.x / oy};
    Vec2 mid = (lo + hi) * 0.5f;
    auto centreOf = [&](Side s) {
        switch (s) {
            case Side::Above:
                // The near edge ends up exactly one gap from the target. With hi.y 2, gap 0.1,
                // height 1.2 and oy 1 the centre is at 2.7 and the lower edge at 2.1.
                return Vec2{mid.x, hi.y + gap / oy + upright.y / 2};
            case Side::Below:
                return Vec2{mid.x, lo.y - gap / oy - upright.y / 2};
            case Side::Right:
                return Vec2{hi.x + gap / ox + turned.x / 2, mid.y};
            default:
                return Vec2{lo.x - gap / ox - turned.x / 2, mid.y};
        }
    };
    auto extentOf = [&](Side s) { return (s == Side::Above || s == Side::Below ? upright : turned) * 0.5f; };

    // The side that covers the least text and stays on the screen; the side it
    // has while that stays clear, so the pointer does not hop.
    std::vector<engine::Rect> texts = textsOnScreen();
    engine::Camera* cam = engine::Camera::main();
    // Without a camera both sizes are 0, which switches off the off-screen part of the cost.
    float sw = cam ? static_cast<float>(cam->pixelWidth()) : 0,
          sh = cam ? static_cast<float>(cam->pixelHeight()) : 0;
    auto cost = [&](Side s) {
        Vec2 c = centreOf(s), e = extentOf(s);
        engine::Rect r = toScreen(c - e, c + e);
        float covered = 0;
        for (const engine::Rect& t : texts)
            covered += overlap(r, t);
        // Area off the screen weighs four times as much as covered text. A 10 by 10 pointer half
        // outside costs 4 * (100 - 50) = 200, while one lying wholly on a single text costs 100.
        if (sw > 0 && sh > 0) covered += 4 * (r.width * r.height - overlap(r, {0, 0, sw, sh}));
        return covered;
    };
    // Row 0 is for Ui and row 1 for World, picked by the comparison used as an index. On equal
    // cost the earlier side wins, so each row is also an order of preference.
    const Side order[2][4] = {{Side::Above, Side::Right, Side::Left, Side::Below},
                              {Side::Right, Side::Left, Side::Above, Side::Below}};
    if (!placed_ || cost(side_) > 0) {
        Side best = order[kind == Kind::World][0];
        // A negative best cost means no side has been weighed yet, so the first one is taken
        // whatever it costs.
        float bestCost = -1;
        for (Side s : order[kind == Kind::World]) {
            float c = cost(s);
            if (bestCost < 0 || c < bestCost) {
                best = s;
                bestCost = c;
            }
        }
        side_ = best;
        placed_ = true;
    }

    Vec2 at = centreOf(side_);
    engine::GameObject* go = pointer_.get();
    if (kind == Kind::Ui) {
        auto* rt = static_cast<engine::RectTransform*>(go->transform());
        rt->setAnchoredPosition(at);
        // Both anchors sit at one point, so sizeDelta is the pointer's full size and not an
        // addition to the parent's.
        rt->setSizeDelta(size);
        rt->setLocalScale({1, 1, 1});
        rt->setLocalEulerAngles({0, 0, angleOf(side_)});
    } else {
        auto* r = go->getComponent<engine::SpriteRenderer>();
        Vec2 pic = r->sprite() ? r->sprite()->size() : Vec2{1, 1};
        go->transform()->setLocalPosition({at.x, at.y, -0.05f});
        go->transform()->setLocalEulerAngles({0, 0, angleOf(side_)});
        // Turned a quarter, the picture's width lies along the guide's y.
        bool quarter = side_ == Side::Right || side_ == Side::Left;
        // Scale applies before the turn, so each length is divided by the factor of the axis it
        // ends up on. With size {1, 1.2}, ox 2 and oy 1, a quarter turn gives sx 1 and sy 0.6,
        // which is 1 by 1.2 again in the world.
        float sx = size.x / (quarter ? oy : ox), sy = size.y / (quarter ? ox : oy);
        go->transform()->setLocalScale({sx / pic.x, sy / pic.y, 1});
    }
}

std::optional<engine::Rect> GuideFrame::pointerScreenRect() const {
    if (!gameObject()->activeInHierarchy() || !pointer_ || !pointer_->activeInHierarchy())
        return std::nullopt;
    if (kind == Kind::Ui) {
        auto* image = pointer_->getComponent<engine::Image>();
        Vec2 c[4];
        if (!image || !image->screenCorners(c)) return std::nullopt;
        float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}),
              x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
        float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}),
              y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
        return engine::Rect{x0, y0, x1 - x0, y1 - y0};
    }
    auto* r = pointer_->getComponent<engine::SpriteRenderer>();
    engine::Camera* cam = engine::Camera::main();
    if (!r || !cam) return std::nullopt;
    engine::Bounds b = r->bounds();
    Vec3 a = cam->worldToScreenPoint(b.min()), c = cam->worldToScreenPoint(b.max());
    return engine::Rect{std::min(a.x, c.x), std::min(a.y, c.y), std::abs(c.x - a.x), std::abs(c.y - a.y)};
}

// Looks the target up anew and does not ask whether something covers it, so it can return a
// rectangle while refit() keeps the pointer hidden under a popup.
std::optional<engine::Rect> GuideFrame::targetScreenRect() const {
    if (!gameObject()->activeInHierarchy()) return std::nullopt;
    if (kind == Kind::World) {
        engine::Collider2D* target = worldTarget();
        engine::Camera* cam = engine::Camera::main();
        if (!target || !cam) return std::nullopt;
        engine::Bounds b = target->bounds();
        Vec3 a = cam->worldToScreenPoint(b.min()), c = cam->worldToScreenPoint(b.max());
        return engine::Rect{std::min(a.x, c.x), std::min(a.y, c.y), std::abs(c.x - a.x), std::abs(c.y - a.y)};
    }
    engine::RectTransform* target = uiTarget();
    // A missing target leaves the canvas null too, so the one check below covers both.
    engine::Canvas* canvas = target ? engine::Canvas::nearest(target) : nullptr;
    if (!canvas) return std::nullopt;
    Vec3 corners[4];
    target->getWorldCorners(corners);
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Vec3& w : corners) {
        Vec3 s = canvas->worldToScreenPoint(w);
        x0 = std::min(x0, s.x);
        x1 = std::max(x1, s.x);
        y0 = std::min(y0, s.y);
        y1 = std::max(y1, s.y);
    }
    return engine::Rect{x0, y0, x1 - x0, y1 - y0};
}

// Gives the same centre point that the covering tests in refit() probe, so it matches the place
// where the target was found uncovered, as long as nothing has moved since.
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
