// The drop-grid prototype: its cells, drops of inventory entries with the fit
// test and the entry's count, cell colours, and removal by secondary click.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui_fixture.h"
#include "house/InventoryItem.h"
#include "house/ItemData.h"
#include "house/dropgrid/GridArea.h"
#include "house/dropgrid/GridCell.h"
#include "house/dropgrid/PlacedGridItem.h"

using namespace engine;

namespace {

// A 4 x 3 grid of 100-unit cells centred on the 720 x 1280 overlay canvas:
// cell (i, j) has its centre at (360 + (i - 1.5) * 100, 640 + (j - 1) * 100).
class DropGridTest : public ui_fixture::UiTest {
  protected:
    // The container starts at 10 x 10, so its later size of 400 x 300 can only come from the
    // grid's own set-up. The fields must be filled in before step(), which runs that set-up and
    // creates the cells.
    void SetUp() override {
        canvas = makeCanvas();
        GameObject* area = box("GridArea", canvas, {400, 300});
        GameObject* container = box("Grid", area, {10, 10});
        grid = area->addComponent<Tovrin::GridArea>();
        grid->gridWidth = 4;
        grid->gridHeight = 3;
        grid->cellSize = 100;
        grid->gridContainer = rect(container);
        step();
    }
    // For example, cell (0, 0) gives (210, 540) and cell (3, 2) gives (510, 740). Rows count
    // upwards from the bottom.
    static Vec2 cellCentre(int i, int j) { return {360 + (i - 1.5f) * 100, 640 + (j - 1.f) * 100}; }

    // The icon is made under the entry's name so that a test can look it up again and compare it
    // with the placed image. The count text is attached before SetItemData, so the entry is
    // complete when it receives its data.
    Tovrin::InventoryItem* entry(const std::string& name, int w, int h, int count) {
        GameObject* e = box("InventoryItem_" + name, canvas, {80, 80}, {-300, -560});
        auto* item = e->addComponent<Tovrin::InventoryItem>();
        item->countText = GameObject::create<RectTransform>("Count", e->transform())->addComponent<Text>();
        auto data = std::make_shared<ItemData>();
        data->Name = {name};
        data->Thumb = Sprite::make(name + " icon", 1, 1);
        data->gridWidth = w;
        data->gridHeight = h;
        data->count = count;
        item->SetItemData(data);
        return item;
    }
    // Drops whatever `dragged` is on a screen point, as the event system does.
    void dropAt(GameObject* dragged, Vec2 p) {
        // No frame passes between creating the objects and the drop, so the layout is brought up
        // to date by hand before screen positions are used.
        Canvas::forceUpdateCanvases();
        PointerEventData d;
        d.position = p;
        d.pointerDrag = dragged;
        grid->onDrop(d);
    }
    // Null when no such piece exists, which the refusal tests rely on.
    GameObject* placed(const std::string& name) { return grid->gridContainer->gameObject()->findChild(name); }

    GameObject* canvas = nullptr;
    Tovrin::GridArea* grid = nullptr;
};

TEST_F(DropGridTest, SetUpSizesTheContainerAndLaysOutOneFaintCellPerColumnAndRow) {
    EXPECT_EQ(grid->canvas.get(), canvas->getComponent<Canvas>());
    EXPECT_EQ(grid->gridContainer->sizeDelta(), Vec2(400, 300));
    ASSERT_EQ(grid->occupiedCells.size(), 4u);
    EXPECT_EQ(grid->occupiedCells[0].size(), 3u);
    ASSERT_EQ(grid->gridContainer->childCount(), 12);
    // Column-major: (0, 0) first, then (0, 1)...
    auto* first = static_cast<RectTransform*>(grid->gridContainer->getChild(0));
    auto* second = static_cast<RectTransform*>(grid->gridContainer->getChild(1));
    EXPECT_EQ(first->gameObject()->name(), "Cell");
    // Measured from the container's centre: column 0 lies 1.5 cells to the left and row 0 one cell
    // down. The next child is one cell higher, which shows that rows run fastest.
    EXPECT_EQ(first->anchoredPosition(), Vec2(-150, -100));
    EXPECT_EQ(second->anchoredPosition(), Vec2(-150, 0));
    // Two units less than the cell size, which leaves a thin gap between neighbours.
    EXPECT_EQ(first->sizeDelta(), Vec2(98, 98));
    EXPECT_EQ(first->gameObject()->getComponent<Image>()->color(), Color(0.8f, 0.8f, 0.8f, 0.3f));
}

TEST_F(DropGridTest, ADroppedEntryLandsWithItsBottomLeftCellUnderThePointer) {
    Tovrin::InventoryItem* sofa = entry("Sofa", 2, 2, 3);
    // The point is (340, 520), off the centre (310, 540) but still inside cell (1, 0), so the
    // piece must snap to the cell and not follow the pointer.
    dropAt(sofa->gameObject(), cellCentre(1, 0) + Vec2{30, -20});
    GameObject* p = placed("Placed_Sofa");
    ASSERT_NE(p, nullptr);
    auto* rt = static_cast<RectTransform*>(p->transform());
    EXPECT_EQ(rt->sizeDelta(), Vec2(200, 200));
    // Columns 1 and 2 have their centres at -50 and 50, rows 0 and 1 at -100 and 0. The middle of
    // the footprint is therefore (0, -50).
    EXPECT_EQ(rt->anchoredPosition(), Vec2(0, -50));  // covers columns 1-2, rows 0-1
    EXPECT_EQ(p->getComponent<Image>()->sprite(), Sprite::find("Sofa icon"));
    EXPECT_TRUE(log().contains("Placed Sofa at (1,0) size 2x2"));
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(grid->occupiedCells[i][j], (i == 1 || i == 2) && j <= 1) << i << "," << j;
    EXPECT_EQ(sofa->GetCount(), 2);
    EXPECT_EQ(sofa->countText->text(), "2");
}

TEST_F(DropGridTest, TheFitTestRefusesFootprintsThatLeaveTheGridOrMeetATakenCell) {
    struct Case {
        const char* what;
        Vec2 at;
        int w, h;
    };
    // With 4 columns and 3 rows, a width of 2 from column 3 would need column 4, and a height of 2
    // from row 2 would need row 3. The last case starts on the free cell (1, 1) but also covers
    // (2, 1).
    const Case cases[] = {
        {"2 x 1 over the last column: clamped there, then too wide", cellCentre(3, 0) + Vec2{90, 0}, 2, 1},
        {"1 x 2 on the top row", cellCentre(0, 2), 1, 2},
        {"onto the taken cell", cellCentre(2, 1), 1, 1},
        {"overlapping the taken cell", cellCentre(1, 1), 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        newGame();
        // The test framework runs SetUp once per test, so each case calls it again after newGame
        // to get its own canvas and grid.
        SetUp();
        // Marked directly, without a piece, so the fit test is shown to depend on this table
        // alone.
        grid->occupiedCells[2][1] = true;
        Tovrin::InventoryItem* it = entry("Lamp", c.w, c.h, 2);
        log().clear();
        dropAt(it->gameObject(), c.at);
        EXPECT_EQ(placed("Placed_Lamp"), nullptr);
        EXPECT_EQ(it->GetCount(), 2);
        EXPECT_FALSE(log().contains("Placed Lamp"));
    }
}

TEST_F(DropGridTest, AnEntryWithOneLeftDisappearsOnceItsItemIsPlaced) {
    Tovrin::InventoryItem* bed = entry("Bed", 2, 1, 1);
    // A Ref turns empty when its object is destroyed, which a plain pointer could not show. It is
    // taken before the drop because bed itself must not be used afterwards.
    Ref<GameObject> obj = bed->gameObject();
    dropAt(obj.get(), cellCentre(0, 2));
    EXPECT_NE(placed("Placed_Bed"), nullptr);
    EXPECT_FALSE(obj);
    EXPECT_TRUE(log().contains("Placed Bed at (0,2) size 2x1"));
}

TEST_F(DropGridTest, DroppingSomethingElseOrAnEntryWithoutAnItemDoesNothing) {
    GameObject* stranger = box("Stranger", canvas, {50, 50});
    dropAt(stranger, cellCentre(0, 0));
    dropAt(nullptr, cellCentre(0, 0));
    GameObject* e = box("InventoryItem_Empty", canvas, {80, 80});
    // SetItemData is left out on purpose: the entry has the right component but nothing to place.
    e->addComponent<Tovrin::InventoryItem>();
    dropAt(e, cellCentre(0, 0));
    // Still the 12 cells from the set-up, so no piece was added under the container.
    EXPECT_EQ(grid->gridContainer->childCount(), 12);
    EXPECT_FALSE(log().contains("Placed"));
}

TEST_F(DropGridTest, ADragFromTheBarDropsThroughTheEventSystemAndLeavesNoDragImage) {
    Tovrin::InventoryItem* sofa = entry("Sofa", 1, 1, 2);
    auto drag = [&](Vec2 to) {
        // The start point is read anew for each drag. Five even moves then lead to the target, so
        // the drag has begun before the release and its image can be checked in between.
        Vec2 from = static_cast<RectTransform*>(sofa->transform())->worldCenter();
        down(from);
        for (int i = 1; i <= 5; ++i)
            move(Vec2::lerp(from, to, i / 5.f));
        EXPECT_NE(findObject("DragInstance"), nullptr);
        up(to);
    };
    drag(cellCentre(3, 2));
    EXPECT_TRUE(log().contains("Placed Sofa at (3,2) size 1x1"));
    EXPECT_EQ(sofa->GetCount(), 1);
    EXPECT_EQ(findObject("DragInstance"), nullptr);
    // The last one: the entry goes, and its drag image with it.
    drag(cellCentre(0, 0));
    EXPECT_TRUE(log().contains("Placed Sofa at (0,0) size 1x1"));
    EXPECT_EQ(findObject("DragInstance"), nullptr);
}

TEST_F(DropGridTest, ACellTurnsRedWhenTakenAndFaintGreyWhenFree) {
    GameObject* c = box("Cell", canvas, {50, 50});
    auto* cell = c->addComponent<Tovrin::GridCell>();
    // Gives the new cell a frame to start before its colour is set.
    step();
    cell->SetOccupied(true);
    EXPECT_TRUE(cell->isOccupied);
    EXPECT_EQ(c->getComponent<Image>()->color(), Color(1, 0, 0, 1));
    cell->SetOccupied(false);
    EXPECT_EQ(c->getComponent<Image>()->color(), Color(0.5f, 0.5f, 0.5f, 0.3f));
    // Without an image only the mark changes.
    auto* bare = GameObject::create<RectTransform>("Bare")->addComponent<Tovrin::GridCell>();
    step();
    bare->SetOccupied(true);
    EXPECT_TRUE(bare->isOccupied);
}

TEST_F(DropGridTest, ASecondaryClickRemovesAPlacedPieceButItsCellsStayTaken) {
    GameObject* piece = box("Placed_Rug", canvas, {100, 100}, {0, 400});
    auto* p = piece->addComponent<Tovrin::PlacedGridItem>();
    p->itemName = "Rug";
    p->gridArea = grid;
    // The piece was put down by hand, so this cell is marked by hand too. It gives the last check
    // something to find unchanged.
    grid->occupiedCells[0][0] = true;
    Ref<GameObject> ref = piece;
    // The canvas centre (360, 640) plus the piece's offset (0, 400), which lies above the grid, so
    // no cell is under the pointer.
    Vec2 at{360, 1040};
    down(at, 0);
    up(at, 0);
    EXPECT_TRUE(ref);  // the primary button does nothing
    down(at, 1);
    up(at, 1);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(log().contains("Removing item from grid: Rug"));
    EXPECT_TRUE(grid->occupiedCells[0][0]);
}

}  // namespace
