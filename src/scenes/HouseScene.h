#pragma once
// The scene "House": one lodging handed over by the hub, seen as a cut-away
// house (roof, both floors' inner walls, the occupant's room with its
// furniture slots), with the exterior menu ("Area") or the room's slot bar
// ("Interior"). The grid editor adds its own part through buildHouseEditor.
//
// Screen layout (the landscape canvas, 1080 units high, 1920 to 2520 wide,
// anchored to its edges and kept inside the safe area): the header with the
// back button and the title across the top (the money bar shows at its right
// end with a popup), the item list under it when open, the area menu in a
// column on the right, the room's slot bar along the bottom and, right of it,
// the strip (kEditorStripHeight high) kept for the editor's button.
// World layout: floor 1's wall is centred at (4, -6), floor 2's at (4, -2).
#include <string>

#include "engine/Engine.h"

class HouseMng;
namespace engine {
class Camera;
}

namespace scenes {

inline constexpr float kEditorStripHeight = 200;

// What the editor attaches to.
struct HouseSceneParts {
    engine::GameObject* root = nullptr;         // scene root "House"
    engine::GameObject* canvas = nullptr;       // screen-space canvas "CanvasHouse" of the room view
    engine::GameObject* editorStrip = nullptr;  // empty bottom strip of that canvas, kept for the editor
    engine::Camera* camera = nullptr;           // the world camera (main, orthographic)
    engine::GameObject* backWall1F = nullptr;   // "BackWallObj1F": floor 1's inner wall, a room's anchor
    engine::GameObject* backWall2F = nullptr;   // "BackWallObj2F": floor 2's, under "FloorObj2f"
    int houseNumber = 0;                        // "SelectedHouseNumber" as handed over
    int floor = 0;                              // "SelectedFloor": 1, 2, or 0 for the exterior
    std::string houseMode;                      // "HouseMode": "Area" or "Interior"
    HouseMng* house = nullptr;
};

// Builds "House": the catalogue and room templates are read first, so a
// damaged file stops the scene before any object exists.
void buildHouseScene();

}  // namespace scenes
