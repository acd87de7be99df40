// The grid editor's grid, cells and screen-to-cell rule, dragging from the
// inventory bar with its live highlight, and dropping on or beside free cells.
#include <cmath>

#include "game/EditorFixture.h"
#include "house/CoordinateConverter.h"

namespace editor_test {
namespace {

using engine::Color;

TEST_F(EditorTest, EachBuiltFloorHasSeventyFramedCellsLaidOutFromTheCentre) {
    level = 2;
    start();
    for (int f = 1; f <= 2; ++f) {
        auto* grid = editor->gridContainers[static_cast<size_t>(f - 1)].get();
        EXPECT_EQ(grid->sizeDelta(), Vec2(1208, 434));
        int cells = 0, vertical = 0, horizontal = 0;
        for (auto* t : grid->children()) {
            const std::string& n = t->gameObject()->name();
            cells += n.rfind("GridSlot_", 0) == 0;
            vertical += n.rfind("VerticalLine_", 0) == 0;
            horizontal += n.rfind("HorizontalLine_", 0) == 0;
        }
        EXPECT_EQ(cells, 70);
        EXPECT_EQ(vertical, 15);
        EXPECT_EQ(horizontal, 6);
        auto pos = [&](int x, int y) {
            return static_cast<engine::RectTransform*>(cell(x, y, f)->transform())->anchoredPosition();
        };
        EXPECT_EQ(pos(0, 0), Vec2(-559, 172));
        EXPECT_EQ(pos(13, 4), Vec2(559, -172));
        EXPECT_EQ(cell(13, 4, f)->gameObject()->name(), "GridSlot_13_4");
    }
}

// On the landscape screen the grid is drawn at its own size (a cell 82 pixels,
// 86 from the next), both floors' walls and the bar of cards fit the screen's
// height, and no card lies over another or off the screen.
TEST_F(EditorTest, TheGridIsDrawnAtItsOwnSizeAndTheBarsCardsFitTheScreen) {
    level = 2;
    start();
    for (int f = 1; f <= 2; ++f) {
        Vec2 first = screenOf(cell(0, 0, f)->gameObject()), last = screenOf(cell(13, 4, f)->gameObject());
        EXPECT_NEAR(last.x - first.x, 13 * 86, 0.5f) << f;
        EXPECT_NEAR(first.y - last.y, 4 * 86, 0.5f) << f;
        for (Vec2 p : {first, last}) {
            EXPECT_GT(p.x - 41, 0) << f;
            EXPECT_LT(p.x + 41, 1920) << f;
            EXPECT_GT(p.y - 41, 176) << f;  // above the bar
            EXPECT_LT(p.y + 41, 1080) << f;
        }
    }
    // Floor 2 over floor 1.
    EXPECT_GT(screenOf(cell(0, 4, 2)->gameObject()).y, screenOf(cell(0, 0, 1)->gameObject()).y);

    float right = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        auto* rt = static_cast<engine::RectTransform*>(entry(items[i].index)->transform());
        Vec2 c = screenOf(rt->gameObject());
        Vec2 size = rt->rect().size();
        EXPECT_GE(size.x, 100) << i;
        EXPECT_GE(size.y, 150) << i;
        EXPECT_GE(c.x - size.x / 2, right) << i;  // left to right, none over another
        EXPECT_GE(c.y - size.y / 2, 0) << i;
        right = c.x + size.x / 2;
    }
    EXPECT_LE(right, 1920);
}

TEST_F(EditorTest, ALevelOneHouseGetsCellsOnlyOnItsFirstFloor) {
    start();
    ASSERT_EQ(editor->gridSlots.size(), 2u);
    EXPECT_NE(cell(0, 0, 1), nullptr);
    EXPECT_EQ(cell(0, 0, 2), nullptr);
}

TEST_F(EditorTest, AnOccupiedCellKeepsItsLookUntilItIsFreed) {
    start();
    GridSlot* s = cell(3, 2);
    s->SetOccupied(true);
    s->SetSlotState(State::Available);
    EXPECT_EQ(s->GetCurrentState(), State::Occupied);
    s->SetOccupied(false);
    EXPECT_EQ(s->GetCurrentState(), State::Normal);
    EXPECT_EQ(s->slotImage->color(), Color(0, 0, 0, 0));
}

TEST(HouseEditorColours, HexTextsGiveColoursAndBadOnesWhite) {
    engine::LogCapture log;
    struct Case {
        const char* text;
        Color expected;
    };
    for (const Case& c : {Case{"ff0000", {1, 0, 0, 0.3f}}, Case{"#ff0000", {1, 0, 0, 0.3f}},
                          Case{"#00FF80", {0, 1, 128.0f / 255.0f, 0.3f}}, Case{"f00", Color::white()},
                          Case{"#gg0000", Color::white()}})
        EXPECT_EQ(HouseDecorationManager::HexToColor(c.text, 0.3f), c.expected) << c.text;
    EXPECT_TRUE(log.contains("Invalid hex color format: f00"));
    EXPECT_TRUE(log.contains("Failed to parse hex color gg0000: "));
}

TEST(HouseEditorVillagePosition, CellsAndFootprintsMapToTheVillage) {
    engine::LogCapture log;
    ItemData one, threeByTwo;
    one.gridWidth = one.gridHeight = 1;
    threeByTwo.gridWidth = 3;
    threeByTwo.gridHeight = 2;
    engine::Vec3 a = CoordinateConverter::GridToWorldPosition({0, 0}, &one, 4);
    engine::Vec3 b = CoordinateConverter::GridToWorldPosition({2, 1}, &threeByTwo, 0);
    EXPECT_NEAR(a.x, -56.f, 1e-4);
    EXPECT_NEAR(a.y, -6.2f, 1e-4);
    EXPECT_NEAR(b.x, -53.46f, 1e-4);
    EXPECT_NEAR(b.y, -7.52f, 1e-4);
    EXPECT_EQ(b.z, 0);
    EXPECT_TRUE(log.contains("🔍 Grid((0, 0)) → Base(-56.00, -6.20)"));
    EXPECT_TRUE(log.contains("🔍 Final World: (-53.46, -7.52, 0.00)"));
}

// Without an item being dragged the rule is plain proportion over the container.
TEST_F(EditorTest, ScreenPointsMapToTheCellUnderThemAtEveryEdgeAndCorner) {
    start();
    struct Case {
        int x, y;
    };
    for (Case c : {Case{0, 0}, Case{13, 0}, Case{0, 4}, Case{13, 4}, Case{6, 0}, Case{0, 2}, Case{13, 2},
                   Case{6, 4}}) {
        Vec2 centre = cellCentre(c.x, c.y);
        EXPECT_EQ(editor->ScreenToGridPosition(centre, 1), GridCell(c.x, c.y)) << c.x << "," << c.y;
    }
    // Just inside the container's outer corners.
    Vec2 ll = editor->toScreen([&] {
        engine::Vec3 k[4];
        editor->gridContainers[0]->getWorldCorners(k);
        return k[0];
    }());
    Vec2 ur = editor->toScreen([&] {
        engine::Vec3 k[4];
        editor->gridContainers[0]->getWorldCorners(k);
        return k[2];
    }());
    EXPECT_EQ(editor->ScreenToGridPosition({ll.x + 0.5f, ll.y + 0.5f}, 1), GridCell(0, 4));
    EXPECT_EQ(editor->ScreenToGridPosition({ur.x - 0.5f, ur.y - 0.5f}, 1), GridCell(13, 0));
    EXPECT_EQ(editor->ScreenToGridPosition({ll.x - 1, ur.y - 1}, 1), GridCell(-1, 0));
    EXPECT_EQ(editor->ScreenToGridPosition(cellCentre(0, 0), 3), GridCell::refused());
}

// While an item is dragged the point is its centre, and a start cell is kept
// only when at least one footprint cell would be on the grid.
TEST_F(EditorTest, ADraggedItemsStartCellIsItsTopLeftCellWithinTheExtendedBounds) {
    start();
    editor->currentDragItem = entry(0)->GetItemData();  // 3 x 2
    struct Case {
        int x, y;
        GridCell expected;
    };
    for (Case c : {Case{0, 0, {0, 0}}, Case{11, 3, {11, 3}}, Case{13, 4, {13, 4}}, Case{-2, 0, {-2, 0}},
                   Case{0, -1, {0, -1}}, Case{-3, 0, GridCell::refused()}, Case{14, 0, GridCell::refused()},
                   Case{0, 5, GridCell::refused()}}) {
        Vec2 p = footprintCentre(c.x, c.y, 3, 2);
        EXPECT_EQ(editor->ScreenToGridPosition(p, 1), c.expected) << c.x << "," << c.y;
    }
}

TEST_F(EditorTest, FootprintsFitExactlyIntoTheLastColumnAndRow) {
    start();
    struct Case {
        int w, h;
    };
    for (Case c : {Case{1, 1}, Case{2, 2}, Case{3, 2}}) {
        ItemData d;
        d.gridWidth = c.w;
        d.gridHeight = c.h;
        d.Thumb = sprite("x");
        int x = 14 - c.w, y = 5 - c.h;
        EXPECT_TRUE(editor->CanPlaceItemAt({x, y}, &d, 1)) << c.w << "x" << c.h;
        EXPECT_FALSE(editor->CanPlaceItemAt({x + 1, y}, &d, 1)) << c.w << "x" << c.h;
        EXPECT_FALSE(editor->CanPlaceItemAt({x, y + 1}, &d, 1)) << c.w << "x" << c.h;
        EXPECT_EQ(editor->GetSlotsForItem({x + 1, y + 1}, &d, 1).size(),
                  static_cast<size_t>((c.w - 1) * (c.h - 1)));
    }
}

TEST_F(EditorTest, DroppingIntoTheBottomRightCornerPlacesEachFootprint) {
    start();
    struct Case {
        int index;
        const char* name;
    };
    // Lamp 1x1, Table 2x2, Sofa 3x2, one after the other on empty floors.
    for (Case c : {Case{3, "PlacedItem_Lamp_13_4_F1"}, Case{1, "PlacedItem_Table_12_3_F1"},
                   Case{0, "PlacedItem_Sofa_11_3_F1"}}) {
        editor->ResetAllPlacedItems();
        step();
        const ItemSpec& s = spec(c.index);
        dragToCell(c.index, 14 - s.w, 5 - s.h);
        engine::GameObject* go = placed(c.name);
        ASSERT_NE(go, nullptr) << c.name;
        EXPECT_TRUE(go->activeInHierarchy());
        EXPECT_EQ(state(13, 4), State::Occupied);
        auto* rt = static_cast<engine::RectTransform*>(go->transform());
        EXPECT_EQ(rt->sizeDelta(), Vec2(82.0f * s.w + 4.0f * (s.w + 1), 82.0f * s.h + 4.0f * (s.h + 1)));
    }
}

TEST_F(EditorTest, TheCellsUnderADraggedItemLightUpGreenWhereItFitsAndRedWhereItDoesNot) {
    start();
    dragToCell(3, 5, 2);  // a lamp at (5, 2)
    ASSERT_NE(placed("PlacedItem_Lamp_5_2_F1"), nullptr);

    // The 2 x 2 table over free cells.
    holdOver(1, 1, 1);
    for (GridCell c : {GridCell{1, 1}, GridCell{2, 1}, GridCell{1, 2}, GridCell{2, 2}})
        EXPECT_EQ(state(c.x, c.y), State::Available) << c.str();
    EXPECT_EQ(state(3, 1), State::Normal);
    EXPECT_EQ(cell(1, 1)->slotImage->color(), Color(0, 1, 0, 0.3f));

    // Over the lamp: the free cells turn red, the lamp's cell keeps its look.
    Vec2 here = footprintCentre(1, 1, 2, 2);
    moveTo(here, footprintCentre(4, 1, 2, 2));
    EXPECT_EQ(state(1, 1), State::Normal);
    for (GridCell c : {GridCell{4, 1}, GridCell{5, 1}, GridCell{4, 2}})
        EXPECT_EQ(state(c.x, c.y), State::Unavailable) << c.str();
    EXPECT_EQ(state(5, 2), State::Occupied);

    // Half off the left edge: the cells on the grid are red.
    moveTo(footprintCentre(4, 1, 2, 2), footprintCentre(-1, 0, 2, 2));
    EXPECT_EQ(state(0, 0), State::Unavailable);
    EXPECT_EQ(state(0, 1), State::Unavailable);
    EXPECT_EQ(state(4, 1), State::Normal);

    // Well away from the grid nothing is lit.
    moveTo(footprintCentre(-1, 0, 2, 2), footprintCentre(-6, 0, 2, 2));
    EXPECT_EQ(state(0, 0), State::Normal);
    release(footprintCentre(-6, 0, 2, 2));
    EXPECT_EQ(count(1), 2);
}

TEST_F(EditorTest, ADropOnFreeCellsPlacesThePieceAndTakesOneFromTheBar) {
    start();
    Tovrin::InventoryItem* lamp = entry(3);
    EXPECT_EQ(lamp->countText->text(), "5");
    dragToCell(3, 7, 1);
    engine::GameObject* go = placed("PlacedItem_Lamp_7_1_F1");
    ASSERT_NE(go, nullptr);
    EXPECT_TRUE(go->activeInHierarchy());
    EXPECT_EQ(go->transform()->parent()->gameObject(), editor->DragObjects[0].get());
    EXPECT_EQ(state(7, 1), State::Occupied);
    EXPECT_EQ(count(3), 4);
    EXPECT_EQ(lamp->countText->text(), "4");
    EXPECT_EQ(engine::findObject("DragInstance"), nullptr);
    ASSERT_EQ(editor->placedItemInfos.size(), 1u);
    EXPECT_EQ(editor->placedItemInfos[0]->gridPosition, GridCell(7, 1));
    EXPECT_EQ(editor->placedItemInfos[0]->floor, 1);
    // Centred on its cell.
    Vec2 d = screenOf(go) - cellCentre(7, 1);
    EXPECT_LT(std::abs(d.x) + std::abs(d.y), 0.5f);
}

TEST_F(EditorTest, DropsOnTakenOrPartlyOutsideCellsAreRefusedAndChangeNothing) {
    start();
    dragToCell(1, 4, 1);  // the table on (4..5, 1..2)
    ASSERT_EQ(count(1), 1);
    std::string layout = saved();
    struct Case {
        int x, y;
    };
    // The sofa overlapping the table, partly off the left, bottom and right edges, and off the grid.
    for (Case c : {Case{5, 2}, Case{-1, 0}, Case{3, 4}, Case{12, 0}, Case{-8, 0}})
        dragToCell(0, c.x, c.y);
    // The lamp on the table and off the grid.
    for (Case c : {Case{5, 2}, Case{-8, 0}})
        dragToCell(3, c.x, c.y);
    dragToCell(2, 3, 2);  // the 2 x 1 bed would cover (4, 2)
    EXPECT_EQ(editor->placedItemInfos.size(), 1u);
    EXPECT_EQ(count(3), 5);
    EXPECT_EQ(count(0), 2);
    EXPECT_EQ(count(2), 1);
    EXPECT_EQ(saved(), layout);
    EXPECT_TRUE(log().contains("❌ Cannot place item at "));
    EXPECT_EQ(engine::findObject("DragInstance"), nullptr);
}

TEST_F(EditorTest, TwoPiecesMaySitSideBySideTouching) {
    start();
    dragToCell(1, 0, 0);
    dragToCell(0, 2, 0);
    dragToCell(2, 0, 2);
    EXPECT_NE(placed("PlacedItem_Table_0_0_F1"), nullptr);
    EXPECT_NE(placed("PlacedItem_Sofa_2_0_F1"), nullptr);
    EXPECT_NE(placed("PlacedItem_Bed_0_2_F1"), nullptr);
    EXPECT_EQ(editor->placedItemInfos.size(), 3u);
}

TEST_F(EditorTest, TheDragImageFollowsThePointerAtThePlacedSize) {
    start();
    holdOver(0, 6, 1);
    engine::GameObject* img = engine::findObject("DragInstance");
    ASSERT_NE(img, nullptr);
    auto* rt = static_cast<engine::RectTransform*>(img->transform());
    EXPECT_EQ(rt->sizeDelta(), Vec2(262, 176));
    EXPECT_EQ(img->getComponent<engine::Image>()->color(), Color(1, 1, 1, 0.8f));
    Vec2 d = screenOf(img) - footprintCentre(6, 1, 3, 2);
    EXPECT_LT(std::abs(d.x) + std::abs(d.y), 0.5f);
    release(footprintCentre(6, 1, 3, 2));
    EXPECT_EQ(engine::findObject("DragInstance"), nullptr);
}

}  // namespace
}  // namespace editor_test
