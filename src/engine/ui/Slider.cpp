/*
 * Maps a pointer position to a value, and the value to the anchors of the fill and handle. A press
 * or drag goes from screen point to local point to a 0..1 fraction, then into set, which clamps,
 * updates the visuals and notifies.
 */
#include "engine/ui/Slider.h"

#include "engine/ui/RectTransformUtility.h"

namespace engine {

void Slider::setMinValue(float v) {
    min_ = v;
    set(value_, true);
    updateVisuals();
}

void Slider::setMaxValue(float v) {
    max_ = v;
    set(value_, true);
    // Needed even if set returns early: a value of 5 sits at 0.5 in 0..10 but at 0.25 in 0..20.
    updateVisuals();
}

void Slider::setValue(float v) {
    set(v, true);
}
void Slider::setValueWithoutNotify(float v) {
    set(v, false);
}

void Slider::set(float v, bool notify) {
    float c = mathf::clamp(v, min_, max_);
    // Stops a drag held beyond one end from raising the event again and again.
    if (c == value_) return;
    value_ = c;
    updateVisuals();
    if (notify) onValueChanged.invoke(value_);
}

float Slider::normalizedValue() const {
    if (max_ == min_) return 0;
    return mathf::clamp01((value_ - min_) / (max_ - min_));
}

void Slider::setNormalizedValue(float n) {
    setValue(min_ + (max_ - min_) * mathf::clamp01(n));
}

void Slider::setFillRect(RectTransform* r) {
    fill_ = r;
    updateVisuals();
}

void Slider::setHandleRect(RectTransform* r) {
    handle_ = r;
    updateVisuals();
}

void Slider::updateVisuals() {
    float n = normalizedValue();
    // Only the x anchors are driven; the y anchors keep their layout.
    if (RectTransform* f = fill_.get()) {
        f->setAnchorMin({0, f->anchorMin().y});
        f->setAnchorMax({n, f->anchorMax().y});
    }
    if (RectTransform* h = handle_.get()) {
        h->setAnchorMin({n, h->anchorMin().y});
        h->setAnchorMax({n, h->anchorMax().y});
    }
}

void Slider::updateFromPointer(const PointerEventData& e) {
    // The area the value runs over: the handle's or the fill's parent, else the slider itself.
    RectTransform* area = nullptr;
    // Anchors are fractions of the parent, so the pointer is measured against that same parent.
    if (RectTransform* h = handle_.get()) area = dynamic_cast<RectTransform*>(h->parent());
    if (!area)
        if (RectTransform* f = fill_.get()) area = dynamic_cast<RectTransform*>(f->parent());
    if (!area) area = dynamic_cast<RectTransform*>(transform());
    if (!area) return;
    Vec2 local;
    if (!RectTransformUtility::screenPointToLocalPointInRectangle(area, e.position, e.pressEventCamera(),
                                                                  local))
        return;
    Rect r = area->rect();
    if (r.width <= 0) return;
    // r.x is the left edge in local space: with x = -100 and width 200, a local x of 50 gives 150
    // / 200 = 0.75.
    setNormalizedValue((local.x - r.x) / r.width);
}

void Slider::onPointerDown(PointerEventData& e) {
    Selectable::onPointerDown(e);
    if (e.button != PointerEventData::InputButton::Left || !isInteractable()) return;
    updateFromPointer(e);
}

void Slider::onDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !isInteractable()) return;
    updateFromPointer(e);
}

}  // namespace engine
