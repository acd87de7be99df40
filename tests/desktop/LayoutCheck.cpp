#include "LayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "desktop/ObjectQueries.h"
#include "desktop/RenderLayout.h"
#include "desktop/SceneRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace desktop {

namespace {

// The renderer raises smaller texts to this size; measure what it draws.
constexpr float kReadablePixels = 20;

std::string panelOf(const std::string& path) {
    size_t first = path.find('/');
    if (first == std::string::npos) return path;
    size_t second = path.find('/', first + 1);
    return second == std::string::npos ? path : path.substr(0, second);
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

std::vector<TextBlock> visibleTexts(engine::Engine& /*e*/, FontLibrary& fonts) {
    std::vector<TextBlock> out;
    engine::Canvas::updateCanvases();
    for (engine::Canvas* canvas : engine::Canvas::rootCanvases()) {
        // World-space canvases (labels over buildings) move with the camera and may leave the view.
        if (canvas->targetDisplay() != 0 || canvas->renderMode() == engine::RenderMode::WorldSpace) continue;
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
            TextBlock b;
            b.path = pathOf(t->gameObject());
            b.panel = panelOf(b.path);
            b.text = t->text();
            b.box = engine::Rect(x0 + tl.x, y1 - tl.y - size.y, size.x, size.y);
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

}  // namespace desktop
