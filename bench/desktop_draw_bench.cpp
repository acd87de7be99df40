// Drawing the game's "Main" scene as the window does: the CPU a frame costs,
// in software, through a renderer on the graphics card, and when nothing
// changed. The card's run needs a display (run it under Xvfb on a server).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <stdexcept>
#include <string>

#include "desktop/FontLibrary.h"
#include "desktop/FramePacing.h"
#include "desktop/RendererPainter.h"
#include "desktop/SceneRenderer.h"
#include "desktop/SpriteImages.h"
#include "engine/Changes.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "scenes/Scenes.h"

using namespace engine;

namespace {

void loadMain(Engine& e) {
    scenes::registerScenes(e);
    e.device().setScreenSize(720, 1280);
    e.loadSceneNow("Main");
    if (!e.sceneBuildError().empty()) throw std::runtime_error(e.sceneBuildError());
    for (int i = 0; i < 120; ++i)
        e.step(1.0 / 60);
}

struct Drawing {
    desktop::FontLibrary fonts;
    desktop::SpriteImages sprites;
    desktop::SceneRenderer renderer{fonts, sprites};
    Drawing() {
        std::string message;
        fonts.open(message);
    }
};

// The fallback path: every drawn frame painted in software into the frame surface.
void BM_DrawMainSoftware(benchmark::State& state) {
    Log::setConsole(false);
    Engine e;
    loadMain(e);
    Drawing d;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
    for (auto _ : state) {
        d.renderer.render(e, surface, 1);
        d.fonts.endFrame();
    }
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_DrawMainSoftware)->Unit(benchmark::kMillisecond);

// One drawn frame through a renderer: batches built and handed to it. With
// `present`, the frame is also shown (on a software GL that is the rasterising).
void drawThroughRenderer(benchmark::State& state, SDL_Renderer* r, bool present) {
    Engine e;
    loadMain(e);
    Drawing d;
    desktop::RendererPainter painter(r);
    for (auto _ : state) {
        painter.begin({0, 0, 720, 1280});
        d.renderer.render(e, painter, 1);
        d.fonts.endFrame();
        painter.finish();
        SDL_RenderFlush(r);
        if (present) SDL_RenderPresent(r);
    }
    if (painter.failed()) state.SkipWithError("the renderer refused geometry");
    state.counters["batches"] = painter.batchCount();
    state.counters["textures"] = static_cast<double>(painter.textureCount());
}

void BM_DrawMainAccelerated(benchmark::State& state) {
    Log::setConsole(false);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError((std::string("no display: ") + SDL_GetError()).c_str());
        return;
    }
    SDL_Window* w = SDL_CreateWindow("bench", 0, 0, 720, 1280, SDL_WINDOW_HIDDEN);
    SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!r) {
        state.SkipWithError((std::string("no accelerated renderer: ") + SDL_GetError()).c_str());
    } else {
        SDL_RendererInfo info;
        SDL_GetRendererInfo(r, &info);
        state.SetLabel(info.name);
        drawThroughRenderer(state, r, state.range(0) != 0);
        SDL_DestroyRenderer(r);
    }
    if (w) SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_DrawMainAccelerated)->ArgName("present")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same batches into SDL's own software renderer (what the tests compare).
void BM_DrawMainRendererInSoftware(benchmark::State& state) {
    Log::setConsole(false);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    drawThroughRenderer(state, r, false);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_DrawMainRendererInSoftware)->Unit(benchmark::kMillisecond);

// A window's frame of "Main" where nothing visible changes: the engine's step
// and the check that keeps the last picture.
void BM_MainFrameUnchanged(benchmark::State& state) {
    Log::setConsole(false);
    Engine e;
    loadMain(e);
    Drawing d;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
    desktop::RedrawWatch watch;
    int64_t drawn = 0;
    for (auto _ : state) {
        e.step(1.0 / 60);
        if (watch.needed(detail::visualVersion())) {
            d.renderer.render(e, surface, 1);
            d.fonts.endFrame();
            watch.shown(detail::visualVersion());
            ++drawn;
        }
    }
    state.counters["drawn"] = static_cast<double>(drawn);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_MainFrameUnchanged)->Unit(benchmark::kMicrosecond);

}  // namespace
