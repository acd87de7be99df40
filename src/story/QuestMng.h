#pragma once
// The story's mission popups: a mission's title, text with its count and the
// rewards it promises. Closing the popup moves the tutorial on.
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Ref.h"
#include "story/DialogueSystem.h"

namespace engine {
class Text;
class RectTransform;
}  // namespace engine

class QuestMng : public engine::Behaviour {
  public:
    // Same fields as the roster entry; scene data, not used.
    using Character = DialogueSystem::Character;

    struct Mission {
        int index = 0;                     // not read
        std::vector<std::string> Title;    // per language number
        std::vector<std::string> Content;  // per language number
        int nowCount = 0;
        int targetCount = 0;
        int coin = 0;
        int wood = 0;
        int magicstone = 0;
        bool isLock = false;  // not read
    };

    // --- scene data and state, in declaration order ---
    std::vector<Character> characters;
    std::vector<Mission> MissionParts;
    std::vector<DialogueSystem::Picture> itemBgs;  // not used
    bool isPopupMode = false;
    engine::Ref<engine::GameObject> popupMission;
    engine::Ref<engine::Text> txtMissionTitle;
    engine::Ref<engine::Text> txtMissionName;
    engine::Ref<engine::Text> txtMissionContent;
    engine::Ref<engine::RectTransform> missionRewardParent;
    engine::Ref<engine::Text> txtMissionOK;
    engine::Ref<engine::GameObject> popupMissionReward;
    engine::Ref<engine::Text> txtMissionRewardTitle;
    engine::Ref<engine::RectTransform> rewardParent;
    engine::Ref<engine::Text> txtMissionRewardInfo;
    int langNum = 0;

    // The registered manager; else one found in the loaded scenes (registered);
    // else nullptr with the log "no Singleton obj".
    static QuestMng* instance();

    void awake() override;
    void start() override;

    void ShowMission(int category, int index);
    void CloseMissionPopup();
    void ShowReward(int category, int index);
    void CloseReward();
    void PlayClickAC();
    void SetLanguage(int langNum);
    // Reads the mission table "QuestData" with the quest loader. Missions are
    // scene data, so nothing calls it.
    void LoadQuestFromCSV();

  private:
    void buildRewardTiles(engine::Transform* parent, const Mission& m);

    static engine::Ref<QuestMng> registered_;
};
