/*
 * Fills one row of the move-in list and handles its button. At start the row takes its picture and
 * name from the story's characters and its room state from the save, which decides the button's
 * look and caption. A press passes the row's CharNum to the hub and opens the confirmation popup;
 * no room is assigned here.
 */
#include "hub/MemberListItem.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/SaveStore.h"
#include "hub/MainManager.h"
#include "story/DialogueSystem.h"
#include "story/StoryLinks.h"

namespace {

// Null without a story or for a number outside the roster; callers rely on this instead of
// checking the range themselves.
const DialogueSystem::Character* member(DialogueSystem* story, int c) {
    if (!story || c < 0 || c >= static_cast<int>(story->characters.size())) return nullptr;
    return &story->characters[static_cast<size_t>(c)];
}

engine::Sprite* firstThumb(const DialogueSystem::Character* m) {
    return m && !m->thumb.empty() ? m->thumb[0].get() : nullptr;
}

}  // namespace

void MemberListItem::start() {
    DialogueSystem* story = DialogueSystem::instance();
    // CharNum has to be set before start runs, since the picture, the name and the save key all
    // depend on it.
    const DialogueSystem::Character* m = member(story, CharNum);
    if (engine::Image* img = charImg.get()) img->setSprite(firstThumb(m));
    if (engine::Text* t = txtCharName.get(); t && m) {
        // A non-null m implies a non-null story. A language without a name of its own falls back
        // to the first name.
        int lang = story->langNum;
        if (lang >= 0 && lang < static_cast<int>(m->name.size()))
            t->setText(m->name[static_cast<size_t>(lang)]);
        else if (!m->name.empty())
            t->setText(m->name[0]);
    }
    haveRoom = SaveStore::fetchInt("haveRoom_Char" + std::to_string(CharNum), 0);

    MainManager* hub = MainManager::Instance.get();
    if (!hub) return;
    const size_t look = haveRoom != 0 ? 1 : 0;
    if (engine::Image* bg = btnMoveInBg.get(); bg && look < hub->MoveInBtnBgs.size())
        bg->setSprite(hub->MoveInBtnBgs[look].get());
    if (engine::Text* t = txtMoveIn.get()) t->setText(haveRoom != 0 ? hub->strMovingIn : hub->strMoveIn);
}

void MemberListItem::SelectMoveIntoMember() {
    // A member with a room keeps the row, but its button does nothing.
    if (haveRoom != 0) return;
    MainManager* hub = MainManager::Instance.get();
    if (!hub) return;
    DialogueSystem* story = DialogueSystem::instance();
    // The old guide goes before guideConfirm is called for the popup's OK button.
    if (story) hub->DeleteObject(story->nowGuideObj.get());
    hub->selectedCharNum = CharNum;
    hub->OpenPopup2(hub->popupMoveIntoMemberCheck.get());
    story::guideConfirm(hub->popupMoveIntoMemberCheck.get(), "Box/btnOK");
    if (engine::Image* thumb = hub->MemberCheckCharThumb.get())
        thumb->setSprite(firstThumb(member(story, CharNum)));
    hub->PlayClickAC();
}
