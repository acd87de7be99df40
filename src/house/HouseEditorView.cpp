#include "house/HouseEditorView.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "foundation/SaveStore.h"
#include "house/HouseDecorationManager.h"

void HouseEditorView::start() {
    // Only for the room's interior, which the story sends the player to.
    if (SaveStore::fetchInt("StoryProgress", 0) == kGuidedDecorationStep &&
        SaveStore::fetchText("HouseMode", "") == "Interior")
        Open();
}

void HouseEditorView::Open() {
    if (engine::GameObject* p = editorPanel.get()) p->setActive(true);
    if (engine::GameObject* b = openButton.get()) b->setActive(false);
    // Entries and cells under the hidden panel were not refreshed meanwhile.
    if (HouseDecorationManager* m = editor.get(); m && m->IsInitialized()) m->UpdateInventoryUIWithoutSave();
    engine::Log::info("🪑 House editor opened");
}

void HouseEditorView::Close() {
    if (HouseDecorationManager* m = editor.get()) m->HideRemoveButton();
    if (engine::GameObject* p = editorPanel.get()) p->setActive(false);
    if (engine::GameObject* b = openButton.get()) b->setActive(true);
    engine::Log::info("🪑 House editor closed");
}

bool HouseEditorView::isOpen() const {
    engine::GameObject* p = editorPanel.get();
    return p && p->activeSelf();
}
