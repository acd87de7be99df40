#pragma once
// The look of a tutorial guide: a thin frame drawn just around the thing it
// points at, so the guide sits on its target, the target's label stays
// readable, and a tap inside the guide lands on the target (the frame itself
// takes no tap). A touch guide frames the first enabled collider
// of the object it was placed under (the guided object or its parts); a
// click guide frames the button under its own point in the panel it was
// placed on, or that panel when no button is there.
#include <optional>
#include <vector>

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
    engine::Color color{1, 0.86f, 0.2f, 1};
    float thickness = 0.14f;  // world units, or canvas units for a click guide
    // A guide on a popup's button goes away with the popup, so that the popup
    // opened again later shows no stale guide.
    bool dropWhenHidden = false;

    void lateUpdate() override { refit(); }
    void onDisable() override;
    // Fits the frame to the target as it is now (guides call it when placed).
    void refit();
    // Where a player taps to follow the guide: the centre of its target on the
    // screen; none while the target is hidden or missing.
    std::optional<engine::Vec2> targetScreenPoint() const;

  private:
    engine::Collider2D* worldTarget() const;
    engine::RectTransform* uiTarget() const;
    void makeBars();
    void showBars(bool on);

    std::vector<engine::Ref<engine::GameObject>> bars_;  // top, bottom, left, right
};
