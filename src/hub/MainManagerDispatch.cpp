// MainManager: the dispatch board's buttons. The board's model and drawing
// live in DispatchMng, which outlives this scene; these handlers open and
// close it, pass Send, finish-now and Get Reward on, and place the story's
// guides of the dispatch tutorial.
#include <string>

#include "ads/AdManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Animator.h"
#include "foundation/SaveStore.h"
#include "foundation/Util.h"
#include "hub/CamCtrl.h"
#include "hub/DispatchItem.h"
#include "hub/DispatchMng.h"
#include "hub/MainManager.h"
#include "hub/MainManagerHelpers.h"
#include "story/DialogueSystem.h"
#include "story/StoryWaits.h"

namespace {

constexpr int kDispatchBlock = 3;
constexpr int kTutorialStep = 9;
constexpr int kRewardStep = 10;
constexpr int kFinishNowJewels = 5;
// The rewarded advert that ends the selected mission's wait.
constexpr int kFinishNowRequest = 2;

int dialogBlock() {
    DialogueSystem* story = DialogueSystem::instance();
    return story ? story->DialogIndex : SaveStore::fetchInt("DialogIndex", 0);
}

void dropGuide() {
    if (DialogueSystem* story = DialogueSystem::instance()) story->DeleteObject(story->nowGuideObj.get());
}

void guideOn(engine::GameObject* parent, engine::Vec2 pos) {
    DialogueSystem* story = DialogueSystem::instance();
    if (!story || !parent) return;
    story->nowGuideObj = story->ShowClickGuide(parent->transform(), pos);
}

}  // namespace

void MainManager::Dispatch() {
    dropGuide();
    if (DispatchPanel && DispatchPanel->activeInHierarchy()) return;
    DispatchMng* mng = DispatchMng::instance();
    if (mng) {
        mng->SetLanguage(langNum);
        mng->SelectCategory(0);
    }
    hub::show(DispatchPanel, true);
    UiModeEnable();
    click();
    currentProgressNum = SaveStore::fetchInt("StoryProgress", 0);
    guideDispatchTutorial();
}

void MainManager::guideDispatchTutorial() {
    if (!DispatchPanel || !DispatchPanel->activeInHierarchy()) return;
    DispatchMng* mng = DispatchMng::instance();
    story::SavedStory saved = story::SavedStory::read();
    saved.block = dialogBlock();
    const story::BoardGuide what = story::boardGuide(saved, mng ? mng->choosenMemberCnt : 0);
    if (what == story::BoardGuide::None) return;
    dropGuide();
    switch (what) {
        case story::BoardGuide::MemberSlot: {
            // Another mission shown: its row leads back to the tutorial's mission first.
            if (mng && mng->selectedIndex != 0) {
                if (DispatchItem* row = mng->rowOf(0)) guideOn(row->gameObject(), {0, 0});
                return;
            }
            engine::GameObject* view = DispatchView.get();
            if (!view) return;
            engine::GameObject* mark = view->findChild("GuidePoint");
            auto* rect = mark ? mark->getComponent<engine::RectTransform>() : nullptr;
            guideOn(view, rect ? rect->anchoredPosition() : engine::Vec2{0, 0});
            break;
        }
        case story::BoardGuide::Send:
            guideOn(btnSend.get(), {0, 0});
            break;
        case story::BoardGuide::GetReward:
            guideOn(btnGetReward.get(), {0, 0});
            break;
        case story::BoardGuide::None:
            break;
    }
}

void MainManager::CloseDispatchMng() {
    // Hidden first: the choice dropped with a closed board guides nothing on it.
    hub::show(DispatchPanel, false);
    if (DispatchMng* mng = DispatchMng::instance()) mng->resetSelectedDispatchMember();
    isUImode = false;
    if (CamCtrl* cam = CamCtrl::instance.get()) cam->controlable = true;
    click();
    const int block = dialogBlock();
    if (block != kDispatchBlock) {
        dropGuide();
        return;
    }
    if (currentProgressNum != kRewardStep) return;
    // Left before the tutorial mission's reward was taken: the story waits for
    // it (and guides the way back to the board) instead of going on without it.
    if (DispatchMng* mng = DispatchMng::instance();
        mng && !mng->Dispatch.empty() && mng->Dispatch[0].Level == 2)
        return;
    // The back button's guide has been followed; left there it would show on
    // every later opening of the board.
    if (DialogueSystem* story = DialogueSystem::instance())
        if (engine::GameObject* guide = story->nowGuideObj.get();
            guide && btnDispatchBack && guide->transform()->parent() == btnDispatchBack->transform())
            story->DeleteObject(guide);
    // The tutorial's return from the board: the pair walks to the wood storage site.
    placeMember(0, {-37, -9, 0}, "idleRight");
    placeMember(1, {-35, -8.8f, 0}, "idleLeft");
    if (CamCtrl* cam = CamCtrl::instance.get()) cam->MovePos({-40, -5, 0});
    if (DialogueSystem* story = DialogueSystem::instance()) startRoutine(story->DelayGoNext());
}

void MainManager::DispatchAction() {
    if (DispatchMng* mng = DispatchMng::instance()) mng->DispatchAction();
    click();
}

void MainManager::CloseMemeberList() {
    hub::show(PopupDispatchMember, false);
    // Send once a member is chosen (the chooser's own guide is gone with it).
    DispatchMng* mng = DispatchMng::instance();
    if (currentProgressNum == kTutorialStep && mng && mng->choosenMemberCnt >= 1) guideDispatchTutorial();
}

void MainManager::OpenReduceDispatchPopup() {
    hub::show(popupDispatchReduce, true);
    click();
}

void MainManager::ReduceDispatchAd() {
    hub::show(popupDispatchReduce, false);
    click();
    // A mission already done (or ended while the popup was open) is worth no advert.
    DispatchMng* mng = DispatchMng::instance();
    if (!mng || !mng->canFinishNow()) return;
    click();
    // Without the advertising manager nothing is shown and nothing granted;
    // when the advert is watched it calls DispatchMng::DispatchQuickComplete.
    if (AdManager* ads = AdManager::instance()) ads->LoadRewardedAd(kFinishNowRequest);
}

void MainManager::CloseReduceDispatchPopup() {
    hub::show(popupDispatchReduce, false);
    click();
}

void MainManager::ReduceDispatchPurchase() {
    DispatchMng* mng = DispatchMng::instance();
    // The mission may have ended while the popup was open, or with an earlier
    // tap: charge nothing then.
    if (!mng || !mng->canFinishNow()) {
        hub::show(popupDispatchReduce, false);
        return;
    }
    Util* wallet = Util::instance();
    if (!wallet || wallet->GetJewelInfo() < kFinishNowJewels) {
        ShowAlert(strNotEnoughMoney);
        return;
    }
    wallet->SubJewel(kFinishNowJewels);
    SetMoneyState();
    click();
    // Completed at once, in the same write as the payment; the popup's
    // question is answered, and the board shows Get Reward.
    mng->DispatchQuickComplete();
    hub::show(popupDispatchReduce, false);
}

void MainManager::GetRewardDispatch() {
    if (DispatchMng* mng = DispatchMng::instance()) mng->GetRewardDispatch();
    click();
}
