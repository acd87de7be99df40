// The way back to what the story waits on. A guided screen closed with its own
// close or back button (the move-in list, the lodging list, the dispatch
// board), a visit elsewhere (the house, the mall) that builds the village
// again, or a popup of something else opened meanwhile takes the guide away;
// once the village has been quiet a moment, the guide that leads back to the
// waited-on thing is shown again.
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "hub/CamCtrl.h"
#include "story/DialogueSystem.h"
#include "story/QuestMng.h"
#include "story/StoryLinks.h"
#include "story/StoryWaits.h"

namespace {

// Long enough for every delayed step of the story (0.2 to 0.5 s) to have run.
constexpr double kQuietSeconds = 1.0;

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
    if (!line || !line->isBreakDialog) return "";
    story::SavedStory saved = story::SavedStory::read();
    // The position in memory is the one the story rests at (a line read may
    // not be saved yet, and the house's guided step saves the line before it).
    saved.block = DialogIndex;
    const story::WayBack way = story::wayBackAt(saved, line->dialogEventNum);
    // Only a way whose first tap is there in this village.
    switch (way) {
        case story::WayBack::None:
            return "";
        case story::WayBack::Repair:
            if (hub.HousePoints.empty() || !shown(hub.HousePoints[0])) return "";
            break;
        case story::WayBack::RepairReward:
            if (hub.Houses.empty() || !hub.Houses[0].HouseCompleteObjs) return "";
            break;
        case story::WayBack::MoveIn:
            if (hub.Houses.empty() || hub.Houses[0].Dummys.empty() || !hub.Houses[0].Dummys[0]) return "";
            break;
        case story::WayBack::Interior:
            if (!unlocked(hub.btnInterior)) return "";
            break;
        case story::WayBack::Dispatch:
            if (!unlocked(hub.btnDispatch)) return "";
            break;
        case story::WayBack::BuildingSite:
            if (hub.Buildings.empty() || !hub.Buildings[0].BuildingPoints) return "";
            break;
        case story::WayBack::MemberView:
            if (!hub.popupMemberView) return "";
            break;
        case story::WayBack::RoadWest:
            break;
    }
    return story::wayBackName(way);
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
