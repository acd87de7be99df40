#include "desktop/Painter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>

#include "desktop/SceneRenderer.h"
#include "desktop/TestSurface.h"

namespace desktop {
namespace {

using engine::Color;
using engine::Vec2;

using Surface = TestSurface;

// Laid out as 0xAARRGGBB to match the surface's ARGB8888 format, so pixels compare as plain
// integers.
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
    // The corners are bottom left, bottom right and top left, with y growing downwards; the fourth
    // follows from them. From 2 to 6 this covers pixels 2, 3, 4 and 5 each way, because the far
    // edge is exclusive.
    p.fillQuad(quadFromCorners({2, 6}, {6, 6}, {2, 2}), {1, 0, 0, 1});
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(dst.at(x, y), (x >= 2 && x < 6 && y >= 2 && y < 6) ? kRed : kBlack);
    // Half transparent over black: half the channel.
    p.fillQuad(quadFromCorners({0, 1}, {1, 1}, {0, 0}), {1, 1, 1, 0.5f});
    // 255 * 0.5 = 127.5 rounds up to 128, which is 0x80, and the target stays opaque. The quad is
    // one pixel in size, so its neighbour must stay black.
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
    // The corner pixels lie in the diamond's bounding box but outside its edges: the centre (0.5,
    // 0.5) is 4 + 4 = 8 away from the middle, counted along both axes, and the diamond reaches
    // only 4.5. Filling the whole box would fail here.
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
        // Drawn at twice its size, each picture pixel covers a 2x2 block, so the four corners of
        // the target show the four colours.
        Surface dst(4, 4);
        Painter p(dst.s);
        p.clear(Color::black());
        // Corners as a sprite reports them: bottom left, top left, top right, bottom right.
        Vec2 corners[4] = {{0, 4}, {0, 0}, {4, 0}, {4, 4}};
        // Flipping is settled by the corners spriteQuad() hands over; drawQuad() gets no flip
        // flags and the picture stays as it is.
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
    // The quad has the picture's own size, so each target pixel shows one picture pixel. Colour
    // and alpha are both multiplied by the tint: opaque red becomes red at alpha 0.5, which over
    // black gives 0x80.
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

// A picture's measured rows (clear ends left out, solid rows and opaque runs
// copied) give the very pixels a full draw of it gives: upright at its own and
// other sizes, flipped, partly outside the target, turned, tinted.
TEST(Painter, MeasuredRowsDrawTheSamePixelsAsAFullDraw) {
    constexpr int pw = 37, ph = 23;
    Surface pic(pw, ph);
    for (int y = 0; y < ph; ++y)
        for (int x = 0; x < pw; ++x) {
            const int a = y % 5 == 0                            ? 0
                          : std::abs(x - pw / 2) > (y * 3) % 17 ? 0
                                                                : 255;  // clear ends, clear rows
            uint32_t argb = uint32_t(a) << 24 | uint32_t(x * 7) << 16 | uint32_t(y * 11) << 8 | 0x40u;
            if (y % 7 == 3 && x == pw / 2) argb = 0x80FFFFFFu;  // a half-clear pixel: not a solid row
            pic.set(x, y, argb);
        }
    PictureRows rows = measureRows(pic.s);
    ASSERT_EQ(rows.first.size(), size_t(ph));
    EXPECT_EQ(rows.first[0], rows.end[0]) << "a clear row";
    EXPECT_TRUE(rows.solid[1]);
    EXPECT_FALSE(rows.solid[3]);
    ASSERT_EQ(rows.opaqueAt.size(), size_t(ph) + 1);
    EXPECT_EQ(rows.opaqueAt[4] - rows.opaqueAt[3], 2u) << "the half-clear pixel splits the row's run";
    struct Case {
        const char* name;
        Quad q;
        Color tint;
    };
    const Color white = Color::white(), tint{0.5f, 0.9f, 0.2f, 0.7f};
    const Case cases[] = {
        {"its own size", quadFromCorners({5, 5 + ph}, {5 + pw, 5 + ph}, {5, 5}), white},
        {"smaller", quadFromCorners({3, 30}, {33, 30}, {3, 11}), white},
        {"larger", quadFromCorners({-2, 45}, {61, 45}, {-2, 1}), white},
        {"flipped across", quadFromCorners({50, 40}, {4, 40}, {50, 5}), white},
        {"flipped upright", quadFromCorners({4, 5}, {50, 5}, {4, 40}), white},
        {"partly outside", quadFromCorners({-20, 70}, {40, 70}, {-20, -9}), white},
        {"turned", {{30, 45}, {30, -8}, {10, 35}}, white},
        {"tinted", quadFromCorners({1, 40}, {55, 40}, {1, 2}), tint},
    };
    for (const Case& c : cases) {
        Surface full(64, 48), measured(64, 48);
        for (Surface* d : {&full, &measured})
            for (int y = 0; y < 48; ++y)
                for (int x = 0; x < 64; ++x)
                    d->set(x, y, 0xFF000000u | uint32_t(x * 4) << 8 | uint32_t(y * 5));
        pic.s->userdata = nullptr;
        Painter(full.s).drawQuad(c.q, pic.s, c.tint);
        pic.s->userdata = &rows;
        Painter(measured.s).drawQuad(c.q, pic.s, c.tint);
        pic.s->userdata = nullptr;
        int differing = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x)
                differing += full.at(x, y) != measured.at(x, y);
        EXPECT_EQ(differing, 0) << c.name;
    }
}

// A tinted picture painted from its kept tinted copy gives the very pixels of
// tinting each pixel as it is painted, at any size, flip and turn; the copy
// holds its picture until it has gone unused for a while.
TEST(Painter, TintedCopiesDrawTheSamePixelsAsTintingEachPixel) {
    constexpr int pw = 29, ph = 17;
    Surface pic(pw, ph);
    for (int y = 0; y < ph; ++y)
        for (int x = 0; x < pw; ++x) {
            // Opaque, clear, and soft alphas, some that a faint tint makes clear.
            const uint32_t a = (x + y) % 6 == 0 ? 0 : (x * y) % 5 == 1 ? 1 + (x * 37) % 254 : 255;
            pic.set(x, y, a << 24 | uint32_t(x * 9) << 16 | uint32_t(y * 15) << 8 | uint32_t((x * y) & 0xFF));
        }
    PictureRows rows = measureRows(pic.s);
    pic.s->userdata = &rows;
    const Color tints[] = {
        {0.1f, 0.12f, 0.16f, 0.88f}, {0.55f, 0.45f, 0.35f, 1}, {1, 1, 1, 0.6f}, {1, 1, 1, 0.003f}};
    const Quad quads[] = {
        quadFromCorners({5, 5 + ph}, {5 + pw, 5 + ph}, {5, 5}),          // its own size
        quadFromCorners({-3.3f, 40.5f}, {57.7f, 40.5f}, {-3.3f, 2.2f}),  // larger, partly outside
        quadFromCorners({3, 20}, {20, 20}, {3, 9}),                      // smaller
        quadFromCorners({2.5f, 40}, {2.5f + pw + 3, 40}, {2.5f, 21}),    // a little larger
        quadFromCorners({50, 40}, {4, 40}, {50, 5}),                     // flipped
        {{30, 45}, {30, -8}, {10, 35}},                                  // turned
    };
    TintedPictures tinted;
    for (const Color& tint : tints)
        for (const Quad& q : quads) {
            Surface direct(64, 48), copied(64, 48);
            for (Surface* d : {&direct, &copied})
                for (int y = 0; y < 48; ++y)
                    for (int x = 0; x < 64; ++x)
                        d->set(x, y, 0xFF000000u | uint32_t(x * 4) << 8 | uint32_t(y * 5));
            Painter(direct.s).drawQuad(q, pic.s, tint);
            Painter p(copied.s);
            p.useTinted(&tinted);
            p.drawQuad(q, pic.s, tint);
            tinted.endFrame();  // copied from the second frame that paints it on
            int differing = 0;
            for (int y = 0; y < 48; ++y)
                for (int x = 0; x < 64; ++x)
                    differing += direct.at(x, y) != copied.at(x, y);
            EXPECT_EQ(differing, 0) << "tint alpha " << tint.a << ", quad at " << q.origin.x;
        }
    EXPECT_EQ(pic.s->refcount, 1 + static_cast<int>(std::size(tints)))
        << "one copy for each tint holds the picture";
    {
        Surface once(64, 48);
        Painter p(once.s);
        p.useTinted(&tinted);
        p.drawQuad(quads[0], pic.s, {1, 1, 1, 0.3f});
        tinted.endFrame();
        EXPECT_EQ(pic.s->refcount, 1 + static_cast<int>(std::size(tints)))
            << "a fade's tint, met once, is not copied";
    }
    for (int frame = 0; frame <= 60; ++frame)
        tinted.endFrame();
    EXPECT_EQ(pic.s->refcount, 1) << "unused copies go";
    pic.s->userdata = nullptr;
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
    // The line is one pixel wide and lies inside the quad's edge, so even the diagonal neighbour
    // of the corner must stay black.
    EXPECT_EQ(dst.at(1, 1), kBlack);
}

TEST(SceneRendererLayout, TextAnchorsSplitIntoRowAndColumn) {
    using engine::TextAnchor;
    struct Case {
        TextAnchor a;
        HAlign h;
        VAlign v;
    };
    // Not all nine anchors are listed, but each row and each column value occurs at least once.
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
