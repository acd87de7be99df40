#pragma once
// The grid editor's part of the scene "House". The room view keeps the
// screen; a "Decorate" button in the bottom strip opens the editor, which then
// covers everything below the header (floor 2 above floor 1, each a back wall
// with its grid, the floor buttons, reset and save-and-exit, and the inventory
// bar along the bottom) until its "< Room" button closes it again.
#include "engine/Engine.h"
#include "content/CatalogueData.h"

class HouseDecorationManager;
class HouseEditorView;
class InventoryTracker;
namespace Tovrin {
class HouseManager;
}

namespace scenes {

struct HouseSceneParts;

struct HouseEditorParts {
    HouseDecorationManager* editor = nullptr;
    Tovrin::HouseManager* layout = nullptr;
    InventoryTracker* tracker = nullptr;
    HouseEditorView* view = nullptr;
    engine::GameObject* panel = nullptr;
};

// Canvas units of the editor's layout (the 720 x 1280 house canvas).
inline constexpr float kEditorHeaderHeight = 90;
inline constexpr float kEditorBarHeight = 200;
// The grid's scale on the screen: its 1208-unit width fits the 720-wide canvas.
inline constexpr float kEditorGridScale = 0.55f;

// Builds the editor under `canvas` (a screen canvas covering the screen), with
// the button that opens it inside `strip` (or on the canvas's bottom edge).
// Reads the catalogue for the inventory bar; a damaged file throws ContentError.
// The editor's part of "House": on the room view's canvas, its button in the strip kept for it.
void buildHouseEditor(HouseSceneParts& parts);

// `catalogue` stands in for assets/data/catalogue.json when given (tests).
HouseEditorParts buildHouseEditorOn(engine::GameObject* canvas, engine::GameObject* strip,
                                    const content::Catalogue* catalogue = nullptr);

}  // namespace scenes
