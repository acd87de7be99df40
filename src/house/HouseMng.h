#pragma once
// The controller of the scene "House" for what the player sees of one lodging
// as pictures: the roof, each floor's inner wall, the second floor that can be
// built on, and the room of the member living on the chosen floor with its
// furniture slots. The hub hands a house over through "SelectedHouseNumber",
// "SelectedFloor" and "HouseMode" ("Area": the exterior and its menu;
// "Interior": one floor's room). The grid editor in the same scene is its own
// controller and does not go through this one.
#include <string>

#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Camera;
class Text;
}  // namespace engine

class HouseMng : public engine::Behaviour {
  public:
    // Registered at creation; a second copy removes its own object. Not
    // cleared when "House" unloads, so callers test that it is still alive.
    static inline engine::Ref<HouseMng> Instance;

    // --- state ---
    int SelectedHouseNumber = 0;
    int SelectedFloor = 0;  // 1 or 2; 0 for the exterior
    int houseFloor = 0;     // floors the house has
    int roomNumber = -1;    // occupant of the chosen floor, -1 nobody
    engine::Ref<engine::GameObject> roomObject;
    std::string changeItemMode;  // "Deco", "Wall" or "Roof"
    int selectedItemIndex = 0;
    int selectedDecoPosNum = 0;
    int selectedArrayNum = 0;
    int costMagicStone = 0;
    int def_item_index = 0;
    bool isUImode = false;  // world taps are ignored while true
    engine::Ref<engine::GameObject> CurrentPopup;
    engine::Ref<engine::GameObject> CurrentPopup2;
    int RewardMagicStone = 0, RewardPowerStone = 0, RewardCoin = 0, RewardJewel = 0, RewardReputation = 0,
        RewardWood = 0;
    std::string strInterior = "Interior", strWall = "Wall", strMenuChange = "Swap",
                strMenuExtension = "Expand", strOnly = " Only";
    int currentProgressNum = 0;
    int langNum = 0;
    engine::Ref<engine::GameObject> tutorialTransf;  // where the story's touch guide points
    engine::Ref<engine::GameObject> btnBack;

    // --- scene references ---
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> HouseObj1f, HouseObj2f, FloorObj2f, BackWallObj1F, BackWallObj2F,
        Floor2LockObj;
    engine::Ref<engine::GameObject> AreaList, InteriorList, ItemList;
    engine::Ref<engine::Transform> positionedParent;
    engine::Prefab positionedPref;
    engine::Ref<engine::Transform> ItemParent;
    engine::Prefab ItemPref;
    engine::Ref<engine::GameObject> moneyState;
    engine::Ref<engine::Text> txtMagicStone, txtCoin, txtJewel, txtWood;
    engine::Ref<engine::GameObject> PopupUnlockInterior, PopupFailedUnlockInterior, PopupExtensionFloor,
        popupReward;
    engine::Ref<engine::Text> txtUnlockInteriorMagicStone;
    engine::Ref<engine::GameObject> NeedCoinItemObj, NeedMagicStoneItemObj, NeedWoodItemObj;
    engine::Ref<engine::Text> txtNeedExtensionCoin, txtNeedExtensionMagicStone, txtNeedExtensionWood;
    engine::Ref<engine::GameObject> NotEnoughResourceObj, btnExtensionNone, btnExtensionOK;
    engine::Ref<engine::Transform> rewardParent;
    engine::Prefab rewardCoinPref, rewardJewelPref, rewardMagicStonePref, rewardPowerStonePref,
        rewardReputationPref, rewardWoodPref;
    // Titles and the texts of SetLanguage.
    engine::Ref<engine::Text> txtAreaTitle, txtInteriorTitle, txtItemTitle;
    engine::Ref<engine::Text> txtInteriorListInfo, txtItemListInfo, txtItemApply;
    engine::Ref<engine::Text> txtUnlockInteriorTitle, txtUnlockInteriorContent, txtUnlockInteriorCancel,
        txtUnlockInteriorOK;
    engine::Ref<engine::Text> txtAreaMenuExteriorTitle, txtAreaMenuExteriorSubTitle, txtAreaMenuExterior;
    engine::Ref<engine::Text> txtAreaMenu1FTitle, txtAreaMenu1FSubTitle, txtAreaMenu1F;
    engine::Ref<engine::Text> txtAreaMenu2FTitle, txtAreaMenu2FSubTitle, txtAreaMenu2F;
    engine::Ref<engine::Text> txtAreaMenu2F_LockTitle, txtAreaMenu2F_LockSubTitle, txtAreaMenu2F_Lock;
    engine::Ref<engine::Text> txtHouseRewardTitle, txtHouseRewardInfo;
    engine::Ref<engine::Text> txtFailedUnlockInteriorTitle, txtFailedUnlockInteriorContent,
        txtFailedUnlockInteriorOK;
    engine::Ref<engine::Text> txtExtensionFloorTitle, txtExtensionFloorSubTitle, txtNotEnoughResource,
        txtExtensionCancel, txtExtensionNone, txtExtensionOK;

    void awake() override;
    void start() override;
    void update() override;

    // UI mode: world taps off; a live village camera stops following drags.
    void UiModeEnable();
    void UiModeDisable();

    // The area menu.
    void LoadExteriaList();
    void Load1F_WallList();
    void Load2F_WallList();
    void CheckExtentionFloor();
    void ExtentionFloor();
    // The room's slot buttons and the item lists.
    void LoadNowInterior(int floor);
    void LoadAbleInteriorList(int k);
    void SetItemList();
    void SelectItem(int index, std::string mode);
    void ChangeItem();
    void BackToUpperDepth();
    // Buying a slot.
    void CheckUnlockInterior();
    void UnlockInterior();
    // Popups with two levels.
    void OpenPopup(engine::GameObject* p);
    void OpenPopup2(engine::GameObject* p);
    void ClosePopup();
    // The reward of the guided slot purchase.
    void ShowReward(int MagicStoneAmount, int PowerStoneAmount, int CoinAmount, int JewelAmount,
                    int ReputationAmount, int WoodAmount);
    void SetReward(int MagicStoneAmount, int PowerStoneAmount, int CoinAmount, int JewelAmount,
                   int ReputationAmount, int WoodAmount);
    void GetReward();
    void SetMoneyState();
    void SetLanguage(int n);
    void BackToMain();

    // Taps a slot marker as a release on it would (the frame's tap test calls this).
    void TapWorldObject(engine::GameObject* hit);

  private:
    // The saved view, "Area" or "Interior"; any other counts as "Area".
    static std::string houseMode();
    void changeDecoItem();
    void changeWallItem();
    void changeRoofItem();
    void showFloors();
    void applyPictures();
    void placeCamera(float x, float y, float size);
    void startGuidedRoomStep();
    void startDelayGoNext();
    // The story's event that points at the guided slot; replayed on a later visit.
    static constexpr int kGuidedRoomEvent = 7;
    engine::Routine pointAtTheSlotAgain();
    std::string slotKey(const char* prefix, int slot) const;
};
