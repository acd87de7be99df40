// Frames of the game's "Main" scene: a drag over it (the village camera
// follows one finger) and a frame where nothing happens.
#include <benchmark/benchmark.h>

#include <stdexcept>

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

void BM_MainFrameIdle(benchmark::State& state) {
    Log::setConsole(false);
    Engine e;
    loadMain(e);
    // A window draws a frame only when something visible changed: count them.
    int64_t changed = 0;
    for (auto _ : state) {
        uint64_t before = detail::visualVersion();
        e.step(1.0 / 60);
        changed += detail::visualVersion() != before;
    }
    state.counters["objects"] = static_cast<double>(e.objects().size());
    state.counters["changedFrames"] =
        benchmark::Counter(static_cast<double>(changed), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MainFrameIdle)->Unit(benchmark::kMicrosecond);

void BM_MainFrameDrag(benchmark::State& state) {
    Log::setConsole(false);
    Engine e;
    loadMain(e);
    Vec2 at{360, 700};
    e.input().pointerDown(at);
    e.step(1.0 / 60);
    int frame = 0;
    for (auto _ : state) {
        // Back and forth, so the camera stays over the village.
        at.x += (frame++ / 30) % 2 ? -4.f : 4.f;
        e.input().pointerMove(at);
        e.step(1.0 / 60);
    }
    e.input().pointerUp(at);
    e.step(1.0 / 60);
}
BENCHMARK(BM_MainFrameDrag)->Unit(benchmark::kMicrosecond);

}  // namespace
