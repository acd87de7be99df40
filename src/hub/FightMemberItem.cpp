/*
 * Draws one member's entry in the battle chooser and passes taps on to the hub, which holds the
 * choice and its count. A tap redraws the entry through showChosen before the hub adds or removes
 * the member. Once showAway has marked an entry, taps on it do nothing.
 */
#include "hub/FightMemberItem.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/SoundManager.h"
#include "hub/MainManager.h"

namespace {
void click() {
    if (SoundManager* sound = SoundManager::instance()) sound->PlayClick();
}
}  // namespace

void FightMemberItem::showChosen(bool chosen) {
    isSelected = chosen;
    MainManager* hub = MainManager::Instance.get();
    size_t bg = chosen ? 1 : 0;
    if (engine::Image* img = imgStateBg.get(); img && hub && bg < hub->stateBgs.size())
        img->setSprite(hub->stateBgs[bg].get());
    const bool kr = hub && hub->langNum == 1;
    if (engine::Text* t = txtState.get())
        t->setText(chosen ? (kr ? "선택완료" : "Selected") : (kr ? "선택하기" : "Select"));
}

void FightMemberItem::showAway() {
    isDispatched = true;
    isSelected = false;
    MainManager* hub = MainManager::Instance.get();
    if (engine::Image* img = imgStateBg.get(); img && hub && hub->stateBgs.size() > 2)
        img->setSprite(hub->stateBgs[2].get());
    if (engine::Text* t = txtState.get()) t->setText(hub && hub->langNum == 1 ? "의뢰중" : "Requesting");
}

void FightMemberItem::SelectItem() {
    MainManager* hub = MainManager::Instance.get();
    // A member away on a mission can neither fight nor be freed from here.
    if (!hub || isDispatched) return;
    if (isSelected) {
        click();
        showChosen(false);
        hub->SubMember(index);
        return;
    }
    // The count goes up before the test: with three chosen it becomes 4, is set back to 3, and the
    // alert appears instead.
    hub->choosenMemberCnt += 1;
    if (hub->choosenMemberCnt < 4) {
        click();
        showChosen(true);
        hub->AddMember(index);
        hub->CloseBattleMemeberList();
    } else {
        hub->choosenMemberCnt = 3;
        std::string msg = hub->strBattleCountOver;
        // The number 3 is the length of "{0}"; the text "3" is the member limit and must change
        // together with the test against 4.
        if (auto at = msg.find("{0}"); at != std::string::npos) msg.replace(at, 3, "3");
        hub->ShowAlert(msg);
    }
}
