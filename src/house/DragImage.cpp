/*
 * Carries a dragged image between pointer pixels and world space: follow projects the pointer
 * through the root canvas and its camera, and screenPoint makes the trip back.
 */
#include "house/DragImage.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace drag_image {

void follow(engine::GameObject* image, engine::Canvas* canvas, engine::Vec2 pointer) {
    if (!image || !canvas) return;
    engine::Canvas* root = canvas->rootCanvas();
    engine::Vec3 world;
    // When the point cannot be projected onto the root rectangle, the image stays where it was.
    if (engine::RectTransformUtility::screenPointToWorldPointInRectangle(root->rectTransform(), pointer,
                                                                         root->screenCamera(), world))
        image->transform()->setPosition(world);
}

engine::Vec2 screenPoint(const engine::GameObject* image, engine::Canvas* canvas) {
    if (!image) return {0, 0};
    engine::Vec3 world = image->transform()->position();
    if (canvas) return canvas->worldToScreenPoint(world);
    return world;
}

}  // namespace drag_image
