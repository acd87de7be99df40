// The way back to what the story waits on. A guided screen closed with its own
// close or back button (the move-in list, the lodging list, the dispatch
// board), a visit elsewhere (the house, the mall) that builds the village
// again, or a popup of something else opened meanwhile takes the guide away;
// once the village has been quiet a moment, the guide that leads back to the
// waited-on thing is shown again.
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "hub/CamCtrl.h"
#include "hub/DispatchMng.h"
#include "story/DialogueSystem.h"
#include "story/QuestMng.h"
#include "story/StoryLinks.h"

namespace {

// Long enough for every delayed step of the story (0.2 to 0.5 s) to have run.
constexpr double kQuietSeconds = 1.0;
// Block 6's break between the notice's lines and the meeting.
constexpr int kNoticeMeetingBreak = 3;

bool shown(const engine::Ref<engine::GameObject>& obj) {
    return obj && obj->activeInHierarchy();
}

bool unlocked(const MainManager::ButtonPair& pair) {
    return !pair.empty() && shown(pair[0]);
}

}  // namespace

void DialogueSystem::update() {
    if (!wayBackNeeded()) {
        quietFor_ = 0;
        return;
    }
    quietFor_ += engine::Time::unscaledDeltaTime();
    if (quietFor_ < kQuietSeconds) return;
    // A way back shown late (a glide first) is not shown twice.
    quietFor_ = -kQuietSeconds;
    showWayBack();
}

bool DialogueSystem::wayBackNeeded() const {
    if (engine::SceneManager::activeSceneName() != "Main") return false;
    MainManager* hub = story::hub();
    if (!hub || shown(PanelDialog)) return false;
    // A camera gliding to a guide's target is on its way to show that guide.
    if (CamCtrl* cam = story::villageCamera(); cam && cam->IsMoving()) return false;
    // A guide on the screen already leads somewhere.
    if (shown(nowGuideObj)) return false;
    const DialogData* line = currentLine();
    if (!line || !line->isBreakDialog) return false;
    // Something else holds the screen: its own button closes it first.
    if (hub->CurrentPopup || hub->CurrentPopup2 || shown(hub->DispatchPanel) ||
        shown(hub->popupSelectableHouseArea) || shown(hub->popupMoveIntoMember) || shown(hub->popupReward) ||
        shown(hub->popupBuildCondition) || shown(hub->popupMemberView) || shown(hub->PopupReduceConstruction))
        return false;
    if (QuestMng* quests = QuestMng::instance(); quests && quests->isPopupMode) return false;
    return !wayBackTarget(*hub).empty();
}

std::string DialogueSystem::wayBackTarget(MainManager& hub) const {
    const DialogData* line = currentLine();
    if (!line) return "";
    const int step = story::fetchInt("StoryProgress", 0);
    const int event = line->dialogEventNum;
    DispatchMng* dispatch = DispatchMng::instance();
    // The tutorial's mission: 0 open, 1 running, 2 reward waiting.
    const int mission = dispatch && !dispatch->Dispatch.empty() ? dispatch->Dispatch[0].Level : 0;
    const bool lodging = !hub.Houses.empty();
    if (event == 3 && step == 3 && !hub.HousePoints.empty() && shown(hub.HousePoints[0]) &&
        story::fetchInt("House0_nowFloor", 0) == 0)
        return "repair";
    if (event == 4 && step == 4 && lodging && story::fetchInt("House0_nowFloor", 0) >= 1 &&
        story::fetchInt("House0_rewardTaken", 0) == 0)
        return "repair reward";
    if (event == 5 && step == 5 && story::fetchInt("House0-1_isEmpty", -1) < 0 && lodging &&
        !hub.Houses[0].Dummys.empty() && hub.Houses[0].Dummys[0])
        return "move-in";
    if (((DialogIndex == 2 && step == 6) || (DialogIndex == 4 && step == 13 && event == 0)) &&
        unlocked(hub.btnInterior))
        return "interior";
    // Before the mission is sent (a running one moves the story on by itself),
    // and while its reward waits.
    if (DialogIndex == 3 && ((event == 9 && step == 9 && mission == 0) || (event == 10 && mission == 2)) &&
        unlocked(hub.btnDispatch))
        return "dispatch";
    if (event == 11 && story::fetchInt("Building0_nowState", 0) == 1 && !hub.Buildings.empty() &&
        hub.Buildings[0].BuildingPoints)
        return "building site";
    if (event == 13 && step == 12 && hub.popupMemberView) return "member view";
    if (event == 17 && DialogIndex == 5 && (step == 17 || step == 18)) return "road west";
    // Block 6 (the west village's notice read before the meeting) rests at its
    // break before the meeting, as block 5 does at event 17.
    if (DialogIndex == 6 && step == 17 && currentDialogIndex == kNoticeMeetingBreak) return "road west";
    return "";
}

void DialogueSystem::showWayBack() {
    MainManager* hub = story::hub();
    if (!hub) return;
    const std::string target = wayBackTarget(*hub);
    engine::Log::info("The story waits on the " + target + ": its guide is shown again");
    if (nowGuideObj) DeleteObject(nowGuideObj.get());
    auto touch = [this](engine::GameObject* obj) {
        if (obj) nowGuideObj = ShowTouchGuide(obj->transform(), obj->transform()->position());
    };
    if (target == "repair") {
        touch(hub->HousePoints[0].get());
    } else if (target == "repair reward") {
        engine::GameObject* marker = hub->Houses[0].HouseCompleteObjs.get();
        story::setActive(marker, true);
        touch(marker);
    } else if (target == "move-in") {
        engine::GameObject* dummy = hub->Houses[0].Dummys[0].get();
        story::setActive(dummy, true);
        touch(dummy);
    } else if (target == "interior") {
        story::guideMenuButton(*this, *hub, hub->btnInterior);
    } else if (target == "dispatch") {
        story::guideMenuButton(*this, *hub, hub->btnDispatch);
    } else if (target == "building site") {
        story::setActive(hub->Buildings[0].BuildingPoints.get(), true);
        touch(hub->Buildings[0].BuildingPoints.get());
    } else if (target == "road west") {
        guideWest(17);
    } else if (target == "member view") {
        hub->OpenPopup(hub->popupMemberView.get());
        story::guideConfirm(hub->popupMemberView.get(), "Box/btnApprove");
    }
}
