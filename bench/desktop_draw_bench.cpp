// Drawing the game's "Main" scene as the window does: the CPU a frame costs.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <stdexcept>
#include <string>

#include "desktop/FontLibrary.h"
#include "desktop/SceneRenderer.h"
#include "desktop/SpriteImages.h"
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

// Today's window path: every frame drawn in software into the frame surface.
void BM_DrawMainSoftware(benchmark::State& state) {
    Log::setConsole(false);
    Engine e;
    loadMain(e);
    desktop::FontLibrary fonts;
    std::string message;
    fonts.open(message);
    desktop::SpriteImages sprites;
    desktop::SceneRenderer renderer(fonts, sprites);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
    for (auto _ : state) {
        renderer.render(e, surface, 1);
        fonts.endFrame();
    }
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_DrawMainSoftware)->Unit(benchmark::kMillisecond);

}  // namespace
