// Floors: only floors the house has built can be chosen; the floors not being
// decorated are dimmed and take no touches; a switch keeps what is placed.
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/EditorFixture.h"
#include "scenes/Palette.h"

namespace editor_test {
namespace {

class FloorsTest : public EditorTest {
  protected:
    engine::GameObject* button(int f) const {
        return editor->floorButtons[static_cast<size_t>(f - 1)]->gameObject();
    }
    engine::GameObject* overlay(int f) const {
        return editor->floorOverlays[static_cast<size_t>(f - 1)].get();
    }
    engine::GameObject* panel(int f) const { return editor->floorPanels[static_cast<size_t>(f - 1)].get(); }
};

TEST_F(FloorsTest, AOneFloorHouseShowsOnlyItsFirstFloorAndRefusesTheSecond) {
    start();
    EXPECT_FALSE(button(2)->activeSelf());
    EXPECT_FALSE(panel(2)->activeSelf());
    EXPECT_TRUE(panel(1)->activeInHierarchy());
    EXPECT_FALSE(overlay(1)->activeSelf());
    EXPECT_TRUE(log().contains("🎛️ Floor 2 button: Hidden (exceeds building level)"));
    EXPECT_TRUE(log().contains("🚫 Floor 2 panel hidden (building level: 1)"));
    EXPECT_EQ(cell(0, 0, 2), nullptr);  // no cells for the unbuilt floor
    editor->SwitchToFloor(2);
    EXPECT_TRUE(log().contains("⚠️ Cannot switch to floor 2. Building level is 1"));
    EXPECT_EQ(editor->currentFloor, 1);
    for (int f : {0, 3}) {
        editor->SwitchToFloor(f);
        EXPECT_TRUE(log().contains("⚠️ Invalid floor number: " + std::to_string(f) +
                                   ". Must be between 1 and 2"));
    }
    editor->SwitchToFloor(1);
    EXPECT_TRUE(log().contains("Already on floor 1"));
    EXPECT_EQ(editor->currentFloor, 1);
}

TEST_F(FloorsTest, TheEditorOpensOnTheHandedOverFloorWhenTheHouseHasIt) {
    struct Case {
        int level, selected, opened;
    };
    for (Case c : {Case{2, 2, 2}, Case{2, -1, 1}, Case{2, 0, 1}, Case{1, 2, 1}, Case{2, 3, 1}}) {
        newGame();
        level = c.level;
        prefs().setInt("SelectedFloor", c.selected);
        start();
        EXPECT_EQ(editor->currentFloor, c.opened) << c.level << " " << c.selected;
    }
}

TEST_F(FloorsTest, TheFloorNotBeingDecoratedIsDimmedAndTakesNoTouches) {
    level = 2;
    start();
    EXPECT_TRUE(button(2)->activeInHierarchy());
    EXPECT_TRUE(overlay(2)->activeInHierarchy());
    EXPECT_FALSE(overlay(1)->activeSelf());
    EXPECT_TRUE(overlay(2)->getComponent<engine::CanvasGroup>()->blocksRaycasts());
    EXPECT_EQ(overlay(2)->transform()->parent()->gameObject()->name(), "BackWall");

    // A drop on the dimmed floor's cells places nothing.
    const ItemSpec& lamp = spec(3);
    drag(screenOf(entry(3)->gameObject()), footprintCentre(3, 1, lamp.w, lamp.h, 2));
    EXPECT_TRUE(editor->placedItemInfos.empty());

    tap(screenOf(button(2)));
    EXPECT_EQ(editor->currentFloor, 2);
    EXPECT_TRUE(overlay(1)->activeInHierarchy());
    EXPECT_FALSE(overlay(2)->activeSelf());
    dragToCell(3, 3, 1, 2);
    engine::GameObject* upstairs = placed("PlacedItem_Lamp_3_1_F2");
    ASSERT_NE(upstairs, nullptr);
    EXPECT_EQ(upstairs->transform()->parent()->gameObject(), editor->DragObjects[1].get());
    EXPECT_TRUE(cell(3, 1, 2)->IsOccupied());
    EXPECT_FALSE(cell(3, 1, 1)->IsOccupied());

    // Back downstairs: the lamp stays where it is but cannot be touched.
    tap(screenOf(button(1)));
    EXPECT_EQ(editor->currentFloor, 1);
    EXPECT_TRUE(upstairs->activeInHierarchy());
    EXPECT_TRUE(cell(3, 1, 2)->IsOccupied());
    tap(screenOf(upstairs));
    EXPECT_FALSE(editor->currentRemoveButton);
    drag(screenOf(upstairs), cellCentre(8, 1, 2));
    EXPECT_EQ(editor->placedItemInfos[0]->gridPosition, GridCell(3, 1));

    // Upstairs again, it can be tapped.
    tap(screenOf(button(2)));
    tap(screenOf(upstairs));
    EXPECT_TRUE(editor->currentRemoveButton);
    // A switch takes the remove button away.
    tap(screenOf(button(1)));
    EXPECT_FALSE(editor->currentRemoveButton);
}

TEST_F(FloorsTest, TheFloorBeingDecoratedShowsOnItsButton) {
    level = 2;
    start();
    auto colour = [this](int f) { return button(f)->getComponent<engine::Image>()->color(); };
    EXPECT_EQ(colour(1), scenes::palette::kButton);
    EXPECT_EQ(colour(2), scenes::palette::kButtonAlt);
    tap(screenOf(button(2)));
    EXPECT_EQ(editor->currentFloor, 2);
    EXPECT_EQ(colour(1), scenes::palette::kButtonAlt);
    EXPECT_EQ(colour(2), scenes::palette::kButton);
}

// A floor's name stands clear of its grid, so a piece in the top-left cell never hides it.
TEST_F(FloorsTest, EachFloorsNameLiesClearOfItsGrid) {
    level = 2;
    start();
    dragToCell(3, 0, 0);
    ASSERT_NE(placed("PlacedItem_Lamp_0_0_F1"), nullptr);
    auto box = [](engine::GameObject* go) {
        engine::Vec3 c[4];
        static_cast<engine::RectTransform*>(go->transform())->getWorldCorners(c);
        return engine::Rect{c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    };
    for (int f : {1, 2}) {
        SCOPED_TRACE(f);
        engine::GameObject* name = panel(f)->findChild("BackWall")->findChild("FloorName");
        ASSERT_NE(name, nullptr);
        const engine::Rect label = box(name), grid = box(editor->gridContainers[f - 1]->gameObject());
        const bool apart = label.x + label.width <= grid.x || grid.x + grid.width <= label.x ||
                           label.y + label.height <= grid.y || grid.y + grid.height <= label.y;
        EXPECT_TRUE(apart) << "label " << label.x << "," << label.y << " grid " << grid.x << "," << grid.y;
        EXPECT_TRUE(name->activeInHierarchy());
    }
}

TEST_F(FloorsTest, ALevelRiseWhileTheEditorIsOpenBuildsTheNewFloor) {
    start();
    ASSERT_EQ(cell(0, 0, 2), nullptr);
    editor->OnHouseLevelChanged(2);
    EXPECT_TRUE(log().contains("✅ Floor 2 is now available for decoration"));
    EXPECT_NE(cell(0, 0, 2), nullptr);
    EXPECT_NE(cell(13, 4, 2), nullptr);
}

}  // namespace
}  // namespace editor_test
