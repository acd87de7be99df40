#include "desktop/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "desktop/TextOutline.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "engine/world/Sprite.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/WorldText.h"

namespace desktop {

using engine::Color;
using engine::TextAnchor;
using engine::Vec2;
using engine::Vec3;

namespace {

// Nothing a player must read is drawn smaller than this on the 1080-pixel-high screen.
constexpr float kMinTextPixels = 20;
// Used when no camera shows display 0, so the previous frame is still wiped.
const Color kEmptyBackground{0, 0, 0, 1};

// A world point the camera can show: in front of it and within its clip planes.
bool inView(const engine::Camera& cam, Vec3 screen) {
    // screen.z is compared with the clip distances, with a small tolerance so that a point lying
    // exactly on a plane is not lost to rounding. The finite check keeps unusable projections away
    // from the quad maths.
    return std::isfinite(screen.x) && std::isfinite(screen.y) && screen.z >= cam.nearClipPlane() - 1e-4f &&
           screen.z <= cam.farClipPlane() + 1e-4f;
}

// Paints nothing: the rest of a pass that only gathers the pictures a frame needs.
class NoPaint final : public PaintTarget {
  public:
    void clear(Color) override {}
    void fillQuad(const Quad&, Color) override {}
    void drawQuad(const Quad&, SDL_Surface*, Color) override {}
};

// The corners (bottom left, top left, top right, bottom right) of an upright
// shape put on whole pixels, each edge rounded once so that the corners still
// share it. Any other shape is left as it is.
void snapUpright(Vec2 c[4]) {
    constexpr float kSlack = 0.01f;
    if (std::fabs(c[0].x - c[1].x) > kSlack || std::fabs(c[3].x - c[2].x) > kSlack ||
        std::fabs(c[0].y - c[3].y) > kSlack || std::fabs(c[1].y - c[2].y) > kSlack)
        return;
    const float left = std::round(c[0].x), right = std::round(c[3].x);
    const float bottom = std::round(c[0].y), top = std::round(c[1].y);
    c[0] = {left, bottom};
    c[1] = {left, top};
    c[2] = {right, top};
    c[3] = {right, bottom};
}

}  // namespace

HAlign horizontalOf(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperLeft:
        case TextAnchor::MiddleLeft:
        case TextAnchor::LowerLeft:
            return HAlign::Left;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            return HAlign::Right;
        // The three centre columns land here.
        default:
            return HAlign::Center;
    }
}

VAlign verticalOf(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperLeft:
        case TextAnchor::UpperCenter:
        case TextAnchor::UpperRight:
            return VAlign::Top;
        case TextAnchor::LowerLeft:
        case TextAnchor::LowerCenter:
        case TextAnchor::LowerRight:
            return VAlign::Bottom;
        default:
            return VAlign::Middle;
    }
}

Quad spriteQuad(const Vec2 c[4], bool flipX, bool flipY) {
    // c: bottom left, top left, top right, bottom right.
    int bl = 0, tl = 1, br = 3;
    // Flipping changes which corners the texture is pinned to, not where the shape lies. With
    // flipX, the texture's bottom left goes to corner 3, the bottom right of the shape, and its
    // bottom right to corner 0.
    if (flipX) {
        bl = 3;
        tl = 2;
        br = 0;
    }
    if (flipY) {
        // Swap bottom and top of whatever the x flip chose.
        auto up = [](int i) { return i == 0 ? 1 : i == 1 ? 0 : i == 2 ? 3 : 2; };
        // Applied after the x flip, so both combine: bl goes 0, 3, 2 and br goes 3, 0, 1, which
        // turns the picture by 180 degrees.
        bl = up(bl);
        tl = up(tl);
        br = up(br);
    }
    return quadFromCorners(c[bl], c[br], c[tl]);
}

Vec2 SceneRenderer::toSurface(Vec2 screen) const {
    return screenToSurface(screen, screenHeight_, scale_);
}

void SceneRenderer::render(engine::Engine& engine, SDL_Surface* target, float scale) {
    Painter painter(target);
    render(engine, painter, scale);
}

void SceneRenderer::render(engine::Engine& engine, PaintTarget& painter, float scale) {
    scale_ = scale > 0 ? scale : 1;
    screenHeight_ = static_cast<float>(engine.device().screenHeight());
    engine::Canvas::updateCanvases();
    // Pictures not made yet are gathered over the whole frame and made together
    // (on several threads), then the frame is painted with all of them.
    painter_ = &painter;
    grid_ = painter.onPixelGrid();
    collecting_ = false;
    sprites_.deferDrawings(true);
    paint();
    sprites_.deferDrawings(false);
    if (collecting_) {
        sprites_.drawPending();
        painter_ = &painter;
        collecting_ = false;
        paint();
    }
    painter_ = nullptr;
}

void SceneRenderer::paint() {
    PaintTarget& painter = *painter_;
    std::vector<engine::Camera*> cams;
    for (engine::Camera* c : engine::Camera::allCameras())
        if (c->targetDisplay() == 0) cams.push_back(c);
    std::stable_sort(cams.begin(), cams.end(), [](const engine::Camera* a, const engine::Camera* b) {
        return a->depth() < b->depth();
    });
    painter.clear(cams.empty() ? kEmptyBackground : cams.front()->backgroundColor());

    std::vector<engine::Canvas*> roots = engine::Canvas::rootCanvases();
    engine::Camera* mainCam = engine::Camera::main();
    std::vector<engine::Canvas*> overlays;
    for (engine::Canvas* c : roots) {
        if (c->targetDisplay() != 0) continue;
        bool overlay = c->renderMode() == engine::RenderMode::ScreenSpaceOverlay ||
                       (c->renderMode() == engine::RenderMode::ScreenSpaceCamera && !c->worldCamera());
        if (overlay) overlays.push_back(c);
    }
    for (engine::Camera* cam : cams) {
        drawWorld(*cam);
        for (engine::Canvas* c : roots) {
            if (c->targetDisplay() != 0 || std::find(overlays.begin(), overlays.end(), c) != overlays.end())
                continue;
            engine::Camera* shownBy = c->worldCamera() ? c->worldCamera() : mainCam;
            if (shownBy == cam) drawCanvas(*c);
        }
    }
    for (engine::Canvas* c : overlays)
        drawCanvas(*c);
}

void SceneRenderer::drawWorld(const engine::Camera& cam) {
    std::vector<engine::SpriteRenderer*> sprites;
    engine::SpriteRenderer::drawList(sprites);
    std::vector<engine::WorldText*> texts = engine::findObjectsOfType<engine::WorldText>();
    std::erase_if(texts,
                  [](const engine::WorldText* t) { return !t->isActiveAndEnabled() || t->text().empty(); });
    // One list in sorting order; a world text draws after the sprites of its
    // sorting order (damage numbers over figures).
    struct Item {
        int layer, order;
        const engine::SpriteRenderer* sprite;
        const engine::WorldText* text;
    };
    std::vector<Item> items;
    items.reserve(sprites.size() + texts.size());
    for (const engine::SpriteRenderer* r : sprites)
        items.push_back({r->sortingLayer(), r->sortingOrder(), r, nullptr});
    for (const engine::WorldText* t : texts)
        items.push_back({0, t->sortingOrder(), nullptr, t});
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
    });
    worldShift_ = {0, 0};
    if (grid_ && cam.orthographic()) {
        // Where the world's origin falls on the surface, moved to the nearest whole pixel.
        const Vec3 o = cam.worldToScreenPoint({0, 0, 0});
        if (std::isfinite(o.x) && std::isfinite(o.y)) {
            const Vec2 at = toSurface({o.x, o.y});
            worldShift_ = {std::round(at.x) - at.x, std::round(at.y) - at.y};
            snapWorld_ = true;
        }
    }
    for (const Item& it : items) {
        if (it.sprite)
            drawSprite(cam, *it.sprite);
        else
            drawWorldText(cam, *it.text);
    }
    snapWorld_ = false;
    worldShift_ = {0, 0};
}

void SceneRenderer::drawSprite(const engine::Camera& cam, const engine::SpriteRenderer& r) {
    Vec3 world[4];
    if (!r.worldCorners(world)) return;
    Vec2 s[4];
    for (int i = 0; i < 4; ++i) {
        Vec3 p = cam.worldToScreenPoint(world[i]);
        if (!inView(cam, p)) return;
        s[i] = toSurface({p.x, p.y}) + worldShift_;
    }
    if (snapWorld_) snapUpright(s);
    drawPicture(spriteQuad(s, r.flipX(), r.flipY()), r.displayedSprite(), r.color());
}

void SceneRenderer::drawPicture(const Quad& q, const engine::Sprite* sprite, Color tint) {
    // A drawing of plain rectangles is drawn as its rectangles: as crisp, and no picture to make or keep.
    if (const std::vector<FlatRect>* flat =
            sprite ? sprites_.flatShapes(sprite->name(), sprite->imagePath()) : nullptr) {
        const bool snap = snapWorld_ && q.u.y == 0 && q.v.x == 0;
        for (const FlatRect& r : *flat) {
            // The quad's v runs up the picture; the rectangles' y runs down from its top.
            Quad part{q.origin + q.u * r.x0 + q.v * (1 - r.y1), q.u * (r.x1 - r.x0), q.v * (r.y1 - r.y0)};
            if (snap) {
                // Each edge rounded the same way for the rectangles that share it.
                const float x0 = std::round(q.origin.x + q.u.x * r.x0),
                            x1 = std::round(q.origin.x + q.u.x * r.x1);
                const float y0 = std::round(q.origin.y + q.v.y * (1 - r.y1));
                const float y1 = std::round(q.origin.y + q.v.y * (1 - r.y0));
                part = {{x0, y0}, {x1 - x0, 0}, {0, y1 - y0}};
            }
            painter_->fillQuad(part, r.color * tint);
        }
        return;
    }
    // Drawings are made at the size shown, so they stay crisp at any window scale and zoom.
    SDL_Surface* pic = sprite ? sprites_.get(sprite->name(), sprite->imagePath(),
                                             static_cast<int>(std::ceil(q.u.magnitude())),
                                             static_cast<int>(std::ceil(q.v.magnitude())))
                              : nullptr;
    if (pic) {
        painter_->drawQuad(q, pic, tint);
        return;
    }
    if (collecting_) return;
    if (sprites_.hasPending()) {
        // Its picture is still to be made: this pass only gathers from here on.
        static NoPaint nothing;
        painter_ = &nothing;
        collecting_ = true;
        return;
    }
    // No picture for it: a plain shape. Its name is not drawn, a player has no use for it.
    Color fill = sprite ? sprite->color() * tint : tint;
    painter_->fillQuad(q, fill);
    if (!sprite || fill.a <= 0.05f) return;
    float w = q.u.magnitude(), h = q.v.magnitude();
    if (w < 6 || h < 6) return;
    // A darker rim keeps neighbouring shapes of one colour apart.
    Color rim{fill.r * 0.6f, fill.g * 0.6f, fill.b * 0.6f, fill.a};
    painter_->outlineQuad(q, rim, std::max(1.f, scale_));
}

float SceneRenderer::readable(float pixelSize) const {
    return std::max(pixelSize, kMinTextPixels * scale_);
}

void SceneRenderer::drawWorldText(const engine::Camera& cam, const engine::WorldText& t) {
    if (collecting_) return;
    engine::Transform* tr = t.transform();
    Vec3 pos = tr->position();
    Vec3 p = cam.worldToScreenPoint(pos);
    Vec3 up = cam.worldToScreenPoint(pos + tr->up() * t.lineHeight());
    if (!inView(cam, p)) return;
    float px = Vec2::distance({p.x, p.y}, {up.x, up.y}) * scale_;
    if (px < 2) return;
    px = readable(px);
    SDL_Surface* pic =
        fonts_.render(t.text(), static_cast<int>(std::lround(px)), 0, horizontalOf(t.anchor()));
    if (!pic) return;
    float w = static_cast<float>(pic->w), h = static_cast<float>(pic->h);
    // The anchor names the point of the text block that sits on the object.
    Vec2 at = toSurface({p.x, p.y}) + worldShift_;
    engine::Rect box{at.x, at.y, 0, 0};
    Vec2 tl = alignBlock(box, {w, h}, horizontalOf(t.anchor()), verticalOf(t.anchor()));
    if (horizontalOf(t.anchor()) == HAlign::Right) tl.x = at.x - w;
    if (horizontalOf(t.anchor()) == HAlign::Left) tl.x = at.x;
    if (snapWorld_) tl = {std::round(tl.x), std::round(tl.y)};
    painter_->drawQuad(quadFromCorners({tl.x, tl.y + h}, {tl.x + w, tl.y + h}, tl), pic, t.color());
}

void SceneRenderer::drawCanvas(const engine::Canvas& canvas) {
    for (const engine::Graphic* g : canvas.drawList())
        if (g && g->alive() && !g->culled() && g->isActiveAndEnabled()) drawGraphic(*g);
}

void SceneRenderer::drawGraphic(const engine::Graphic& g) {
    Vec2 sc[4];
    if (!g.screenCorners(sc)) return;
    Vec2 c[4];
    for (int i = 0; i < 4; ++i)
        c[i] = toSurface(sc[i]);
    Color color = g.effectiveColor();
    if (color.a <= 0) return;

    if (auto* text = dynamic_cast<const engine::Text*>(&g)) {
        engine::Rect local = text->rectTransform()->rect();
        float boxPx = Vec2::distance(c[0], c[1]);
        float perUnit = local.height > 0 ? boxPx / local.height : scale_;
        drawTextInBox(text->text(), static_cast<float>(text->fontSize()) * perUnit, text->alignment(), color,
                      c, &text->material(), text->bold());
        return;
    }
    Quad q = quadFromCorners(c[0], c[3], c[1]);
    auto* image = dynamic_cast<const engine::Image*>(&g);
    const engine::Sprite* sprite = image ? image->sprite() : nullptr;
    if (image && sprite && image->preserveAspect()) {
        // The picture covers drawRect() of the rectangle: map it through the corners.
        engine::Rect r = image->rectTransform()->rect(), d = image->drawRect();
        if (r.width > 0 && r.height > 0) {
            float fx0 = (d.x - r.x) / r.width, fy0 = (d.y - r.y) / r.height;
            float fx1 = (d.xMax() - r.x) / r.width, fy1 = (d.yMax() - r.y) / r.height;
            Vec2 o = q.origin, u = q.u, v = q.v;
            q = {o + u * fx0 + v * fy0, u * (fx1 - fx0), v * (fy1 - fy0)};
        }
    }
    drawPicture(q, sprite, color);
}

void SceneRenderer::drawTextInBox(const std::string& text, float pixelSize, TextAnchor anchor, Color color,
                                  const Vec2 c[4], const engine::Material* material, bool bold) {
    if (text.empty() || pixelSize < 1 || collecting_) return;
    pixelSize = readable(pixelSize);
    // Box axes on the surface: x along the top edge, y down the left edge.
    Vec2 tl = c[1];
    Vec2 along = c[2] - c[1], down = c[0] - c[1];
    float boxW = along.magnitude(), boxH = down.magnitude();
    if (boxW < 1e-3f || boxH < 1e-3f) return;
    Vec2 ux = along / boxW, uy = down / boxH;
    SDL_Surface* pic = fonts_.render(text, static_cast<int>(std::lround(pixelSize)),
                                     static_cast<int>(std::floor(boxW)), horizontalOf(anchor), bold);
    if (!pic) return;
    float w = static_cast<float>(pic->w), h = static_cast<float>(pic->h);
    Vec2 at = alignBlock({0, 0, boxW, boxH}, {w, h}, horizontalOf(anchor), verticalOf(anchor));
    auto map = [&](float x, float y) { return tl + ux * x + uy * y; };
    Quad face = quadFromCorners(map(at.x, at.y + h), map(at.x + w, at.y + h), map(at.x, at.y));
    if (material) {
        const std::vector<Quad> ring = outlineQuads(face, *material, pixelSize);
        if (!ring.empty()) {
            const Color ink = outlineTint(*material, color);
            for (const Quad& q : ring)
                painter_->drawQuad(q, pic, ink);
        }
    }
    painter_->drawQuad(face, pic, color);
}

}  // namespace desktop
