// How the desktop renderer reads a text's outline from its material.
#include "desktop/TextOutline.h"

#include <gtest/gtest.h>

#include <cmath>

namespace desktop {
namespace {

// Sets both outline properties, in opaque black unless told otherwise; a plain Material has
// neither.
engine::Material outlined(float width, engine::Color color = {0, 0, 0, 1}) {
    engine::Material m;
    m.setFloat("_OutlineWidth", width);
    m.setColor("_OutlineColor", color);
    return m;
}

// The expected radius is a fifth of width times pixel size: 0.3 * 40 / 5 = 2.4. A width of 0.01 at
// size 20 gives 0.04 and is raised to 1, and 5 at size 40 gives 40 and is cut to 10. No width or a
// fully transparent colour stays at 0 and is not raised.
TEST(TextOutline, TheRadiusFollowsWidthAndFontSizeWithinBounds) {
    struct Case {
        const char* what;
        engine::Material material;
        float pixelSize;
        float radius;
    };
    const Case cases[] = {
        {"the outline test's width on a 40-pixel text", outlined(0.3f), 40, 2.4f},
        {"a hairline is still one pixel", outlined(0.01f), 20, 1},
        {"a huge width stops at a quarter of the size", outlined(5), 40, 10},
        {"no width", outlined(0), 40, 0},
        {"a see-through colour", outlined(0.3f, {0, 0, 0, 0}), 40, 0},
        {"a plain text's material", engine::Material{}, 40, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(outlineRadius(c.material, c.pixelSize), c.radius, 1e-4f) << c.what;
}

TEST(TextOutline, CopiesRingTheFaceAtTheRadius) {
    Quad face{{100, 200}, {50, 0}, {0, 20}};
    EXPECT_TRUE(outlineQuads(face, engine::Material{}, 40).empty());
    std::vector<Quad> thin = outlineQuads(face, outlined(0.1f), 40);  // 0.8 -> 1 pixel, eight copies
    ASSERT_EQ(thin.size(), 8u);
    std::vector<Quad> wide = outlineQuads(face, outlined(0.5f), 40);  // 4 pixels, sixteen copies
    ASSERT_EQ(wide.size(), 16u);
    // Every copy is the face moved by the radius in some direction, with its edges unchanged, so
    // the copies keep the size of the text.
    for (const Quad& q : wide) {
        EXPECT_NEAR(engine::Vec2::distance(q.origin, face.origin), 4, 1e-4f);
        EXPECT_EQ(q.u, face.u);
        EXPECT_EQ(q.v, face.v);
    }
}

// The two alphas multiply, 0.8 * 0.5 = 0.4, so an outline fades together with its text.
TEST(TextOutline, TheTintIsTheOutlineColourUnderTheTextsAlpha) {
    engine::Color t = outlineTint(outlined(0.3f, {0.2f, 0.1f, 0, 0.8f}), {1, 1, 1, 0.5f});
    EXPECT_FLOAT_EQ(t.r, 0.2f);
    EXPECT_FLOAT_EQ(t.a, 0.4f);
}

}  // namespace
}  // namespace desktop
