// What the frame loop and the save store must keep fast.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// DoNotOptimize makes the compiler keep the read of n, so update() has a body that cannot be
// dropped and the frame measures little beyond the call itself.
struct Idle : Behaviour {
    int n = 0;
    void update() override { benchmark::DoNotOptimize(n); }
};

// A wait of 1000 seconds lasts 60,000 steps of 1/60 s, so the routines stay suspended for that
// many frames. The loop around it starts a new wait, so a routine never finishes.
struct Waiter : Behaviour {
    Routine Wait() {
        while (true)
            co_await seconds(1000);
    }
};

// Overrides nothing, so it adds no update work to a frame. It is also the one type
// findObjectOfType looks for below.
struct Needle : Behaviour {};

struct Starter : Behaviour {
    int n = 0;
    void start() override { ++n; }
};

void BM_FrameWithIdleBehaviours(benchmark::State& state) {
    Log::setConsole(false);
    Engine e;
    for (int i = 0; i < state.range(0); ++i)
        GameObject::create("Obj")->addComponent<Idle>();
    // An untimed first step, so that work done once for new behaviours stays out of the measured
    // frames.
    e.step(1.0 / 60);
    for (auto _ : state)
        e.step(1.0 / 60);
    // Reports behaviours per second, which makes the runs with 1,000 and 10,000 comparable.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithIdleBehaviours)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FrameWithWaitingRoutines(benchmark::State& state) {
    Log::setConsole(false);
    Engine e;
    auto* host = GameObject::create("Host")->addComponent<Waiter>();
    // All 10,000 routines belong to one behaviour, so the frame carries the cost of routines and
    // not of many objects.
    for (int i = 0; i < 10000; ++i)
        host->startRoutine(host->Wait());
    e.step(1.0 / 60);
    for (auto _ : state)
        e.step(1.0 / 60);
}
BENCHMARK(BM_FrameWithWaitingRoutines)->Unit(benchmark::kMicrosecond);

// Behaviours whose objects were made inactive before their first frame: their
// starts wait until the objects are activated.
void BM_FrameWithStartsWaitingOnInactive(benchmark::State& state) {
    Log::setConsole(false);
    Engine e;
    for (int i = 0; i < 10000; ++i) {
        auto* go = GameObject::create("Sleeper");
        go->addComponent<Starter>();
        go->setActive(false);
    }
    e.step(1.0 / 60);
    for (auto _ : state)
        e.step(1.0 / 60);
}
BENCHMARK(BM_FrameWithStartsWaitingOnInactive)->Unit(benchmark::kMicrosecond);

// One object destroyed (and one made) a frame among 10,000 live behaviours
// (without updates, so the frame is the cost of the destroy).
void BM_FrameDestroyingOneAmong10000(benchmark::State& state) {
    Log::setConsole(false);
    Engine e;
    std::vector<GameObject*> live;
    for (int i = 0; i < 10000; ++i) {
        auto* go = GameObject::create("Obj");
        go->addComponent<Needle>();
        live.push_back(go);
    }
    e.step(1.0 / 60);
    size_t next = 0;
    for (auto _ : state) {
        // The replacement goes into the same slot, so the count stays at 10,000 and no pointer in
        // live is destroyed twice.
        destroy(live[next]);
        auto* go = GameObject::create("Obj");
        go->addComponent<Needle>();
        live[next] = go;
        // 7919 shares no factor with 10,000, so the walk jumps about (0, 7919, 5838, 3757) and
        // reaches each slot once before it repeats.
        next = (next + 7919) % live.size();
        e.step(1.0 / 60);
    }
}
BENCHMARK(BM_FrameDestroyingOneAmong10000)->Unit(benchmark::kMicrosecond);

void BM_FindFirstOfType(benchmark::State& state) {
    Log::setConsole(false);
    Engine e;
    for (int i = 0; i < 10000; ++i)
        GameObject::create("Obj")->addComponent<Idle>();
    // Made after the 10,000 Idle objects, none of which match the type searched for.
    GameObject::create("Needle")->addComponent<Needle>();
    for (auto _ : state)
        benchmark::DoNotOptimize(findObjectOfType<Needle>());
}
BENCHMARK(BM_FindFirstOfType)->Unit(benchmark::kMicrosecond);

void BM_FlushTwoThousandKeys(benchmark::State& state) {
    Log::setConsole(false);
    testing_support::TempDir dir("bench-prefs");
    FilePreferenceStore s(dir / "prefs.json");
    for (int i = 0; i < 2000; ++i)
        s.setInt("Key" + std::to_string(i), i);
    int round = 0;
    for (auto _ : state) {
        // Many flushes in a frame, one write at its end.
        for (int i = 0; i < 2000; ++i) {
            // Adding round gives each key a new value in every iteration: Key5 is 5, then 6, then
            // 7.
            s.setInt("Key" + std::to_string(i), i + round);
            s.flush();
        }
        // round doubles as the frame number, so each iteration ends a different frame.
        s.endOfFrame(round++);
    }
    state.counters["writes"] = s.writeCount();
}
BENCHMARK(BM_FlushTwoThousandKeys)->Unit(benchmark::kMillisecond);

// Opening a save of 100,000 keys (ints and texts alike) must take well under a second.
void BM_LoadHundredThousandKeys(benchmark::State& state) {
    Log::setConsole(false);
    testing_support::TempDir dir("bench-prefs-load");
    {
        // The block closes this store before the timed loop opens the same file.
        FilePreferenceStore s(dir / "prefs.json");
        for (int i = 0; i < 100000; ++i) {
            if (i % 2)
                s.setInt("Key" + std::to_string(i), i);
            else
                s.setString("Key" + std::to_string(i), "value " + std::to_string(i));
        }
        s.flush();
        // No endOfFrame() is called here, so the write is asked for directly.
        s.writeNow();
    }
    for (auto _ : state) {
        FilePreferenceStore s(dir / "prefs.json");
        // 99999 is odd, so this key was stored as an int, and it was the last one added.
        benchmark::DoNotOptimize(s.getInt("Key99999", 0));
    }
}
BENCHMARK(BM_LoadHundredThousandKeys)->Unit(benchmark::kMillisecond);

}  // namespace
