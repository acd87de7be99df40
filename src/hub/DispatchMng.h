#pragma once
// Dispatch missions: party members sent away for a fixed time in exchange for
// coins, wood, power stones and jewels. One instance survives scene changes,
// so a running mission keeps counting (one step a real second, whatever the
// time scale) in the house editor and in battles too. It holds the authored missions, their
// saved levels and members, the once-a-second routine of each running
// mission, the focus and quit handling, and the board's operations, which
// draw on the hub's objects while "Main" is loaded.
//
// While a mission runs, its seconds left and the moment they were taken are
// kept on disk about once a second, so a killed process loses a second or two
// of a mission at most and never skips one.
#include <string>
#include <vector>

#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class RectTransform;
class Sprite;
}  // namespace engine

class DispatchItem;
class MainManager;

class DispatchMng : public engine::Behaviour {
  public:
    // One authored mission; its number is its position in Dispatch.
    struct Mission {
        std::string index;                  // authored label, not used
        std::vector<std::string> Title;     // per language
        std::vector<std::string> Subtitle;  // per language
        int Type = 0;                       // tab: 0 gathering, 1 hunting, 2 village
        engine::Ref<engine::Sprite> Thumb;
        int TimeRequired = 0;                // minutes
        int RemainingTime = 0;               // seconds left while running
        int Qualification = 0;               // 0 roster type 0 or 1, 1 only type 1, 2 only type 0
        int MaxChar = 1;                     // members needed, 1 to 3
        std::vector<int> DispatchingCharID;  // members of a running mission; 99 = returned
        int RewardCoin = 0;
        int RewardWood = 0;
        int RewardManaStone = 0;  // paid as power stones
        int RewardGem = 0;
        int Level = 0;  // 0 open, 1 running, 2 reward waiting, 3 finished
        bool isRepetition = false;
        int cumulativeCnt = 0;  // runs started since launch (logged only)
        bool isLock = false;
        bool isNew = false;
    };

    static inline engine::Ref<DispatchMng> _instance;
    // After the hub (10), whose story step the start reads.
    static constexpr int executionOrder = 20;
    // An empty member slot.
    static constexpr int kEmpty = 99;

    std::vector<Mission> Dispatch;
    int langNum = 0;
    bool isLoaded = false;
    std::vector<bool> CategoryLock;  // per tab: true = locked
    engine::DateTime m_AppQuitTime;
    std::vector<engine::RoutineHandle> m_workingTimer;  // one slot per mission
    int itemCnt[3] = {0, 0, 0};                         // missions per tab, locked ones included
    int selectedCategory = 0;
    int selectedIndex = 0;
    engine::Ref<engine::RectTransform> selectedListItem;
    int choosenMember[3] = {kEmpty, kEmpty, kEmpty};
    int choosenMemberCnt = 0;
    int MaxMemberCount = 0;

    // The board's texts (SetLanguage).
    std::string strType1, strType2, strType3, strNoItem, strTimeRequiredList, strTimeRequiredView,
        strQualification1, strQualification2, strQualification3, strReward, strSend, strImmediately,
        strGetReward, strSelect, strRequesting, strSelected, strCountOver, strCountShortage,
        strCompleteGetReward, strCompleted;

    DispatchMng();

    // The registered manager; else one found in the loaded scenes; else
    // nullptr with the log "no Singleton obj".
    static DispatchMng* instance();

    void awake() override;
    void start() override;
    void onApplicationFocus(bool hasFocus) override;
    void onApplicationQuit() override;

    // ---- missions, timers and saving ----
    bool LoadMissionData();
    void DispatchAction();
    engine::Routine Dispatching(int DispatchNum);
    void DispatchComplete(int index);
    void GetRewardDispatch();
    // Ends the shown mission's wait and completes it at once. What a watched
    // rewarded advert (request code 2) and the paid finish-now call; a mission
    // with no wait left (done, or not running) is left as it is.
    void DispatchQuickComplete();
    // Whether the shown mission is running with time left: only then may the
    // finish-now take a payment or show an advert.
    bool canFinishNow() const;
    void ReduceDispatchTime();
    bool SaveDispatchTimeInfo();
    bool LoadDispatchTimeInfo();
    bool SaveAppQuitTime();
    bool LoadAppQuitTime();

    // ---- the board (DispatchMngBoard.cpp) ----
    void SetLanguage(int langNum);
    void SelectCategory(int type);
    void SetDetailView(int idx);
    void DispatchUnSelectItems(int index);
    void ChangeDispatchState(int state, int index);
    void ShowPossibleMember();
    void LoadPossibleMember(int Qualification);
    void makeAbleMemeberItem(int idx);
    void AddMember(int id);
    // False when the member was in no slot (nothing changes then).
    bool SubMember(int id);
    void resetSelectedDispatchMember();
    void ShowGuideMemberListItem();
    void MemberChooseOK();

    // The row of mission `index` on the board, or nullptr.
    DispatchItem* rowOf(int index) const;
    bool validMission(int index) const { return index >= 0 && index < static_cast<int>(Dispatch.size()); }
    // The full run of a mission in seconds.
    static int fullSeconds(const Mission& m) { return m.TimeRequired * 60; }

  private:
    // The hub of a loaded "Main", or nullptr.
    static MainManager* hub();
    // Resumes or completes the running missions from what was saved.
    void catchUp();
    // The mission shown in the row or detail view, as the routine saw it.
    void showRunning(int index);
    void startRoutineFor(int index);
    // The run's end: completion, and the tutorial's story step after its run.
    void finishRun(int index);
    // Whether a running mission other than `index` holds member `who`.
    bool isAwayElsewhere(int who, int index) const;

    // The open tab's rows by mission number (empty where the mission has none).
    std::vector<engine::Ref<DispatchItem>> rows_;
    // Set when this instance has not yet caught up with the save: at creation
    // (the launch's focus may come before it exists) and at every focus loss.
    bool needsCatchUp_ = true;
};
