#pragma once
// A value between minValue and maxValue (clamped), dragged left to right.
// Changing the value updates the fill and handle rectangles and raises
// onValueChanged.
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Slider : public Selectable, public IDragHandler {
  public:
    Event<float> onValueChanged;

    float minValue() const { return min_; }
    void setMinValue(float v);
    float maxValue() const { return max_; }
    void setMaxValue(float v);
    float value() const { return value_; }
    // Clamps, and raises onValueChanged when the value changes.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    // 0..1 over the range (0 when the range is empty).
    float normalizedValue() const;
    void setNormalizedValue(float n);

    // Stretched from the left up to the value.
    RectTransform* fillRect() const { return fill_.get(); }
    void setFillRect(RectTransform* r);
    // Placed at the value.
    RectTransform* handleRect() const { return handle_.get(); }
    void setHandleRect(RectTransform* r);

    void onPointerDown(PointerEventData& eventData) override;
    void onDrag(PointerEventData& eventData) override;

  private:
    void set(float v, bool notify);
    void updateVisuals();
    void updateFromPointer(const PointerEventData& eventData);
    float min_ = 0, max_ = 1, value_ = 0;
    Ref<RectTransform> fill_, handle_;
};

}  // namespace engine
