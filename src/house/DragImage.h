#pragma once
// The semi-transparent image that follows the pointer while a piece is dragged
// (from the bar or off the grid): moving it under the pointer and reading back
// the screen point it stands at.
#include "engine/Math.h"

namespace engine {
class Canvas;
class GameObject;
}  // namespace engine

namespace drag_image {

// Puts `image` under the screen point on `canvas`'s root rectangle (nothing without a canvas).
void follow(engine::GameObject* image, engine::Canvas* canvas, engine::Vec2 pointer);
// The screen point of `image`'s position: (0, 0) without an image; through the
// canvas when there is one, else its world position as it is.
engine::Vec2 screenPoint(const engine::GameObject* image, engine::Canvas* canvas);

}  // namespace drag_image
