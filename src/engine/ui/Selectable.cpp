/*
 * Keeps a control's pressed and interactable flags and pushes the matching colour to its graphic.
 * The setters and event handlers end in applyTint, which works the colour out afresh from the
 * current flags.
 */
#include "engine/ui/Selectable.h"

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

Graphic* Selectable::targetGraphic() const {
    // The fallback applies only while wasSet() is false; afterwards the stored reference is
    // returned even if it yields null.
    if (!target_.wasSet() && gameObject()) return gameObject()->getComponent<Graphic>();
    return target_.get();
}

void Selectable::setTargetGraphic(Graphic* g) {
    target_ = g;
    applyTint();
}

void Selectable::setInteractable(bool on) {
    interactable_ = on;
    // Dropping the press here means that turning the control on again shows the normal colour.
    if (!on) pressed_ = false;
    applyTint();
}

bool Selectable::isInteractable() const {
    return interactable_ && CanvasGroup::interactableAt(transform());
}

void Selectable::setTransition(Transition t) {
    transition_ = t;
    applyTint();
}

void Selectable::setColors(const ColorBlock& c) {
    colors_ = c;
    applyTint();
}

void Selectable::applyTint() {
    if (transition_ != Transition::ColorTint) return;
    Graphic* g = targetGraphic();
    if (!g) return;
    // Disabled is tested first, since pressed_ can still be set when a canvas group blocks
    // interaction.
    Color c = !isInteractable() ? colors_.disabledColor
              : pressed_        ? colors_.pressedColor
                                : colors_.normalColor;
    float k = colors_.colorMultiplier;
    g->setRendererColor({c.r * k, c.g * k, c.b * k, c.a * k});
}

void Selectable::awake() {
    applyTint();
}
void Selectable::onEnable() {
    applyTint();
}
void Selectable::onDisable() {
    pressed_ = false;
    applyTint();
}

void Selectable::onPointerDown(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !isInteractable()) return;
    pressed_ = true;
    applyTint();
}

void Selectable::onPointerUp(PointerEventData& e) {
    // Release does not ask isInteractable(), so a control blocked in mid-press still lets go.
    if (e.button != PointerEventData::InputButton::Left) return;
    pressed_ = false;
    applyTint();
}

}  // namespace engine
