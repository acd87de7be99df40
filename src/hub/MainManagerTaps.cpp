// MainManager: the per-frame tap dispatch. A released tap on the village is
// hit-tested against its 2D colliders and dispatched on the name of the
// object hit, by story progress; UI mode and the mission popup block it.
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/input/Input.h"
#include "foundation/SaveStore.h"
#include "foundation/SoundManager.h"
#include "foundation/WorldTap.h"
#include "hub/CamCtrl.h"
#include "hub/MainManager.h"
#include "hub/MainManagerHelpers.h"
#include "story/DialogueSystem.h"
#include "story/QuestMng.h"

using engine::Log;

namespace {

// "Dummy<house>-<floor>": false when the two parts are not whole numbers.
bool parseFloorTarget(const std::string& name, int& house, int& floor) {
    // The first five characters, "Dummy", are cut off unchecked, so the caller must have tested
    // the prefix; a shorter name would make substr throw. "Dummy0-1" leaves "0-1", which gives
    // house 0 and floor 1.
    std::vector<std::string> parts = engine::split(std::string_view(name).substr(5), '-');
    if (parts.size() < 2) return false;
    // Parsed into locals first, so house and floor keep their old values when either part fails.
    int32_t h = 0, f = 0;
    if (!engine::parseInt32(parts[0], h) || !engine::parseInt32(parts[1], f)) return false;
    house = h;
    floor = f;
    return true;
}

}  // namespace

void MainManager::update() {
    if (!WorldTap::released() || isUImode) return;
    engine::GameObject* hit = hub::worldObjectUnderPointer();

    QuestMng* quests = QuestMng::instance();
    if ((quests && quests->isPopupMode) || !hit) {
        if (!hit) Log::info("isUImode is FALSE but, hit.collider is NULL");
        return;
    }

    const std::string name = hit->name();
    Log::info(std::string("isUImode : ") + engine::boolText(isUImode) + " / hit.collider.name: " + name);
    currentProgressNum = SaveStore::fetchInt("StoryProgress", 0);
    click();

    const int progress = currentProgressNum;
    DialogueSystem* story = DialogueSystem::instance();
    auto dropGuide = [story, this] {
        if (story) DeleteObject(story->nowGuideObj.get());
    };

    if (progress == 3 && name == "House0Point") {
        if (!HousePoints.empty()) hub::enableCollider(HousePoints[0], false);
        if (CamCtrl* cam = CamCtrl::instance.get()) cam->MovePos({-13, -5, 0});
        dropGuide();
        OpenPopup(popupHouseRepair.get());
        if (story && btnRepairHouse)
            story->nowGuideObj = story->ShowClickGuide(btnRepairHouse->transform(), {0, 0});
    } else if (progress == 4 && name == "btnReduceConstruction") {
        OpenPopup(PopupReduceConstruction.get());
    } else if (progress == 4 && name == "btnRepairComplete") {
        dropGuide();
        // Saved with the payment (one write at the end of the frame): a story
        // played again after a restart does not offer the reward twice.
        SaveStore::storeInt("House0_rewardTaken", 1);
        if (!Houses.empty()) {
            hub::show(Houses[0].HouseCompleteObjs, false);
            if (!Houses[0].Dummys.empty()) hub::show(Houses[0].Dummys[0], true);
        }
        ShowReward(1, 0, 100, 0, 0, 35);
        storyPopup = popupReward;
        UiModeEnable();
    } else if (progress >= 5 && engine::startsWith(name, "Dummy")) {
        int house = 0, floor = 0;
        if (!parseFloorTarget(name, house, floor)) return;
        dropGuide();
        selectedHouseNum = house;
        selectedFloorNum = floor;
        SetMoveIntoMemberList();
    } else if (name == "Occupation") {
        OpenPopup(popupMoveIntoMember.get());
        UiModeEnable();
    } else if (name == "Decoration") {
        // Without a house scene to open the button would hide itself for good.
        if (!engine::Engine::current().hasScene("House")) {
            Log::warning("Decoration: there is no house scene to open");
            return;
        }
        SaveStore::storeInt("currentDialogIndex", story ? story->currentDialogIndex : 0);
        SaveStore::storeText("Mode", "House");
        SaveStore::flush();
        if (selectedHouseNum >= 0 && selectedHouseNum < static_cast<int>(Houses.size()))
            if (engine::GameObject* house = Houses[selectedHouseNum].HouseObj.get())
                if (engine::GameObject* deco = house->findChild("HouseMenu/Decoration"))
                    deco->setActive(false);
        engine::SceneManager::loadScene("House");
    } else if (name == "WoodStorageSign" && progress == 10) {
        dropGuide();
        SelectBuildePoint(0);
    } else if (name == "WoodStorageSign" && progress > 10 &&
               SaveStore::fetchInt("Building0_nowState", 0) == 1) {
        // The story went on from the site without a construction (the wallet
        // was short): the site stays open until it is built. The story's guide
        // leads elsewhere now and stays.
        SelectBuildePoint(0);
    } else if (name == "BuildCompleteOK_0") {
        if (!Buildings.empty()) {
            hub::show(Buildings[0].BuildingFrames, false);
            hub::show(Buildings[0].BuildingObj, true);
        }
        SaveStore::storeInt("Building0_nowState", 4);
        SaveStore::flush();
    } else if (progress == 3 && name == "House1Point") {
        dropGuide();
        hub::show(popupBuildCondition, true);
        UiModeEnable();
    } else if (name == "btnReduceConstruction") {
        hub::show(PopupReduceConstruction, true);
        UiModeEnable();
    }
}
