/*
 * Computes the area a picture covers, shrinking one side when the sprite's aspect must be kept.
 */
#include "engine/ui/Image.h"

namespace engine {

Rect Image::drawRect() const {
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    Sprite* s = sprite_.get();
    if (!preserveAspect_ || !s || s->size().x <= 0 || s->size().y <= 0 || r.width <= 0 || r.height <= 0)
        return r;
    float aspect = s->size().x / s->size().y;
    float w = r.width, h = r.height;
    // A square sprite in a 200x100 rectangle becomes 100x100, moved right by 50.
    if (w / h > aspect)
        w = h * aspect;
    else
        h = w / aspect;
    return {r.x + (r.width - w) / 2, r.y + (r.height - h) / 2, w, h};
}

}  // namespace engine
