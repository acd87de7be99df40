#pragma once
// The grid editor's part of the scene "House". The room view keeps the
// screen; a "Decorate" button in the strip kept for it opens the editor, which
// then covers the whole screen (floor 2's wall over floor 1's, each with its
// grid at full size; the tools in a column on either side; the inventory bar
// of item cards along the bottom) until its "< Room" button closes it again.
#include "content/CatalogueData.h"
#include "engine/Engine.h"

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

// Canvas units of the editor's layout (the landscape canvas, 1080 high): the
// inventory bar along the bottom; the floors' walls share the height above it.
inline constexpr float kEditorBarHeight = 176;

// Builds the editor under `canvas` (a screen canvas covering the screen), with
// the button that opens it inside `strip` (or on the canvas's bottom edge).
// Reads the catalogue for the inventory bar; a damaged file throws ContentError.
// The editor's part of "House": on the room view's canvas, its button in the strip kept for it.
void buildHouseEditor(HouseSceneParts& parts);

// `catalogue` stands in for assets/data/catalogue.json when given (tests).
HouseEditorParts buildHouseEditorOn(engine::GameObject* canvas, engine::GameObject* strip,
                                    const content::Catalogue* catalogue = nullptr);

}  // namespace scenes
