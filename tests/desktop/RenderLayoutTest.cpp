/*
 * Checks the plain arithmetic behind drawing and input: turning screen points into surface pixels
 * and back, placing pictures and text, fitting the window, counting frames and blending colours.
 * Most tests run a table of inputs and expected results through one function, with no window or
 * renderer needed. Screen coordinates have y growing upwards and surface coordinates downwards, so
 * many expected values contain a flip by the height.
 */
#include "desktop/RenderLayout.h"

#include <gtest/gtest.h>

namespace desktop {
namespace {

using engine::Rect;
using engine::Vec2;

TEST(RenderLayout, ScreenAndSurfaceFlipTheVerticalAxisAndScale) {
    struct Case {
        Vec2 screen;
        float height, scale;
        Vec2 surface;
    };
    // The flip comes before the scale: (100, 200) at height 1280 and scale 2 gives x = 100 * 2 =
    // 200 and y = (1280 - 200) * 2 = 2160. Each point is also mapped back, so the two functions
    // must stay exact opposites.
    const Case cases[] = {
        {{0, 0}, 1280, 1, {0, 1280}},       {{0, 1280}, 1280, 1, {0, 0}},
        {{100, 200}, 1280, 1, {100, 1080}}, {{100, 200}, 1280, 2, {200, 2160}},
        {{-10, 1300}, 1280, 1, {-10, -20}},  // off-screen points stay off screen
    };
    for (const Case& c : cases) {
        Vec2 s = screenToSurface(c.screen, c.height, c.scale);
        EXPECT_FLOAT_EQ(s.x, c.surface.x);
        EXPECT_FLOAT_EQ(s.y, c.surface.y);
        Vec2 back = surfaceToScreen(s, c.height, c.scale);
        EXPECT_FLOAT_EQ(back.x, c.screen.x);
        EXPECT_FLOAT_EQ(back.y, c.screen.y);
    }
}

TEST(RenderLayout, QuadMapGivesTextureCoordinatesForFlippedAndRotatedPictures) {
    // A 100x50 picture at (10, 20) drawn upright: texture v grows upwards, surface y downwards.
    Quad upright = quadFromCorners({10, 70}, {110, 70}, {10, 20});
    // The corners are given as the picture's bottom left, bottom right and top left. At (60, 45)
    // that makes u = (60 - 10) / 100 = 0.5 and v = (70 - 45) / 50 = 0.5.
    QuadMap m(upright);
    ASSERT_FALSE(m.degenerate());
    Vec2 uv = m.uvAt({10, 70});
    EXPECT_NEAR(uv.x, 0, 1e-5);
    EXPECT_NEAR(uv.y, 0, 1e-5);
    uv = m.uvAt({60, 45});
    EXPECT_NEAR(uv.x, 0.5, 1e-5);
    EXPECT_NEAR(uv.y, 0.5, 1e-5);
    uv = m.uvAt({110, 20});
    EXPECT_NEAR(uv.x, 1, 1e-5);
    EXPECT_NEAR(uv.y, 1, 1e-5);

    // Flipped in x: the left surface edge shows the picture's right edge.
    QuadMap flipped(quadFromCorners({110, 70}, {10, 70}, {110, 20}));
    EXPECT_NEAR(flipped.uvAt({10, 70}).x, 1, 1e-5);

    // Turned a quarter: the picture's bottom edge runs up the surface.
    QuadMap turned(quadFromCorners({0, 100}, {0, 0}, {50, 100}));
    // Here u runs against surface y and v along surface x: u = (100 - 50) / 100 and v = 25 / 50.
    uv = turned.uvAt({25, 50});
    EXPECT_NEAR(uv.x, 0.5, 1e-5);
    EXPECT_NEAR(uv.y, 0.5, 1e-5);

    // Three corners on one line enclose no area, so there is no mapping back to texture
    // coordinates; degenerate() tells callers before they use uvAt.
    EXPECT_TRUE(QuadMap(quadFromCorners({0, 0}, {10, 0}, {20, 0})).degenerate());
}

TEST(RenderLayout, QuadBoundsCoverPixelCentresAndClipToTheSurface) {
    struct Case {
        Quad q;
        PixelBounds b;
    };
    // Bounds are half open: x1 and y1 are one past the last pixel. A pixel belongs if its centre,
    // at .5, is inside. From 10.6 to 10.8 there is none, as 10.5 lies before and 11.5 after, so x0
    // and x1 are both 11 and the box is empty. A quad beyond the surface collapses to its far
    // corner.
    const Case cases[] = {
        {quadFromCorners({10, 70}, {110, 70}, {10, 20}), {10, 20, 110, 70}},
        {quadFromCorners({-50, 30}, {50, 30}, {-50, -30}), {0, 0, 50, 30}},
        {quadFromCorners({10.6f, 10}, {10.8f, 10}, {10.6f, 5}), {11, 5, 11, 10}},  // misses every centre
        {quadFromCorners({500, 500}, {600, 500}, {500, 400}), {200, 200, 200, 200}},
        // Far larger than an int can count: still the whole surface.
        {quadFromCorners({-1e10f, 1e10f}, {1e10f, 1e10f}, {-1e10f, -1e10f}), {0, 0, 200, 200}},
    };
    for (const Case& c : cases) {
        PixelBounds b = quadBounds(c.q, 200, 200);
        EXPECT_EQ(b.x0, c.b.x0);
        EXPECT_EQ(b.y0, c.b.y0);
        EXPECT_EQ(b.x1, c.b.x1);
        EXPECT_EQ(b.y1, c.b.y1);
    }
    EXPECT_TRUE(quadBounds(cases[2].q, 200, 200).empty());
}

TEST(RenderLayout, FitAspectCentresThePicture) {
    struct Case {
        Rect r;
        float aspect;
        Rect out;
    };
    // The largest rectangle of the given width / height ratio that fits: ratio 1 in 200 x 100 is
    // 100 wide, with (200 - 100) / 2 = 50 left on each side.
    const Case cases[] = {
        {{0, 0, 200, 100}, 1, {50, 0, 100, 100}},
        {{0, 0, 100, 200}, 2, {0, 75, 100, 50}},
        {{10, 10, 100, 50}, 2, {10, 10, 100, 50}},
        {{0, 0, 100, 100}, 0, {0, 0, 100, 100}},  // no picture size: unchanged
    };
    for (const Case& c : cases)
        EXPECT_EQ(fitAspect(c.r, c.aspect), c.out);
}

TEST(RenderLayout, AlignBlockPlacesTextInItsRectangle) {
    Rect r{100, 200, 300, 100};
    Vec2 size{100, 20};
    // Here y grows downwards: Top keeps y at 200, Middle adds (100 - 20) / 2 to give 240, Bottom
    // adds 100 - 20 to give 280.
    EXPECT_EQ(alignBlock(r, size, HAlign::Left, VAlign::Top), Vec2(100, 200));
    EXPECT_EQ(alignBlock(r, size, HAlign::Center, VAlign::Middle), Vec2(200, 240));
    EXPECT_EQ(alignBlock(r, size, HAlign::Right, VAlign::Bottom), Vec2(300, 280));
    // A block wider than its rectangle overflows evenly when centred.
    EXPECT_EQ(alignBlock(r, {500, 20}, HAlign::Center, VAlign::Top), Vec2(0, 200));
}

TEST(RenderLayout, WindowShrinksToTheDisplayKeepingThePhoneShape) {
    struct Case {
        Size avail, out;
    };
    // The window shrinks but does not grow. Height 1040 gives width 720 * 1040 / 1280 = 585; width
    // 500 gives height 888.9, cut to 888 so that it stays within the shape.
    const Case cases[] = {
        {{1920, 1400}, {720, 1280}},
        {{1920, 1040}, {585, 1040}},
        {{500, 2000}, {500, 888}},
        {{0, 0}, {720, 1280}},  // unknown display: as wanted
    };
    for (const Case& c : cases) {
        Size s = fitWindow({720, 1280}, c.avail);
        EXPECT_EQ(s.width, c.out.width);
        EXPECT_EQ(s.height, c.out.height);
    }
}

TEST(RenderLayout, LetterboxKeepsTheLogicalShapeCentred) {
    struct Case {
        Size output;
        Letterbox box;
    };
    // The smaller of the two ratios decides. For 405 x 1000 it is 405 / 720 = 0.5625, so the
    // picture is 720 high and (1000 - 720) / 2 = 140 is left above and below.
    const Case cases[] = {
        {{720, 1280}, {0, 0, 720, 1280}},
        {{1440, 2560}, {0, 0, 1440, 2560}},   // high-DPI: twice the pixels
        {{1000, 1280}, {140, 0, 720, 1280}},  // wider: bars left and right
        {{405, 1000}, {0, 140, 405, 720}},    // narrower: bars above and below
    };
    for (const Case& c : cases) {
        Letterbox b = letterbox({720, 1280}, c.output);
        EXPECT_FLOAT_EQ(b.x, c.box.x);
        EXPECT_FLOAT_EQ(b.y, c.box.y);
        EXPECT_FLOAT_EQ(b.width, c.box.width);
        EXPECT_FLOAT_EQ(b.height, c.box.height);
    }
    EXPECT_FLOAT_EQ(letterbox({720, 1280}, {405, 1000}).scale({720, 1280}), 0.5625f);
}

TEST(RenderLayout, WindowPointsMapThroughTheLetterboxToTheScreen) {
    struct Case {
        ViewMapping view;
        Vec2 window, screen;
    };
    // Left at its defaults, which describe a screen 1080 high: window y 200 becomes 1080 - 200 =
    // 880.
    ViewMapping same;
    ViewMapping small;  // a 405x720 window showing the 720x1280 screen
    small.logical = {720, 1280};
    small.windowPoints = {405, 720};
    small.box = letterbox({720, 1280}, {405, 720});
    // Window points are turned into pixels before the letterbox is applied: (202.5, 360) is pixel
    // (405, 720), and divided by the scale 810 / 720 = 1.125 it is (360, 640).
    ViewMapping retina;  // 405x720 points, 810x1440 pixels
    retina.logical = {720, 1280};
    retina.windowPoints = {405, 720};
    retina.pixelsPerPoint = 2;
    retina.box = letterbox({720, 1280}, {810, 1440});
    ViewMapping wide;  // 1000x1280: bars of 140 on each side
    wide.logical = {720, 1280};
    wide.windowPoints = {1000, 1280};
    wide.box = letterbox({720, 1280}, {1000, 1280});
    // Points on a bar are not clamped: x = 100 lies 40 left of the picture's edge at 140 and maps
    // to -40, so callers can tell it is outside.
    const Case cases[] = {
        {same, {0, 0}, {0, 1080}},          {same, {100, 200}, {100, 880}},      {small, {0, 720}, {0, 0}},
        {small, {202.5f, 360}, {360, 640}}, {retina, {202.5f, 360}, {360, 640}}, {wide, {140, 0}, {0, 1280}},
        {wide, {100, 0}, {-40, 1280}},  // on the bar: off the screen
    };
    for (const Case& c : cases) {
        Vec2 s = windowToScreen(c.window, c.view);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3);
        EXPECT_NEAR(s.y, c.screen.y, 1e-3);
    }
}

TEST(RenderLayout, WaitsRoundUpToWholeFrames) {
    // 1.0 / 60 has no exact binary value, yet a whole second must stay 60 frames and not be
    // rounded up to 61.
    EXPECT_EQ(framesFor(1, 1.0 / 60), 60);
    EXPECT_EQ(framesFor(0.5, 1.0 / 60), 30);
    EXPECT_EQ(framesFor(0.01, 1.0 / 60), 1);
    // 0.1 / 0.03 is 3.33, so four frames are needed to wait at least that long.
    EXPECT_EQ(framesFor(0.1, 0.03), 4);
    EXPECT_EQ(framesFor(0, 1.0 / 60), 0);
    // Too long to count stays a very long wait, not a negative one.
    EXPECT_GT(framesFor(1e300, 1.0 / 60), int64_t{1} << 60);
}

TEST(RenderLayout, PinchFingersAreSymmetricAboutTheCentre) {
    // The second argument is the distance between the fingers, so each stands 100 from the centre.
    FingerPair f = pinchFingers({360, 640}, 200);
    EXPECT_EQ(f.a, Vec2(260, 640));
    EXPECT_EQ(f.b, Vec2(460, 640));
    f = ctrlPinchFingers({300, 300}, {300, 300}, 100);
    EXPECT_EQ(f.a, Vec2(250, 300));
    EXPECT_EQ(f.b, Vec2(350, 300));
    // The mouse moved 50 to the right and each finger moves 50 outwards, so the distance grows
    // from 100 to 200 while the midpoint stays.
    f = ctrlPinchFingers({300, 300}, {350, 300}, 100);  // mouse right: fingers spread
    EXPECT_FLOAT_EQ(Vec2::distance(f.a, f.b), 200);
    EXPECT_EQ((f.a + f.b) / 2, Vec2(300, 300));
}

TEST(RenderLayout, BlendMixesByAlpha) {
    EXPECT_EQ(blendArgb(0xFF000000u, 1, 1, 1, 1), 0xFFFFFFFFu);
    EXPECT_EQ(blendArgb(0xFF000000u, 1, 1, 1, 0), 0xFF000000u);
    // Red is 255 * 128 / 255 = 0x80, and the blue below keeps 255 * 127 / 255 = 0x7F.
    EXPECT_EQ(blendArgb(0xFF0000FFu, 1, 0, 0, 0.5f), 0xFF80007Fu);   // alpha 128 of 255
    EXPECT_EQ(blendArgb(0xFF000000u, 2, -1, 0.5f, 1), 0xFFFF0080u);  // out-of-range colours clamp
}

}  // namespace
}  // namespace desktop
