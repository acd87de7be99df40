// Floors of the grid editor: the floor buttons, switching the active floor,
// the panels of floors within the house's level and the dimming overlays that
// cover every other floor and keep touches off it.
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "house/EditorText.h"
#include "house/HouseDecorationManager.h"
#include "house/HouseManager.h"
#include "house/InventoryItem.h"
#include "hub/HouseBuildingManager.h"

using engine::GameObject;
using engine::Log;

namespace {
using namespace editor_text;
// Gives each channel three decimals, so {0, 0, 0, 0.2f} reads RGBA(0.000, 0.000, 0.000, 0.200).
// snprintf cuts longer text off at the buffer's size.
std::string colorText(engine::Color c) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "RGBA(%.3f, %.3f, %.3f, %.3f)", static_cast<double>(c.r),
                  static_cast<double>(c.g), static_cast<double>(c.b), static_cast<double>(c.a));
    return buf;
}
// Anchors in opposite corners with zero offsets make the overlay follow its parent's size. An
// object without a RectTransform is left as it is.
void stretchOver(GameObject* overlay) {
    if (auto* rt = dynamic_cast<engine::RectTransform*>(overlay->transform())) {
        rt->setAnchorMin({0, 0});
        rt->setAnchorMax({1, 1});
        rt->setSizeDelta({0, 0});
        rt->setAnchoredPosition({0, 0});
        rt->setOffsetMin({0, 0});
        rt->setOffsetMax({0, 0});
    }
}
}  // namespace

// The smallest of the configured maximum and the two container lists, since a floor needs an entry
// in both to be edited. With maxFloors 5, 3 grid containers and 4 drag containers the answer is 3.
// An empty list sets no limit.
int HouseDecorationManager::GetEffectiveMaxFloors() const {
    int e = maxFloors;
    if (!gridContainers.empty()) e = std::min(e, static_cast<int>(gridContainers.size()));
    if (!DragObjects.empty()) e = std::min(e, static_cast<int>(DragObjects.size()));
    return e;
}

void HouseDecorationManager::SetupMultiFloorUI() {
    Log::info("🏢 Setting up multi-floor UI");
    engine::Ref<HouseDecorationManager> self(this);
    for (int f = 1; f <= std::min(static_cast<int>(floorButtons.size()), maxFloors); ++f) {
        engine::Button* b = at(floorButtons, f - 1);
        if (!b) continue;
        // Without this, running the setup twice would leave two listeners, and one click would
        // call SwitchToFloor twice.
        b->onClick.removeAllListeners();
        // The floor number is captured by value so each button keeps its own; a reference would
        // point at a loop variable that is gone by the time of the click.
        b->onClick.addListener([self, f] {
            if (HouseDecorationManager* m = self.get()) m->SwitchToFloor(f);
        });
        Log::info("🎛️ Floor button " + n(f) + " connected");
    }
    UpdateFloorButtonAvailability();
    // Turns the panels on whatever the house's level. Hiding those above it is left to
    // UpdateFloorAvailability or SwitchToFloor.
    for (auto& p : floorPanels)
        if (GameObject* panel = p.get()) panel->setActive(true);
}

// Hides buttons of unreachable floors, whereas CheckAndUpdateFloorAvailability only greys them.
// With 5 buttons, 4 usable floors and level 2, buttons 1 and 2 show, 3 and 4 are hidden by the
// level and 5 by the floor limit.
void HouseDecorationManager::UpdateFloorButtonAvailability() {
    if (floorButtons.empty()) return;
    int e = GetEffectiveMaxFloors(), level = GetCurrentBuildingLevel();
    for (int f = 1; f <= static_cast<int>(floorButtons.size()); ++f) {
        engine::Button* b = at(floorButtons, f - 1);
        if (!b) continue;
        if (f > e) {
            b->gameObject()->setActive(false);
            Log::info("🎛️ Floor " + n(f) + " button: Hidden (exceeds max floors)");
        } else if (f > level) {
            b->gameObject()->setActive(false);
            Log::info("🎛️ Floor " + n(f) + " button: Hidden (exceeds building level)");
        } else {
            b->gameObject()->setActive(true);
            b->setInteractable(true);
            Log::info("🎛️ Floor " + n(f) + " button: Visible and Active");
        }
    }
}

// Only ever hides panels. One that has come within the level is shown again by SwitchToFloor or
// OnHouseLevelChanged.
void HouseDecorationManager::UpdateFloorAvailability() {
    if (floorPanels.empty()) return;
    int level = GetCurrentBuildingLevel();
    for (int f = 1; f <= std::min(static_cast<int>(floorPanels.size()), maxFloors); ++f) {
        GameObject* panel = at(floorPanels, f - 1);
        if (panel && f > level) {
            panel->setActive(false);
            Log::info("🚫 Floor " + n(f) + " panel hidden (building level: " + n(level) + ")");
        }
    }
    UpdateFloorButtonAvailability();
}

// Checks the target against the usable floors and the house's level before changing anything, so a
// refused switch leaves the current floor as it was. Asking for the active floor also returns
// early and refreshes nothing.
void HouseDecorationManager::SwitchToFloor(int target) {
    int e = GetEffectiveMaxFloors(), level = GetCurrentBuildingLevel();
    if (target < 1 || target > e) {
        Log::warning("⚠️ Invalid floor number: " + n(target) + ". Must be between 1 and " + n(e));
        return;
    }
    if (target > level) {
        Log::warning("⚠️ Cannot switch to floor " + n(target) + ". Building level is " + n(level));
        return;
    }
    if (target == currentFloor) {
        Log::info("Already on floor " + n(target));
        return;
    }
    Log::info("🏢 Switching from floor " + n(currentFloor) + " to floor " + n(target));
    for (int f = 1; f <= maxFloors && f <= static_cast<int>(DragObjects.size()); ++f) {
        GameObject* d = at(DragObjects, f - 1);
        if (!d) continue;
        // A CanvasGroup on the container would act on the pieces beneath it, so it is removed from
        // each floor and not just from the target.
        if (auto* g = d->getComponent<engine::CanvasGroup>()) engine::destroy(g);
        Log::info("DragObjects of floor " + n(f) + " is active with no CanvasGroup");
    }
    for (int f = 1; f <= std::min(static_cast<int>(floorPanels.size()), maxFloors); ++f) {
        GameObject* panel = at(floorPanels, f - 1);
        if (!panel) continue;
        // Floors within the level stay on even when they are not the active one; the overlays dim
        // them instead.
        bool on = f <= level;
        panel->setActive(on);
        Log::info(on ? "✅ Floor " + n(f) + " panel: ON (within building level " + n(level) + ")"
                     : "❌ Floor " + n(f) + " panel: OFF (exceeds building level " + n(level) + ")");
    }
    UpdateAllFloorOverlays(target);
    currentFloor = target;
    // The bar's drag images go under the active floor's container, whose last
    // child is what the drag's overlap test reads.
    if (GameObject* bar = inventoryGrid.get())
        if (GameObject* d = at(DragObjects, target - 1))
            for (auto* entry : bar->getComponentsInChildren<Tovrin::InventoryItem>(true))
                entry->dragObjParent = dynamic_cast<engine::RectTransform*>(d->transform());
    HideRemoveButton();
    startRoutine(fixAlphasAfterSwitch(target));
    Log::info("✅ Successfully switched to floor " + n(target));
}

// Shows an overlay on each floor within the level except the active one. At level 3 with floor 2
// active, overlays 1 and 3 are on, while 2 and those above 3 are off. The active floor is a
// parameter because SwitchToFloor calls this before it updates currentFloor.
void HouseDecorationManager::UpdateAllFloorOverlays(int active) {
    if (floorPanels.empty() || floorOverlays.empty()) return;
    int level = GetCurrentBuildingLevel();
    for (int f = 1; f <= maxFloors; ++f) {
        GameObject* overlay = at(floorOverlays, f - 1);
        if (!overlay) continue;
        if (f > level) {
            overlay->setActive(false);
            continue;
        }
        bool shown = f != active;
        overlay->setActive(shown);
        // The last sibling is drawn on top, so pieces added to the same parent since the previous
        // pass are covered too.
        if (shown) overlay->transform()->setAsLastSibling();
        if (auto* img = overlay->getComponent<engine::Image>()) img->setRaycastTarget(true);
        if (auto* g = overlay->getComponent<engine::CanvasGroup>()) {
            // Also reverses ShowAllFloors, which lets touches through the overlays.
            g->setBlocksRaycasts(true);
            g->setInteractable(false);
        }
    }
}

// Waits one frame so that it runs after the switch has finished, then makes the images of all
// floors opaque. Colour alpha and renderer alpha are separate values, and either one left low
// would keep an image faded. The target only appears in the log.
engine::Routine HouseDecorationManager::fixAlphasAfterSwitch(int target) {
    co_await engine::nextFrame();
    for (int f = 1; f <= maxFloors && f <= static_cast<int>(DragObjects.size()); ++f) {
        GameObject* d = at(DragObjects, f - 1);
        if (!d) continue;
        for (auto* img : d->getComponentsInChildren<engine::Image>()) {
            engine::Color c = img->color();
            c.a = 1;
            img->setColor(c);
            img->setRendererAlpha(1);
        }
    }
    Log::info("✅ Fixed all alphas after switching to floor " + n(target));
}

// Gives each floor one overlay, placed under the first parent found: the floor's back wall
// container, a BackWall child of its panel, or the panel itself. A floor with none of these is
// skipped and the others are still handled.
void HouseDecorationManager::CreateOrFindOverlays() {
    // Makes room for every floor, since the loop writes by index. Old entries are dropped from the
    // list, but their objects are found again by name below.
    if (static_cast<int>(floorOverlays.size()) < maxFloors)
        floorOverlays.assign(static_cast<size_t>(maxFloors), nullptr);
    for (int f = 1; f <= maxFloors; ++f) {
        GameObject* parent = at(backWallContainers, f - 1);
        if (parent) {
            Log::info("🎯 Using BackWall container for floor " + n(f) + " overlay");
        } else if (GameObject* panel = at(floorPanels, f - 1)) {
            if (GameObject* wall = panel->findChild("BackWall")) {
                parent = wall;
                Log::info("🔍 Found BackWall in FloorPanel for floor " + n(f));
            } else {
                parent = panel;
                Log::info("⚠️ BackWall not found, using FloorPanel for floor " + n(f));
            }
        }
        if (!parent) {
            Log::error("❌ No valid parent found for floor " + n(f) + " overlay!");
            continue;
        }
        // Looking up the name keeps repeated calls from stacking overlays, so it must match the
        // name CreateFloorOverlay gives.
        GameObject* overlay = parent->findChild("FloorOverlay");
        if (overlay) {
            Log::info("✅ Found existing overlay for floor " + n(f));
        } else {
            overlay = CreateFloorOverlay(parent, f);
            Log::info("🆕 Created new overlay for floor " + n(f));
        }
        floorOverlays[static_cast<size_t>(f - 1)] = overlay;
        UpdateOverlaySettings(overlay);
        // Turns on the active floor's overlay as well; UpdateAllFloorOverlays has to run
        // afterwards to uncover that floor.
        overlay->setActive(true);
    }
}

GameObject* HouseDecorationManager::CreateFloorOverlay(GameObject* parent, int floor) {
    GameObject* overlay = GameObject::create<engine::RectTransform>("FloorOverlay", parent->transform());
    // The anchors refer to the parent's rectangle, so stretching makes sense only if the parent
    // has one.
    if (dynamic_cast<engine::RectTransform*>(parent->transform())) stretchOver(overlay);
    auto* img = overlay->addComponent<engine::Image>();
    img->setColor(overlayColor);
    img->setRaycastTarget(true);
    auto* g = overlay->addComponent<engine::CanvasGroup>();
    g->setInteractable(false);
    g->setBlocksRaycasts(blockRaycast);
    overlay->transform()->setAsLastSibling();
    Log::info("🆕 Created overlay for floor " + n(floor) + " with parent: " + parent->name());
    return overlay;
}

// Brings an overlay found in the scene to the same settings as a newly created one. A missing
// Image or CanvasGroup is not added.
void HouseDecorationManager::UpdateOverlaySettings(GameObject* overlay) {
    if (!overlay) return;
    stretchOver(overlay);
    if (auto* img = overlay->getComponent<engine::Image>()) {
        img->setColor(overlayColor);
        img->setRaycastTarget(true);
    }
    if (auto* g = overlay->getComponent<engine::CanvasGroup>()) {
        g->setInteractable(false);
        g->setBlocksRaycasts(blockRaycast);
    }
    overlay->transform()->setAsLastSibling();
}

// The colour is stored as well as applied, so overlays created or set up later get it too.
void HouseDecorationManager::SetOverlayColor(engine::Color c) {
    overlayColor = c;
    for (auto& o : floorOverlays)
        if (GameObject* overlay = o.get())
            if (auto* img = overlay->getComponent<engine::Image>()) img->setColor(c);
    Log::info("🎨 Updated overlay color to: " + colorText(c));
}

void HouseDecorationManager::SetOverlayBlocksRaycast(bool block) {
    blockRaycast = block;
    for (auto& o : floorOverlays)
        if (GameObject* overlay = o.get())
            if (auto* g = overlay->getComponent<engine::CanvasGroup>()) g->setBlocksRaycasts(block);
    Log::info(std::string("🛡️ Overlay blocks raycast: ") + (block ? "True" : "False"));
}

// Lasts only until the next UpdateAllFloorOverlays, which decides visibility again from the level
// and the active floor.
void HouseDecorationManager::ToggleFloorOverlay(int floor, bool shown) {
    if (floor < 1 || floor > maxFloors) return;
    if (GameObject* overlay = at(floorOverlays, floor - 1)) overlay->setActive(shown);
}

void HouseDecorationManager::RemoveAllOverlays() {
    if (!floorOverlays.empty()) {
        for (auto& o : floorOverlays)
            engine::destroy(o);
        // Refilled with nulls rather than emptied, so the list keeps one place per floor and no
        // entry refers to a destroyed overlay.
        floorOverlays.assign(static_cast<size_t>(maxFloors), nullptr);
    }
    Log::info("🗑️ All overlays removed");
}

// Leaves a faint tint of 0.2 alpha and lets touches through. overlayColor is not changed, so
// UpdateOverlaySettings can bring the configured colour back.
void HouseDecorationManager::ShowAllFloors() {
    Log::info("🏢 Showing all floors view");
    for (int f = 1; f <= maxFloors; ++f) {
        GameObject* overlay = at(floorOverlays, f - 1);
        if (!overlay) continue;
        overlay->setActive(true);
        if (auto* img = overlay->getComponent<engine::Image>()) img->setColor({0, 0, 0, 0.2f});
        if (auto* g = overlay->getComponent<engine::CanvasGroup>()) {
            g->setBlocksRaycasts(false);
            g->setInteractable(true);
        }
    }
}

// Updates the buttons first, which may also send the editor back to floor 1, then builds missing
// grids and shows the floors now within reach. The cell at (0, 0) stands for the whole floor when
// testing whether its grid exists.
void HouseDecorationManager::OnHouseLevelChanged(int newLevel) {
    Log::info("🏗️ House level changed to " + n(newLevel));
    CheckAndUpdateFloorAvailability();
    if (newLevel >= 2 && newLevel <= maxFloors) {
        Log::info("✅ Floor " + n(newLevel) + " is now available for decoration");
        // The cell array has room for every floor from the start, so a floor
        // that becomes available gets its grid built here if it has none yet.
        if (!slotAt(newLevel - 1, 0, 0)) InitializeNewFloor(newLevel - 1);
    }
    // Before its grids exist the initialisation reads the level itself.
    if (gridSlots.empty()) return;
    // A floor built in this visit is offered at once: its cells, its panel
    // and its button, dimmed like every floor but the one being decorated.
    const int level = std::min(GetCurrentBuildingLevel(), GetEffectiveMaxFloors());
    // Goes through all floors up to the level, not just the newest, so a jump from level 1 to 3
    // builds floor 2 as well.
    for (int i = 0; i < level; ++i)
        if (!slotAt(i, 0, 0)) InitializeNewFloor(i);
    for (int f = 1; f <= std::min(static_cast<int>(floorPanels.size()), level); ++f)
        if (GameObject* panel = at(floorPanels, f - 1)) panel->setActive(true);
    UpdateFloorButtonAvailability();
    UpdateAllFloorOverlays(currentFloor);
}

// Without a HouseBuildingManager there is no level to go by, so buttons and current floor stay
// unchanged.
void HouseDecorationManager::CheckAndUpdateFloorAvailability() {
    if (!HouseBuildingManager::Instance) {
        Log::warning("⚠️ HouseBuildingManager not found - assuming all floors available");
        return;
    }
    int level = GetCurrentBuildingLevel();
    Log::info("🏢 Current house level: " + n(level));
    // The level may exceed what the editor supports: level 7 with maxFloors 5 gives 5.
    int v = std::min(maxFloors, level);
    for (int f = 1; f <= static_cast<int>(floorButtons.size()); ++f) {
        engine::Button* b = at(floorButtons, f - 1);
        if (!b) continue;
        b->setInteractable(f <= v);
        // The colour block is a local copy, so the change takes effect only once it is set back on
        // the button.
        engine::ColorBlock colors = b->colors();
        colors.disabledColor = {0.5f, 0.5f, 0.5f, 1};
        b->setColors(colors);
        Log::info("🎛️ Floor " + n(f) + " button: " + (f <= v ? "Available" : "Disabled"));
    }
    for (int f = 1; f <= static_cast<int>(floorPanels.size()); ++f)
        if (at(floorPanels, f - 1) && f > v) Log::info("🚧 Floor " + n(f) + " is under construction");
    if (currentFloor > v) {
        Log::info("🔄 Current floor " + n(currentFloor) + " not available, switching to floor 1");
        SwitchToFloor(1);
    }
}

// Takes an index counted from 0, unlike the floor numbers used elsewhere, so floor 2 is index 1.
// It does not test whether the grid already exists; OnHouseLevelChanged does that before calling.
void HouseDecorationManager::InitializeNewFloor(int i) {
    if (i < 0 || i >= maxFloors) return;
    Log::info("🏗️ Initializing new floor " + n(i + 1));
    CreateFloorGrid(i);
    if (at(floorPanels, i)) Log::info("✅ Floor " + n(i + 1) + " UI initialized");
}
