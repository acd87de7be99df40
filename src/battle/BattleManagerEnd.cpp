// BattleManager: the end of a wave (carry-over of hit and skill points, the
// party running off, the block transition, the next set-up), victory with the
// next stage's unlock and the rewards, defeat, the popups that pause the game,
// the speed button and the ways out of the scene.
#include <string>

#include "battle/BattleChar.h"
#include "battle/BattleEnemy.h"
#include "battle/BattleManager.h"
#include "battle/ChapterMng.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/BlockTransition.h"
#include "engine/ui/Image.h"
#include "engine/world/Animator.h"
#include "foundation/RewardItem.h"
#include "foundation/SaveStore.h"
#include "foundation/Util.h"

using engine::Log;

namespace {
// How fast the party runs off to the right after a won wave (world units a second).
constexpr float kRunSpeed = 7.5f;
}  // namespace

// Saves the wave's result first, on both paths, then either schedules the next wave of the same
// stage or finishes the stage with the unlock, the payout and the reward popup.
void BattleManager::waveWon() {
    Log::info("전투 승리 !! ");
    isPlayable = false;
    // No EndTurn follows the last blow: the bar drops the fallen enemy here,
    // and no member is marked to strike.
    SetTurnThumbnail();
    SetTurn();
    for (auto& mark : turnMark)
        if (engine::GameObject* m = mark.get()) m->setActive(false);
    ChapterMng* chapters = ChapterMng::instance();
    // Taken by reference, so the isClear set below lands in the shared chapter table and not in a
    // copy.
    ChapterMng::Stage& stage =
        chapters->Chapters[static_cast<size_t>(chapterNum)].stages[static_cast<size_t>(stageNum)];
    stage.phases[static_cast<size_t>(waveNum)].isClear = true;
    std::string c = std::to_string(chapterNum), s = std::to_string(stageNum);
    SaveStore::storeInt("Chapter" + c + "Stage" + s + "WaveNum" + std::to_string(waveNum) + "_isClear", 1);
    // Points are keyed by place in the party, not by roster number, so CharNowHp and CharSp need
    // an entry for each position in Characters.
    for (size_t i = 0; i < Characters.size(); ++i) {
        SaveStore::storeInt("BattleMemberHP" + std::to_string(i), CharNowHp[i]);
        SaveStore::storeInt("BattleMemberSP" + std::to_string(i), CharSp[i]);
    }
    SaveStore::flush();

    // waveNum counts from zero. With three phases, winning wave 1 gives 2 < 3 and the stage goes
    // on; winning wave 2 gives 3 < 3 and falls through to the victory part.
    if (waveNum + 1 < static_cast<int>(stage.phases.size())) {
        SaveStore::storeInt("WaveNum", waveNum + 1);
        SaveStore::flush();
        // Must be false before the routines start: Run loops only while it is false, so a leftover
        // true would end the run at once.
        WaveReady = false;
        for (auto& slot : CharObjects)
            if (slot) startRoutine(Run(slot));
        // All four delays count from this moment. The bars are removed before their parent is
        // hidden, and the set-up is due a full second after the cover starts.
        invoke("ClearHpGauge", 0.1f);
        invoke("HideHpBarUI", 0.3f);
        invoke("ShowTransition", 0.5f);
        invoke("SetBattle", 1.5f);
        return;
    }

    const auto& stages = chapters->Chapters[static_cast<size_t>(chapterNum)].stages;
    // In a chapter of five stages, winning stage 3 unlocks stage 4, while winning stage 4 gives 5
    // < 5 and unlocks Stage0 of the next chapter.
    if (stageNum + 1 < static_cast<int>(stages.size())) {
        Log::info("잠금해제할 챕터: " + c + ", 스테이지: " + std::to_string(stageNum + 1));
        SaveStore::storeInt("Chapter" + c + "Stage" + std::to_string(stageNum + 1) + "_isUnlock", 1);
    } else {
        SaveStore::storeInt("Chapter" + std::to_string(chapterNum + 1) + "Stage0_isUnlock", 1);
    }
    SaveStore::flush();
    // SetReward has to come before GetReward, which pays out the amounts it stores.
    SetReward(stage.RewardCoin, stage.RewardPowerStone, stage.RewardReputation, 0, 0);
    GetReward();
    OpenPopup(popupReward.get());
}

void BattleManager::waveLost() {
    Log::info("전투 패배 !! ");
    OpenPopup(popupDefeat.get());
    for (int s = 0; s < 3; ++s)
        if (engine::GameObject* fig = enemyFigure(s)) fig->getComponent<BattleEnemy>()->isAlive = false;
}

// Moves one figure a little further each frame until WaveReady turns true. The handle is taken by
// value, so the coroutine keeps its own copy across suspensions.
engine::Routine BattleManager::Run(engine::Ref<engine::GameObject> obj) {
    if (engine::GameObject* go = obj.get())
        if (auto* anim = go->getComponent<engine::Animator>()) anim->play("Run");
    while (!WaveReady) {
        // Resolved anew after every wait, because the figure may be gone by then; the routine then
        // simply ends.
        engine::GameObject* go = obj.get();
        if (!go) co_return;
        engine::Vec3 p = go->transform()->position();
        // Scaling by the frame time keeps the speed independent of the frame rate: a frame of 0.02
        // seconds moves the figure 0.15 units.
        go->transform()->setPosition(
            {p.x + kRunSpeed * static_cast<float>(engine::Time::deltaTime()), p.y, p.z});
        co_await engine::nextFrame();
    }
}

void BattleManager::ClearHpGauge() {
    Log::info("ClearHpGauge()");
    for (auto& slot : CharObjects)
        if (engine::GameObject* go = slot.get())
            if (auto* bc = go->getComponent<BattleChar>()) bc->isAlive = false;
    if (engine::GameObject* parent = objHpUiParent.get()) {
        // Held in a list of its own, so destroying the bars does not change what the loop walks
        // through.
        std::vector<engine::Transform*> bars = parent->transform()->children();
        for (engine::Transform* bar : bars)
            engine::destroy(bar->gameObject());
    }
}

void BattleManager::HideHpBarUI() {
    if (engine::GameObject* parent = objHpUiParent.get()) parent->setActive(false);
}

void BattleManager::ShowHpBarUI() {
    if (engine::GameObject* parent = objHpUiParent.get()) parent->setActive(true);
}

void BattleManager::ShowTransition() {
    if (engine::BlockTransition* t = transition.get()) t->cover();
}

void BattleManager::HideTransition() {
    if (engine::BlockTransition* t = transition.get()) t->uncover();
}

void BattleManager::ShowWavePanel() {
    if (engine::GameObject* p = WavePanel.get()) p->setActive(true);
}

void BattleManager::HideWavePanel() {
    if (engine::GameObject* p = WavePanel.get()) p->setActive(false);
}

// ---------------------------------------------------------------- rewards

void BattleManager::SetReward(int coin, int powerStone, int reputation, int jewel, int wood) {
    engine::Transform* parent = rewardParent.get();
    if (parent) {
        std::vector<engine::Transform*> old = parent->children();
        for (engine::Transform* tile : old)
            engine::destroy(tile->gameObject());
    }
    // Stored even when there is no parent for the tiles, so the payout does not depend on the
    // display.
    RewardCoin = coin;
    RewardPowerStone = powerStone;
    RewardReputation = reputation;
    RewardJewel = jewel;
    RewardWood = wood;
    struct Tile {
        int amount;
        const engine::Prefab* pref;
        const char* name;
    };
    const Tile tiles[] = {{coin, &rewardCoinPref, "RewardCoin"},
                          {powerStone, &rewardPowerStonePref, "RewardPowerStone"},
                          {reputation, &rewardReputationPref, "RewardReputation"},
                          {jewel, &rewardJewelPref, "RewardJewel"},
                          {wood, &rewardWoodPref, "RewardWood"}};
    for (const Tile& t : tiles) {
        // Amounts of 100 coins and 5 reputation with the rest zero give two tiles.
        if (t.amount == 0 || !parent) continue;
        engine::GameObject* tile = engine::instantiate(*t.pref, parent);
        if (!tile) continue;
        tile->setName(t.name);
        tile->transform()->setLocalPosition({0, 0, 0});
        if (auto* item = tile->getComponent<RewardItem>()) item->amount = t.amount;
    }
}

// Pays what the last SetReward stored. The amounts are not cleared afterwards, so a second call
// would pay them again.
void BattleManager::GetReward() {
    Util* wallet = Util::instance();
    if (!wallet) return;
    if (RewardCoin > 0) wallet->AddCoin(RewardCoin);
    if (RewardPowerStone > 0) wallet->AddPowerStone(RewardPowerStone);
    if (RewardReputation > 0) wallet->AddReputation(RewardReputation);
    if (RewardJewel > 0) wallet->AddJewel(RewardJewel);
    if (RewardWood > 0) wallet->AddWood(RewardWood);
}

// ---------------------------------------------------------------- popups, speed, exits

void BattleManager::OpenPopup(engine::GameObject* popup) {
    // Returns before the time scale is touched, so a missing popup does not pause the game.
    if (!popup) return;
    Log::info("OpenPopup(" + popup->name() + ")");
    CurrentPopup = popup;
    isOpenPopup = true;
    popup->setActive(true);
    engine::Time::setTimeScale(0);
}

void BattleManager::ClosePopup() {
    if (engine::GameObject* p = CurrentPopup.get()) p->setActive(false);
    CurrentPopup = nullptr;
    isOpenPopup = false;
    engine::Time::setTimeScale(1);
    // The battle goes on at normal speed, and the speed button says so.
    showSpeed(1);
}

// Changes only the stored speed and the button picture; callers set the engine's time scale
// themselves.
void BattleManager::showSpeed(int speed) {
    GameSpeed = speed;
    size_t pic = GameSpeed == 2 ? 1 : 0;
    if (engine::Image* btn = speedBtn.get(); btn && pic < speedBtnImgs.size())
        btn->setSprite(speedBtnImgs[pic].get());
}

void BattleManager::OpenMenu() {
    OpenPopup(popupMore.get());
}

void BattleManager::ChangeSpeed() {
    // Any speed other than 2 becomes 2, and 2 goes back to 1. GameSpeed is updated here first
    // because the next line reads it.
    showSpeed(GameSpeed == 2 ? 1 : 2);
    engine::Time::setTimeScale(GameSpeed);
}

void BattleManager::BackToMain() {
    engine::Time::setTimeScale(1);
    SaveStore::storeText("Mode", "Battle");
    SaveStore::flush();
    engine::SceneManager::loadScene("Main");
}

void BattleManager::NextScene() {
    // The popup's pause ends with the battle.
    engine::Time::setTimeScale(1);
    engine::SceneManager::loadScene("Battle2");
}

// An instance without registered_ set leaves the time scale alone.
void BattleManager::onDestroy() {
    // However the scene is left, a popup's pause or the double speed stays behind.
    if (registered_) gameObject()->engine().setTimeScale(1);
}
