#pragma once
// An older drag source speaking the editor's drag protocol: it moves its own
// object with the pointer instead of making an image, and puts it back where
// it was after the drop. No scene object carries it; TestDrag runs a drag by
// itself for developers.
#include "engine/Engine.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/EventHandlers.h"
#include "house/ItemData.h"

namespace engine {
class Canvas;
class CanvasGroup;
class RectTransform;
}  // namespace engine

class HouseDecorationManager;

class DragInstance : public engine::Behaviour,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
  public:
    engine::Ref<HouseDecorationManager> decorationManager;
    ItemDataPtr itemData;
    float dragOpacity = 0.7f;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::RectTransform> uiRect;
    engine::Vec3 originalPosition;
    engine::Ref<engine::Transform> originalParent;
    engine::Ref<engine::Canvas> dragCanvas;

    void awake() override;

    void SetItemData(const ItemDataPtr& item);
    void onBeginDrag(engine::PointerEventData& eventData) override;
    void onDrag(engine::PointerEventData& eventData) override;
    void onEndDrag(engine::PointerEventData& eventData) override;
    void TestDrag();

  private:
    engine::Routine simulateDrag();
};
