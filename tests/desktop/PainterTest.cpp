#include "desktop/Painter.h"

#include <gtest/gtest.h>

#include "desktop/SceneRenderer.h"
#include "desktop/TestSurface.h"

namespace desktop {
namespace {

using engine::Color;
using engine::Vec2;

using Surface = TestSurface;

constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF,
                   kBlack = 0xFF000000;

// A 2x2 picture: top row red, green; bottom row blue, white.
struct Picture : Surface {
    Picture() : Surface(2, 2) {
        set(0, 0, kRed);
        set(1, 0, kGreen);
        set(0, 1, kBlue);
        set(1, 1, kWhite);
    }
};

TEST(Painter, FillsExactlyThePixelsInsideAQuad) {
    Surface dst(8, 8);
    Painter p(dst.s);
    p.clear(Color::black());
    p.fillQuad(quadFromCorners({2, 6}, {6, 6}, {2, 2}), {1, 0, 0, 1});
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(dst.at(x, y), (x >= 2 && x < 6 && y >= 2 && y < 6) ? kRed : kBlack);
    // Half transparent over black: half the channel.
    p.fillQuad(quadFromCorners({0, 1}, {1, 1}, {0, 0}), {1, 1, 1, 0.5f});
    EXPECT_EQ(dst.at(0, 0), 0xFF808080u);
    EXPECT_EQ(dst.at(1, 0), kBlack);
}

TEST(Painter, RotatedQuadsFillTheirDiamond) {
    Surface dst(9, 9);
    Painter p(dst.s);
    p.clear(Color::black());
    // A diamond centred at (4.5, 4.5): corners on the edge midpoints.
    p.fillQuad(quadFromCorners({4.5f, 9}, {9, 4.5f}, {0, 4.5f}), {0, 1, 0, 0.999f});
    EXPECT_NE(dst.at(4, 4), kBlack);
    EXPECT_EQ(dst.at(0, 0), kBlack);
    EXPECT_EQ(dst.at(8, 8), kBlack);
    EXPECT_EQ(dst.at(8, 0), kBlack);
}

TEST(Painter, PicturesKeepTheirOrientationAndFlip) {
    Picture pic;
    struct Case {
        bool flipX, flipY;
        uint32_t topLeft, topRight, bottomLeft, bottomRight;
    };
    const Case cases[] = {
        {false, false, kRed, kGreen, kBlue, kWhite},
        {true, false, kGreen, kRed, kWhite, kBlue},
        {false, true, kBlue, kWhite, kRed, kGreen},
        {true, true, kWhite, kBlue, kGreen, kRed},
    };
    for (const Case& c : cases) {
        Surface dst(4, 4);
        Painter p(dst.s);
        p.clear(Color::black());
        // Corners as a sprite reports them: bottom left, top left, top right, bottom right.
        Vec2 corners[4] = {{0, 4}, {0, 0}, {4, 0}, {4, 4}};
        p.drawQuad(spriteQuad(corners, c.flipX, c.flipY), pic.s, Color::white());
        EXPECT_EQ(dst.at(0, 0), c.topLeft) << c.flipX << c.flipY;
        EXPECT_EQ(dst.at(3, 0), c.topRight) << c.flipX << c.flipY;
        EXPECT_EQ(dst.at(0, 3), c.bottomLeft) << c.flipX << c.flipY;
        EXPECT_EQ(dst.at(3, 3), c.bottomRight) << c.flipX << c.flipY;
    }
}

TEST(Painter, TintMultipliesThePictureAndItsAlpha) {
    Picture pic;
    Surface dst(2, 2);
    Painter p(dst.s);
    p.clear(Color::black());
    p.drawQuad(quadFromCorners({0, 2}, {2, 2}, {0, 0}), pic.s, {1, 0, 1, 0.5f});
    EXPECT_EQ(dst.at(0, 0), 0xFF800000u);  // red at half
    EXPECT_EQ(dst.at(1, 0), kBlack);       // green tinted away
    EXPECT_EQ(dst.at(1, 1), 0xFF800080u);  // white -> magenta at half
}

TEST(Painter, UntintedPicturesBlendAsTintedOnesDo) {
    // Opaque, clear and half-clear picture pixels over a grey: untinted and
    // with a tint of white that is all but white, the same pixels come out.
    const uint32_t kGrey = 0xFF404040;
    const uint32_t picture[] = {0xFFFF0000, 0x00FFFFFF, 0x8000FF00, 0x01FFFFFF, 0xFE0000FF, 0x80808080};
    constexpr int n = sizeof picture / sizeof picture[0];
    Surface pic(n, 1);
    for (int x = 0; x < n; ++x)
        pic.set(x, 0, picture[x]);
    Surface dst(n, 1);
    Painter p(dst.s);
    p.clear({0.25f, 0.25f, 0.25f, 1});
    p.drawQuad(quadFromCorners({0, 1}, {float(n), 1}, {0, 0}), pic.s, Color::white());
    for (int x = 0; x < n; ++x) {
        const uint32_t src = picture[x];
        EXPECT_EQ(dst.at(x, 0),
                  blendArgb8(kGrey, (src >> 16) & 0xFF, (src >> 8) & 0xFF, src & 0xFF, src >> 24))
            << x;
    }
    EXPECT_EQ(dst.at(0, 0), 0xFFFF0000u);  // opaque: the picture's pixel
    EXPECT_EQ(dst.at(1, 0), kGrey);        // clear: left alone
}

TEST(Painter, OutlineLeavesTheInsideAlone) {
    Surface dst(10, 10);
    Painter p(dst.s);
    p.clear(Color::black());
    p.outlineQuad(quadFromCorners({0, 10}, {10, 10}, {0, 0}), Color::white(), 1);
    EXPECT_EQ(dst.at(0, 0), kWhite);
    EXPECT_EQ(dst.at(9, 9), kWhite);
    EXPECT_EQ(dst.at(0, 5), kWhite);
    EXPECT_EQ(dst.at(9, 5), kWhite);
    EXPECT_EQ(dst.at(5, 5), kBlack);
    EXPECT_EQ(dst.at(1, 1), kBlack);
}

TEST(SceneRendererLayout, TextAnchorsSplitIntoRowAndColumn) {
    using engine::TextAnchor;
    struct Case {
        TextAnchor a;
        HAlign h;
        VAlign v;
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, HAlign::Left, VAlign::Top},
        {TextAnchor::UpperCenter, HAlign::Center, VAlign::Top},
        {TextAnchor::MiddleRight, HAlign::Right, VAlign::Middle},
        {TextAnchor::MiddleCenter, HAlign::Center, VAlign::Middle},
        {TextAnchor::LowerLeft, HAlign::Left, VAlign::Bottom},
        {TextAnchor::LowerRight, HAlign::Right, VAlign::Bottom},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(horizontalOf(c.a), c.h);
        EXPECT_EQ(verticalOf(c.a), c.v);
    }
}

}  // namespace
}  // namespace desktop
