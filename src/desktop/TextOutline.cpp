#include "desktop/TextOutline.h"

#include <algorithm>
#include <cmath>

namespace desktop {

namespace {
// A width of 1 reaches a fifth of the font size out, and never more than a quarter.
constexpr float kRadiusPerWidth = 0.2f;
constexpr float kMaxRadiusShare = 0.25f;
// Copies around the face: eight directions, sixteen once the ring is wide enough to show gaps.
constexpr int kFewDirections = 8, kManyDirections = 16;
constexpr float kManyFrom = 2.5f;
}  // namespace

float outlineRadius(const engine::Material& m, float pixelSize) {
    if (!m.hasFloat("_OutlineWidth") || !m.hasColor("_OutlineColor")) return 0;
    float width = m.getFloat("_OutlineWidth");
    if (!(width > 0) || !(pixelSize > 0) || m.getColor("_OutlineColor").a <= 0) return 0;
    float r = std::min(width * kRadiusPerWidth, kMaxRadiusShare) * pixelSize;
    return std::max(r, 1.f);
}

std::vector<Quad> outlineQuads(const Quad& face, const engine::Material& m, float pixelSize) {
    std::vector<Quad> out;
    float r = outlineRadius(m, pixelSize);
    if (r <= 0) return out;
    int n = r >= kManyFrom ? kManyDirections : kFewDirections;
    out.reserve(n);
    for (int i = 0; i < n; ++i) {
        float a = 2 * engine::mathf::PI * static_cast<float>(i) / static_cast<float>(n);
        Quad q = face;
        q.origin += engine::Vec2{std::cos(a) * r, std::sin(a) * r};
        out.push_back(q);
    }
    return out;
}

engine::Color outlineTint(const engine::Material& m, engine::Color faceTint) {
    engine::Color c = m.getColor("_OutlineColor");
    c.a *= faceTint.a;
    return c;
}

}  // namespace desktop
