#pragma once
// The manager of the second village "MainLeft": the stretch of the story where
// the party meets member 3, has the furniture shop built on a fixed
// 10-second countdown and is sent on with the next block. It saves nothing of
// its own; what happened here is known afterwards from the story's keys.
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

class DialogueSystem;

namespace engine {
class Text;
}  // namespace engine

class MainLeftManager : public engine::Behaviour {
  public:
    // Set at creation; a registration whose scene is gone reads empty, and a
    // later copy removes itself while a live one is registered.
    static inline engine::Ref<MainLeftManager> Instance;
    // After the village camera, whose start position is the scene's, and the
    // story player, which the figure routine waits for anyway.
    static constexpr int executionOrder = 10;

    bool isUImode = false;
    int currentProgressNum = 0;
    int langNum = 0;
    std::vector<engine::Prefab> Characters;  // figure templates by member number
    engine::Ref<engine::Transform> charParent;
    engine::Ref<engine::GameObject> Zoda, Diduzod, Duviz, Zeroze;
    engine::Ref<engine::GameObject> leftSignpost;
    engine::Ref<engine::GameObject> btnLeftVillage, btnRightVillage;
    engine::Ref<engine::GameObject> noticeLeft;
    std::vector<engine::Ref<engine::Transform>> BuildingTransf;  // [0] the furniture shop
    std::vector<engine::Ref<engine::GameObject>> BuildingPoints;
    std::vector<engine::Ref<engine::GameObject>> BuildingPointSigns;
    std::vector<engine::Ref<engine::GameObject>> BuildingFrames;  // each has a child "TimerConstruction"
    std::vector<engine::Ref<engine::Text>> textLeftTime;
    std::vector<engine::Ref<engine::GameObject>> BuildCompleteObjs;
    int selectedBuildingNum = 0;
    engine::Ref<engine::GameObject> moneyState, missionState, UIrightTop, UIleftBottom, btnStory;
    engine::Ref<engine::GameObject> DispatchPanel;
    engine::Ref<engine::GameObject> Map;
    engine::Prefab BuildingDustPref;
    engine::Ref<engine::GameObject> popupBuildCondition;
    engine::Ref<engine::GameObject> PopupReduceConstruction;
    engine::Ref<engine::GameObject> popupMoveIntoMember;
    engine::Ref<engine::GameObject> popupToast;
    engine::Ref<engine::GameObject> popupAlert;

    MainLeftManager();

    void awake() override;
    void start() override;
    void update() override;

    // ---- UI mode ----
    void UiModeEnable();
    void UiModeDisable();

    // ---- button handlers ----
    void GoLeft();
    void GoRight();
    void Interior();
    void Story();
    void Dispatch();
    void NextDialog();
    void BuildConditionCheck();
    void BuildConditionCheckClose();
    void ReduceBuildShop();
    void ClickNoticeLeft();
    void OpenMap();
    void CloseMap();
    void ShowToast(std::string str);
    void HideToast();
    void DelayMethod(std::string methodName);
    void ShowAlert();
    void HideAlert();

  private:
    // Waits for the story player and its roster, then sets up the interface
    // and, at story step 17, the party's figures and the guide on member 3.
    engine::Routine SetFigures();
    // The furniture shop's fixed countdown: 00:09 down to 00:00, a second each.
    engine::Routine Build(int buildingNum, int seconds);
    // After the notice read before the meeting: the guide on member 3 again.
    engine::Routine GuideMeetingAfterNotice();
    // The site under rebuilding: the scaffold with its countdown of `seconds`.
    void startConstruction(int buildingNum, int seconds);
    // Hides the completion marker and the site, shows the built shop, and the dialogue goes on.
    void completeShop();
    void guideCompletion();
    void resumeAtShopSign(DialogueSystem& story);
    bool shopShown() const;
    void dropGuide();
    // The name of the first member of the last fight's party away on a quest, or empty.
    std::string awayPartyMember() const;
};
