#pragma once
// The look of a tutorial guide: a pointer beside the thing it points at, on
// the side (above, right, left or below) where it covers no text of the
// screen and stays on it, so the target, its label and what the screen says
// about it stay in full view; a tap on the target is the guided tap (the
// pointer itself takes no tap). A click guide whose target something else
// now covers (a popup opened over its panel) hides its pointer until the
// target is on top again, so only the guide of the top popup shows. A touch guide points at the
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
    // The screen rectangles (pixels, origin bottom left) of the target and of
    // the pointer as drawn now; none while hidden.
    std::optional<engine::Rect> targetScreenRect() const;
    std::optional<engine::Rect> pointerScreenRect() const;

    // Where the pointer stands: the side of the target it is on.
    enum class Side { Above, Right, Left, Below };
    Side side() const { return side_; }

  private:
    engine::Collider2D* worldTarget() const;
    engine::RectTransform* uiTarget() const;
    void makePointer();
    void showPointer(bool on);
    // The screen rectangle of a box in the guide's own space.
    engine::Rect toScreen(engine::Vec2 lo, engine::Vec2 hi) const;
    // Whether the target is what a tap at its centre reaches (no popup over it).
    bool uiTargetOnTop(engine::RectTransform* target) const;
    // Whether no interface lies over the world target's centre.
    bool worldTargetUncovered(engine::Collider2D* target) const;

    engine::Ref<engine::GameObject> pointer_;
    Side side_ = Side::Above;
    bool placed_ = false;
};
