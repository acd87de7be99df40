// The house's stock of each item in the bar, following drops, removals and the
// reset; and the story's guided first decoration with its red cells.
#include "engine/ui/CanvasGroup.h"
#include "game/EditorFixture.h"
#include "house/HouseSaveData.h"

namespace editor_test {
namespace {

int redCells(const EditorTest& t, HouseDecorationManager* m, int floor = 1) {
    int red = 0;
    for (int x = 0; x < m->gridWidth; ++x)
        for (int y = 0; y < m->gridHeight; ++y)
            if (t.cellColour(x, y, floor) == m->forcedColor) ++red;
    return red;
}

TEST_F(EditorTest, CountsGoDownOnADropUpOnARemovalAndBackOnAResetAndTheBarFollows) {
    start();
    Tovrin::InventoryItem* lamp = entry(3);
    dragToCell(3, 0, 0);
    dragToCell(3, 2, 0);
    dragToCell(3, 4, 0);
    EXPECT_EQ(count(3), 2);
    EXPECT_EQ(lamp->countText->text(), "2");

    // Remove the middle lamp: its cell is free and the count is 3 at once and after the frame.
    engine::GameObject* middle = placed("PlacedItem_Lamp_2_0_F1");
    ASSERT_NE(middle, nullptr);
    tap(screenOf(middle));
    ASSERT_TRUE(editor->currentRemoveButton);
    tap(screenOf(editor->currentRemoveButton.get()));
    EXPECT_EQ(count(3), 3);
    EXPECT_EQ(lamp->countText->text(), "3");
    step();
    EXPECT_EQ(lamp->countText->text(), "3");
    EXPECT_FALSE(cell(2, 0)->IsOccupied());
    HouseSaveData afterRemoval = HouseSaveData::fromJsonText(saved());
    EXPECT_EQ(afterRemoval.placedItems.size(), 2u);
    ASSERT_EQ(afterRemoval.inventoryChanges.size(), 1u);
    EXPECT_EQ(afterRemoval.inventoryChanges[0].newCount, 3);

    // The reset gives everything back, frees every cell and saves the empty house.
    dragToCell(0, 6, 2);
    tap(screenOf(editor->resetButton->gameObject()));
    step();
    EXPECT_EQ(count(3), 5);
    EXPECT_EQ(count(0), 2);
    EXPECT_EQ(lamp->countText->text(), "5");
    EXPECT_TRUE(editor->placedItemInfos.empty());
    for (const char* name : {"PlacedItem_Lamp_0_0_F1", "PlacedItem_Lamp_4_0_F1", "PlacedItem_Sofa_6_2_F1"})
        EXPECT_EQ(placed(name), nullptr) << name;
    for (int x = 0; x < editor->gridWidth; ++x)
        for (int y = 0; y < editor->gridHeight; ++y)
            EXPECT_FALSE(cell(x, y)->IsOccupied());
    HouseSaveData afterReset = HouseSaveData::fromJsonText(saved());
    EXPECT_TRUE(afterReset.placedItems.empty());
    EXPECT_TRUE(afterReset.inventoryChanges.empty());
}

TEST_F(EditorTest, ACountNeverGoesBelowZero) {
    start();
    Tovrin::InventoryItem* bed = entry(2);  // one in stock
    EXPECT_FALSE(bed->countText->gameObject()->activeSelf());
    EXPECT_FALSE(bed->emptyCover->activeSelf());
    dragToCell(2, 0, 0);
    EXPECT_EQ(count(2), 0);
    EXPECT_TRUE(bed->emptyCover->activeSelf());

    // Out of stock reads as a count: a 0 where and as large as every count reads, not over the picture.
    auto* zero = bed->emptyCover->transform()->find("Text");
    ASSERT_NE(zero, nullptr);
    auto* shown = zero->gameObject()->getComponent<engine::Text>();
    EXPECT_EQ(shown->text(), "0");
    EXPECT_EQ(shown->fontSize(), bed->countText->fontSize());
    engine::Vec3 a[4], b[4];
    shown->rectTransform()->getWorldCorners(a);
    bed->countText->rectTransform()->getWorldCorners(b);
    EXPECT_NEAR(a[0].y, b[0].y, 0.5f);
    EXPECT_NEAR(a[2].y, b[2].y, 0.5f);

    // An empty entry cannot be dragged.
    dragToCell(2, 5, 0);
    EXPECT_EQ(placed("PlacedItem_Bed_5_0_F1"), nullptr);
    EXPECT_EQ(engine::findObject("DragInstance"), nullptr);

    // A drop that reaches the editor anyway places the piece and keeps the count at 0.
    ItemDataPtr data = bed->GetItemData();
    editor->OnItemDragStart(data);
    EXPECT_TRUE(editor->OnItemDragEnd(footprintCentre(5, 0, 2, 1), data));
    EXPECT_EQ(count(2), 0);
    EXPECT_TRUE(log().contains("❌ Could not decrease count for item Bed"));
    EXPECT_EQ(HouseSaveData::fromJsonText(saved()).placedItems.size(), 2u);
}

TEST_F(EditorTest, APieceWithoutAnyPictureIsRefusedAndKeepsItsStock) {
    start();
    DecoItemDataMng::Item& lampEntry = DecoItemDataMng::instance()->DecoItems[3];
    lampEntry.Image = nullptr;
    lampEntry.Thumb = nullptr;
    entry(3)->GetItemData()->Image = nullptr;
    dragToCell(3, 0, 0);
    EXPECT_TRUE(log().contains("❌ No sprite found for item Lamp (Index: 3)"));
    EXPECT_TRUE(editor->placedItemInfos.empty());
    EXPECT_FALSE(cell(0, 0)->IsOccupied());
    EXPECT_EQ(count(3), 5);
    EXPECT_TRUE(saved().empty());
}

TEST_F(EditorTest, ChangesListTheItemsWhoseCountDiffersAndPlacedFlagsStay) {
    items = {{0, "Sofa", 3, 2, 3}, {1, "Table", 2, 2, 1}, {2, "Bed", 2, 1, 0}};
    start();
    EXPECT_EQ(editor->decoItemCounts, (std::vector<int>{3, 1, 0}));
    dragToCell(0, 0, 0);
    EXPECT_EQ(editor->decoItemCounts, (std::vector<int>{2, 1, 0}));
    std::vector<InventoryChangeData> changes = editor->GetCurrentInventoryChanges();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].itemIndex, 0);
    EXPECT_EQ(changes[0].newCount, 2);
    EXPECT_TRUE(editor->decoItemPlaces[0]);
    step();
    EXPECT_EQ(entry(0)->countText->text(), "2");
    EXPECT_FALSE(entry(1)->countText->gameObject()->activeSelf());
    EXPECT_TRUE(entry(2)->emptyCover->activeSelf());

    // Removed again: no change left, but the item has been placed once.
    tap(screenOf(placed("PlacedItem_Sofa_0_0_F1")));
    tap(screenOf(editor->currentRemoveButton.get()));
    EXPECT_TRUE(editor->GetCurrentInventoryChanges().empty());
    EXPECT_TRUE(editor->decoItemPlaces[0]);
}

// ---------------------------------------------------------------- the guided first decoration

class GuideTest : public EditorTest {
  protected:
    void SetUp() override {
        storyProgress = 13;
        withStory = true;
        engine().registerScene("Main", [] {});
    }
    int red() const { return redCells(*this, editor); }
    // The editor's note line above the bar; empty while hidden.
    std::string note() const {
        engine::GameObject* n = engine::findObject("DragGuide");
        return n && n->activeInHierarchy() ? n->getComponent<engine::Text>()->text() : std::string();
    }
};

TEST_F(GuideTest, TheEditorOpensWithTheFirstItemsCellsLeftFreeOnlyAtStep13) {
    struct Case {
        int step, red;
    };
    // Decorating before the story's step (the room visit at step 6) is not the guided decoration.
    for (Case c : {Case{0, 0}, Case{6, 0}, Case{12, 0}, Case{13, 64}, Case{14, 0}, Case{20, 0}}) {
        newGame();
        storyProgress = c.step;
        start();
        EXPECT_EQ(red(), c.red) << "step " << c.step;
        if (c.red) {
            for (GridCell free : {GridCell{4, 3}, GridCell{6, 4}})
                EXPECT_NE(cellColour(free.x, free.y), editor->forcedColor) << free.str();
        }
    }
}

TEST_F(GuideTest, TheEditorOpensByItselfOnlyInTheRoomsInteriorAtStep13) {
    struct Case {
        int step;
        const char* mode;
        bool open;
    };
    for (Case c : {Case{13, "Interior", true}, Case{13, "Area", false}, Case{14, "Interior", false},
                   Case{7, "Interior", false}}) {
        newGame();
        storyProgress = c.step;
        prefs().setString("HouseMode", c.mode);
        start(false);
        EXPECT_EQ(parts.view->isOpen(), c.open) << c.step << " " << c.mode;
    }
}

TEST_F(GuideTest, TheFirstItemMovesTheGuideOnAndTheSecondMovesTheStoryOnOnce) {
    start();
    ASSERT_NE(story, nullptr);
    int line = story->currentDialogIndex;
    dragToCell(0, 4, 3);  // the sofa on its free block
    EXPECT_EQ(red(), 66);
    EXPECT_EQ(cellColour(4, 3), editor->forcedColor);  // placed cells stay red
    for (GridCell free : {GridCell{7, 3}, GridCell{8, 4}})
        EXPECT_NE(cellColour(free.x, free.y), editor->forcedColor) << free.str();
    EXPECT_FALSE(editor->isCompleteFirstDeco);

    dragToCell(1, 7, 3);  // the table on the second block
    EXPECT_TRUE(editor->isCompleteFirstDeco);
    EXPECT_EQ(log().count("DelayGoNext()"), 1u);
    runFor(0.4);
    EXPECT_EQ(story->currentDialogIndex, line + 1);
    // The line that follows is said over the room's own grid: no cell is red any more.
    EXPECT_EQ(red(), 0);
    EXPECT_FALSE(editor->useForceMode);

    // Later saves of the same visit do not move the story again.
    focus(false);
    focus(true);
    dragToCell(3, 0, 0);
    runFor(0.4);
    EXPECT_EQ(log().count("DelayGoNext()"), 1u);
    EXPECT_EQ(story->currentDialogIndex, line + 1);
}

TEST_F(GuideTest, APointerOnTheBarEntryToDragLeadsThroughBothPiecesAndTheOthersAreRefused) {
    start();
    ASSERT_NE(story, nullptr);
    auto pointerOn = [this]() -> engine::Transform* {
        engine::GameObject* g = story->nowGuideObj.get();
        return g && g->activeInHierarchy() ? g->transform()->parent() : nullptr;
    };
    EXPECT_EQ(pointerOn(), entry(0)->transform());
    EXPECT_EQ(note(), "Drag the Sofa up onto the free cells");
    // The table first is refused with the reason; nothing is placed.
    dragToCell(1, 7, 3);
    EXPECT_TRUE(editor->placedItemInfos.empty());
    EXPECT_EQ(count(1), 2);
    EXPECT_EQ(note(), "First the Sofa: drag it onto the free cells");
    EXPECT_EQ(red(), 64);
    dragToCell(0, 4, 3);
    EXPECT_EQ(pointerOn(), entry(1)->transform());
    EXPECT_EQ(note(), "Drag the Table up onto the free cells");
    dragToCell(1, 7, 3);
    EXPECT_TRUE(editor->isCompleteFirstDeco);
    EXPECT_EQ(pointerOn(), nullptr);
    EXPECT_EQ(log().count("DelayGoNext()"), 1u);
    // Past the guide every entry may be dragged again.
    dragToCell(3, 0, 0);
    EXPECT_EQ(count(3), 4);
}

TEST_F(GuideTest, ARefusedDropChangesNothingAndSaysWhy) {
    storyProgress = 14;
    start();
    dragToCell(0, 0, 0);
    const std::string layout = saved();
    struct Case {
        const char* what;
        int index, x, y;
        const char* reason;
    };
    const Case cases[] = {
        {"on the sofa's cells", 3, 1, 1, "Those cells are taken"},
        {"past the right edge", 0, 12, 0, "Not enough room there for the Sofa"},
        {"past the bottom edge", 1, 5, 4, "Not enough room there for the Table"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = count(c.index);
        dragToCell(c.index, c.x, c.y);
        EXPECT_EQ(count(c.index), before);
        EXPECT_EQ(saved(), layout);
        EXPECT_EQ(note(), c.reason);
    }
    // Off the grid altogether.
    drag(screenOf(entry(3)->gameObject()), cellCentre(-3, -3));
    EXPECT_EQ(note(), "Drop it on the grid");
    EXPECT_EQ(saved(), layout);
}

TEST_F(GuideTest, OutsideStep13PlacingBothItemsLeavesTheStoryAlone) {
    for (int step : {6, 12, 14}) {
        SCOPED_TRACE("step " + std::to_string(step));
        newGame();
        engine().registerScene("Main", [] {});
        storyProgress = step;
        start();
        dragToCell(0, 4, 3);
        dragToCell(1, 7, 3);
        runFor(0.4);
        EXPECT_FALSE(editor->isCompleteFirstDeco);
        EXPECT_FALSE(log().contains("DelayGoNext()"));
        EXPECT_EQ(red(), 0);
    }
}

TEST_F(GuideTest, OnceTheStoryHasMovedPastItsBlockTheGuideIsOver) {
    start();
    ASSERT_NE(story, nullptr);
    story->DialogIndex = 5;  // block 5 is read in the house after the guide
    dragToCell(0, 4, 3);
    dragToCell(1, 7, 3);
    runFor(0.4);
    EXPECT_FALSE(log().contains("DelayGoNext()"));
}

TEST_F(GuideTest, PiecesPlacedBeforeTheStepOrSavedBeforeAKillCompleteTheGuideAtTheLoad) {
    // Placed at an earlier visit (or the game stopped in the 0.3 s before the
    // story moved on): both counts already down when the editor opens at step 13.
    storyProgress = 6;
    start();
    dragToCell(0, 4, 3);
    dragToCell(1, 7, 3);
    runFor(0.4);
    ASSERT_FALSE(log().contains("DelayGoNext()"));
    restartProcess();
    engine().registerScene("Main", [] {});
    storyProgress = 13;
    start();
    EXPECT_EQ(count(0), 1);
    EXPECT_EQ(count(1), 1);
    EXPECT_TRUE(editor->isCompleteFirstDeco);
    EXPECT_EQ(log().count("DelayGoNext()"), 1u);
}

TEST_F(GuideTest, AResetDuringTheGuideKeepsTheRedCellsAndTheFirstItemsFlag) {
    start();
    dragToCell(0, 4, 3);
    tap(screenOf(editor->resetButton->gameObject()));
    step();
    EXPECT_TRUE(editor->decoItemPlaces[0]);
    EXPECT_EQ(red(), 66);
    EXPECT_EQ(count(0), 2);
}

TEST_F(GuideTest, SaveAndExitAfterTheGuideClearsThePracticeLayoutAndGoesBackToTheVillage) {
    start();
    prefs().setInt("DialogIndex", 4);
    dragToCell(0, 4, 3);
    dragToCell(1, 7, 3);
    editor->SavePlacedItems();
    EXPECT_EQ(prefs().getInt("DialogIndex", -1), 5);
    EXPECT_EQ(prefs().getInt("Way", -1), 0);
    HouseSaveData layout = HouseSaveData::fromJsonText(saved());
    EXPECT_TRUE(layout.placedItems.empty());
    EXPECT_TRUE(layout.inventoryChanges.empty());
    step();
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Main");
}

TEST_F(GuideTest, SaveAndExitBeforeTheGuideIsDoneKeepsTheLayoutAndTheKeys) {
    start();
    prefs().setInt("DialogIndex", 4);
    dragToCell(0, 4, 3);
    std::string layout = saved();
    editor->SavePlacedItems();
    EXPECT_EQ(prefs().getInt("DialogIndex", -1), 4);
    EXPECT_FALSE(prefs().hasKey("Way"));
    EXPECT_EQ(saved(), layout);
    step();
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Main");
}

}  // namespace
}  // namespace editor_test
