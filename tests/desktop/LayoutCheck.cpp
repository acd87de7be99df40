#include "LayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "desktop/ObjectQueries.h"
#include "desktop/RenderLayout.h"
#include "desktop/SceneRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "engine/world/Sprite.h"
#include "story/GuideFrame.h"

namespace desktop {

namespace {

// The renderer raises smaller texts to this size; measure what it draws.
constexpr float kReadablePixels = 20;
// What a title keeps from its panel's top frame beyond the margin every text keeps.
constexpr float kTitleRoom = 8;
// And what every text keeps from its panel's sides, more on a wider panel.
constexpr float kSideShare = 0.02f;
constexpr float kSmallPanel = 300;  // a card or tile: its letters may use its whole width

std::string panelOf(const std::string& path) {
    size_t first = path.find('/');
    if (first == std::string::npos) return path;
    size_t second = path.find('/', first + 1);
    return second == std::string::npos ? path : path.substr(0, second);
}

// The box of a text picture's inked pixels, top-down in the picture; empty when none.
engine::Rect inkOf(SDL_Surface* pic) {
    int x0 = pic->w, y0 = pic->h, x1 = -1, y1 = -1;
    if (SDL_MUSTLOCK(pic)) SDL_LockSurface(pic);
    const auto* px = static_cast<const uint8_t*>(pic->pixels);
    for (int y = 0; y < pic->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(px + static_cast<ptrdiff_t>(y) * pic->pitch);
        for (int x = 0; x < pic->w; ++x) {
            if ((row[x] >> 24) < 64) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    if (SDL_MUSTLOCK(pic)) SDL_UnlockSurface(pic);
    if (x1 < 0) return {};
    return {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0 + 1),
            static_cast<float>(y1 - y0 + 1)};
}

std::string describe(const engine::Rect& r) {
    std::ostringstream s;
    s << std::lround(r.x) << "," << std::lround(r.y) << " " << std::lround(r.width) << "x"
      << std::lround(r.height);
    return s.str();
}

float overlapOf(const engine::Rect& a, const engine::Rect& b, float& ox, float& oy) {
    ox = std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x);
    oy = std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y);
    return ox > 0 && oy > 0 ? ox * oy : 0;
}

engine::Rect screenRectOf(const engine::Graphic& g) {
    engine::Vec2 c[4];
    if (!g.screenCorners(c)) return {};
    float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    return {x0, y0, x1 - x0, y1 - y0};
}

// The inner frame of a kit panel's picture, stretched over the image's box:
// the picture is 100 units a world unit high, its inner board 8 units in
// from the sides, 7.5 from the top and 14.5 from the bottom (under the bevel).
engine::Rect innerFrame(const engine::Image& image) {
    engine::Rect r = screenRectOf(image);
    engine::Vec2 pic = image.sprite()->size() * 100;
    if (pic.x <= 0 || pic.y <= 0) return r;
    float left = r.width * std::min(8.f, pic.x * 0.04f) / pic.x;
    float top = r.height * 7.5f / pic.y, bottom = r.height * 14.5f / pic.y;
    return {r.x + left, r.y + bottom, r.width - 2 * left, r.height - top - bottom};
}

// The nearest kit panel a text is drawn on: the closest ancestor with one.
const engine::Image* panelOfText(const engine::Text& t) {
    for (engine::Transform* p = t.transform()->parent(); p; p = p->parent()) {
        auto* image = p->gameObject()->getComponent<engine::Image>();
        if (!image || !image->isActiveAndEnabled() || !image->sprite()) continue;
        // A button's caption sits on the button, which may stand over a panel's frame.
        if (image->sprite()->name().rfind("Kit button", 0) == 0) return nullptr;
        if (image->sprite()->name().rfind("Kit panel", 0) == 0) return image;
    }
    return nullptr;
}

std::string describe(const TextBlock& b) {
    std::ostringstream s;
    std::string shown = b.text.substr(0, 40);
    std::replace(shown.begin(), shown.end(), '\n', ' ');
    s << b.path << " (\"" << shown << "\" at " << std::lround(b.box.x) << "," << std::lround(b.box.y) << " "
      << std::lround(b.box.width) << "x" << std::lround(b.box.height) << ")";
    return s.str();
}

}  // namespace

std::vector<TextBlock> visibleTexts(engine::Engine& /*e*/, FontLibrary& fonts, bool worldCanvases) {
    std::vector<TextBlock> out;
    engine::Canvas::updateCanvases();
    for (engine::Canvas* canvas : engine::Canvas::rootCanvases()) {
        // World-space canvases (labels over buildings) move with the camera and may leave the view.
        if (canvas->targetDisplay() != 0) continue;
        if (canvas->renderMode() == engine::RenderMode::WorldSpace && !worldCanvases) continue;
        for (const engine::Graphic* g : canvas->drawList()) {
            auto* t = dynamic_cast<const engine::Text*>(g);
            if (!t || !t->alive() || t->culled() || !t->isActiveAndEnabled() || t->text().empty()) continue;
            if (t->effectiveColor().a <= 0.01f) continue;
            engine::Vec2 c[4];  // bottom left, top left, top right, bottom right
            if (!t->screenCorners(c)) continue;
            float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}),
                  x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
            float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}),
                  y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
            float boxW = x1 - x0, boxH = y1 - y0;
            if (boxW < 1 || boxH < 1) continue;
            engine::Rect local = t->rectTransform()->rect();
            float perUnit = local.height > 0 ? boxH / local.height : 1;
            float px = std::max(kReadablePixels, static_cast<float>(t->fontSize()) * perUnit);
            SDL_Surface* pic =
                fonts.render(t->text(), static_cast<int>(std::lround(px)), static_cast<int>(std::floor(boxW)),
                             horizontalOf(t->alignment()), t->bold());
            if (!pic) continue;
            engine::Vec2 size{static_cast<float>(pic->w), static_cast<float>(pic->h)};
            // alignBlock works top-down; the box's top is at y1 on the screen.
            engine::Vec2 tl = alignBlock({0, 0, boxW, boxH}, size, horizontalOf(t->alignment()),
                                         verticalOf(t->alignment()));
            // The letters' own ink in the picture (a wrapped picture is as wide as its box).
            engine::Rect ink = inkOf(pic);
            if (ink.width <= 0) continue;
            TextBlock b;
            b.path = pathOf(t->gameObject());
            b.panel = panelOf(b.path);
            b.text = t->text();
            b.box = engine::Rect(x0 + tl.x + ink.x, y1 - tl.y - ink.yMax(), ink.width, ink.height);
            b.source = t;
            out.push_back(std::move(b));
        }
    }
    return out;
}

std::vector<std::string> layoutProblems(engine::Engine& e, FontLibrary& fonts, float slack) {
    std::vector<std::string> problems;
    const float w = static_cast<float>(e.device().screenWidth()),
                h = static_cast<float>(e.device().screenHeight());
    std::vector<TextBlock> texts = visibleTexts(e, fonts);
    for (const TextBlock& b : texts) {
        if (b.box.x < -slack || b.box.y < -slack || b.box.xMax() > w + slack || b.box.yMax() > h + slack)
            problems.push_back("leaves the screen: " + describe(b));
    }
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j) {
            const TextBlock &a = texts[i], &b = texts[j];
            if (a.panel != b.panel) continue;
            float ox = std::min(a.box.xMax(), b.box.xMax()) - std::max(a.box.x, b.box.x);
            float oy = std::min(a.box.yMax(), b.box.yMax()) - std::max(a.box.y, b.box.y);
            if (ox > slack && oy > slack)
                problems.push_back("overlap: " + describe(a) + " and " + describe(b));
        }
    return problems;
}

std::vector<std::string> marginProblems(engine::Engine& e, FontLibrary& fonts, float margin) {
    std::vector<std::string> problems;
    for (const TextBlock& b : visibleTexts(e, fonts)) {
        const engine::Image* panel = panelOfText(*b.source);
        if (!panel || panel->effectiveColor().a <= 0.01f) continue;
        engine::Rect inner = innerFrame(*panel);
        float left = b.box.x - inner.x, right = inner.xMax() - b.box.xMax();
        float bottom = b.box.y - inner.y, top = inner.yMax() - b.box.yMax();
        // A panel's title (the bold face) sits clear below the top frame, not on it;
        // a line across the panel stops short of its sides.
        if (b.source->bold()) top -= kTitleRoom;
        const float side = inner.width > kSmallPanel ? kSideShare * inner.width : 0;
        left -= side;
        right -= side;
        float least = std::min({left, right, bottom, top});
        if (least < margin)
            problems.push_back("against its frame (" + std::to_string(std::lround(least)) +
                               " px): " + describe(b) + " in " + pathOf(panel->gameObject()) + " (inner " +
                               describe(inner) + ")");
    }
    return problems;
}

std::vector<std::string> guideProblems(engine::Engine& e, FontLibrary& fonts, float reach, float slack) {
    std::vector<std::string> problems;
    const float w = static_cast<float>(e.device().screenWidth()),
                h = static_cast<float>(e.device().screenHeight());
    std::vector<TextBlock> texts = visibleTexts(e, fonts, true);
    std::vector<std::string> shown;
    for (GuideFrame* frame : e.findAll<GuideFrame>()) {
        std::optional<engine::Rect> pointer = frame->pointerScreenRect();
        if (!pointer) continue;
        std::string name = pathOf(frame->gameObject());
        shown.push_back(name);
        if (pointer->x < -slack || pointer->y < -slack || pointer->xMax() > w + slack ||
            pointer->yMax() > h + slack)
            problems.push_back("guide leaves the screen: " + name + " at " + describe(*pointer));
        for (const TextBlock& t : texts) {
            float ox, oy;
            if (overlapOf(*pointer, t.box, ox, oy) > 0 && ox > slack && oy > slack)
                problems.push_back("guide covers a text: " + name + " at " + describe(*pointer) + " over " +
                                   describe(t));
        }
        std::optional<engine::Rect> target = frame->targetScreenRect();
        if (!target) {
            problems.push_back("guide without a target: " + name);
            continue;
        }
        float dx = std::max({0.f, target->x - pointer->xMax(), pointer->x - target->xMax()});
        float dy = std::max({0.f, target->y - pointer->yMax(), pointer->y - target->yMax()});
        if (std::max(dx, dy) > reach)
            problems.push_back("guide far from its target: " + name + " at " + describe(*pointer) +
                               ", target " + describe(*target));
        if (pointer->contains(target->center()))
            problems.push_back("guide over its target's centre: " + name + " at " + describe(*pointer));
    }
    if (shown.size() > 1) {
        std::string all;
        for (const std::string& s : shown)
            all += (all.empty() ? "" : ", ") + s;
        problems.push_back("more than one guide shown: " + all);
    }
    return problems;
}

}  // namespace desktop
