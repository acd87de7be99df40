// Placed items: a tap selects one and shows the single remove button by it; a
// drag moves it to free cells or puts it back; the remove button gives it back.
#include <cmath>

#include "engine/ui/CanvasGroup.h"
#include "game/EditorFixture.h"

namespace editor_test {
namespace {

// Every test here starts with two pieces of different size: the table fills (2, 1) to (3, 2), the
// lamp just (8, 3). The table is placed first, so the tests find its record at placedItemInfos[0].
class PlacedItemsTest : public EditorTest {
  protected:
    // A table at (2, 1) and a lamp at (8, 3), on a fresh editor.
    void SetUp() override {
        start();
        dragToCell(1, 2, 1);
        dragToCell(3, 8, 3);
        table = placed("PlacedItem_Table_2_1_F1");
        lamp = placed("PlacedItem_Lamp_8_3_F1");
        // A fatal failure in SetUp keeps the test body from running, so the tests can use both
        // pointers without checking them.
        ASSERT_NE(table, nullptr);
        ASSERT_NE(lamp, nullptr);
    }
    // The cast is unchecked, so this is for objects of the user interface, whose transform is a
    // RectTransform.
    engine::RectTransform* rect(engine::GameObject* go) {
        return static_cast<engine::RectTransform*>(go->transform());
    }
    PlacedItem* item(engine::GameObject* go) { return go->getComponent<PlacedItem>(); }
    // Plain pointers that don't keep the objects alive. After a removal, look the item up by name
    // again instead of using them.
    engine::GameObject* table = nullptr;
    engine::GameObject* lamp = nullptr;
};

TEST_F(PlacedItemsTest, ATapSelectsOneItemAndShowsTheRemoveButtonInsideItsTopRightCorner) {
    tap(screenOf(table));
    EXPECT_TRUE(item(table)->IsSelected());
    engine::GameObject* button = editor->currentRemoveButton.get();
    ASSERT_NE(button, nullptr);
    // Anchored positions can be subtracted meaningfully because the button and the item have the
    // same parent.
    EXPECT_EQ(button->transform()->parent(), table->transform()->parent());
    Vec2 offset = rect(button)->anchoredPosition() - rect(table)->anchoredPosition();
    // The button sits half the picture's side less 10 from the centre, in both directions: 176 / 2
    // - 10 = 78 for the table. For the lamp below the offset is 35.
    EXPECT_EQ(offset, Vec2(176.0f / 2 - 10, 176.0f / 2 - 10));

    tap(screenOf(lamp));
    EXPECT_TRUE(item(lamp)->IsSelected());
    EXPECT_FALSE(item(table)->IsSelected());
    ASSERT_TRUE(editor->currentRemoveButton);
    EXPECT_EQ(editor->currentRemoveButton->transform()->parent(), lamp->transform()->parent());
    Vec2 lampOffset =
        rect(editor->currentRemoveButton.get())->anchoredPosition() - rect(lamp)->anchoredPosition();
    EXPECT_EQ(lampOffset, Vec2(35, 35));
    int buttons = 0;
    // Counts the children whose name starts with "RemoveButton"; rfind with position 0 matches at
    // the start alone. This catches a first button that was left behind although
    // currentRemoveButton already points to the second.
    for (auto* t : editor->DragObjects[0]->transform()->children())
        buttons += t->gameObject()->name().rfind("RemoveButton", 0) == 0;
    EXPECT_EQ(buttons, 1);
}

TEST_F(PlacedItemsTest, DuringAMoveThePictureIsHiddenAndAnImageOfTheCellsFollowsThePointer) {
    Vec2 from = screenOf(lamp);
    press(from);
    moveTo(from, cellCentre(11, 0));
    // The item is made transparent, not inactive, while it is dragged, and the release has to set
    // its alpha back to 1.
    EXPECT_EQ(lamp->getComponent<engine::CanvasGroup>()->alpha(), 0);
    // The item's own cell is given up as soon as the move begins, before it is known whether the
    // move will succeed.
    EXPECT_EQ(state(8, 3), State::Normal);
    engine::GameObject* img = engine::findObject("PlacedItemDragInstance");
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(rect(img)->sizeDelta(), Vec2(82, 82));
    EXPECT_EQ(img->getComponent<engine::Image>()->color(), engine::Color(1, 1, 1, 0.8f));
    EXPECT_EQ(state(11, 0), State::Available);
    release(cellCentre(11, 0));
    EXPECT_EQ(engine::findObject("PlacedItemDragInstance"), nullptr);
    EXPECT_EQ(lamp->getComponent<engine::CanvasGroup>()->alpha(), 1);
}

TEST_F(PlacedItemsTest, AMoveToFreeCellsRenamesTheItemUpdatesItsRecordAndSaves) {
    // The pointer aims at the middle of the two by two block that starts at (10, 2), so the table
    // should end on (10, 2) to (11, 3).
    drag(screenOf(table), footprintCentre(10, 2, 2, 2));
    EXPECT_EQ(table->name(), "PlacedItem_Table_10_2_F1");
    EXPECT_EQ(state(2, 1), State::Normal);
    EXPECT_EQ(state(11, 3), State::Occupied);
    EXPECT_EQ(editor->placedItemInfos[0]->gridPosition, GridCell(10, 2));
    EXPECT_NE(saved().find("\"gridX\": 10"), std::string::npos);
    Vec2 d = screenOf(table) - footprintCentre(10, 2, 2, 2);
    // The distance is compared with half a pixel of tolerance, since both points are results of
    // floating-point conversions.
    EXPECT_LT(std::abs(d.x) + std::abs(d.y), 0.5f);
}

TEST_F(PlacedItemsTest, AMoveOverlappingItsOwnOldCellsIsAllowed) {
    // The new block covers columns 3 and 4 and shares (3, 1) and (3, 2) with the old one. The move
    // works only if the table's own cells don't count as occupied; afterwards (2, 1) is free and
    // (4, 2) taken.
    drag(screenOf(table), footprintCentre(3, 1, 2, 2));
    EXPECT_EQ(table->name(), "PlacedItem_Table_3_1_F1");
    EXPECT_EQ(state(2, 1), State::Normal);
    EXPECT_EQ(state(4, 2), State::Occupied);
}

TEST_F(PlacedItemsTest, ARefusedMovePutsTheItemBackOnItsOldCellsExactlyAsItWas) {
    Vec2 before = rect(table)->anchoredPosition();
    std::string layout = saved();
    struct Case {
        int x, y;
    };
    // Onto the lamp, half off the right edge, and off the grid.
    for (Case c : {Case{7, 2}, Case{13, 1}, Case{-9, 0}}) {
        // From (7, 2) the table would cover the lamp's cell (8, 3), and from (13, 1) it would need
        // column 14. The same table is dragged again in each round, so an incomplete return would
        // also upset the next one.
        drag(screenOf(table), footprintCentre(c.x, c.y, 2, 2));
        EXPECT_EQ(table->name(), "PlacedItem_Table_2_1_F1") << c.x;
        EXPECT_EQ(rect(table)->anchoredPosition(), before) << c.x;
        for (GridCell k : {GridCell{2, 1}, GridCell{3, 1}, GridCell{2, 2}, GridCell{3, 2}})
            EXPECT_EQ(state(k.x, k.y), State::Occupied) << c.x << " " << k.str();
        EXPECT_EQ(state(8, 3), State::Occupied);
        EXPECT_EQ(editor->placedItemInfos[0]->gridPosition, GridCell(2, 1));
    }
    EXPECT_EQ(saved(), layout);
    EXPECT_TRUE(log().contains("❌ Cannot move item to (7, 2)"));
    EXPECT_TRUE(log().contains("   - Occupied slot: (8, 3)"));
    EXPECT_TRUE(log().contains("   - Out of bounds: (14, 1)"));
}

TEST_F(PlacedItemsTest, RemovingFreesTheCellsAndGivesThePieceBackToTheBar) {
    ASSERT_EQ(count(1), 1);
    tap(screenOf(table));
    ASSERT_TRUE(editor->currentRemoveButton);
    tap(screenOf(editor->currentRemoveButton.get()));
    // The removed objects are looked for after another frame has run, not directly after the tap.
    step();
    EXPECT_EQ(placed("PlacedItem_Table_2_1_F1"), nullptr);
    EXPECT_FALSE(editor->currentRemoveButton);
    EXPECT_EQ(count(1), 2);
    EXPECT_EQ(entry(1)->countText->text(), "2");
    for (GridCell k : {GridCell{2, 1}, GridCell{3, 1}, GridCell{2, 2}, GridCell{3, 2}})
        EXPECT_EQ(state(k.x, k.y), State::Normal) << k.str();
    ASSERT_EQ(editor->placedItemInfos.size(), 1u);
    // An index followed by "gridX" occurs in the list of placed items, while in the list of counts
    // it is followed by "newCount". The search therefore finds a table still recorded as placed
    // and nothing else.
    EXPECT_EQ(saved().find("\"itemIndex\": 1,\n            \"gridX\""), std::string::npos);
    // The freed cells take the next piece.
    dragToCell(0, 1, 1);
    // A sofa at (1, 1) reaches over (2, 1), which belonged to the table, so it can be placed only
    // if that cell was really freed.
    EXPECT_NE(placed("PlacedItem_Sofa_1_1_F1"), nullptr);
}

TEST_F(PlacedItemsTest, StartingAMoveHidesTheRemoveButton) {
    tap(screenOf(lamp));
    ASSERT_TRUE(editor->currentRemoveButton);
    Vec2 from = screenOf(lamp);
    press(from);
    moveTo(from, cellCentre(12, 0));
    // Checked before the release: the button must go when the drag begins, or it would stay at the
    // place the item is leaving.
    EXPECT_FALSE(editor->currentRemoveButton);
    release(cellCentre(12, 0));
    EXPECT_EQ(lamp->name(), "PlacedItem_Lamp_12_0_F1");
}

}  // namespace
}  // namespace editor_test
