// "House", the grid editor's part: see HouseSceneEditor.h for the layout.
#include "scenes/HouseSceneEditor.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "house/HouseDecorationManager.h"
#include "house/HouseEditorView.h"
#include "house/HouseManager.h"
#include "house/InventoryItem.h"
#include "house/InventoryTracker.h"
#include "content/CatalogueData.h"
#include "scenes/HouseScene.h"
#include "scenes/Palette.h"
#include "scenes/SceneKit.h"
#include "scenes/UiNode.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace pal = palette;

constexpr Vec2 kTop{0.5f, 1}, kBottom{0.5f, 0}, kTopLeft{0, 1}, kTopRight{1, 1};
constexpr Color kBackdrop{0.16f, 0.14f, 0.13f, 1};
constexpr Color kWall{0.86f, 0.80f, 0.68f, 1};
constexpr Color kEntry{0.96f, 0.93f, 0.86f, 1};
constexpr Color kCover{0.10f, 0.10f, 0.12f, 0.7f};
constexpr Color kRemove{0.85f, 0.22f, 0.20f, 1};

constexpr float kPanelW = 720, kPanelH = 330, kWallW = 700, kWallH = 310;
constexpr float kFloor1Bottom = kEditorBarHeight + 15;
constexpr int kBarColumns = 8;
constexpr float kEntryW = 84, kEntryH = 88, kEntryStep = 88;

engine::Prefab removeButtonPrefab() {
    return {"RemoveButton", [](engine::Transform* parent) -> GameObject* {
                // In cell units (the items' container is drawn at the grid's scale), small
                // enough to leave a one-cell piece's centre free to grab.
                UiNode b = UiNode::make(parent, "RemoveButton").at({50, 50}).image(kRemove).button();
                label(b, "Text", "X", {50, 50}, {0, 0}, 36, pal::kText);
                return b.go();
            }};
}

// One floor: the panel, its back wall with the grid and the placed items' container.
struct Floor {
    GameObject* panel;
    engine::RectTransform* grid;
    GameObject* items;
};
Floor floorPanel(const UiNode& editor, int floor, float bottom) {
    UiNode panel = UiNode::make(editor, "FloorPanel" + std::to_string(floor))
                       .at({kPanelW, kPanelH}, {0, bottom}, kBottom);
    UiNode wall = UiNode::make(panel, "BackWall").at({kWallW, kWallH}).image(kWall);
    label(wall, "FloorName", std::to_string(floor) + "F", {60, 30}, {-kWallW / 2 + 34, kWallH / 2 - 18}, 22);
    UiNode grid = UiNode::make(wall, "GridContainer" + std::to_string(floor)).at({1208, 434});
    grid.transform()->setLocalScale({kEditorGridScale, kEditorGridScale, 1});
    // Floor 1's is found by the name "DragObjects", floor n's by "DragObjects_F" + n. It lies over
    // the grid at the grid's scale, so pictures sized in cell units cover their cells.
    UiNode items = UiNode::make(wall, floor == 1 ? "DragObjects" : "DragObjects_F" + std::to_string(floor))
                       .at({1208, 434});
    items.transform()->setLocalScale({kEditorGridScale, kEditorGridScale, 1});
    return {panel.go(), grid.rect(), items.go()};
}

void inventoryBar(const UiNode& editor, HouseDecorationManager& m, const content::Catalogue& catalogue,
                  engine::RectTransform* dragParent) {
    UiNode bar =
        UiNode::make(editor, "InventoryBar").at({720, kEditorBarHeight}, {0, 0}, kBottom).image(pal::kBar);
    m.inventoryGrid = bar.go();
    float left = -kEntryStep * (kBarColumns - 1) / 2;
    for (size_t i = 0; i < catalogue.DecoItems.size(); ++i) {
        const DecoItemDataMng::Item& it = catalogue.DecoItems[i];
        int col = static_cast<int>(i) % kBarColumns, row = static_cast<int>(i) / kBarColumns;
        UiNode e = UiNode::make(bar, "InventoryItem_" + std::to_string(it.Index))
                       .at({kEntryW, kEntryH}, {left + kEntryStep * static_cast<float>(col),
                                                kEntryStep / 2 - kEntryStep * static_cast<float>(row)})
                       .image(kEntry);
        auto* entry = e.go()->addComponent<Tovrin::InventoryItem>();
        entry->iconImage =
            UiNode::make(e, "Icon").at({44, 44}, {0, 20}).decor(Color::white()).get<engine::Image>();
        // Two lines of the smallest size a player reads, so "Tea Table" and
        // "Potted Plant" are whole.
        label(e, "Name", it.Name.empty() ? "" : it.Name[0], {86, 44}, {0, -22}, 20);
        entry->countText = UiNode::make(e, "Count")
                               .at({34, 28}, {-4, -4}, kTopRight)
                               .text("", 22, pal::kPanelText, engine::TextAnchor::MiddleRight)
                               .get<engine::Text>();
        UiNode cover = UiNode::make(e, "EmptyCover").stretch().decor(kCover);
        label(cover, "Text", "0", {84, 40}, {0, 0}, 30, pal::kText);
        entry->emptyCover = cover.go();
        entry->dragObjParent = dragParent;
        entry->SetItemData(HouseDecorationManager::itemDataOf(it));
    }
}

}  // namespace

HouseEditorParts buildHouseEditorOn(GameObject* canvas, GameObject* strip, const content::Catalogue* given) {
    content::Catalogue loaded;
    if (!given) loaded = content::loadCatalogue();
    const content::Catalogue& catalogue = given ? *given : loaded;
    HouseEditorParts out;

    UiNode root = UiNode::make(canvas->transform(), "HouseEditor").stretch();
    GameObject* mngObj = GameObject::create("HouseDecorationManager", root.transform());
    HouseDecorationManager& m = *mngObj->addComponent<HouseDecorationManager>();
    out.editor = &m;
    m.removeButtonTemplate = removeButtonPrefab();

    GameObject* layoutObj = GameObject::create("HouseManager", root.transform());
    Tovrin::HouseManager& layout = *layoutObj->addComponent<Tovrin::HouseManager>();
    layout.decorationManager = &m;
    out.layout = &layout;
    GameObject* trackerObj = GameObject::create("InventoryTracker", root.transform());
    out.tracker = trackerObj->addComponent<InventoryTracker>();
    layout.inventoryTracker = out.tracker;
    // One house is shown by the room view, so the editor offers no house switch.
    layout.houseButtonContainer = GameObject::create("HouseButtons", root.transform());

    auto* view = mngObj->addComponent<HouseEditorView>();
    view->editor = &m;
    out.view = view;
    UiNode open = captionButton(strip ? UiNode(strip) : root, "btnDecorate", "Decorate", {300, 90}, {0, 55},
                                pal::kButton, kBottom)
                      .onClick(view, &HouseEditorView::Open);
    view->openButton = open.go();

    // The editor covers everything below the header, so the room view's
    // panels and world taps are out of reach while it is open.
    UiNode panel =
        UiNode::make(root, "DecorationPanel").stretch({0, 0}, {0, -kEditorHeaderHeight}).image(kBackdrop);
    view->editorPanel = panel.go();
    out.panel = panel.go();

    Floor f1 = floorPanel(panel, 1, kFloor1Bottom);
    Floor f2 = floorPanel(panel, 2, kFloor1Bottom + kPanelH + 10);
    m.gridContainers = {f1.grid, f2.grid};
    m.floorPanels = {f1.panel, f2.panel};
    m.DragObjects = {f1.items, f2.items};

    constexpr float toolsY = -10;
    captionButton(panel, "btnRoom", "< Room", {170, 64}, {12, toolsY}, pal::kButtonAlt, kTopLeft)
        .onClick(view, &HouseEditorView::Close);
    UiNode::make(panel, "txtEditorTitle").at({300, 64}, {0, toolsY}, kTop).text("Decorate", 34, pal::kText);
    captionButton(panel, "btnSaveExit", "Save & Exit", {170, 64}, {-12, toolsY}, pal::kButton, kTopRight)
        .onClick(&m, &HouseDecorationManager::SavePlacedItems);
    float floorsY = kFloor1Bottom + 2 * kPanelH + 20 + 40;
    UiNode floors = UiNode::make(panel, "FloorButtons").at({720, 70}, {0, floorsY}, kBottom);
    for (int f = 1; f <= 2; ++f)
        m.floorButtons.push_back(
            captionButton(floors, "btnFloor" + std::to_string(f), std::to_string(f) + "F", {120, 60},
                          {-250 + 130.0f * static_cast<float>(f - 1), 0}, pal::kButtonAlt)
                .get<engine::Button>());
    m.resetButton = captionButton(floors, "btnReset", "Reset", {140, 60}, {270, 0}, pal::kButtonAlt)
                        .get<engine::Button>();
    UiNode guide = UiNode::make(panel, "DragGuide").at({560, 40}, {0, floorsY + 80}, kBottom);
    guide.text("Drag furniture from the bar onto the free cells", 22, pal::kText);
    guide.get<engine::Text>()->setRaycastTarget(false);
    layout.DragGuide = guide.go();

    inventoryBar(panel, m, catalogue, dynamic_cast<engine::RectTransform*>(f1.items->transform()));
    panel.hidden();
    return out;
}

void buildHouseEditor(HouseSceneParts& parts) {
    buildHouseEditorOn(parts.canvas, parts.editorStrip);
}

}  // namespace scenes
