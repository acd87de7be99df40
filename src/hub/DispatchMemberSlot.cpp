/*
 * Opens the member chooser while isSelectAble holds; DispatchAction clears that flag when the
 * mission starts, after which taps are silently ignored.
 */
#include "hub/DispatchMemberSlot.h"

#include "foundation/SoundManager.h"
#include "hub/DispatchMng.h"
#include "story/DialogueSystem.h"

void DispatchMemberSlot::SelectSlot() {
    if (!isSelectAble) return;
    if (SoundManager* sound = SoundManager::instance()) sound->PlayClick();
    if (DialogueSystem* story = DialogueSystem::instance()) story->DeleteObject(story->nowGuideObj.get());
    if (DispatchMng* mng = DispatchMng::instance()) mng->ShowPossibleMember();
}
