/*
 * Relays one drag to the HouseDecorationManager as start, update and end calls, while its own
 * object is lifted onto the canvas for as long as the drag lasts. onBeginDrag stores the position
 * and parent that onEndDrag restores, so the two belong in pairs. SetItemData has to come first:
 * without an item each handler returns before it moves anything. The simulated drag feeds the same
 * handlers an event of its own making.
 */
#include "house/DragInstance.h"

#include <cstdio>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "house/EditorText.h"
#include "house/HouseDecorationManager.h"

using engine::Log;
using engine::Vec2;

namespace {
using namespace editor_text;
}  // namespace

void DragInstance::awake() {
    uiRect = dynamic_cast<engine::RectTransform*>(transform());
    canvasGroup = getComponent<engine::CanvasGroup>();
    if (!canvasGroup) canvasGroup = gameObject()->addComponent<engine::CanvasGroup>();
    if (!decorationManager) {
        decorationManager = engine::findObjectOfType<HouseDecorationManager>();
        if (!decorationManager) Log::error("HouseDecorationManager not found in scene!");
    }
    dragCanvas = engine::Canvas::nearest(transform());
    // With no canvas above this object, one found in the scene serves for the lift.
    if (!dragCanvas) dragCanvas = engine::findObjectOfType<engine::Canvas>();
}

void DragInstance::SetItemData(const ItemDataPtr& item) {
    itemData = item;
    Log::info("DragInstance set with item: " + (item ? item->name0() : std::string("NULL")));
}

void DragInstance::onBeginDrag(engine::PointerEventData&) {
    if (!itemData) {
        Log::error("ItemData is null! Cannot start drag.");
        return;
    }
    Log::info("Drag started for item: " + itemData->name0());
    originalPosition = transform()->position();
    originalParent = transform()->parent();
    if (engine::CanvasGroup* g = canvasGroup.get()) {
        g->setAlpha(dragOpacity);
        // The object hangs under the pointer, so it must let raycasts through to whatever lies
        // beneath it.
        g->setBlocksRaycasts(false);
    }
    if (engine::Canvas* c = dragCanvas.get()) {
        transform()->setParent(c->transform(), true);
        // Being the last sibling keeps the object in front of the canvas's other children.
        transform()->setAsLastSibling();
    }
    if (HouseDecorationManager* m = decorationManager.get()) m->OnItemDragStart(itemData);
}

void DragInstance::onDrag(engine::PointerEventData& eventData) {
    HouseDecorationManager* m = decorationManager.get();
    if (!itemData || !m) return;
    transform()->setPosition({eventData.position.x, eventData.position.y, 0});
    m->OnItemDragUpdate(eventData.position);
    Log::info("Dragging " + itemData->name0() + " at screen position: " + vec(eventData.position));
}

void DragInstance::onEndDrag(engine::PointerEventData& eventData) {
    if (!itemData) return;
    Log::info("Drag ended for item: " + itemData->name0() + " at position: " + vec(eventData.position));
    HouseDecorationManager* m = decorationManager.get();
    // A missing manager counts as a refused drop, and the restore below still runs.
    bool placed = m && m->OnItemDragEnd(eventData.position, itemData);
    Log::info(placed ? "Item successfully placed!" : "Item placement failed, returning to original position");
    // Runs after a successful drop too. The parent goes back first, so that the stored world
    // position is applied last and stands whatever the change of parent did.
    transform()->setParent(originalParent.get(), true);
    transform()->setPosition(originalPosition);
    if (engine::CanvasGroup* g = canvasGroup.get()) {
        g->setAlpha(1);
        g->setBlocksRaycasts(true);
    }
}

void DragInstance::TestDrag() {
    if (!itemData) {
        Log::error("ItemData is null! Set ItemData first.");
        return;
    }
    startRoutine(simulateDrag());
}

engine::Routine DragInstance::simulateDrag() {
    Log::info("Starting manual drag simulation...");
    auto& device = engine::Engine::current().device();
    float w = static_cast<float>(device.screenWidth()), h = static_cast<float>(device.screenHeight());
    engine::PointerEventData e;
    e.position = {0.5f * w, 0.5f * h};
    onBeginDrag(e);
    co_await engine::seconds(0.5);
    // On a 1000 x 600 screen the pointer visits (400, 300), (500, 300) and (600, 300), then the
    // drop comes at the centre, (500, 300).
    for (float fx : {0.4f, 0.5f, 0.6f}) {
        e.position = {fx * w, 0.5f * h};
        onDrag(e);
        co_await engine::seconds(0.3);
    }
    e.position = {0.5f * w, 0.5f * h};
    onEndDrag(e);
    Log::info("Manual drag simulation completed!");
}
