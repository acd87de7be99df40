// The older drag source: it carries its own object with the pointer, speaks
// the editor's drag protocol and always goes back where it was.
#include "engine/ui/CanvasGroup.h"
#include "game/EditorFixture.h"
#include "house/DragInstance.h"

namespace editor_test {
namespace {

class DragSourceTest : public EditorTest {
  protected:
    void SetUp() override {
        start();
        auto* go =
            engine::GameObject::create<engine::RectTransform>("OldDragSource", parts.panel->transform());
        rect = static_cast<engine::RectTransform*>(go->transform());
        rect->setCentered({90, 90}, {0, 200});
        go->addComponent<engine::Image>();
        source = go->addComponent<DragInstance>();
        step();
        home = rect->position();
    }
    engine::RectTransform* rect = nullptr;
    DragInstance* source = nullptr;
    engine::Vec3 home;
};

TEST_F(DragSourceTest, WithoutAnItemNothingStarts) {
    source->TestDrag();
    EXPECT_TRUE(log().contains("ItemData is null! Set ItemData first."));
    Vec2 from = screenOf(source->gameObject());
    drag(from, cellCentre(3, 1));
    EXPECT_TRUE(log().contains("ItemData is null! Cannot start drag."));
    EXPECT_TRUE(editor->placedItemInfos.empty());
}

TEST_F(DragSourceTest, ADropOnFreeCellsPlacesTheItemAndTheSourceGoesBack) {
    source->SetItemData(entry(3)->GetItemData());
    EXPECT_TRUE(log().contains("DragInstance set with item: Lamp"));
    Vec2 from = screenOf(source->gameObject());
    press(from);
    moveTo(from, cellCentre(3, 1));
    EXPECT_EQ(source->canvasGroup->alpha(), 0.7f);
    EXPECT_EQ(state(3, 1), State::Available);
    release(cellCentre(3, 1));
    EXPECT_TRUE(log().contains("Item successfully placed!"));
    EXPECT_NE(placed("PlacedItem_Lamp_3_1_F1"), nullptr);
    EXPECT_EQ(count(3), 4);
    EXPECT_EQ(rect->parent(), parts.panel->transform());
    EXPECT_EQ(rect->position(), home);
    EXPECT_EQ(source->canvasGroup->alpha(), 1.0f);
}

TEST_F(DragSourceTest, TheDevelopersDragOverEmptyScreenFailsAndReturns) {
    // The simulation drags through the screen's middle, where floor 1's wall
    // stands; the floors are moved up out of its way, so no cell is under it.
    auto* floors = static_cast<engine::RectTransform*>(engine::findObject("Floors")->transform());
    floors->setAnchoredPosition(floors->anchoredPosition() + Vec2{0, 700});
    source->SetItemData(entry(3)->GetItemData());
    source->TestDrag();
    runFor(1.6);
    EXPECT_TRUE(log().contains("Starting manual drag simulation..."));
    EXPECT_TRUE(log().contains("Item placement failed, returning to original position"));
    EXPECT_TRUE(log().contains("Manual drag simulation completed!"));
    EXPECT_TRUE(editor->placedItemInfos.empty());
    EXPECT_EQ(rect->parent(), parts.panel->transform());
    EXPECT_EQ(rect->position(), home);
}

}  // namespace
}  // namespace editor_test
