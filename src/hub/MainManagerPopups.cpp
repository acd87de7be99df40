// MainManager: UI mode, the two popup slots, alerts and toasts, the reward
// popup that pays the wallet, the money display, the texts in English and
// Korean, and the hub's small button operations.
#include <string>
#include <utility>
#include <vector>

#include "ads/AdManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "foundation/LoadingSceneController.h"
#include "foundation/RewardItem.h"
#include "foundation/SaveStore.h"
#include "foundation/SoundManager.h"
#include "foundation/Util.h"
#include "hub/CamCtrl.h"
#include "hub/MainManager.h"
#include "hub/MainManagerHelpers.h"
#include "story/DialogueSystem.h"
#include "story/QuestMng.h"
#include "story/StoryLinks.h"

using engine::Log;

// ---------------------------------------------------------------- UI mode and popups

namespace {

bool shown(const engine::GameObject* obj) {
    return obj && obj->activeInHierarchy();
}

// Sibling positions from the root down: within a canvas a later path is drawn later, over an earlier one.
std::vector<int> drawPath(const engine::Transform* t) {
    std::vector<int> path;
    for (; t; t = t->parent())
        path.insert(path.begin(), t->siblingIndex());
    return path;
}

// Whether a is drawn over b: by their canvases' sorting order, else by their place in the tree.
bool drawnOver(const engine::GameObject* a, const engine::GameObject* b) {
    engine::Canvas* ca = engine::Canvas::nearest(a->transform());
    engine::Canvas* cb = engine::Canvas::nearest(b->transform());
    if (ca) ca = ca->rootCanvas();
    if (cb) cb = cb->rootCanvas();
    if (ca && cb && ca != cb && ca->sortingOrder() != cb->sortingOrder())
        return ca->sortingOrder() > cb->sortingOrder();
    return drawPath(a->transform()) > drawPath(b->transform());
}

}  // namespace

void MainManager::UiModeEnable() {
    // Both halves are needed: update() ignores released taps while isUImode is true, and clearing
    // controlable withdraws the camera's own permission to be controlled. Without a camera
    // instance just the flag is set.
    isUImode = true;
    if (CamCtrl* cam = CamCtrl::instance.get()) cam->controlable = false;
}

void MainManager::UiModeDisable() {
    isUImode = false;
    // From step 10 on the village is the player's to drag (the start-up frees the
    // camera there too): with nothing left over it, the camera is given back.
    // Before that the story keeps the camera where it wants it.
    if (SaveStore::fetchInt("StoryProgress", 0) >= 10 && screenFree())
        if (CamCtrl* cam = CamCtrl::instance.get()) cam->controlable = true;
}

void MainManager::OpenPopup(engine::GameObject* popup) {
    if (!popup) return;
    // One opened over another keeps the one below open, to be closed after it.
    std::erase_if(popupsBelow, [popup](const engine::Ref<engine::GameObject>& p) {
        return !shown(p.get()) || p.get() == popup;
    });
    engine::GameObject* held = CurrentPopup.get();
    if (held && held != popup && shown(held)) popupsBelow.push_back(CurrentPopup);
    CurrentPopup = popup;
    isOpenPopup = true;
    popup->setActive(true);
    UiModeEnable();
}

// Fills the second slot, meant to lie over the first: CurrentPopup is left as it is, so the popup
// below is still there when this one closes.
void MainManager::OpenPopup2(engine::GameObject* popup) {
    if (!popup) return;
    CurrentPopup2 = popup;
    isOpenPopup = true;
    popup->setActive(true);
    UiModeEnable();
}

void MainManager::forgetPopup(engine::GameObject* popup) {
    std::erase_if(popupsBelow, [popup](const engine::Ref<engine::GameObject>& p) {
        return !shown(p.get()) || p.get() == popup;
    });
    if (CurrentPopup.get() == popup) CurrentPopup = nullptr;
    if (!CurrentPopup && !popupsBelow.empty()) {
        auto top = popupsBelow.begin();
        for (auto it = popupsBelow.begin(); it != popupsBelow.end(); ++it)
            if (drawnOver(it->get(), top->get())) top = it;
        CurrentPopup = *top;
        popupsBelow.erase(top);
    }
}

void MainManager::ClosePopup() {
    if (engine::GameObject* top = CurrentPopup2.get()) {
        // The first popup stays open and so does UI mode.
        top->setActive(false);
        CurrentPopup2 = nullptr;
    } else {
        // Of popups open over one another the player can only reach the one
        // drawn on top: its control is the one that closes it.
        engine::GameObject* first = CurrentPopup.get();
        for (const engine::Ref<engine::GameObject>& below : popupsBelow)
            if (shown(below.get()) && (!shown(first) || drawnOver(below.get(), first))) first = below.get();
        if (first) {
            first->setActive(false);
            click();
        }
        forgetPopup(first);
        isOpenPopup = CurrentPopup != nullptr;
        if (currentProgressNum == 4 && first && first == storyPopup.get()) {
            // The repair reward's popup: the story goes on instead.
            storyPopup = nullptr;
            if (DialogueSystem* story = DialogueSystem::instance()) story->GoNext();
        } else if (!CurrentPopup) {
            invoke("UiModeDisable", 0.1f);
        }
    }
    if (currentProgressNum == 10) {
        if (engine::GameObject* back = btnDispatchBack.get())
            if (DialogueSystem* story = DialogueSystem::instance())
                story->nowGuideObj = story->ShowClickGuide(back->transform(), {0, 0});
    }
}

// Closes the second slot alone and silently: isOpenPopup, UI mode and story progress stay
// untouched, unlike in ClosePopup().
void MainManager::ClosePopup2() {
    if (engine::GameObject* top = CurrentPopup2.get()) {
        top->setActive(false);
        CurrentPopup2 = nullptr;
    }
}

void MainManager::OpenStoryPopup(engine::GameObject* popup, std::string guidedButton) {
    if (!popup) return;
    pendingStoryPopup_ = popup;
    pendingGuidedButton_ = std::move(guidedButton);
    lateUpdate();
}

void MainManager::lateUpdate() {
    engine::GameObject* popup = pendingStoryPopup_.get();
    if (!popup || !screenFree()) return;
    pendingStoryPopup_ = nullptr;
    OpenPopup(popup);
    story::guideConfirm(popup, pendingGuidedButton_.c_str());
}

bool MainManager::screenFree() const {
    if (shown(CurrentPopup.get()) || shown(CurrentPopup2.get())) return false;
    for (const engine::Ref<engine::GameObject>& below : popupsBelow)
        if (shown(below.get())) return false;
    if (DialogueSystem* story = DialogueSystem::instance(); story && shown(story->PanelDialog.get()))
        return false;
    if (QuestMng* quests = QuestMng::instance(); quests && quests->isPopupMode) return false;
    // Whatever else holds the screen (a panel, an alert, a popup shown by its
    // own code, an advert over the game) covers its middle and takes its taps.
    const engine::Device& device = gameObject()->engine().device();
    const engine::Vec2 middle{static_cast<float>(device.screenWidth()) / 2,
                              static_cast<float>(device.screenHeight()) / 2};
    return engine::EventSystem::objectAt(middle) == nullptr;
}

// Alerts use an object of their own and neither popup slot, so ClosePopup() does not hide them and
// UI mode stays as it was. The text is set before the alert is shown.
void MainManager::ShowAlert(std::string msg) {
    hub::setText(txtAlertMsg, msg);
    hub::show(popupAlert, true);
}

void MainManager::HideAlert() {
    click();
    hub::show(popupAlert, false);
}

void MainManager::ShowDispatchAlart(std::string msg) {
    hub::setText(txtDispatchAlertMsg, msg);
    hub::show(popupDispatchAlert, true);
}

void MainManager::HideDispatchAlert() {
    click();
    hub::show(popupDispatchAlert, false);
}

void MainManager::ShowToast(std::string) {
    hub::show(popupToast, true);
    invoke("HideToast", 2);
    // The hide call and the story routine are started together and run independently: the toast
    // goes after a delay of 2, while the story gets 3. Without a story the toast still shows and
    // hides.
    if (DialogueSystem* story = DialogueSystem::instance()) startRoutine(story->DelayDialog(3));
}

void MainManager::HideToast() {
    hub::show(popupToast, false);
}

void MainManager::ShowToast2(std::string) {
    hub::show(popupToast2, true);
    invoke("HideToast2", 2);
}

void MainManager::HideToast2() {
    hub::show(popupToast2, false);
}

// ---------------------------------------------------------------- rewards and money

void MainManager::ShowReward(int magicStone, int manaStone, int coin, int jewel, int reputation, int wood) {
    SetReward(magicStone, manaStone, coin, jewel, reputation, wood);
    GetReward();
    OpenPopup(popupReward.get());
    story::guideConfirm(popupReward.get(), "Box");
    if (SoundManager* sound = SoundManager::instance()) sound->PlayOneTime(sound->soundReward.get());
}

void MainManager::keepRewardAmounts(int magicStone, int manaStone, int coin, int jewel, int reputation,
                                    int wood) {
    RewardMagicStone = magicStone;
    RewardManaStone = manaStone;
    RewardCoin = coin;
    RewardJewel = jewel;
    RewardReputation = reputation;
    RewardWood = wood;
}

// Rebuilds the tiles and stores the amounts without paying. Old tiles are destroyed first, or they
// would stand beside the new ones. Without a parent no tiles are made, but the amounts are kept
// and GetReward() can still pay them.
void MainManager::SetReward(int magicStone, int manaStone, int coin, int jewel, int reputation, int wood) {
    engine::Transform* parent = rewardParent.get();
    if (parent) hub::destroyChildren(parent);
    keepRewardAmounts(magicStone, manaStone, coin, jewel, reputation, wood);

    struct Tile {
        int amount;
        // Held by reference, so a Tile must not outlive the manager's prefab members; the array
        // lives just for this call.
        const engine::Prefab& pref;
        const char* name;
    };
    // Row order is the order in which tiles are created, and it differs from the parameter order.
    // For ShowReward(1, 0, 100, 0, 0, 35) the tiles are coin 100, magic stone 1 and wood 35; the
    // three zero amounts are skipped.
    const Tile tiles[] = {
        {jewel, rewardJewelPref, "RewardJewel"},
        {coin, rewardCoinPref, "RewardCoin"},
        {magicStone, rewardMagicStonePref, "RewardMagicStone"},
        {manaStone, rewardPowerStonePref, "RewardManaStone"},
        {reputation, rewardReputationPref, "RewardReputation"},
        {wood, rewardWoodPref, "RewardWood"},
    };
    for (const Tile& t : tiles) {
        if (t.amount == 0 || !t.pref || !parent) continue;
        RewardItem* item = hub::makeTile(t.pref, parent, t.name);
        if (item) item->amount = t.amount;
    }
}

// Pays the amounts last stored by SetReward(); those of zero or less are not passed to the wallet.
// The display is refreshed afterwards so that it shows the new balances.
void MainManager::GetReward() {
    if (Util* wallet = Util::instance()) {
        // Each add logs its own failure; the next resource is still paid.
        if (RewardMagicStone > 0) wallet->AddMagicStone(RewardMagicStone);
        if (RewardManaStone > 0) wallet->AddPowerStone(RewardManaStone);
        if (RewardCoin > 0) wallet->AddCoin(RewardCoin);
        if (RewardJewel > 0) wallet->AddJewel(RewardJewel);
        if (RewardReputation > 0) wallet->AddReputation(RewardReputation);
        if (RewardWood > 0) wallet->AddWood(RewardWood);
    }
    SetMoneyState();
}

// Reads the balances from the wallet on each call, so whoever changes the wallet must call this
// for the texts to follow. Each of the four resources has three texts, which get the same string.
// Without a wallet the old texts stay.
void MainManager::SetMoneyState() {
    Util* wallet = Util::instance();
    if (!wallet) return;
    // Read coins, jewels, magic stones, wood: a failing store logs in that order.
    std::string coin = Util::convertNumber(wallet->GetCoinInfo());
    std::string jewel = Util::convertNumber(wallet->GetJewelInfo());
    std::string magicStone = Util::convertNumber(wallet->GetMagicStoneInfo());
    std::string wood = Util::convertNumber(wallet->GetWoodInfo());
    for (auto* row : {&txtMagicStone, &txtMagicStone2, &txtMallMagicStone})
        hub::setText(*row, magicStone);
    for (auto* row : {&txtCoin, &txtCoin2, &txtMallCoin})
        hub::setText(*row, coin);
    for (auto* row : {&txtJewel, &txtJewel2, &txtMallJewel})
        hub::setText(*row, jewel);
    for (auto* row : {&txtWood, &txtWood2, &txtMallWood})
        hub::setText(*row, wood);
}

void MainManager::SetLanguage(int num) {
    const bool kr = num == 1;
    auto put = [kr](engine::Ref<engine::Text>& target, const char* en, const char* ko) {
        hub::setText(target, kr ? ko : en);
    };
    auto putEach = [kr](std::vector<engine::Ref<engine::Text>>& targets, const char* en, const char* ko) {
        for (auto& t : targets)
            hub::setText(t, kr ? ko : en);
    };
    auto label = [kr](std::string& target, const char* en, const char* ko) { target = kr ? ko : en; };

    put(txtHouseRepairTitle, "Repair Home", "숙소수리");
    put(txtHouseRepairContent, "Needs Repair", "수리필요");
    put(txtHouseRepairFree, "Repair for Free", "무료 수리하기");
    putEach(textBuildingTitle2, "Repairing\u2026", "공사중");
    putEach(textBuildComplete2, "Repair Complete", "공사완료");
    put(txtRewardTitle, "Reward Claimed", "보상을 획득하셨습니다.");
    put(txtRewardInfo, "Tap to continue", "터치 시 팝업이 닫힙니다.");
    for (House& h : Houses)
        putEach(h.DummyMents, "Place Member", "캐릭터를 배치해보세요!");
    put(txtMoveIntoMemberTitle, "Select Member", "파티원 선택");
    put(txtMoveIntoMemberInfo, "Select the member to move into the home.",
        "숙소에 입주할 파티원을 선택해주세요.");
    label(strMoveIn, "Move In", "입주하기");
    label(strMovingIn, "Moving In", "입주중");
    put(txtMoveIntoMemberCheckTitle, "Move In?", "입주안내");
    put(txtMoveIntoMemberCheckContent, "Do you want to move this member into the room?",
        "파티원을 이 방에 입주 시키겠습니까?");
    put(txtMoveIntoMemberCheckCancel, "Cancel", "취소");
    put(txtMoveIntoMemberCheckOK, "OK", "확인");
    put(txtSelectableHouseAreaTitle, "Select Interior Area", "인테리어 구역 선택");
    label(strLodgment, "Home", "숙소");
    label(strRoofAndWall, "Roof & Walls", "지붕&외벽");
    label(str1F, "1st Floor", "1층");
    label(str2F, "2nd Floor", "2층");
    label(strExterior, "Appearance", "외형");
    label(strNeedExtension, "Expansion Needed", "증축필요");
    put(txtPopupDispatchMemberTitle, "Select Member", "파티원 선택");
    put(txtPopupDispatchMemberInfo, "Choose a member to carry out the mission.",
        "임무를 수행할 파티원을 선택해주세요");
    put(txtBuildConditionTitle, "Construct Building?", "건설안내");
    put(txtBuildConditionSubtitle, "Do you want to construct this building?", "건물을 건설 하시겠습니까?");
    put(txtBuildConditionCancel, "Cancel", "취소");
    put(txtBuildConditionOK, "OK", "건설");
    label(strNotEnoughResource, "Not enough resources.", "필요한 자원이 부족합니다.");
    // The English set has no wording of its own for these four.
    label(strBattleCountOver, "A battle party can have at most {0} members.",
          "파티원은 최대 {0}명 까지만 가능합니다.");
    label(strBattleCountNeed, "Choose at least 1 member for the battle.",
          "전투에 참여할 파티원을 1명 이상 선택해야 합니다.");
    label(strMallNameFurniture, "Furniture Shop", "가구점");
    label(strMallNameArchitecture, "Architecture Shop", "건축점");
    label(strNotEnoughMoney, "Not enough money.", "금액이 부족합니다.");
    put(txtAlertTitle, "Information", "안내");
    put(txtAlertOK, "OK", "확인");
    put(txtDispatchAlertTitle, "Information", "안내");
    put(txtDispatchAlertOK, "OK", "확인");
    put(txtDispatchReduceTitle, "Reduce Waiting Time", "대기시간 단축");
    put(txtDispatchReduceMsg, "Do you want to skip the wait?", "대기 시간을 줄이시겠습니까?");
    put(txtDispatchReduceAdOK, "Watch Ad", "광고보기");
}

// ---------------------------------------------------------------- small button operations

void MainManager::DelayMethod(std::string methodName) {
    invoke(methodName, 1);
}

// Accepts null, which callers rely on: they pass nowGuideObj.get() without checking whether a
// guide is on screen.
void MainManager::DeleteObject(engine::GameObject* obj) {
    if (obj) engine::destroy(obj);
}

void MainManager::PlayClickAC() {
    click();
}

void MainManager::click() {
    if (SoundManager* sound = SoundManager::instance()) sound->PlayClick();
}

void MainManager::NextDialog() {
    if (DialogueSystem* story = DialogueSystem::instance()) story->GoNext();
}

void MainManager::NextDialogAtWoodStorage() {
    // The site stays open after the story has gone on without it (a short
    // wallet at the time); a later confirm there builds and leaves the story
    // where it is. Read when it fires: a second tap within the delay finds the
    // story moved on already.
    constexpr int kWoodStorageEvent = 11;
    if (DialogueSystem* story = DialogueSystem::instance();
        story && story->restingBreakEvent() == kWoodStorageEvent)
        story->GoNext();
}

void MainManager::OpenQuest() {
    hub::show(QuestPanel, true);
    UiModeEnable();
    click();
}

// Leaves UI mode at once, without the delay ClosePopup() uses, and gives the camera back the
// control that UiModeEnable() took.
void MainManager::CloseQuest() {
    Log::info("CloseQuest()");
    hub::show(QuestPanel, false);
    isUImode = false;
    if (CamCtrl* cam = CamCtrl::instance.get()) cam->controlable = true;
    click();
}

void MainManager::AcceptQuest() {}

namespace {
// Without the "CanvasLoadingUI" resource there is no screen to go behind; the
// loading screen has logged that, and the player stays where they are.
void loadBehindScreen(const char* scene) {
    if (LoadingSceneController* loading = LoadingSceneController::Instance()) loading->LoadScnee(scene);
}
}  // namespace

void MainManager::Story() {
    click();
    loadBehindScreen("Battle");
}

void MainManager::GoLeft() {
    if (engine::SceneManager::activeSceneName() == "Main") loadBehindScreen("MainLeft");
}

// Moves one scene to the right: MainLeft to Main, or Main to MainRight. In other scenes nothing is
// loaded. The else keeps one press to one step.
void MainManager::GoRight() {
    const std::string& scene = engine::SceneManager::activeSceneName();
    if (scene == "Main")
        loadBehindScreen("MainRight");
    else if (scene == "MainLeft")
        loadBehindScreen("Main");
}

void MainManager::DailyItem() {
    // The advertising manager pays the gift through ShowReward when the advert is watched.
    if (AdManager* ads = AdManager::instance()) ads->LoadRewardedAd(0);
}

void MainManager::ApprovalSubscription() {
    hub::show(popupApprovSubs, false);
    if (DialogueSystem* story = DialogueSystem::instance()) story->GoNext();
    // Requested after GoNext(), so this move follows any camera move the story step makes during
    // that call.
    if (CamCtrl* cam = CamCtrl::instance.get()) cam->MovePos({12, -5, 0});
}
