// Drawing the game's "Main" scene as the window does: the CPU a frame costs,
// in software, through a renderer on the graphics card, and when nothing
// changed. The card's run needs a display (run it under Xvfb on a server).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <atomic>
#include <cstdlib>
#include <new>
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

// Allocations of the frame's own code (SDL's are not counted).
namespace {
std::atomic<int64_t> g_allocations{0};
}
// Not inlined: GCC would otherwise pair the malloc inside with a delete it
// cannot see and warn of a mismatched free.
[[gnu::noinline]] void* operator new(std::size_t n) {
    ++g_allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

// Counts the allocations of the iterations that follow.
struct AllocationCount {
    int64_t start = g_allocations.load();
    void report(benchmark::State& state) const {
        state.counters["allocs"] = benchmark::Counter(static_cast<double>(g_allocations.load() - start),
                                                      benchmark::Counter::kAvgIterations);
    }
};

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
    d.renderer.render(e, surface, 1);
    AllocationCount allocs;
    for (auto _ : state) {
        d.renderer.render(e, surface, 1);
        d.fonts.endFrame();
    }
    allocs.report(state);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_DrawMainSoftware)->Unit(benchmark::kMillisecond);

// One drawn frame through a renderer: batches built and handed to it. With
// `present`, the frame is also shown. On a machine without a card the GL is
// software and rasterises on the CPU; `clipped` paints into a 16-pixel corner
// so that what is left is the CPU a graphics card would leave to us.
enum class Show { Submit, Present, Clipped };
void drawThroughRenderer(benchmark::State& state, SDL_Renderer* r, Show show) {
    Engine e;
    loadMain(e);
    Drawing d;
    desktop::RendererPainter painter(r);
    AllocationCount allocs;
    for (auto _ : state) {
        painter.begin(show == Show::Clipped ? SDL_Rect{0, 0, 16, 16} : SDL_Rect{0, 0, 720, 1280});
        d.renderer.render(e, painter, 1);
        d.fonts.endFrame();
        painter.finish();
        SDL_RenderFlush(r);
        if (show == Show::Present) SDL_RenderPresent(r);
    }
    allocs.report(state);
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
        drawThroughRenderer(state, r, static_cast<Show>(state.range(0)));
        SDL_DestroyRenderer(r);
    }
    if (w) SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
// Arg: 0 submit, 1 submit and present, 2 submit into a clipped corner.
BENCHMARK(BM_DrawMainAccelerated)->ArgName("show")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The same batches into SDL's own software renderer (what the tests compare).
// Arg 2, clipped to a corner, leaves our batching and SDL's queue: the CPU a
// frame costs before any driver.
void BM_DrawMainRendererInSoftware(benchmark::State& state) {
    Log::setConsole(false);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    drawThroughRenderer(state, r, static_cast<Show>(state.range(0)));
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_DrawMainRendererInSoftware)->ArgName("show")->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

// The renderer's own walk of the scene (layout, sorting, text pictures) into a
// target that draws nothing: the CPU of a drawn frame that is ours, whatever
// the driver adds.
class NoTarget final : public desktop::PaintTarget {
  public:
    int64_t quads = 0;
    void clear(Color) override {}
    void fillQuad(const desktop::Quad&, Color) override { ++quads; }
    void drawQuad(const desktop::Quad&, SDL_Surface*, Color) override { ++quads; }
};

void BM_DrawMainWalkOnly(benchmark::State& state) {
    Log::setConsole(false);
    Engine e;
    loadMain(e);
    Drawing d;
    NoTarget target;
    d.renderer.render(e, target, 1);
    AllocationCount allocs;
    for (auto _ : state) {
        target.quads = 0;
        d.renderer.render(e, target, 1);
        d.fonts.endFrame();
    }
    allocs.report(state);
    state.counters["quads"] = static_cast<double>(target.quads);
}
BENCHMARK(BM_DrawMainWalkOnly)->Unit(benchmark::kMillisecond);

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
    AllocationCount allocs;
    for (auto _ : state) {
        e.step(1.0 / 60);
        if (watch.needed(detail::visualVersion())) {
            d.renderer.render(e, surface, 1);
            d.fonts.endFrame();
            watch.shown(detail::visualVersion());
            ++drawn;
        }
    }
    allocs.report(state);
    state.counters["drawn"] = static_cast<double>(drawn);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_MainFrameUnchanged)->Unit(benchmark::kMicrosecond);

}  // namespace
