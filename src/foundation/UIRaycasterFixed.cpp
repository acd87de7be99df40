/*
 * Takes the graphics listed by the canvas on its own object, turns the pointer event into a
 * position there, gathers the hits through the static Raycast and appends them to the caller's
 * list. The hits pass through two buffers kept between calls: one belongs to each raycaster, while
 * s_SortedGraphics is shared by all of them and emptied after use.
 */
#include "foundation/UIRaycasterFixed.h"

#include <cfloat>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/world/Camera.h"

using engine::Vec2;

UIRaycasterFixed::UIRaycasterFixed(const UIRaycasterFixed& o) : engine::GraphicRaycaster(o) {
    // A copy looks up the canvas of its own object.
}

engine::Canvas* UIRaycasterFixed::GetCanvas() {
    if (!m_Canvas && gameObject()) m_Canvas = gameObject()->getComponent<engine::Canvas>();
    return m_Canvas.get();
}

void UIRaycasterFixed::Raycast(engine::Canvas* /*canvas*/, engine::Camera* eventCamera, Vec2 pointerPosition,
                               const std::vector<engine::Graphic*>& foundGraphics,
                               std::vector<engine::Graphic*>& results) {
    // raycast passes its member buffer, which still holds the previous call's hits; without the
    // clear they would be reported again.
    results.clear();
    engine::GraphicRaycaster::collectHits(eventCamera, pointerPosition, foundGraphics, s_SortedGraphics);
    results.insert(results.end(), s_SortedGraphics.begin(), s_SortedGraphics.end());
    s_SortedGraphics.clear();
}

void UIRaycasterFixed::raycast(const engine::PointerEventData& eventData,
                               std::vector<engine::RaycastResult>& results) {
    engine::Canvas* canvas = GetCanvas();
    if (!canvas) return;
    const std::vector<engine::Graphic*>& graphics = canvas->graphics();
    if (graphics.empty()) return;

    engine::Camera* cam = eventCamera();
    int display = 0;
    Vec2 pos;
    if (!pointerOnCanvas(eventData, canvas, cam, display, pos)) return;
    engine::Ray ray = cam ? cam->screenPointToRay({pos.x, pos.y, 0}) : engine::Ray{};

    // No physics query here: whatever lies in front of the canvas in the
    // world, its graphics stay reachable.
    Raycast(canvas, cam, pos, graphics, m_RaycastResults);
    // With no world query there is no blocking distance to pass, so the largest float is given.
    appendResults(m_RaycastResults, canvas, cam, display, pos, ray, FLT_MAX, results);
}
