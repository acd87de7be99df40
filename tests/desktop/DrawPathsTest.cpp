// The window's renderer path (textures, triangles, batches) against the
// software painter: the same scene must come out with the same pixels, within
// a small tolerance for edge rounding. SDL's own software renderer stands in
// for a graphics card, so this runs on machines without one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "desktop/FontLibrary.h"
#include "desktop/Painter.h"
#include "desktop/RendererPainter.h"
#include "desktop/SceneRenderer.h"
#include "desktop/SpriteImages.h"
#include "desktop/TestSurface.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "scenes/Scenes.h"

namespace desktop {
namespace {

using engine::Color;
using engine::Vec2;

using Surface = TestSurface;

// The renderer path drawing into a surface.
struct RendererOn {
    SDL_Renderer* r;
    std::unique_ptr<RendererPainter> p;
    explicit RendererOn(Surface& target) : r(SDL_CreateSoftwareRenderer(target.s)) {
        if (!r) throw std::runtime_error(SDL_GetError());
        p = std::make_unique<RendererPainter>(r);
        p->begin({0, 0, target.s->w, target.s->h});
    }
    ~RendererOn() {
        p.reset();
        SDL_DestroyRenderer(r);
    }
    RendererOn(const RendererOn&) = delete;
    RendererOn& operator=(const RendererOn&) = delete;
    void done() {
        p->finish();
        SDL_RenderFlush(r);
    }
};

struct Difference {
    double meanChannel = 0;  // mean absolute difference per channel, 0..255
    double farShare = 0;     // share of pixels with a channel off by more than 48
};

Difference compare(const Surface& a, const Surface& b) {
    Difference d;
    const int w = a.s->w, h = a.s->h;
    int64_t sum = 0, far = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t p = a.at(x, y), q = b.at(x, y);
            int worst = 0;
            for (int shift : {0, 8, 16}) {
                int diff =
                    std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF));
                sum += diff;
                worst = std::max(worst, diff);
            }
            far += worst > 48;
        }
    d.meanChannel = static_cast<double>(sum) / (3.0 * w * h);
    d.farShare = static_cast<double>(far) / (static_cast<double>(w) * h);
    return d;
}

constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF;

// Both paths paint the same quads: orientation, flips, tint, alpha, rotation.
TEST(DrawPaths, PicturesAndShapesMatchTheSoftwarePainter) {
    Surface pic(2, 2);
    pic.set(0, 0, kRed);
    pic.set(1, 0, kGreen);
    pic.set(0, 1, kBlue);
    pic.set(1, 1, kWhite);
    struct Case {
        const char* what;
        std::function<void(PaintTarget&)> paint;
    };
    const Vec2 corners[4] = {{2, 30}, {2, 2}, {30, 2}, {30, 30}};
    const Case cases[] = {
        {"a picture",
         [&](PaintTarget& t) { t.drawQuad(spriteQuad(corners, false, false), pic.s, Color::white()); }},
        {"flipped in x",
         [&](PaintTarget& t) { t.drawQuad(spriteQuad(corners, true, false), pic.s, Color::white()); }},
        {"flipped in y",
         [&](PaintTarget& t) { t.drawQuad(spriteQuad(corners, false, true), pic.s, Color::white()); }},
        {"tinted at half",
         [&](PaintTarget& t) {
             t.drawQuad(spriteQuad(corners, false, false), pic.s, {1, 0, 1, 0.5f});
         }},
        {"a shape over a shape",
         [&](PaintTarget& t) {
             t.fillQuad(quadFromCorners({4, 28}, {28, 28}, {4, 4}), {0.2f, 0.6f, 0.9f, 1});
             t.fillQuad(quadFromCorners({8, 20}, {24, 20}, {8, 12}), {1, 1, 1, 0.5f});
             t.outlineQuad(quadFromCorners({4, 28}, {28, 28}, {4, 4}), {0, 0, 0, 1}, 2);
         }},
        {"a turned square",
         [&](PaintTarget& t) {
             t.fillQuad(quadFromCorners({16, 30}, {30, 16}, {2, 16}), {0, 1, 0, 1});
         }},
    };
    for (const Case& c : cases) {
        Surface soft(32, 32), card(32, 32);
        Painter p(soft.s);
        p.clear({0.1f, 0.1f, 0.1f, 1});
        c.paint(p);
        RendererOn r(card);
        r.p->clear({0.1f, 0.1f, 0.1f, 1});
        c.paint(*r.p);
        r.done();
        ASSERT_FALSE(r.p->failed()) << c.what << ": " << SDL_GetError();
        Difference d = compare(soft, card);
        // Only the slanted edges of a turned quad round differently.
        EXPECT_LT(d.farShare, 0.05) << c.what;
        EXPECT_LT(d.meanChannel, 4.0) << c.what;
    }
}

// "Main" as the game shows it after two seconds, drawn both ways.
TEST(DrawPaths, TheMainSceneLooksTheSameOnBothPaths) {
    engine::Log::setConsole(false);
    engine::Engine e;
    scenes::registerScenes(e);
    e.device().setScreenSize(1920, 1080);
    e.loadSceneNow("Main");
    ASSERT_TRUE(e.sceneBuildError().empty()) << e.sceneBuildError();
    for (int i = 0; i < 120; ++i)
        e.step(1.0 / 60);

    FontLibrary fonts;
    std::string message;
    fonts.open(message);
    SpriteImages sprites;
    SceneRenderer scene(fonts, sprites);
    for (float scale : {1.f, 0.75f}) {
        int w = static_cast<int>(1920 * scale), h = static_cast<int>(1080 * scale);
        Surface soft(w, h), card(w, h);
        scene.render(e, soft.s, scale);
        RendererOn r(card);
        scene.render(e, *r.p, scale);
        fonts.endFrame();
        r.done();
        ASSERT_FALSE(r.p->failed()) << SDL_GetError();
        EXPECT_GT(r.p->textureCount(), 0u) << "texts went through textures";
        Difference d = compare(soft, card);
        EXPECT_LT(d.farShare, 0.004) << "at scale " << scale;
        EXPECT_LT(d.meanChannel, 1.0) << "at scale " << scale;
    }
    engine::Log::setConsole(true);
}

// The first frame of a scene, whose pictures are all new, already shows every
// picture (made together before it is painted), exactly as the next frame
// does; the next frame makes none again.
TEST(DrawPaths, AScenesFirstFrameHasAllItsPicturesMadeOnce) {
    engine::Log::setConsole(false);
    engine::Engine e;
    scenes::registerScenes(e);
    e.device().setScreenSize(1920, 1080);
    e.loadSceneNow("Main");
    ASSERT_TRUE(e.sceneBuildError().empty()) << e.sceneBuildError();
    for (int i = 0; i < 120; ++i)
        e.step(1.0 / 60);

    FontLibrary fonts;
    std::string message;
    fonts.open(message);
    for (float scale : {2.f / 3, 1.f}) {
        SpriteImages sprites;
        SceneRenderer scene(fonts, sprites);
        int w = static_cast<int>(1920 * scale), h = static_cast<int>(1080 * scale);
        Surface first(w, h), again(w, h);
        scene.render(e, first.s, scale);
        const int64_t made = sprites.drawingsMade();
        EXPECT_GT(made, 10) << "the village's drawings";
        EXPECT_FALSE(sprites.hasPending());
        scene.render(e, again.s, scale);
        fonts.endFrame();
        EXPECT_EQ(sprites.drawingsMade(), made) << "at scale " << scale;
        Difference d = compare(first, again);
        EXPECT_EQ(d.meanChannel, 0) << "at scale " << scale;
    }
    engine::Log::setConsole(true);
}

TEST(DrawPaths, ShapesAndSmallPicturesShareOneBatch) {
    Surface card(16, 16), a(2, 2), b(2, 2);
    Surface large(RendererPainter::kAtlasPiece + 1, 2);
    RendererOn r(card);
    Quad q = quadFromCorners({0, 8}, {8, 8}, {0, 0});
    for (int i = 0; i < 5; ++i)
        r.p->fillQuad(q, {1, 0, 0, 1});
    for (int i = 0; i < 5; ++i)
        r.p->drawQuad(q, a.s, Color::white());
    r.p->drawQuad(q, b.s, Color::white());
    r.p->fillQuad(q, {1, 0, 0, 1});
    r.done();
    EXPECT_EQ(r.p->batchCount(), 1);
    // A picture too large for the atlas has its own texture, and a batch.
    r.p->begin({0, 0, 16, 16});
    r.p->fillQuad(q, {1, 0, 0, 1});
    r.p->drawQuad(q, large.s, Color::white());
    r.p->fillQuad(q, {1, 0, 0, 1});
    r.done();
    EXPECT_EQ(r.p->batchCount(), 3);
}

// More pictures than the atlas holds: it starts again, and each picture still
// shows its own pixels.
TEST(DrawPaths, AFullAtlasStartsAgainWithoutMixingPictures) {
    Surface card(4, 4);
    RendererOn r(card);
    Quad q = quadFromCorners({0, 4}, {4, 4}, {0, 0});
    const int side = RendererPainter::kAtlasPiece;
    std::vector<std::unique_ptr<Surface>> pictures;
    for (uint32_t i = 0; i < 24; ++i) {
        pictures.push_back(std::make_unique<Surface>(side, side));
        uint32_t colour = 0xFF000000u | (i * 10) << 16 | (255 - i * 10);
        SDL_FillRect(pictures.back()->s, nullptr, colour);
        r.p->drawQuad(q, pictures.back()->s, Color::white());
        r.done();
        ASSERT_EQ(card.at(2, 2), colour) << "picture " << i;
    }
    // The first ones again, after the atlas started over.
    for (uint32_t i = 0; i < 3; ++i) {
        r.p->drawQuad(q, pictures[i]->s, Color::white());
        r.done();
        EXPECT_EQ(card.at(2, 2), 0xFF000000u | (i * 10) << 16 | (255 - i * 10)) << "picture " << i;
    }
}

// A picture is held on the card as long as its surface lives: one freed by its
// owner is let go, so a new picture is never shown with an old one's pixels.
TEST(DrawPaths, AFreedPictureTakesItsTextureAlong) {
    Surface card(4, 4);
    RendererOn r(card);
    Quad q = quadFromCorners({0, 4}, {4, 4}, {0, 0});
    SDL_Surface* red = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(red, nullptr, kRed);
    r.p->drawQuad(q, red, Color::white());
    r.done();
    EXPECT_EQ(r.p->textureCount(), 1u);
    r.p->drawQuad(q, red, Color::white());
    r.done();
    EXPECT_EQ(r.p->textureCount(), 1u) << "kept while its picture lives";
    SDL_FreeSurface(red);
    r.done();
    EXPECT_EQ(r.p->textureCount(), 0u);

    SDL_Surface* green = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(green, nullptr, kGreen);
    r.p->drawQuad(q, green, Color::white());
    r.done();
    EXPECT_EQ(card.at(1, 1), kGreen);
    SDL_FreeSurface(green);
}

}  // namespace
}  // namespace desktop
