#pragma once
// The look of a tutorial guide: a pointer beside the thing it points at (on
// its right in the world; above a button, or below one near the top of the
// screen), so the
// target and its label stay in full view and a tap on the target is the
// guided tap (the pointer itself takes no tap). A touch guide points at the
// first enabled collider of the object it was placed under (the guided object
// or its parts); a click guide points at the button under its own point in
// the panel it was placed on, or at that panel when no button is there.
#include <optional>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class Collider2D;
class GameObject;
class RectTransform;
}  // namespace engine

class GuideFrame : public engine::Behaviour {
  public:
    enum class Kind { World, Ui };
    Kind kind = Kind::World;
    engine::Color color = engine::Color::white();  // the pointer's tint
    // The pointer's size: world units for a touch guide, canvas units for a click guide.
    engine::Vec2 size{1.0f, 1.2f};
    float gap = 0.1f;  // between the pointer's tip and the target
    // A guide on a popup's button goes away with the popup, so that the popup
    // opened again later shows no stale guide.
    bool dropWhenHidden = false;

    void lateUpdate() override { refit(); }
    void onDisable() override;
    // Puts the pointer beside the target as it is now (guides call it when placed).
    void refit();
    // Where a player taps to follow the guide: the centre of its target on the
    // screen; none while the target is hidden or missing.
    std::optional<engine::Vec2> targetScreenPoint() const;

  private:
    engine::Collider2D* worldTarget() const;
    engine::RectTransform* uiTarget() const;
    void makePointer();
    void showPointer(bool on);
    // Whether a point on the screen is in its top part, where a pointer above would not fit.
    bool nearTop(engine::Vec2 screen) const;

    engine::Ref<engine::GameObject> pointer_;
};
