// One frame of the "Battle" scene with a full party against three enemies
// while an attack plays (the figure moving, the hit effect and damage number
// up, four to six head-up bars following their slots): goal under 0.3 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "battle/BattleManager.h"
#include "battle/ChapterMng.h"
#include "battle/CharacterManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "scenes/Scenes.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

void BM_BattleFrameDuringAnAttack(benchmark::State& st) {
    engine::Log::setConsole(false);
    engine::Engine e;
    auto store = std::make_unique<engine::MemoryPreferenceStore>();
    for (int i = 0; i < 3; ++i)
        store->setInt("BattleMemberID" + std::to_string(i), i);
    store->setInt("BattleMemberCnt", 3);
    e.setPreferenceStore(std::move(store));
    scenes::registerScenes(e);
    e.loadSceneNow("Battle");
    // A wave of three that nobody wins, so attacks go on for as long as the benchmark runs.
    ChapterMng::instance()->Chapters[0].stages[0].phases[0].monters = {0, 1, 2};
    for (auto& c : CharacterManager::instance()->Characters)
        c.Hp = 1000000000;
    for (auto& c : CharacterManager::instance()->Enemys)
        c.Hp = 1000000000;
    for (int i = 0; i < 30; ++i)
        e.step(kFrame);
    size_t idle = e.runningRoutineCount();

    size_t measured = 0;
    for (auto _ : st) {
        // Frames between attacks are stepped untimed.
        while (e.runningRoutineCount() <= idle) {
            st.PauseTiming();
            e.step(kFrame);
            st.ResumeTiming();
        }
        e.step(kFrame);
        ++measured;
    }
    st.counters["attack_frames"] = static_cast<double>(measured);
    // Proof that attacks played: hit points the enemies lost.
    long long lost = 0;
    for (int hp : BattleManager::instance()->EnemyNowHp) lost += 1000000000LL - hp;
    st.counters["enemy_hp_lost"] = static_cast<double>(lost);
}
BENCHMARK(BM_BattleFrameDuringAnAttack)->Unit(benchmark::kMicrosecond);

}  // namespace
