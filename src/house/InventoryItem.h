#pragma once
// One entry of the house editor's inventory bar: the item's icon, how many
// are left in this house and a cover at none, and the drag source that places
// the item. A drag makes a see-through image of the item at its placed size
// that follows the pointer, and reports start, steps and end to the editor.
#include "engine/Engine.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "house/ItemData.h"

namespace engine {
class Canvas;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace engine

class HouseDecorationManager;

namespace Tovrin {

class InventoryItem : public engine::Behaviour,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler,
                      public engine::IEndDragHandler {
  public:
    ItemDataPtr itemData;
    engine::Ref<engine::RectTransform> dragObjParent;
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Text> countText;
    engine::Ref<engine::GameObject> emptyCover;
    int type = 0;
    bool isEmpty = false;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::RectTransform> uiRect;
    engine::Ref<engine::GameObject> dragInstance;
    engine::Ref<HouseDecorationManager> decorationManager;

    void awake() override;

    int count() const { return _count; }
    // Stores the count and refreshes the view.
    void setCount(int value);

    void SetItemData(const ItemDataPtr& item);
    void UpdateType(int value);
    void UpdateCount(int value);
    const ItemDataPtr& GetItemData() const { return itemData; }
    int GetCount() const { return _count; }

    void onBeginDrag(engine::PointerEventData& eventData) override;
    void onDrag(engine::PointerEventData& eventData) override;
    void onEndDrag(engine::PointerEventData& eventData) override;

    // The drag image's edge for n cells: the placed picture's at the default cell size.
    static float dragImageSize(int cells);

  private:
    void setUp();
    void refreshView();
    bool draggable() const;
    void makeDragImage();
    engine::Vec2 dragImageScreenPoint() const;
    int _count = 0;
    bool refusedDrag_ = false;  // a drag the guided decoration refused, ignored to its end
    bool setUp_ = false;
};

}  // namespace Tovrin
