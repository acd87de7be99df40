/*
 * Shows one inventory entry and turns pointer drags on it into placement calls on
 * HouseDecorationManager. Changes of item, type or count end in refreshView, which derives
 * visibility, number and cover from itemData and _count. In a drag, onBeginDrag asks the manager
 * for permission, fades the entry and makes the image; onDrag moves the image; onEndDrag reports
 * the drop point and removes it. refusedDrag_ links the three, so a refused drag is ignored until
 * it ends.
 */
#include "house/InventoryItem.h"

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "house/DragImage.h"
#include "house/EditorText.h"
#include "house/HouseDecorationManager.h"

namespace Tovrin {

using engine::Log;
using engine::Vec2;

namespace {
using namespace editor_text;
// Fixed, whatever the editor's cell size: the placed picture's size at 82 and 4.
constexpr float kCell = 82;
constexpr float kLine = 4;
constexpr float kDragAlpha = 0.8f;

}  // namespace

// n cells span n pictures plus the n + 1 lines around them: 2 cells give 164 + 12 = 176, 3 give
// 246 + 16 = 262. The fixed 90 for one cell equals the same sum, 82 + 8.
float InventoryItem::dragImageSize(int cells) {
    if (cells == 1) return 90;
    return kCell * static_cast<float>(cells) + kLine * static_cast<float>(cells + 1);
}

void InventoryItem::awake() {
    setUp();
}

// Runs once, from awake or from the first drag, whichever comes first. A decorationManager
// assigned beforehand is kept; otherwise the scene is searched for one.
void InventoryItem::setUp() {
    if (setUp_) return;
    setUp_ = true;
    canvas = engine::Canvas::nearest(transform());
    canvasGroup = getComponent<engine::CanvasGroup>();
    if (!canvasGroup) canvasGroup = gameObject()->addComponent<engine::CanvasGroup>();
    uiRect = dynamic_cast<engine::RectTransform*>(transform());
    if (!decorationManager) decorationManager = engine::findObjectOfType<HouseDecorationManager>();
}

void InventoryItem::setCount(int value) {
    _count = value;
    refreshView();
}

void InventoryItem::SetItemData(const ItemDataPtr& item) {
    itemData = item;
    type = item ? item->Type : 0;
    _count = item ? item->count : 0;
    refreshView();
}

void InventoryItem::UpdateType(int value) {
    type = value;
    refreshView();
}

void InventoryItem::UpdateCount(int value) {
    setCount(value);
}

void InventoryItem::refreshView() {
    // Without an item the entry is not "empty" but hidden: isEmpty stays false and the whole
    // object is switched off below.
    isEmpty = itemData && _count == 0;
    if (engine::Image* icon = iconImage.get()) {
        icon->setSprite(itemData ? itemData->Thumb.get() : nullptr);
        icon->setColor(itemData ? engine::Color{1, 1, 1, 1} : engine::Color{0, 0, 0, 0});
    }
    if (engine::Text* t = countText.get()) {
        // A single item shows its icon without a number; at zero the number is hidden too and the
        // cover appears instead.
        bool shown = itemData && _count > 1;
        t->gameObject()->setActive(shown);
        if (shown) t->setText(std::to_string(_count));
    }
    gameObject()->setActive(static_cast<bool>(itemData));
    if (engine::GameObject* cover = emptyCover.get()) cover->setActive(isEmpty);
}

bool InventoryItem::draggable() const {
    return itemData && _count > 0 && !isEmpty;
}

void InventoryItem::onBeginDrag(engine::PointerEventData&) {
    setUp();
    if (!draggable()) return;
    // Permission is asked before the entry is faded or an image made, so a refused drag leaves
    // nothing to undo.
    if (HouseDecorationManager* m = decorationManager.get(); m && !m->MayDrag(itemData.get())) {
        refusedDrag_ = true;
        return;
    }
    refusedDrag_ = false;
    if (engine::CanvasGroup* g = canvasGroup.get()) {
        g->setAlpha(kDragAlpha);
        // While dragged, the entry must not catch pointer raycasts itself; onEndDrag turns them
        // back on.
        g->setBlocksRaycasts(false);
    }
    makeDragImage();
    if (HouseDecorationManager* m = decorationManager.get()) m->OnItemDragStart(itemData);
}

void InventoryItem::makeDragImage() {
    // Without a canvas no image is made, and the drag goes on with the bare pointer position in
    // onDrag and onEndDrag.
    if (!itemData || !canvas) return;
    engine::Transform* parent =
        dragObjParent ? static_cast<engine::Transform*>(dragObjParent.get()) : nullptr;
    auto* go = engine::GameObject::create<engine::RectTransform>("DragInstance", parent);
    auto* rt = static_cast<engine::RectTransform*>(go->transform());
    rt->setLocalPosition({0, 0, 0});
    rt->setLocalScale({1, 1, 1});
    rt->setPivot({0.5f, 0.5f});
    float w = dragImageSize(itemData->gridWidth), h = dragImageSize(itemData->gridHeight);
    rt->setSizeDelta({w, h});
    auto* img = go->addComponent<engine::Image>();
    img->setSprite(itemData->Image.get());
    img->setColor({1, 1, 1, kDragAlpha});
    img->setRaycastTarget(false);
    dragInstance = go;
    Log::info("🎨 DragInstance created - Size: " + std::to_string(static_cast<int>(w)) + "x" +
              std::to_string(static_cast<int>(h)) + " for " + std::to_string(itemData->gridWidth) + "x" +
              std::to_string(itemData->gridHeight) + " item");
}

Vec2 InventoryItem::dragImageScreenPoint() const {
    return drag_image::screenPoint(dragInstance.get(), canvas.get());
}

void InventoryItem::onDrag(engine::PointerEventData& eventData) {
    if (!itemData || _count <= 0 || refusedDrag_) return;
    HouseDecorationManager* m = decorationManager.get();
    engine::GameObject* img = dragInstance.get();
    if (!img) {
        if (m) m->OnItemDragUpdate(eventData.position);
        return;
    }
    drag_image::follow(img, canvas.get(), eventData.position);
    if (m) {
        // The highlight follows the pointer as far as the screen's edges.
        const engine::Device& device = engine::Engine::current().device();
        // The image follows the raw pointer, but the manager gets a clamped point: on a screen
        // 1080 wide, x = 1200 is reported as 1080 and x = -15 as 0.
        Vec2 screen{std::clamp(eventData.position.x, 0.0f, static_cast<float>(device.screenWidth())),
                    std::clamp(eventData.position.y, 0.0f, static_cast<float>(device.screenHeight()))};
        m->OnItemDragUpdate(screen);
        Log::info("🎯 Drag Update - Mouse: " + vec(eventData.position) +
                  ", DragInstance: " + vec(dragImageScreenPoint()));
    }
}

void InventoryItem::onEndDrag(engine::PointerEventData& eventData) {
    if (refusedDrag_) {
        refusedDrag_ = false;
        return;
    }
    if (!itemData || _count <= 0) return;
    if (engine::CanvasGroup* g = canvasGroup.get()) {
        g->setAlpha(1);
        g->setBlocksRaycasts(true);
    }
    HouseDecorationManager* m = decorationManager.get();
    if (!m) {
        engine::destroy(dragInstance);
        dragInstance = nullptr;
        return;
    }
    // The drop point is where the image stands, so it has to be read before the image is
    // destroyed; the pointer position serves when there is no image.
    Vec2 drop = dragInstance ? dragImageScreenPoint() : eventData.position;
    // This copy shares ownership, so the item outlives the call even if the entry is given other
    // data meanwhile.
    ItemDataPtr item = itemData;
    bool placed = m->OnItemDragEnd(drop, item);
    Log::info("🎯 Drag End - Final Position: " + vec(drop) + ", Placed: " + (placed ? "True" : "False"));
    engine::destroy(dragInstance);
    dragInstance = nullptr;
}

}  // namespace Tovrin
