#pragma once
// Keeps a panel inside the device's safe area, the part of the screen free of
// notches and rounded corners: the panel's anchors follow the safe rectangle
// (its offsets are left alone, so it should stretch to its anchors). It
// applies at creation and again whenever the safe area changes; between
// changes each frame costs one comparison.
#include "engine/Engine.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class RectTransform;
}  // namespace engine

class SafeArea : public engine::Behaviour {
  public:
    engine::Ref<engine::RectTransform> Panel;
    engine::Rect LastSafeArea{0, 0, 0, 0};

    void awake() override;
    void update() override;

    void Refresh();
    engine::Rect GetSafeArea() const;
    void ApplySafeArea(engine::Rect r);
};
