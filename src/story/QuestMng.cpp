/*
 * Fills and shows the mission and reward popups from MissionParts, and turns the closing of a
 * mission popup into the next tutorial step. ShowMission and ShowReward check the index and
 * rebuild the reward tiles before their popup appears. CloseMissionPopup then picks what follows
 * from the hub's currentProgressNum, not from the mission that was shown. Without the hub the
 * popup still closes, but the story stays where it is.
 */
#include "story/QuestMng.h"

#include "engine/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/Persistent.h"
#include "story/QuestCSVLoader.h"
#include "story/StoryLinks.h"

using engine::Log;

engine::Ref<QuestMng> QuestMng::registered_;

QuestMng* QuestMng::instance() {
    return foundation::persistentInstance(registered_);
}

void QuestMng::awake() {
    if (!foundation::registerPersistent(registered_, this)) return;
}

void QuestMng::start() {
    langNum = 0;
    SetLanguage(0);
}

// Only 1 gives Korean; any other number gives English. This sets the four fixed labels and leaves
// langNum alone: a mission's own title and text follow langNum when ShowMission next runs.
void QuestMng::SetLanguage(int lang) {
    bool kr = lang == 1;
    story::setText(txtMissionTitle.get(), kr ? "미션" : "Mission");
    story::setText(txtMissionOK.get(), kr ? "확인" : "OK");
    story::setText(txtMissionRewardTitle.get(), kr ? "보상을 획득하셨습니다." : "Reward Claimed");
    story::setText(txtMissionRewardInfo.get(), kr ? "터치 시 팝업이 닫힙니다." : "Tap to continue");
}

namespace {
// Falls back to the first text when the language has none: with one text, language 1 still gets
// texts[0]. The static empty string keeps the returned reference valid for an empty list.
const std::string& textIn(const std::vector<std::string>& texts, int lang) {
    static const std::string none;
    if (lang >= 0 && lang < static_cast<int>(texts.size())) return texts[lang];
    return texts.empty() ? none : texts[0];
}
}  // namespace

void QuestMng::ShowMission(int /*category*/, int index) {
    if (index < 0 || index >= static_cast<int>(MissionParts.size())) {
        // Closing would still move the story on, so say so instead of opening an empty popup.
        Log::error("ShowMission: no story mission " + std::to_string(index) +
                   " (missions: " + std::to_string(MissionParts.size()) + ")");
        return;
    }
    const Mission& m = MissionParts[index];
    isPopupMode = true;
    story::setText(txtMissionName.get(), textIn(m.Title, langNum));
    // The count is joined to the text here: "Repair" with nowCount 0 and targetCount 1 reads
    // "Repair (0/1)".
    story::setText(txtMissionContent.get(), textIn(m.Content, langNum) + " (" + std::to_string(m.nowCount) +
                                                "/" + std::to_string(m.targetCount) + ")");
    buildRewardTiles(missionRewardParent.get(), m);
    story::setActive(popupMission.get(), true);
    // Has to follow setActive: guideConfirm places nothing while the popup is inactive in the
    // hierarchy.
    story::guideConfirm(popupMission.get(), "Window/btnMissionOK");
}

void QuestMng::buildRewardTiles(engine::Transform* parent, const Mission& m) {
    if (!parent) return;
    // Old tiles go first, so a popup shown twice does not collect two sets, and none of the last
    // mission's tiles stay when the hub is missing.
    story::destroyChildren(parent);
    MainManager* hub = story::hub();
    if (!hub) {
        Log::warning("Mission reward tiles need the hub's tile templates; the hub is not loaded");
        return;
    }
    struct Tile {
        const engine::Prefab& pref;
        const char* name;
        int amount;
    } tiles[] = {
        {hub->rewardCoinPref, "RewardCoin", m.coin},
        {hub->rewardMagicStonePref, "RewardMagicStone", m.magicstone},
        {hub->rewardWoodPref, "RewardWood", m.wood},
    };
    // Coin 100, magic stone 0 and wood 5 give two tiles, coin then wood.
    for (const Tile& t : tiles)
        if (t.amount != 0) story::makeRewardTile(t.pref, parent, t.name, t.amount);
}

void QuestMng::CloseMissionPopup() {
    isPopupMode = false;
    story::setActive(popupMission.get(), false);
    story::playClick();

    MainManager* hub = story::hub();
    if (!hub) {
        Log::warning("CloseMissionPopup: the hub is not loaded; the story does not move on");
        return;
    }
    DialogueSystem* player = DialogueSystem::instance();
    // Missions 0, 1 and 2 are closed at steps 1, 5 and 8. A null player skips the dialogue and
    // guides, but the unlocks and the saves made here still happen.
    switch (hub->currentProgressNum) {
        case 1:
            if (player) player->StartDialog(1);
            hub->currentProgressNum = 2;
            story::storeInt("StoryProgress", 2);
            story::flush();
            break;
        case 5:
            // Unlocked before the guide is placed, so the guide points at a button already shown.
            // The step is not stored here; that is left to DelayProgress(6), so without a player
            // it stays 5.
            story::unlockButton(hub->btnInterior);
            if (player) {
                story::guideMenuButton(*player, *hub, hub->btnInterior);
                startRoutine(player->DelayProgress(6));
            }
            break;
        case 8:
        case 9:
            // At 9 the block was played again after a restart: the way on is
            // the dispatch button all the same.
            story::unlockButton(hub->btnDispatch);
            if (player) story::guideMenuButton(*player, *hub, hub->btnDispatch);
            if (!hub->Buildings.empty()) story::setActive(hub->Buildings[0].BuildingPoints.get(), true);
            // Only the first pass, at 8, moves and saves the step; a replay at 9 just restores the
            // button, guide and building points.
            if (hub->currentProgressNum == 8) {
                hub->currentProgressNum = 9;
                story::storeInt("StoryProgress", 9);
                story::flush();
            }
            break;
        default:
            // Mission 2 played again after a restart past its step (the block is
            // read from its start): the story reads on to where it was.
            if (player && player->DialogIndex == 3 && hub->currentProgressNum >= 10) player->GoNext();
            break;
    }
}

// Unlike ShowMission, this leaves isPopupMode alone and places no guide, and CloseReward does not
// move the story.
void QuestMng::ShowReward(int /*category*/, int index) {
    if (index < 0 || index >= static_cast<int>(MissionParts.size())) {
        Log::error("ShowReward: no story mission " + std::to_string(index));
        return;
    }
    buildRewardTiles(rewardParent.get(), MissionParts[index]);
    story::setActive(popupMissionReward.get(), true);
}

void QuestMng::CloseReward() {
    story::setActive(popupMissionReward.get(), false);
}

void QuestMng::PlayClickAC() {
    story::playClick();
}

// The rows are only counted for the log and then dropped; MissionParts is not changed.
void QuestMng::LoadQuestFromCSV() {
    auto rows = QuestCSVLoader::LoadQuestData("QuestData");
    Log::info("QuestData rows: " + std::to_string(rows.size()));
}
