// Frames painted only where they changed must come out exactly as frames
// painted whole: every frame of each sequence is compared pixel by pixel.
#include "desktop/FrameDamage.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "desktop/FontLibrary.h"
#include "desktop/SceneRenderer.h"
#include "desktop/SpriteImages.h"
#include "desktop/TestSurface.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/world/Camera.h"
#include "scenes/Scenes.h"

namespace desktop {
namespace {

using engine::Color;
using engine::Vec2;

constexpr int kW = 96, kH = 64;

// A picture with colour, clear and half-clear pixels.
std::unique_ptr<TestSurface> pattern(int w, int h, uint32_t seed) {
    auto s = std::make_unique<TestSurface>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t v = (static_cast<uint32_t>(x * 37 + y * 91) * 2654435761u) ^ seed;
            uint32_t a = (x + y) % 5 == 0 ? 0 : (x * y) % 3 == 0 ? 0x80 : 0xFF;
            s->set(x, y, a << 24 | (v & 0xFFFFFF));
        }
    return s;
}

Quad box(float x, float y, float w, float h) {
    return quadFromCorners({x, y + h}, {x + w, y + h}, {x, y});
}

// The first pixel where two surfaces differ, or "".
std::string firstDifference(const TestSurface& a, const TestSurface& b) {
    for (int y = 0; y < a.s->h; ++y)
        for (int x = 0; x < a.s->w; ++x)
            if (a.at(x, y) != b.at(x, y))
                return "(" + std::to_string(x) + ", " + std::to_string(y) +
                       "): " + std::to_string(a.at(x, y)) + " instead of " + std::to_string(b.at(x, y));
    return {};
}

struct Sequence {
    const char* what;
    int frames;
    std::function<void(PaintTarget&, int frame)> paint;
};

TEST(FrameDamage, EveryFrameMatchesAWholeRepaint) {
    auto ground = pattern(24, 16, 7), figure = pattern(9, 13, 99), badge = pattern(5, 5, 3);
    // A text as the font library makes it: a new picture for each new string,
    // the old one freed, so its memory may come back for the next.
    std::unique_ptr<TestSurface> text;
    int textFrame = -1;
    auto textFor = [&](int frame) {
        if (frame != textFrame) {
            text.reset();
            text = pattern(6 + frame % 7 * 3, 8, static_cast<uint32_t>(frame * 17));
            textFrame = frame;
        }
        return text->s;
    };
    // Opaque but for one soft column, its rows measured: what it hides is not painted.
    TestSurface wall(40, 12);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 40; ++x)
            wall.set(x, y, (x == 13 ? 0x80000000u : 0xFF000000u) | uint32_t(x * 5) << 16 | uint32_t(y * 20));
    PictureRows wallRows = measureRows(wall.s);
    wall.s->userdata = &wallRows;
    auto scene = [&](PaintTarget& t) {
        t.clear({0.1f, 0.2f, 0.3f, 1});
        t.drawQuad(box(0, 0, kW, kH), ground->s, Color::white());
        t.fillQuad(box(10, 40, 70, 20), {0.2f, 0.2f, 0.4f, 1});
    };
    const Sequence sequences[] = {
        {"a figure moves by parts of a pixel, scaled and flipped", 12,
         [&](PaintTarget& t, int f) {
             scene(t);
             Vec2 c[4] = {{5.3f + f * 2.7f, 40.1f},
                          {5.3f + f * 2.7f, 12.6f},
                          {24.9f + f * 2.7f, 12.6f},
                          {24.9f + f * 2.7f, 40.1f}};
             t.drawQuad(spriteQuad(c, f % 2 == 1, false), figure->s, Color::white());
             t.drawQuad(box(60, 5, 10, 10), badge->s, {1, 0.5f, 0.5f, 0.8f});
         }},
        {"a line types letter by letter in its box", 10,
         [&](PaintTarget& t, int f) {
             scene(t);
             t.drawQuad(box(14, 44, static_cast<float>(textFor(f)->w), 8), textFor(f), {1, 1, 0.9f, 1});
         }},
        {"a panel appears and disappears", 8,
         [&](PaintTarget& t, int f) {
             scene(t);
             if (f % 3 == 1) {
                 t.fillQuad(box(20, 8, 50, 30), {0.9f, 0.9f, 0.8f, 1});
                 t.drawQuad(box(25, 12, 9, 13), figure->s, Color::white());
                 t.outlineQuad(box(20, 8, 50, 30), {0, 0, 0, 1}, 2);
             }
         }},
        {"a colour and an alpha change", 8,
         [&](PaintTarget& t, int f) {
             scene(t);
             t.drawQuad(box(30, 20, 18, 26), figure->s, {1, 1, 1, 0.2f + 0.1f * f});
             t.fillQuad(box(70, 30, 12, 12), {0.1f * f, 0.5f, 0.2f, 1});
         }},
        {"a cover fades over a scene that stands still", 12,
         [&](PaintTarget& t, int f) {
             scene(t);
             t.drawQuad(box(40, 20, 9, 13), figure->s, Color::white());
             t.fillQuad(box(0, 0, kW, kH), {0.08f, 0.09f, 0.12f, 1 - f / 11.f});
             t.drawQuad(box(30, 28, 12, 8), badge->s, {1, 1, 1, 1 - f / 11.f});
         }},
        {"a turned shape moves", 6,
         [&](PaintTarget& t, int f) {
             scene(t);
             const float x = 30 + f * 3.5f;
             t.fillQuad(quadFromCorners({x, 40}, {x + 14, 26}, {x - 14, 26}), {0.9f, 0.3f, 0.1f, 0.7f});
             t.drawQuad(quadFromCorners({x, 30}, {x + 8, 22}, {x - 8, 22}), figure->s, Color::white());
         }},
        {"two changes far apart", 6,
         [&](PaintTarget& t, int f) {
             scene(t);
             t.drawQuad(box(2 + f, 2, 9, 13), figure->s, Color::white());
             t.drawQuad(box(80, 48 - f, 5, 5), badge->s, Color::white());
         }},
        {"opaque pictures hide what is under them as they move", 10,
         [&](PaintTarget& t, int f) {
             scene(t);
             t.drawQuad(box(30, 20, 9, 13), figure->s, Color::white());
             t.drawQuad(box(-7.3f + f * 1.9f, 17.4f, 40 * 1.7f, 12 * 1.3f), wall.s, Color::white());
             Vec2 c[4] = {{60.2f - f, 58}, {60.2f - f, 30.5f}, {95.7f - f, 30.5f}, {95.7f - f, 58}};
             t.drawQuad(spriteQuad(c, true, false), wall.s, {0.7f, 1, 0.8f, 1});
             t.drawQuad(box(-2, 44 - f * 0.6f, kW + 4, 9), wall.s, Color::white());
             t.fillQuad(box(20, 30 + f, 30, 6), {1, 1, 1, 0.5f});
         }},
        {"the scene changes", 4,
         [&](PaintTarget& t, int f) {
             if (f < 2) {
                 scene(t);
                 t.drawQuad(box(40, 20, 9, 13), figure->s, Color::white());
             } else {
                 t.clear({0.5f, 0.1f, 0.1f, 1});
                 t.drawQuad(box(10, 10, 50, 30), badge->s, Color::white());
             }
         }},
    };
    for (const Sequence& s : sequences) {
        TestSurface damaged(kW, kH);
        DamagePainter painter;
        FrameRecorder recorder;
        for (int f = 0; f < s.frames; ++f) {
            s.paint(recorder, f);
            painter.paint(damaged.s, recorder);
            TestSurface whole(kW, kH);
            Painter p(whole.s);
            s.paint(p, f);
            ASSERT_EQ(firstDifference(damaged, whole), "") << s.what << ", frame " << f;
        }
    }
    wall.s->userdata = nullptr;
}

// What is repainted: nothing when nothing changed, the text's box while a line
// types, the whole frame for a fade, which is painted over a kept picture of
// the scene under it after its first frames.
TEST(FrameDamage, OnlyWhatChangedIsRepainted) {
    auto figure = pattern(9, 13, 5), letters = pattern(20, 8, 11), more = pattern(26, 8, 12);
    DamagePainter painter;
    FrameRecorder recorder;
    TestSurface target(kW, kH);
    auto frame = [&](SDL_Surface* line, float cover) {
        recorder.clear({0.1f, 0.2f, 0.3f, 1});
        recorder.drawQuad(box(40, 20, 9, 13), figure->s, Color::white());
        recorder.drawQuad(box(10, 44, static_cast<float>(line->w), 8), line, Color::white());
        if (cover > 0) recorder.fillQuad(box(0, 0, kW, kH), {0, 0, 0, cover});
        return painter.paint(target.s, recorder);
    };
    frame(letters->s, 0);
    EXPECT_TRUE(painter.wasWhole()) << "the first frame";
    EXPECT_TRUE(frame(letters->s, 0).empty()) << "nothing changed";
    // A picture shown is held, so that its memory cannot come back as another
    // picture that would pass for it; let go once it is no longer shown.
    EXPECT_EQ(letters->s->refcount, 2);
    const std::vector<SDL_Rect> typed = frame(more->s, 0);
    EXPECT_EQ(letters->s->refcount, 1);
    ASSERT_EQ(typed.size(), 1u);
    EXPECT_EQ(typed[0].x, 10);
    EXPECT_EQ(typed[0].y, 44);
    EXPECT_EQ(typed[0].w, 26) << "the longer line's width";
    EXPECT_EQ(typed[0].h, 8);
    for (int f = 1; f <= 6; ++f) {
        frame(more->s, f / 7.f);
        EXPECT_TRUE(painter.wasWhole()) << "fade frame " << f;
    }
    EXPECT_GE(painter.framesOverKept(), 4);
    painter.lose();
    frame(more->s, 0);
    EXPECT_TRUE(painter.wasWhole()) << "a lost picture";
}

// A world on whole pixels dragged by whole pixels, under a HUD that stays: the
// last frame is shifted and only the strip brought in, the HUD and what did
// not move along are painted, and every frame still equals a whole repaint.
TEST(FrameDamage, AWorldMovedByWholePixelsIsShiftedNotRepainted) {
    constexpr int kWide = 200, kHigh = 140;
    auto ground = pattern(40, 30, 21), tree = pattern(11, 17, 22), roof = pattern(7, 5, 23),
         icon = pattern(6, 6, 24);
    struct Move {
        int dx, dy;
        bool shifted;  // whether the frame is to be shifted
    };
    // The first frame is painted whole; a standstill needs nothing.
    const Move moves[] = {{0, 0, false}, {3, 0, true},  {5, 0, true},     {0, 0, false},
                          {-4, 0, true}, {-7, 2, true}, {0, -3, true},    {-2, -1, true},
                          {6, 4, true},  {1, 0, true},  {-150, 0, false}, {1, 0, true}};
    int x = -20, y = 0;
    auto frame = [&](PaintTarget& t, int f) {
        t.clear({0.3f, 0.5f, 0.2f, 1});
        // Scaled pictures and shapes, some cut off by the edges.
        t.drawQuad(box(static_cast<float>(x), static_cast<float>(y - 6), 230, 150), ground->s,
                   Color::white());
        t.fillQuad(box(static_cast<float>(x + 30), static_cast<float>(y + 20), 25, 9), {0.6f, 0.4f, 0.2f, 1});
        t.fillQuad(box(static_cast<float>(x + 50), static_cast<float>(y + 5), 17, 13),
                   {0.1f, 0.1f, 0.4f, 0.5f});
        for (int i = 0; i < 5; ++i) {
            const float tx = static_cast<float>(x + 8 + i * 19),
                        ty = static_cast<float>(y + 28 + (i % 2) * 5);
            t.drawQuad(box(tx, ty, 13, 23), tree->s, Color::white());
            Vec2 c[4] = {{tx + 2, ty + 4}, {tx + 2, ty - 3}, {tx + 12, ty - 3}, {tx + 12, ty + 4}};
            t.drawQuad(spriteQuad(c, i % 2 == 0, false), roof->s, {1, 0.8f, 0.8f, 1});
        }
        // Off the pixel grid: moves along, but cannot be shifted.
        t.drawQuad(box(static_cast<float>(x) + 60.4f, static_cast<float>(y) + 40.2f, 9.3f, 7.7f), icon->s,
                   Color::white());
        // Turned, and one that stays put: painted again where they were and are.
        const float rx = static_cast<float>(x + 70);
        t.fillQuad(quadFromCorners({rx, 30}, {rx + 8, 22}, {rx - 8, 22}), {0.9f, 0.3f, 0.1f, 0.7f});
        t.drawQuad(box(44.5f, 20, 9, 13), tree->s, Color::white());
        // The HUD over the world.
        t.fillQuad(box(0, 0, kWide, 7), {0.1f, 0.1f, 0.1f, 0.8f});
        t.drawQuad(box(kWide - 10, 1, 9, 9), icon->s, Color::white());
        if (f >= 6) t.drawQuad(box(3, kHigh - 12, 20, 10), roof->s, {1, 1, 1, 0.6f});
    };
    TestSurface damaged(kWide, kHigh);
    DamagePainter painter;
    FrameRecorder recorder;
    for (int f = 0; f < static_cast<int>(std::size(moves)); ++f) {
        x += moves[f].dx;
        y += moves[f].dy;
        frame(recorder, f);
        painter.paint(damaged.s, recorder);
        TestSurface whole(kWide, kHigh);
        Painter p(whole.s);
        frame(p, f);
        ASSERT_EQ(firstDifference(damaged, whole), "") << "frame " << f;
        EXPECT_EQ(painter.scrolled(), moves[f].shifted) << "frame " << f;
        if (moves[f].shifted) {
            EXPECT_LT(painter.paintedArea() * 3, kWide * kHigh) << "frame " << f;
            EXPECT_TRUE(painter.wasWhole()) << "frame " << f << ": all of it is to be shown";
        }
    }
}

// "Intro" hands over to "Main" behind the loading cover (its fades, the first
// line typing), then the village is dragged and a panel opens and closes: each
// frame through the damage painter equals the same frame painted whole.
TEST(FrameDamage, TheGamesFramesMatchWholeRepaints) {
    engine::Log::setConsole(false);
    engine::Engine e;
    scenes::registerScenes(e);
    e.device().setScreenSize(1920, 1080);
    e.loadSceneNow("Intro");
    ASSERT_TRUE(e.sceneBuildError().empty()) << e.sceneBuildError();
    FontLibrary fonts;
    std::string message;
    fonts.open(message);
    SpriteImages sprites;
    SceneRenderer scene(fonts, sprites);
    constexpr float kScale = 0.5f;
    const int w = static_cast<int>(1920 * kScale), h = static_cast<int>(1080 * kScale);
    TestSurface damaged(w, h);
    DamagePainter painter;
    FrameRecorder recorder;
    auto check = [&](const std::string& when) {
        scene.render(e, recorder, kScale);
        painter.paint(damaged.s, recorder);
        TestSurface whole(w, h);
        scene.render(e, whole.s, kScale);
        fonts.endFrame();
        const std::string d = firstDifference(damaged, whole);
        return d.empty() ? d : when + ": " + d;
    };
    for (int i = 0; i < 150; ++i) {
        e.step(1.0 / 60);
        ASSERT_EQ(check("start, frame " + std::to_string(i)), "");
    }
    EXPECT_GT(painter.framesOverKept(), 0) << "the fades painted over a kept scene";
    engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    int shifted = 0;
    for (int i = 0; i < 8; ++i) {
        engine::Vec3 p = cam->transform()->position();
        cam->transform()->setPosition({p.x + 0.37f, p.y, p.z});
        e.step(1.0 / 60);
        ASSERT_EQ(check("drag, frame " + std::to_string(i)), "");
        shifted += painter.scrolled() ? 1 : 0;
    }
    EXPECT_GE(shifted, 6) << "the dragged village shifted, not painted again";
    engine::GameObject* hud = e.find("CanvasHUD");
    ASSERT_NE(hud, nullptr);
    engine::GameObject* panel = hud->findChild("MallPanel");
    ASSERT_NE(panel, nullptr);
    for (bool on : {true, false}) {
        panel->setActive(on);
        e.step(1.0 / 60);
        ASSERT_EQ(check(on ? "panel shown" : "panel hidden"), "");
    }
    engine::Log::setConsole(true);
}

}  // namespace
}  // namespace desktop
