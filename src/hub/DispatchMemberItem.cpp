/*
 * Toggles a member in or out of the party being chosen, keeping the entry's look and the count in
 * DispatchMng in step. That count must equal the mission's MaxChar before DispatchAction will send
 * the party.
 */
#include "hub/DispatchMemberItem.h"

#include "engine/Text.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/SoundManager.h"
#include "hub/DispatchMng.h"
#include "hub/MainManager.h"
#include "hub/MainManagerHelpers.h"
#include "story/DialogueSystem.h"

void DispatchMemberItem::SelectItem() {
    if (isDispatched) return;
    if (SoundManager* sound = SoundManager::instance()) sound->PlayClick();
    DispatchMng* mng = DispatchMng::instance();
    MainManager* hub = MainManager::Instance.get();
    if (!mng || !hub) return;
    auto background = [&](size_t i) {
        if (i < hub->stateBgs.size())
            if (engine::Image* bg = imgStateBg.get()) bg->setSprite(hub->stateBgs[i].get());
    };

    if (isSelected) {
        isSelected = false;
        background(0);
        hub::setText(txtState, mng->strSelect);
        // Only a member that was in a slot leaves the count.
        if (mng->SubMember(index) && mng->choosenMemberCnt > 0) mng->choosenMemberCnt -= 1;
        return;
    }
    // Counted first and tested after: with a maximum of 3 and 3 chosen, it becomes 4, fails the
    // test and is set back to 3 with an alert, leaving this entry unselected.
    mng->choosenMemberCnt += 1;
    if (mng->choosenMemberCnt <= mng->MaxMemberCount) {
        isSelected = true;
        background(1);
        hub::setText(txtState, mng->strSelected);
        // Follows the raised count; a successful choice also removes the current guide object and
        // closes the list.
        mng->AddMember(index);
        if (DialogueSystem* story = DialogueSystem::instance()) story->DeleteObject(story->nowGuideObj.get());
        hub->CloseMemeberList();
    } else {
        mng->choosenMemberCnt = mng->MaxMemberCount;
        hub->ShowDispatchAlart(
            engine::replaceAll(mng->strCountOver, "{0}", std::to_string(mng->MaxMemberCount)));
    }
}
