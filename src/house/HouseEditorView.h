#pragma once
// Which of the house scene's two views the player is using: the room view
// (exterior, walls and the occupant's room) or the grid editor, which covers
// the screen below the header while it is open. The editor opens by itself
// when the room's interior is entered at the story's guided first decoration.
#include "engine/Engine.h"
#include "engine/Ref.h"

class HouseDecorationManager;

class HouseEditorView : public engine::Behaviour {
  public:
    static constexpr int kGuidedDecorationStep = 13;

    engine::Ref<engine::GameObject> editorPanel;  // the editor, hidden while the room view is used
    engine::Ref<engine::GameObject> openButton;   // shown with the room view
    engine::Ref<HouseDecorationManager> editor;

    void start() override;
    void Open();
    void Close();
    bool isOpen() const;
};
