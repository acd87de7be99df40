// "House", the grid editor's part: see HouseSceneEditor.h for the layout.
#include "scenes/HouseSceneEditor.h"

#include <string>

#include "content/CatalogueData.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Sprite.h"
#include "engine/world/SpriteRenderer.h"
#include "foundation/SafeArea.h"
#include "foundation/SaveStore.h"
#include "house/HouseDecorationManager.h"
#include "house/HouseEditorView.h"
#include "house/HouseManager.h"
#include "house/InventoryItem.h"
#include "house/InventoryTracker.h"
#include "scenes/ColumnLayout.h"
#include "scenes/HouseScene.h"
#include "scenes/Palette.h"
#include "scenes/RowLayout.h"
#include "scenes/SceneKit.h"
#include "scenes/UiNode.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace pal = palette;

constexpr Vec2 kBottom{0.5f, 0}, kTopLeft{0, 1}, kTopRight{1, 1}, kTop{0.5f, 1};
constexpr Color kBackdrop{0.16f, 0.14f, 0.13f, 1};
constexpr Color kWall{0.86f, 0.80f, 0.68f, 1};
constexpr Color kEntry{0.96f, 0.93f, 0.86f, 1};
constexpr Color kCover{0.10f, 0.10f, 0.12f, 0.7f};
constexpr Color kRemove{0.85f, 0.22f, 0.20f, 1};
constexpr Color kBeam{0.42f, 0.30f, 0.20f, 1};

// The grid is drawn at its own size (one canvas unit a unit), so the two
// floors' walls stacked over the bar fill the screen's height; the tools
// stand in the columns left and right of the walls.
constexpr float kGridW = 1208, kGridH = 434;
constexpr float kWallW = kGridW + 32, kWallH = (1080 - kEditorBarHeight) / 2;
constexpr float kColumnW = 230, kToolH = 80, kEdge = 10;
constexpr float kNotchReach = 400;  // more than any notch takes from the safe area
constexpr float kCardW = 110, kCardH = kEditorBarHeight - 14, kCardGap = 2;

engine::Prefab removeButtonPrefab() {
    return {"RemoveButton", [](engine::Transform* parent) -> GameObject* {
                // In cell units (the items' container is drawn at the grid's scale), small
                // enough to leave a one-cell piece's centre free to grab.
                UiNode b = UiNode::make(parent, "RemoveButton").at({50, 50}).image(kRemove).button();
                label(b, "Text", "X", {50, 50}, {0, 0}, 36, pal::kText);
                return b.go();
            }};
}

engine::Sprite* backdrop(Color color) {
    engine::Sprite* s = engine::Sprite::find("Editor backdrop");
    return s ? s : engine::Sprite::make("Editor backdrop", 19.2f, 10.8f, color);
}

// The inner wall the house handed over has on a floor, as the room view shows it.
engine::Sprite* wallPicture(const content::Catalogue& catalogue, int floor) {
    int house = SaveStore::fetchInt("SelectedHouseNumber", 0);
    int index = SaveStore::fetchInt("CurrentWall_" + std::to_string(house) + "_" + std::to_string(floor), 0);
    for (const DecoItemDataMng::Item& w : catalogue.WallItems)
        if (w.Index == index) return w.Image.get();
    return nullptr;
}

// Gives an image the picture a world sprite shows, whenever that changes.
class WallPictureFollower : public engine::Behaviour {
  public:
    engine::Ref<engine::SpriteRenderer> from;
    engine::Ref<engine::Image> to;

    void lateUpdate() override {
        engine::SpriteRenderer* f = from.get();
        engine::Image* t = to.get();
        if (!f || !t || !f->sprite() || t->sprite() == f->sprite()) return;
        t->setSprite(f->sprite());
        t->setColor(Color::white());
    }
};

// The floor being decorated shows on its button: that one in the main button
// colour, the other floors' in the tools' colour.
class ActiveFloorMark : public engine::Behaviour {
  public:
    engine::Ref<HouseDecorationManager> editor;

    void lateUpdate() override {
        HouseDecorationManager* m = editor.get();
        if (!m || m->currentFloor == shownFloor_) return;
        shownFloor_ = m->currentFloor;
        for (size_t f = 0; f < m->floorButtons.size(); ++f)
            if (engine::Button* b = m->floorButtons[f].get())
                if (auto* img = b->getComponent<engine::Image>())
                    img->setColor(static_cast<int>(f) + 1 == shownFloor_ ? pal::kButton : pal::kButtonAlt);
    }

  private:
    int shownFloor_ = 0;
};

// One floor: the panel, its back wall with the grid and the placed items' container.
struct Floor {
    GameObject* panel;
    engine::RectTransform* grid;
    GameObject* items;
};
Floor floorPanel(const UiNode& floors, int floor, engine::Sprite* wallSprite) {
    UiNode panel = UiNode::make(floors, "FloorPanel" + std::to_string(floor)).at({kWallW, kWallH});
    // The room's back wall in the house's wall picture, framed by its beams.
    UiNode wall =
        UiNode::make(panel, "BackWall").stretch().image(wallSprite ? Color::white() : kWall, wallSprite);
    UiNode::make(wall, "Beam").band(6, 0, 1).decor(kBeam);
    UiNode::make(wall, "Floorboard").band(6, 0, 0).decor(kBeam);
    // Beside the wall's top corner, clear of the grid, where a piece at (0, 0) would cover it.
    label(wall, "FloorName", std::to_string(floor) + "F", {56, 32}, {-kWallW / 2 - 38, kWallH / 2 - 22}, 26,
          pal::kText);
    UiNode grid = UiNode::make(wall, "GridContainer" + std::to_string(floor)).at({kGridW, kGridH});
    // Floor 1's is found by the name "DragObjects", floor n's by "DragObjects_F" + n. It lies over
    // the grid at the grid's size, so pictures sized in cell units cover their cells.
    UiNode items = UiNode::make(wall, floor == 1 ? "DragObjects" : "DragObjects_F" + std::to_string(floor))
                       .at({kGridW, kGridH});
    return {panel.go(), grid.rect(), items.go()};
}

void inventoryBar(const UiNode& editor, HouseDecorationManager& m, const content::Catalogue& catalogue,
                  engine::RectTransform* dragParent) {
    UiNode bar = UiNode::make(editor, "InventoryBar").band(kEditorBarHeight, 0, 0).image(pal::kBar);
    m.inventoryGrid = bar.go();
    // One row of cards across the bar, picture over name over count.
    bar.go()->addComponent<RowLayout>()->spacing = kCardGap;
    for (const DecoItemDataMng::Item& it : catalogue.DecoItems) {
        UiNode e = UiNode::make(bar, "InventoryItem_" + std::to_string(it.Index)).at({kCardW, kCardH});
        kitPanel(e, kEntry, {kCardW, kCardH});
        auto* entry = e.go()->addComponent<Tovrin::InventoryItem>();
        entry->iconImage =
            UiNode::make(e, "Icon").at({64, 64}, {0, -8}, kTop).decor(Color::white()).get<engine::Image>();
        // Two lines at most, so "Potted Plant" and "Zoda's Banner" are whole.
        UiNode::make(e, "Name")
            .at({kCardW - 16, 50}, {0, -74}, kTop)
            .text(it.Name.empty() ? "" : it.Name[0], 18, pal::kPanelText);
        entry->countText = UiNode::make(e, "Count")
                               .at({kCardW - 6, 28}, {0, 12}, kBottom)
                               .text("", 22, pal::kPanelText)
                               .get<engine::Text>();
        UiNode cover = UiNode::make(e, "EmptyCover").stretch().decor(kCover);
        // Over the picture, clear of the name.
        // Out of stock reads as a count like any other: the same place and size as the count's.
        UiNode::make(cover, "Text").at({kCardW - 6, 28}, {0, 12}, kBottom).text("0", 22, pal::kText);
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
    UiNode open = captionButton(strip ? UiNode(strip) : root, "btnDecorate", "Decorate", {300, 110}, {0, 40},
                                pal::kButton, kBottom)
                      .onClick(view, &HouseEditorView::Open);
    view->openButton = open.go();

    // The editor covers the whole screen, the room view's header too, so the
    // room view's panels and world taps are out of reach while it is open.
    // Its tools and walls stay clear of a notch; its backdrop reaches past the
    // safe area's edges to the screen's, behind everything of the panel.
    UiNode panel = UiNode::make(root, "DecorationPanel").stretch().image(kBackdrop);
    panel.go()->addComponent<SafeArea>();
    UiNode::make(panel, "Backdrop")
        .stretch({-kNotchReach, -kNotchReach}, {kNotchReach, kNotchReach})
        .decor(Color::white())
        .get<engine::Image>()
        ->setSprite(backdrop(kBackdrop));
    view->editorPanel = panel.go();
    out.panel = panel.go();

    // Floor 2 over floor 1, the walls in the middle of the room above the bar
    // (the story's dialogue box stands over the bar, clear of them).
    UiNode floors =
        UiNode::make(panel, "Floors").at({kWallW, 1080 - kEditorBarHeight}, {0, kEditorBarHeight}, kBottom);
    auto* column = floors.go()->addComponent<ColumnLayout>();
    column->spacing = 0;
    column->centred = true;
    Floor f2 = floorPanel(floors, 2, wallPicture(catalogue, 2));
    Floor f1 = floorPanel(floors, 1, wallPicture(catalogue, 1));
    m.gridContainers = {f1.grid, f2.grid};
    m.floorPanels = {f1.panel, f2.panel};
    m.DragObjects = {f1.items, f2.items};

    // Left column: back to the room, the title, the floors (2F over 1F) and reset;
    // right column: save and leave, and how to decorate. The pieces stay the
    // panel's own children (the story's guide finds btnSaveExit there).
    const float step = kToolH + 16;
    captionButton(panel, "btnRoom", "< Room", {kColumnW, kToolH}, {kEdge, -16}, pal::kButtonAlt, kTopLeft)
        .onClick(view, &HouseEditorView::Close);
    title(panel, "txtEditorTitle", "Decorate", {kColumnW, 64}, {kEdge, -16 - step}, 40, pal::kText, kTopLeft);
    UiNode floorButtons =
        UiNode::make(panel, "FloorButtons").at({kColumnW, 3 * step}, {kEdge, -16 - 2 * step}, kTopLeft);
    for (int f = 1; f <= 2; ++f)
        m.floorButtons.push_back(captionButton(floorButtons, "btnFloor" + std::to_string(f),
                                               std::to_string(f) + "F", {kColumnW, kToolH},
                                               {0, f == 2 ? 0.0f : -step}, pal::kButtonAlt, kTop)
                                     .get<engine::Button>());
    mngObj->addComponent<ActiveFloorMark>()->editor = &m;
    m.resetButton = captionButton(floorButtons, "btnReset", "Reset", {kColumnW, kToolH}, {0, -2 * step},
                                  pal::kButtonAlt, kTop)
                        .get<engine::Button>();

    captionButton(panel, "btnSaveExit", "Save & Exit", {kColumnW, kToolH}, {-kEdge, -16}, pal::kButton,
                  kTopRight)
        .onClick(&m, &HouseDecorationManager::SavePlacedItems);
    // Over the grid, between the two columns: a guided line reads on one line, clear of the screen's edge.
    UiNode guide = UiNode::make(panel, "DragGuide").at({1000, 60}, {0, -28}, kTop);
    guide.text("Drag furniture from the bar onto the free cells", 28, pal::kText);
    guide.get<engine::Text>()->setRaycastTarget(false);
    layout.DragGuide = guide.go();

    inventoryBar(panel, m, catalogue, dynamic_cast<engine::RectTransform*>(f1.items->transform()));
    panel.hidden();
    return out;
}

void buildHouseEditor(HouseSceneParts& parts) {
    HouseEditorParts editor = buildHouseEditorOn(parts.canvas, parts.editorStrip);
    // Each floor's wall in the editor wears the picture the room view's wall
    // has, also after the player swaps it there.
    engine::GameObject* worldWalls[2] = {parts.backWall1F, parts.backWall2F};
    for (int f = 1; f <= 2; ++f) {
        engine::Transform* wallAt =
            editor.panel->transform()->find("Floors/FloorPanel" + std::to_string(f) + "/BackWall");
        engine::GameObject* world = worldWalls[f - 1];
        if (!wallAt || !world) continue;
        engine::GameObject* wall = wallAt->gameObject();
        auto* follow = wall->addComponent<WallPictureFollower>();
        follow->from = world->getComponent<engine::SpriteRenderer>();
        follow->to = wall->getComponent<engine::Image>();
    }
}

}  // namespace scenes
