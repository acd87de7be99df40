#pragma once
// The canvas hit test without the world in the way: the standard graphic
// raycaster lets 2D colliders in front of a camera or world canvas hide its
// buttons; this one never asks the world, whatever its blocking setting says,
// so a button over a building still gets its tap. Everything else (event
// camera, reversed graphics, sort priorities) is the standard behaviour.
#include <vector>

#include "engine/Ref.h"
#include "engine/ui/GraphicRaycaster.h"

namespace engine {
class Camera;
class Canvas;
class Graphic;
}  // namespace engine

class UIRaycasterFixed : public engine::GraphicRaycaster {
  public:
    UIRaycasterFixed() = default;
    UIRaycasterFixed(const UIRaycasterFixed& o);

    void raycast(const engine::PointerEventData& eventData,
                 std::vector<engine::RaycastResult>& results) override;

    // Fills `results` with the candidates under the point, highest depth first.
    static void Raycast(engine::Canvas* canvas, engine::Camera* eventCamera, engine::Vec2 pointerPosition,
                        const std::vector<engine::Graphic*>& foundGraphics,
                        std::vector<engine::Graphic*>& results);

    // The canvas on the same object, kept after the first look-up.
    engine::Canvas* GetCanvas();

  private:
    std::vector<engine::Graphic*> m_RaycastResults;
    engine::Ref<engine::Canvas> m_Canvas;
    static inline std::vector<engine::Graphic*> s_SortedGraphics;
};
