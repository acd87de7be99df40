// MainManager: the village's buildings. Each moves through five saved states
// (hidden, site offered, under construction, finished and waiting for a tap,
// built); a construction counts down once a second on its scaffold and its
// remaining time is kept across focus changes, quits and reloads of "Main".
#include <exception>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "foundation/CountdownKeeper.h"
#include "foundation/RewardItem.h"
#include "foundation/SaveStore.h"
#include "foundation/Util.h"
#include "hub/CamCtrl.h"
#include "hub/MainManager.h"
#include "hub/MainManagerHelpers.h"
#include "story/StoryLinks.h"

using engine::Log;

namespace {

std::string stateKey(size_t b) {
    return "Building" + std::to_string(b) + "_nowState";
}
std::string leftTimeKey(size_t b) {
    return "Building" + std::to_string(b) + "_leftTime";
}

// The amount text of a tile whose cost the wallet cannot cover.
constexpr engine::Color kShortageColor{1, 0.6117647f, 0.6117647f, 1};

}  // namespace

void MainManager::SetBuildings() {
    bool underConstruction = false;
    for (size_t b = 0; b < Buildings.size(); ++b) {
        Building& bd = Buildings[b];
        switch (SaveStore::fetchInt(stateKey(b), 0)) {
            case 0:
                hub::show(bd.BuildingPoints, false);
                hub::show(bd.BuildingObj, false);
                break;
            case 1:
                hub::show(bd.BuildingPoints, true);
                hub::show(bd.BuildingPointSigns, true);
                hub::show(bd.BuildingFrames, false);
                hub::show(bd.BuildingObj, false);
                break;
            case 2:
                hub::show(bd.BuildingPoints, true);
                hub::show(bd.BuildingPointSigns, false);
                hub::show(bd.BuildingFrames, true);
                hub::show(bd.BuildingTimer, true);
                hub::show(bd.BuildingObj, false);
                underConstruction = true;
                break;
            case 3:
                hub::show(bd.BuildingPoints, true);
                hub::show(bd.BuildingPointSigns, false);
                hub::show(bd.BuildingFrames, true);
                hub::show(bd.BuildingTimer, false);
                hub::show(bd.BuildCompleteObjs, true);
                hub::show(bd.BuildingObj, false);
                break;
            case 4:
                hub::show(bd.BuildingPoints, false);
                hub::show(bd.BuildingObj, true);
                break;
            default:
                // An unknown state leaves the building as the scene has it.
                break;
        }
    }
    // A construction that was counting when the previous "Main" went away (a
    // visit to the house scene, a restart) goes on counting now: the same
    // catch-up as a focus regain, from what was saved when it went.
    if (underConstruction) catchUpConstructions();
}

void MainManager::SelectBuildePoint(int buildingNum) {
    if (buildingNum < 0 || buildingNum >= static_cast<int>(Buildings.size())) {
        Log::warning("SelectBuildePoint: no building " + std::to_string(buildingNum));
        return;
    }
    selectedBuildingNum = buildingNum;
    const Building& bd = Buildings[static_cast<size_t>(buildingNum)];
    SetCondition(bd.costMagicStone, 0, bd.costCoin, 0, 0, bd.costWood);
    OpenPopup(popupBuildCondition.get());
    story::guideConfirm(popupBuildCondition.get(), "Box/btnBuildConditionOK");
}

void MainManager::SetCondition(int magicStone, int manaStone, int coin, int jewel, int reputation, int wood) {
    engine::Transform* parent = conditionParent.get();
    if (parent) hub::destroyChildren(parent);
    keepRewardAmounts(magicStone, manaStone, coin, jewel, reputation, wood);
    isNotEnoughResource = false;

    Util* wallet = Util::instance();
    struct Need {
        int amount;
        const engine::Prefab& pref;
        const char* name;
        int (Util::*held)();
    };
    const Need needs[] = {
        {jewel, rewardJewelPref, "NeedJewel", &Util::GetJewelInfo},
        {coin, rewardCoinPref, "NeedCoin", &Util::GetCoinInfo},
        {magicStone, rewardMagicStonePref, "NeedMagicStone", &Util::GetMagicStoneInfo},
        {manaStone, rewardPowerStonePref, "NeedManaStone", &Util::GetPowerStoneInfo},
        {reputation, rewardReputationPref, "NeedReputation", &Util::GetReputationInfo},
        {wood, rewardWoodPref, "NeedWood", &Util::GetWoodInfo},
    };
    for (const Need& n : needs) {
        if (n.amount == 0) continue;
        RewardItem* tile = parent && n.pref ? hub::makeTile(n.pref, parent, n.name) : nullptr;
        if (tile) tile->amount = n.amount;
        // Without a wallet nothing is held, so nothing can be afforded.
        int held = wallet ? (wallet->*n.held)() : 0;
        if (held < n.amount) {
            if (tile && tile->txtAmount) tile->txtAmount->setColor(kShortageColor);
            isNotEnoughResource = true;
        }
    }
}

void MainManager::BuildConditionCheck() {
    invoke("UiModeDisable", 0.2f);
    if (CamCtrl* cam = CamCtrl::instance.get()) cam->controlable = true;
    if (isNotEnoughResource) {
        ShowAlert(strNotEnoughResource);
        return;
    }
    ClosePopup();
    ConstructBuilding(selectedBuildingNum);
}

void MainManager::ConstructBuilding(int buildingNum) {
    Log::info("ConstructBuilding()");
    if (buildingNum < 0 || buildingNum >= static_cast<int>(Buildings.size())) {
        Log::warning("ConstructBuilding: no building " + std::to_string(buildingNum));
        return;
    }
    auto b = static_cast<size_t>(buildingNum);
    Building& bd = Buildings[b];
    hub::show(bd.BuildingPointSigns, false);
    hub::show(bd.BuildingFrames, true);
    SaveStore::storeInt(stateKey(b), 2);
    SaveStore::flush();
    // A new construction runs its full time, whatever a catch-up read before.
    bd.leftTime = 0;
    engine::RoutineHandle h = startRoutine(Build(buildingNum, bd.buildTime));
    if (b < m_ConstructingTimer.size()) m_ConstructingTimer[b] = h;
}

engine::Routine MainManager::Build(int buildingNum, int startSeconds) {
    Log::info("Build Num : " + std::to_string(buildingNum));
    if (buildingNum < 0 || buildingNum >= static_cast<int>(Buildings.size())) co_return;
    const auto b = static_cast<size_t>(buildingNum);
    // A resumed countdown keeps the remaining time the catch-up left it.
    if (Buildings[b].leftTime == 0) Buildings[b].leftTime = startSeconds;
    SetDustBuilding(Buildings[b].BuildingTransf.get());

    bool firstStep = true;
    while (true) {
        Building& bd = Buildings[b];
        if (bd.leftTime < 0) {
            DeleteDustBuilding(buildingNum);
            // Collected while this last second ran (the catch-up had already
            // finished it): a built building never goes back to waiting.
            if (SaveStore::fetchInt(stateKey(b), 0) == 4) co_return;
            if (engine::GameObject* frame = bd.BuildingFrames.get())
                if (engine::GameObject* timer = frame->findChild("TimerConstruction"))
                    timer->setActive(false);
            hub::show(bd.BuildCompleteObjs, true);
            SaveStore::storeInt(stateKey(b), 3);
            SaveStore::flush();
            co_return;
        }
        hub::setText(bd.textLeftTime, playLang == "kr" ? Util::secToTimeTextKor(bd.leftTime)
                                                       : Util::secToTimeText(bd.leftTime));
        // On disk while it runs, so a kill does not skip the construction.
        CountdownKeeper::keep(leftTimeKey(b), bd.leftTime, firstStep);
        firstStep = false;
        // The second is counted off after it has passed, so the remainder a
        // focus loss saves is the one the player sees (and 0 saves nothing).
        co_await engine::seconds(1);
        Buildings[b].leftTime -= 1;
    }
}

bool MainManager::SaveBuildTimeInfo() {
    Log::info("SaveMallTimeInfo");
    try {
        for (size_t b = 0; b < Buildings.size(); ++b) {
            const int left = Buildings[b].leftTime;
            if (left > 0) {
                SaveStore::storeInt(leftTimeKey(b), left);
                SaveStore::storeInt(CountdownKeeper::stampKey(leftTimeKey(b)), CountdownKeeper::stampNow());
                SaveStore::flush();
            } else if (SaveStore::fetchInt(leftTimeKey(b), 0) > 0) {
                // A remainder saved at an earlier departure would otherwise be
                // read back at the next focus regain and wind a countdown that
                // has run out back up; clear it.
                SaveStore::storeInt(leftTimeKey(b), 0);
                SaveStore::flush();
            }
        }
        return true;
    } catch (const std::exception& e) {
        Log::error(std::string("SaveTimeInfo Failed (") + e.what() + ")");
        return false;
    }
}

bool MainManager::LoadBuildTimeInfo() {
    Log::info("LoadMallTimeInfo");
    try {
        for (size_t b = 0; b < Buildings.size(); ++b) {
            Buildings[b].leftTime = SaveStore::fetchInt(leftTimeKey(b), 0);
            Log::info("Buildings[" + std::to_string(b) +
                      "]leftTime : " + std::to_string(Buildings[b].leftTime));
        }
        return true;
    } catch (const std::exception& e) {
        Log::error(std::string("LoadMallTimeInfo Failed (") + e.what() + ")");
        return false;
    }
}

void MainManager::SetDustBuilding(engine::Transform* parent) {
    if (!parent || !BuildingDustPref) return;
    engine::GameObject* dust = engine::instantiate(BuildingDustPref, parent);
    if (!dust) return;
    dust->setName("Dust");
    dust->transform()->setPosition(parent->position());
}

void MainManager::DeleteDustBuilding(int buildingNum) {
    if (buildingNum < 0 || buildingNum >= static_cast<int>(Buildings.size())) return;
    if (engine::Transform* anchor = Buildings[static_cast<size_t>(buildingNum)].BuildingTransf.get())
        if (engine::Transform* dust = anchor->find("Dust")) engine::destroy(dust->gameObject());
}

void MainManager::onDestroy() {
    // Leaving "Main" while the application keeps focus (the house scene, the
    // second village) ends the countdowns with the scene: keep what they had
    // left and when, so the next "Main" counts on from there.
    bool counting = false;
    for (const Building& bd : Buildings)
        counting = counting || bd.leftTime > 0;
    if (!counting) return;
    SaveBuildTimeInfo();
    SaveAppQuitTime();
}
