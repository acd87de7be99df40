#pragma once
// The manager of the village hub "Main": rebuilds the village from the saved
// keys before its first frame, catches up the time spent away, turns released
// taps on the village into actions, and owns the hub's popups, rewards, money
// display and texts. One instance lives with each load of "Main".
#include <string>
#include <vector>

#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "hub/HubLabels.h"

namespace engine {
class Text;
class Image;
class Sprite;
class RectTransform;
}  // namespace engine

class MainManager : public engine::Behaviour {
  public:
    // One building of the village; a building's number is its position in Buildings.
    struct Building {
        std::vector<std::string> Name;  // per language; not read
        engine::Ref<engine::Transform> BuildingTransf;
        engine::Ref<engine::GameObject> BuildingPoints;
        engine::Ref<engine::GameObject> BuildingPointSigns;
        engine::Ref<engine::GameObject> BuildingFrames;
        engine::Ref<engine::GameObject> BuildingTimer;
        engine::Ref<engine::Text> textBuildingTitle;  // not read
        engine::Ref<engine::Text> textLeftTime;
        engine::Ref<engine::Text> textBuildComplete;  // not read
        engine::Ref<engine::GameObject> BuildCompleteObjs;
        engine::Ref<engine::GameObject> BuildingObj;
        int buildTime = 0;
        int costCoin = 0;
        int costWood = 0;
        int costMagicStone = 0;
        int leftTime = 0;
    };

    // One lodging; a lodging's number is its position in Houses.
    struct House {
        engine::Ref<engine::GameObject> HouseObj;
        engine::Ref<engine::GameObject> HouseCompleteObjs;
        engine::Ref<engine::GameObject> House1fObj;
        engine::Ref<engine::GameObject> House2fObj;
        std::vector<engine::Ref<engine::GameObject>> Floors;
        std::vector<engine::Ref<engine::GameObject>> Walls;
        std::vector<engine::Ref<engine::GameObject>> Dummys;
        std::vector<engine::Ref<engine::Text>> DummyMents;
        int buildTime = 0;       // not read: a repair always takes 3 s
        int costCoin = 0;        // not read: repairs are free
        int costWood = 0;        // not read
        int costMagicStone = 0;  // not read
        int leftTime = 0;        // not read
    };

    // A button with its usable look [0] and its locked look [1].
    using ButtonPair = std::vector<engine::Ref<engine::GameObject>>;

    // The registered hub manager; reads empty once its scene is gone. Callers
    // in other scenes test it before use.
    static inline engine::Ref<MainManager> Instance;
    // Starts after the story player (it unlocks members 0 and 1 that the hub
    // then counts) and after the village camera.
    static constexpr int executionOrder = 10;
    static inline int MallRefreshTime = 3600;

    // ---- start-up, saved state and catch-up ----
    bool isUImode = false;
    int currentProgressNum = 0;
    int currentMemberCnt = 0;
    int currentHouseCnt = 0;
    std::string playLang;
    int langNum = 0;
    std::vector<Building> Buildings;
    std::vector<House> Houses;
    std::vector<engine::RoutineHandle> m_ConstructingTimer;  // 10 slots, by building number
    std::vector<engine::RoutineHandle> m_workingTimer;       // [0] furniture tab, [1] architecture tab
    engine::DateTime m_AppQuitTime;
    std::string houseSceneName = "House";
    bool enableFloorSelection = true;  // not read
    std::vector<int> choosenMember;

    // Menus and head-up display.
    engine::Ref<engine::GameObject> moneyState;
    engine::Ref<engine::GameObject> UImenu;
    engine::Ref<engine::GameObject> btnQuest;
    engine::Ref<engine::GameObject> missionState;
    ButtonPair btnMall, btnShop, btnInterior, btnCharacter, btnInventory, btnStory, btnDispatch;
    engine::Ref<engine::GameObject> btnLeftVillage;
    engine::Ref<engine::GameObject> btnRightVillage;

    // ---- popups, rewards and texts ----
    engine::Ref<engine::GameObject> CurrentPopup;
    engine::Ref<engine::GameObject> CurrentPopup2;
    bool isOpenPopup = false;
    // The popup whose closing moves the story on (the repair reward's); any
    // other popup closed meanwhile, such as the daily gift's, leaves the story waiting.
    engine::Ref<engine::GameObject> storyPopup;
    // Popups of the first slot still open under CurrentPopup, opened before it.
    std::vector<engine::Ref<engine::GameObject>> popupsBelow;
    int RewardMagicStone = 0, RewardManaStone = 0, RewardCoin = 0, RewardJewel = 0, RewardReputation = 0,
        RewardWood = 0;
    engine::Ref<engine::Transform> rewardParent;
    engine::Prefab rewardCoinPref, rewardJewelPref, rewardMagicStonePref, rewardPowerStonePref,
        rewardReputationPref, rewardWoodPref;
    engine::Ref<engine::GameObject> popupReward;
    engine::Ref<engine::GameObject> popupAlert;
    engine::Ref<engine::GameObject> popupDispatchAlert;
    engine::Ref<engine::GameObject> popupToast;
    engine::Ref<engine::GameObject> popupToast2;
    engine::Ref<engine::GameObject> QuestPanel;
    engine::Ref<engine::GameObject> popupApprovSubs;
    engine::Ref<engine::Text> txtAlertMsg;
    engine::Ref<engine::Text> txtDispatchAlertMsg;
    // Money displays: village bar, dispatch panel, shop.
    engine::Ref<engine::Text> txtMagicStone, txtCoin, txtJewel, txtWood;
    engine::Ref<engine::Text> txtMagicStone2, txtCoin2, txtJewel2, txtWood2;
    engine::Ref<engine::Text> txtMallMagicStone, txtMallCoin, txtMallJewel, txtMallWood;

    // Texts written by SetLanguage.
    engine::Ref<engine::Text> txtHouseRepairTitle, txtHouseRepairContent, txtHouseRepairFree;
    std::vector<engine::Ref<engine::Text>> textBuildingTitle2, textBuildComplete2;
    engine::Ref<engine::Text> txtRewardTitle, txtRewardInfo;
    engine::Ref<engine::Text> txtMoveIntoMemberTitle, txtMoveIntoMemberInfo;
    engine::Ref<engine::Text> txtMoveIntoMemberCheckTitle, txtMoveIntoMemberCheckContent,
        txtMoveIntoMemberCheckCancel, txtMoveIntoMemberCheckOK;
    engine::Ref<engine::Text> txtSelectableHouseAreaTitle;
    engine::Ref<engine::Text> txtPopupDispatchMemberTitle, txtPopupDispatchMemberInfo;
    engine::Ref<engine::Text> txtBuildConditionTitle, txtBuildConditionSubtitle, txtBuildConditionCancel,
        txtBuildConditionOK;
    engine::Ref<engine::Text> txtAlertTitle, txtAlertOK, txtDispatchAlertTitle, txtDispatchAlertOK;
    engine::Ref<engine::Text> txtDispatchReduceTitle, txtDispatchReduceMsg, txtDispatchReduceAdOK;
    // Labels other hub code reads. The five the house scene shows live in
    // HubLabels so they outlive this scene.
    std::string strMoveIn, strMovingIn;
    static inline std::string& strLodgment = HubLabels::strLodgment;
    static inline std::string& strRoofAndWall = HubLabels::strRoofAndWall;
    static inline std::string& str1F = HubLabels::str1F;
    static inline std::string& str2F = HubLabels::str2F;
    static inline std::string& strExterior = HubLabels::strExterior;
    std::string strNeedExtension, strNotEnoughResource, strBattleCountOver, strBattleCountNeed,
        strMallNameFurniture, strMallNameArchitecture, strNotEnoughMoney;

    // Dispatch board objects the start-up and the popups reach.
    engine::Ref<engine::GameObject> DispatchPanel;
    engine::Ref<engine::GameObject> btnDispatchBack;
    engine::Ref<engine::GameObject> btnGetReward;
    engine::Ref<engine::GameObject> lockCover2;

    // Shop timers (the shop fills in their routine).
    int RemainingTime_Interior = 0;
    int RemainingTime_Exterior = 0;

    MainManager();

    // ---- lifecycle ----
    void awake() override;
    void start() override;
    void update() override;
    void lateUpdate() override;
    void onApplicationFocus(bool hasFocus) override;
    void onApplicationQuit() override;

    // ---- start-up, saved state and catch-up ----
    void InitMain();
    bool LoadAppQuitTime();
    bool SaveAppQuitTime();

    // ---- UI mode and popups ----
    void UiModeEnable();
    void UiModeDisable();
    void OpenPopup(engine::GameObject* popup);
    void OpenPopup2(engine::GameObject* popup);
    void ClosePopup();
    void ClosePopup2();
    // The story's own popup (with the path of the button its guide points at):
    // opened once nothing else holds the screen, so that it never opens under a
    // popup the player opened meanwhile, nor is closed by that popup's control.
    void OpenStoryPopup(engine::GameObject* popup, std::string guidedButton);
    // Nothing holds the screen: no popup, panel, line or advert over the village.
    bool screenFree() const;
    void ShowAlert(std::string msg);
    void HideAlert();
    void ShowDispatchAlart(std::string msg);
    void HideDispatchAlert();
    void ShowToast(std::string str);
    void HideToast();
    void ShowToast2(std::string str);
    void HideToast2();

    // ---- rewards and money ----
    void ShowReward(int magicStone, int manaStone, int coin, int jewel, int reputation, int wood);
    void SetReward(int magicStone, int manaStone, int coin, int jewel, int reputation, int wood);
    // The amounts a reward or cost view shows, kept in the Reward* fields.
    void keepRewardAmounts(int magicStone, int manaStone, int coin, int jewel, int reputation, int wood);
    void GetReward();
    void SetMoneyState();
    void SetLanguage(int langNum);

    // ---- small button operations ----
    void DelayMethod(std::string methodName);
    void DeleteObject(engine::GameObject* obj);
    void PlayClickAC();
    void NextDialog();
    // The dialogue's next line, only while the story rests at the wood storage's break.
    void NextDialogAtWoodStorage();
    void OpenQuest();
    void CloseQuest();
    void AcceptQuest();
    void Story();
    void GoLeft();
    void GoRight();
    void DailyItem();
    void ApprovalSubscription();

    // ---- shop, chapter map (their own issues fill these in) ----
    bool SaveMallTimeInfo();
    bool LoadMallTimeInfo();
    engine::Routine WaitingReset(int MallCategory);
    void OpenMap();
    void SelectChapter(int chapterNum);

    // ---- buildings and lodgings (village) ----
    // Buildings (records in Buildings above).
    int selectedBuildingNum = 0;
    bool isNotEnoughResource = false;
    engine::Ref<engine::GameObject> popupBuildCondition;
    engine::Ref<engine::Transform> conditionParent;
    engine::Prefab BuildingDustPref;

    // Lodgings (records in Houses above); the per-lodging lists run parallel to Houses.
    int selectedHouseNum = 0;
    int selectedFloorNum = 0;
    int selectedCharNum = 0;
    std::vector<engine::Ref<engine::GameObject>> HousePoints;
    std::vector<engine::Ref<engine::GameObject>> HousePointSigns;
    std::vector<engine::Ref<engine::GameObject>> HouseFrames;
    std::vector<engine::Ref<engine::GameObject>> HouseContruct;
    std::vector<engine::Ref<engine::Text>> textLeftTime2;
    engine::Ref<engine::GameObject> popupHouseRepair;
    engine::Ref<engine::GameObject> btnRepairHouse;
    engine::Ref<engine::GameObject> PopupReduceConstruction;
    engine::Ref<engine::GameObject> popupReward2;
    engine::Ref<engine::GameObject> popupMoveIntoMember;
    engine::Ref<engine::Transform> parentMoveIntoMemeberList;
    engine::Prefab prefMoveIntoMemberItem;
    engine::Ref<engine::GameObject> popupMoveIntoMemberCheck;
    engine::Ref<engine::Image> MemberCheckCharThumb;
    engine::Ref<engine::GameObject> popupSelectableHouseArea;
    engine::Ref<engine::Transform> parentHouseList;
    engine::Prefab prefHouseStateItem;
    std::vector<engine::Ref<engine::Sprite>> MoveInBtnBgs;  // [0] move in, [1] already moved in

    // Party figures in the village: templates by roster position, their
    // parent, and the figures of roster positions 0 to 3.
    std::vector<engine::Prefab> Characters;
    engine::Ref<engine::Transform> charParent;
    engine::Ref<engine::GameObject> Zoda, Diduzod, Duviz, Zeroze;
    engine::Ref<engine::GameObject> popupMemberView;  // the story's event 13 opens it

    // Buildings and construction countdowns.
    void SetBuildings();
    void SelectBuildePoint(int buildingNum);
    void SetCondition(int magicStone, int manaStone, int coin, int jewel, int reputation, int wood);
    void BuildConditionCheck();
    void ConstructBuilding(int buildingNum);
    engine::Routine Build(int buildingNum, int startSeconds);
    bool SaveBuildTimeInfo();
    bool LoadBuildTimeInfo();
    void SetDustBuilding(engine::Transform* parent);
    void DeleteDustBuilding(int buildingNum);
    // Carries running countdowns over a reload of "Main" (saved when it goes,
    // caught up by SetBuildings), so time spent in another scene still counts.
    void onDestroy() override;

    // Lodgings, move-in and the lodging list.
    void SetHouse();
    void BuildHouseConditionCheck(int houseNum);
    void StartBuildHouse(int houseNum);
    engine::Routine Construct(int houseNum, int seconds);
    void ReduceConstruction(int houseNum);
    void GetRewardConstruction();
    void DeleteDustHouse(int houseNum);
    void SetMoveIntoMemberList();
    void SelectMoveIntoMemberOK();
    void EventNum5();
    void EventNum6();
    void Interior();
    void SetHouseStateList();
    void GoToHouse(std::string mode);
    void UpgradeHouse(int houseNum);
    void MemberApproval();
    void SetMemberView(int charNum);

    // Party figures: moves the figure, or creates it from the roster name; returns it.
    engine::GameObject* SetCharObj(std::string name, engine::GameObject* figure, float x, float y, float z);
    engine::Transform* CreateCharObj(std::string name, const engine::Prefab& figureTemplate, float x, float y,
                                     float z);
    // Waits, then SetCharObj; the figure is held as a Ref, the routine outlives the caller's frame.
    engine::Routine SetCharDelay(std::string name, engine::GameObject* figure, float x, float y, float z,
                                 float delay);

    // Lists the village's operations that are called by name (EventNum5, ...).
    void villageInvokables();
    // ---- end village ----

    // ---- shop ----
    // Panel objects; one element per tab (0 furniture, 1 architecture) where a list is named.
    engine::Ref<engine::GameObject> MallPanel;
    engine::Ref<engine::Image> mallBgs;
    std::vector<engine::Ref<engine::Sprite>> mallBgImgs;
    std::vector<engine::Ref<engine::GameObject>> mallCharacterObjs;
    engine::Ref<engine::Image> mallCategoryIcon;
    std::vector<engine::Ref<engine::Sprite>> mallCategoryIconImgs;
    engine::Ref<engine::Text> txtMallCategoryTitle;
    std::vector<engine::Ref<engine::Text>> txtMallCategoryTabName;
    std::vector<engine::Ref<engine::Image>> imgMallTabBtnBg;
    engine::Ref<engine::Sprite> imgMallTabBtnBgOn, imgMallTabBtnBgOff;
    std::vector<engine::Ref<engine::GameObject>> mallTabNewObjs;
    std::vector<engine::Ref<engine::Transform>> itemlistParent;
    engine::Prefab decoItemPref;  // an offer tile, carrying a Mall_Item
    // Tile and thumbnail backgrounds: [0] for sale, [1] bought.
    std::vector<engine::Ref<engine::Sprite>> imgMallitemBg, imgMallitemThumbBg;
    engine::Ref<engine::Sprite> CoinImg, JewelImg;
    engine::Ref<engine::Text> txtMallRemainingTime;
    engine::Ref<engine::GameObject> loadingObj;
    engine::Ref<engine::GameObject> popupPurchaseMall;
    engine::Ref<engine::Image> imgPurchaseMallThumb, imgPurchaseMallicon;
    engine::Ref<engine::Text> txtPurchaseMallPrice;
    engine::Ref<engine::Text> txtPurchaseMallName;  // the name of the item offered
    engine::Ref<engine::GameObject> popupRefreshMall;

    int selectedMallCategory = 0;
    int selectedMallindex = 0;  // list position of the tapped offer's entry
    engine::Ref<engine::RectTransform> selectecMallItem;
    // The tab being drawn or restored: list position and category per offer
    // slot; tmpIdx the positions accepted so far in a draw.
    std::vector<int> arrayNum, category, tmpIdx;

    void OpenMall();
    void CloseMall();
    void SelectMallCategory(int num);
    void CheckTimer(int num);
    void RefreshInteriorItemList();
    void RefreshExteriorItemList();
    void SetLastInteriorItemList();
    void SetLastExteriorItemList();
    bool checkDuplication(int i, int ctgNum, int itemId);
    void RequestRefreshMallList();
    void RequestRefreshMallListAD();
    void RequestRefreshMallListPay();
    // Closes the re-roll popup and draws the open tab anew with a fresh hour;
    // the advertising manager calls it when the rewarded advert is earned.
    void RefreshMallList();
    void SelectMallItem(int category, int index);
    void PurchaseMallItem();
    void purchasedItem();
    // ---- end shop ----
    // ---- chapter map, stage list and party pick ----
    engine::Ref<engine::GameObject> ChapterPanel;
    std::vector<engine::Ref<engine::GameObject>> chapterLockObj;  // per chapter; may be missing
    std::vector<engine::Ref<engine::GameObject>>
        chapterNewObj;  // per chapter: its length is the map's chapter count
    std::vector<engine::Ref<engine::Text>> txtChapterTitle;
    engine::Ref<engine::GameObject> StagePanel;
    engine::Ref<engine::RectTransform> stageListScrollCotentTransf;
    std::vector<engine::Ref<engine::Image>> imgStageBtn;
    std::vector<engine::Ref<engine::Text>> txtStageBtnNum;
    std::vector<engine::Ref<engine::GameObject>> stageSelectMarker;
    // [0] locked, [1] open, [2] selected, [3] locked button 9, [4] locked button 14
    std::vector<engine::Ref<engine::Sprite>> stageBtnBgs;
    engine::Ref<engine::RectTransform> stageListLine;
    std::vector<engine::Ref<engine::Sprite>> stage_ChapterBgs;
    engine::Ref<engine::Image> imgStage_ChapterBg;
    engine::Ref<engine::Text> txtStage_ChapterNumber, txtStage_StageNumber;
    engine::Ref<engine::Transform> StageRewardParent;
    engine::Ref<engine::Transform> StageEnemyParent;
    engine::Prefab EnemyThumbPref;
    engine::Ref<engine::GameObject> PopupBattleMember;
    engine::Ref<engine::Transform> FightableMemberParent;
    engine::Prefab FightableMemberPref;
    std::vector<engine::Ref<engine::Image>> selectedMemberImgs;  // the three party slots
    engine::Ref<engine::Sprite> defaultSlotImg;
    std::vector<engine::Ref<engine::Sprite>>
        stateBgs;                           // picker entries (and the dispatch chooser): [0] free, [1] chosen
    engine::Prefab DispatchRewardCoinPref;  // the coin tile of the stage view (and dispatch rewards)
    int selectedChapterNum = 0;
    int selectedStageNum = 0;
    int choosenMemberCnt = 0;

    void CloseMap();
    void LoadStageList(int chapterNum);
    void InitStageBtn();
    void SelectStage(int stageNum);
    void SetStageView(int chapterNum, int stageNum);
    void CloseStageList();
    void ResetBattleMember();
    void ShowFightableMember(int slot);
    void LoadFightableMember();
    void makeFightableMemeberItem(int idx);
    void CloseBattleMemeberList();
    void AddMember(int id);
    void SubMember(int id);
    void ChallengeBattle();
    // From story step 19 on (the tutorial is over) the map's button is usable.
    void unlockMapButton();
    // ---- end chapter map ----
    // ---- dispatch board (handlers in MainManagerDispatch.cpp; the model is DispatchMng) ----
    engine::Ref<engine::Text> txtTabName1, txtTabName2, txtTabName3;
    engine::Ref<engine::Transform> listParent;
    engine::Prefab itemPref;  // carries DispatchItem
    engine::Ref<engine::GameObject> objNoItem;
    engine::Ref<engine::Text> txtNoItem;
    engine::Ref<engine::GameObject> DispatchView;  // its child "GuidePoint" marks the story's guide
    engine::Ref<engine::Text> txtTitle, txtType, txtTimeRequired, txtQualification, txtReward;
    engine::Ref<engine::Transform> memberSlotParent;
    engine::Prefab memberPref;  // carries DispatchMemberSlot
    engine::Ref<engine::Sprite> defaultSlotImage;
    engine::Ref<engine::Transform> DispatchRewardParent;
    engine::Prefab DispatchRewardWoodPref;  // the coin tile's template is shared with the stage view
    engine::Ref<engine::GameObject> btnSend, btnImmediately;
    engine::Ref<engine::Text> txtSend, txtImmediately, txtGetReward;
    engine::Ref<engine::GameObject> PopupDispatchMember;
    engine::Ref<engine::Transform> ableMemberParent;
    engine::Prefab ableMemberPref;  // carries DispatchMemberItem
    // The chooser's entry backgrounds are the picker's stateBgs, with [2] away.
    engine::Ref<engine::GameObject> popupDispatchReduce;

    void Dispatch();
    void CloseDispatchMng();
    void DispatchAction();
    void CloseMemeberList();
    void OpenReduceDispatchPopup();
    void ReduceDispatchAd();
    void CloseReduceDispatchPopup();
    void ReduceDispatchPurchase();
    void GetRewardDispatch();
    // The board's tutorial guide on what is to be done now (the member slot,
    // Send or Get Reward) while the board is open at steps 9 and 10.
    void guideDispatchTutorial();
    // ---- end dispatch board ----

  private:
    // Forgets a popup of the first slot; the one drawn on top of those still open becomes CurrentPopup.
    void forgetPopup(engine::GameObject* popup);
    engine::Ref<engine::GameObject> pendingStoryPopup_;
    std::string pendingGuidedButton_;
    void catchUpConstructions();
    void catchUpShop();
    // ---- shop ----
    void drawMallTab(int tab);
    void restoreMallTab(int tab);
    // A re-roll of a tab with nothing left for sale: refused with an alert (true).
    bool refusedEmptyReroll();
    // One offer tile in slot i of the tab's list, showing the entry at `position` of its list.
    void buildMallTile(int tab, int slot, int entryCategory, int position);
    // Loads the saved remaining times, subtracts the time since they were saved and
    // restarts the countdown of each tab with time left.
    void resumeMallTimers();
    // The same at the hub's start-up, when a countdown was running as the previous
    // "Main" went (a restart, even after a kill, or a visit to another scene).
    void resumeMallTimersAtStart();
    // The entry of the offer the purchase popup shows, by category and catalogue Index.
    int pickedMallCategory_ = -1;
    int pickedMallIndex_ = -1;
    // ---- end shop ----
    // Whole seconds since m_AppQuitTime, logged; 0 or less is logged as an error.
    int secondsAway();
    // Puts roster member `member`'s figure at pos and plays an animation state on it.
    void placeMember(int member, engine::Vec3 pos, const char* state);
    // The tap sound, when a sound player is there.
    void click();
    // Raises each house's level (UpgradeHouse) to the floors it has built.
    void levelsFollowFloors();
};
