/*
 * Handles a tap on a mission row and fills the row's strip of member thumbnails. The tap first
 * registers the row with DispatchMng, then switches the detail view by level, and last moves the
 * selection mark and clears the "new" mark in memory and in the save. Thumbnails are built from
 * the saved id list, not from the mission's array in memory, so that list must be stored before
 * they are drawn.
 */
#include "hub/DispatchItem.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/SaveStore.h"
#include "foundation/SoundManager.h"
#include "hub/DispatchMng.h"
#include "hub/MainManager.h"
#include "hub/MainManagerHelpers.h"
#include "story/DialogueSystem.h"

void DispatchItem::Select() {
    engine::Log::info("DispatchItem Level : " + std::to_string(Level));
    DispatchMng* mng = DispatchMng::instance();
    MainManager* hub = MainManager::Instance.get();
    if (!mng) return;
    mng->selectedListItem = gameObject()->getComponent<engine::RectTransform>();
    // Level 0 drops any half-made member choice before its details are set; level 3 hides the
    // view, as nothing is left to do there.
    switch (Level) {
        case 0:
            mng->resetSelectedDispatchMember();
            mng->SetDetailView(index);
            break;
        case 1:
        case 2:
            if (hub) hub::show(hub->DispatchView, true);
            mng->SetDetailView(index);
            break;
        case 3:
            if (hub) hub::show(hub->DispatchView, false);
            break;
        default:
            break;
    }
    // Runs before this row's mark is shown, so the mark stays on whatever the call does to the
    // rows.
    mng->DispatchUnSelectItems(index);
    hub::show(objSelect, true);
    hub::show(objNew, false);
    if (mng->validMission(index)) mng->Dispatch[static_cast<size_t>(index)].isNew = false;
    SaveStore::storeInt("Dispatch" + std::to_string(index) + "_isNew", 0);
    SaveStore::flush();
    if (SoundManager* sound = SoundManager::instance()) sound->PlayClick();
}

void DispatchItem::setDispatchMemberThumbnail(int dispatchId) {
    if (engine::Transform* parent = memberlistParent.get()) hub::destroyChildren(parent);
    std::string ids =
        SaveStore::fetchText("Dispatch" + std::to_string(dispatchId) + "_DispatchingCharIDs", "");
    // DispatchAction ends the list with a comma: "1,3," yields 1, 3 and an empty piece, which is
    // skipped.
    for (const std::string& piece : engine::split(ids, ',')) {
        int32_t who = 0;
        if (piece.empty() || !engine::parseInt32(piece, who)) continue;
        makeMemeberThumbnail(who);
    }
}

void DispatchItem::makeMemeberThumbnail(int idx) {
    engine::Log::info("Index of makeMemeberThumbnail: " + std::to_string(idx));
    engine::Transform* parent = memberlistParent.get();
    DialogueSystem* story = DialogueSystem::instance();
    if (!parent || !memberThumbPref || !story) return;
    // The number comes from the save, so it may lie outside the roster.
    if (idx < 0 || idx >= static_cast<int>(story->characters.size())) return;
    engine::GameObject* thumb = engine::instantiate(memberThumbPref, parent);
    if (!thumb) return;
    thumb->setName("DispatchMemberThumbnail" + std::to_string(idx));
    thumb->transform()->setLocalPosition({0, 0, 0});
    const auto& pictures = story->characters[static_cast<size_t>(idx)].thumb;
    if (auto* img = thumb->getComponent<engine::Image>(); img && !pictures.empty())
        img->setSprite(pictures[0].get());
}

// Stores level 3 only; Level and the mission in memory keep their values, and paying is done by
// DispatchMng::GetRewardDispatch.
void DispatchItem::GetReward() {
    SaveStore::storeInt("Dispatch" + std::to_string(index) + "_Level", 3);
    SaveStore::flush();
}
