#pragma once
// Gives one text an outline through its own material: the outline's width and
// colour, a slightly thinner face and a little softness, set once before the
// first frame. The renderer draws what the material says.
#include "engine/Engine.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class Text;
}  // namespace engine

class TextOutlineTest : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> outlinedText;
    float outlineWidth = 0.3f;
    engine::Color outlineColor{0, 0, 0, 1};

    void start() override;

    void ApplyOutline();
};
