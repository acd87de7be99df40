// The dispatch board with many missions running: a frame where nothing but
// their countdowns happens while the board is open on their tab, opening the
// board (a row for each of them) and closing it.
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "foundation/SaveStore.h"
#include "hub/DispatchMng.h"
#include "hub/MainManager.h"
#include "scenes/Scenes.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60;

// "Main" with `running` more gathering missions of ten hours each, all running
// (started as a relaunch finds them), and a player past the tutorial.
DispatchMng* loadWithRunning(Engine& e, int running) {
    scenes::registerScenes(e);
    e.device().setScreenSize(1920, 1080);
    SaveStore::storeInt("StoryProgress", 13);
    SaveStore::storeInt("DialogIndex", 4);
    e.loadSceneNow("Main");
    if (!e.sceneBuildError().empty()) throw std::runtime_error(e.sceneBuildError());
    e.step(kFrame);
    DispatchMng* mng = DispatchMng::instance();
    if (!mng || !MainManager::Instance) throw std::runtime_error("no dispatch board");
    const int first = static_cast<int>(mng->Dispatch.size());
    for (int k = 0; k < running; ++k) {
        DispatchMng::Mission m;
        m.Title = {"Errand"};
        m.Subtitle = {"Far away"};
        m.TimeRequired = 600;
        const std::string key = "Dispatch" + std::to_string(first + k);
        SaveStore::storeInt(key + "_Level", 1);
        SaveStore::storeInt(key + "_Time", 36000);
        mng->Dispatch.push_back(m);
    }
    // Their routines start as at a return to the game.
    mng->onApplicationFocus(false);
    mng->onApplicationFocus(true);
    // Spread over a second, like missions sent one by one.
    for (int i = 0; i < 90; ++i)
        e.step(kFrame);
    return mng;
}

void BM_DispatchBoardIdleFrame(benchmark::State& state) {
    Log::setConsole(false);
    Engine e;
    loadWithRunning(e, static_cast<int>(state.range(0)));
    MainManager::Instance->Dispatch();
    e.step(kFrame);
    for (auto _ : state)
        e.step(kFrame);
    state.counters["objects"] = static_cast<double>(e.objects().size());
}
BENCHMARK(BM_DispatchBoardIdleFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_DispatchBoardOpen(benchmark::State& state) {
    Log::setConsole(false);
    Engine e;
    loadWithRunning(e, static_cast<int>(state.range(0)));
    MainManager* hub = MainManager::Instance.get();
    for (auto _ : state) {
        hub->Dispatch();
        e.step(kFrame);
        state.PauseTiming();
        hub->CloseDispatchMng();
        e.step(kFrame);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DispatchBoardOpen)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DispatchBoardClose(benchmark::State& state) {
    Log::setConsole(false);
    Engine e;
    loadWithRunning(e, static_cast<int>(state.range(0)));
    MainManager* hub = MainManager::Instance.get();
    for (auto _ : state) {
        state.PauseTiming();
        hub->Dispatch();
        e.step(kFrame);
        state.ResumeTiming();
        hub->CloseDispatchMng();
        e.step(kFrame);
    }
}
BENCHMARK(BM_DispatchBoardClose)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
