// The guided first decoration and the editor's short notes: while the story
// waits on it, a pointer on the bar entry to drag (item 0, then item 1) with a
// hint towards its free cells and the other entries refused with the reason;
// a refused drop says why.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "foundation/SaveStore.h"
#include "house/HouseDecorationManager.h"
#include "house/HouseManager.h"
#include "house/InventoryItem.h"
#include "story/DialogueSystem.h"

using engine::GameObject;
using engine::Log;

namespace {
constexpr int kGuideStep = 13;  // the story step of the guided first decoration
constexpr int kGuideBlock = 4;  // the block that sends the player to it
constexpr int kGuideFirstIndex = 0;
constexpr int kGuideSecondIndex = 1;

// Whether the catalogue piece `index` stands in the house (per the placed flags).
bool isPlaced(const std::vector<bool>& places, int index) {
    return index >= 0 && index < static_cast<int>(places.size()) && places[static_cast<size_t>(index)];
}

std::string nameOf(int index) {
    DecoItemDataMng* cat = DecoItemDataMng::instance();
    int i = cat ? cat->GetDecoItemArrayNum(index) : -1;
    if (i < 0 || cat->DecoItems[static_cast<size_t>(i)].Name.empty()) return "piece";
    return cat->DecoItems[static_cast<size_t>(i)].Name[0];
}
}  // namespace

bool HouseDecorationManager::IsGuidedDecorationStep() {
    // Only the story's own step: furniture placed earlier (the room visit at
    // step 6) or later must not move the story on.
    if (SaveStore::fetchInt("StoryProgress", 0) != kGuideStep) return false;
    DialogueSystem* story = DialogueSystem::instance();
    int block = story ? story->DialogIndex : SaveStore::fetchInt("DialogIndex", 0);
    return block <= kGuideBlock;
}

int HouseDecorationManager::GuidedItemIndex() const {
    if (isCompleteFirstDeco || !IsGuidedDecorationStep()) return -1;
    auto placed = [this](int index) { return isPlaced(decoItemPlaces, index); };
    if (!placed(kGuideFirstIndex)) return kGuideFirstIndex;
    if (!placed(kGuideSecondIndex)) return kGuideSecondIndex;
    return -1;
}

void HouseDecorationManager::CheckGuidedDecoration() {
    markPlacedItems();
    if (!IsGuidedDecorationStep()) return;
    auto placed = [this](int index) { return isPlaced(decoItemPlaces, index); };
    if (placed(kGuideFirstIndex) && !placed(kGuideSecondIndex)) StartForceColorMode(guideCellsB());
    // The story moves on once, at the save that completes the guide: a later
    // save of the same visit (a move, a focus loss while its lines show)
    // would skip a line of the story, or its event.
    if (placed(kGuideFirstIndex) && placed(kGuideSecondIndex) && !isCompleteFirstDeco) {
        isCompleteFirstDeco = true;
        // The guide's colours end with its step: the story's next line is not
        // said over a grid still red around the placed pieces.
        for (size_t f = 0; f < gridSlots.size(); ++f)
            for (const GridCell& c : forcedPositions)
                if (GridSlot* slot = slotAt(static_cast<int>(f), c.x, c.y))
                    slot->SetOccupied(slot->IsOccupied());
        StopForceColorMode();
        if (DialogueSystem* story = DialogueSystem::instance())
            startRoutine(story->DelayGoNext());
        else
            Log::warning(
                "⚠️ The story player is not there: the guided decoration cannot move the story on");
    }
    GuideBarEntry();
}

void HouseDecorationManager::GuideBarEntry() {
    DialogueSystem* story = DialogueSystem::instance();
    GameObject* old = guidePointer.get();
    const int index = GuidedItemIndex();
    DecoItemDataMng* cat = DecoItemDataMng::instance();
    const int position = index >= 0 && cat ? cat->GetDecoItemArrayNum(index) : -1;
    Tovrin::InventoryItem* entry = nullptr;
    if (position >= 0 && inventoryGrid) {
        auto entries = inventoryGrid->getComponentsInChildren<Tovrin::InventoryItem>();
        if (position < static_cast<int>(entries.size())) entry = entries[static_cast<size_t>(position)];
    }
    if (old && entry && old->transform()->parent() == entry->transform()) return;  // there already
    if (old) {
        if (story && story->nowGuideObj.get() == old) story->nowGuideObj = nullptr;
        engine::destroy(old);
        guidePointer = nullptr;
    }
    if (!entry || !story) {
        if (index < 0) ShowEditorNote("");
        return;
    }
    guidePointer = story->ShowClickGuide(entry->transform(), {0, 0});
    story->nowGuideObj = guidePointer;
    ShowEditorNote("Drag the " + nameOf(index) + " up onto the free cells");
}

bool HouseDecorationManager::MayDrag(const ItemData* item) {
    const int index = GuidedItemIndex();
    if (index < 0 || !item || item->Index == index) return true;
    ShowEditorNote("First the " + nameOf(index) + ": drag it onto the free cells");
    return false;
}

void HouseDecorationManager::ShowEditorNote(const std::string& text) {
    Tovrin::HouseManager* h = Tovrin::HouseManager::Instance.get();
    GameObject* note = h ? h->DragGuide.get() : nullptr;
    if (!note) return;
    if (text.empty()) {
        note->setActive(false);
        return;
    }
    if (auto* t = note->getComponent<engine::Text>()) t->setText(text);
    note->setActive(true);
}

std::string HouseDecorationManager::RefusalReason(GridCell start, const ItemData* item, int floor) const {
    if (!item) return "";
    if (!onGrid(start.x, start.y)) return "Drop it on the grid";
    for (int x = start.x; x < start.x + item->gridWidth; ++x)
        for (int y = start.y; y < start.y + item->gridHeight; ++y)
            if (!onGrid(x, y)) return "Not enough room there for the " + item->name0();
    for (int x = start.x; x < start.x + item->gridWidth; ++x)
        for (int y = start.y; y < start.y + item->gridHeight; ++y)
            if (GridSlot* s = slotAt(floor - 1, x, y); s && s->IsOccupied()) return "Those cells are taken";
    return "";
}
