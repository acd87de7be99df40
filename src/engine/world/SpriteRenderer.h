#pragma once
// Draws a sprite at its object's transform, tinted, in sorting order.
#include <vector>

#include "engine/Changes.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/world/Sprite.h"

namespace engine {

class SpriteRenderer : public Behaviour {
  public:
    SpriteRenderer();
    SpriteRenderer(const SpriteRenderer& o);
    ~SpriteRenderer() override;

    Sprite* sprite() const { return sprite_.get(); }
    void setSprite(Sprite* s) {
        if (sprite_ == s) return;
        sprite_ = s;
        detail::visualChanged();
    }
    Color color() const { return color_; }
    void setColor(Color c) {
        if (color_ == c) return;
        color_ = c;
        detail::visualChanged();
    }
    int sortingLayer() const { return sortingLayer_; }
    void setSortingLayer(int l) {
        if (sortingLayer_ == l) return;
        sortingLayer_ = l;
        detail::visualChanged();
    }
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int o) {
        if (sortingOrder_ == o) return;
        sortingOrder_ = o;
        detail::visualChanged();
    }
    bool flipX() const { return flipX_; }
    void setFlipX(bool f) {
        if (flipX_ == f) return;
        flipX_ = f;
        detail::visualChanged();
    }
    bool flipY() const { return flipY_; }
    void setFlipY(bool f) {
        if (flipY_ == f) return;
        flipY_ = f;
        detail::visualChanged();
    }

    // What is shown: the sprite the object's SpriteLibrary gives for the
    // Animator's current state when there is one, else sprite().
    Sprite* displayedSprite() const;
    // Corners of the shown sprite in world space: bottom left, top left,
    // top right, bottom right (before flipping). False without a sprite.
    bool worldCorners(Vec3 out[4]) const;
    // World-space box of the shown sprite (zero size without one).
    Bounds bounds() const;
    // Whether it is drawn: enabled, active, with a sprite.
    bool visible() const;

    // Every visible renderer in drawing order: sorting layer, then sorting
    // order, then farther z first, then hierarchy order.
    static void drawList(std::vector<SpriteRenderer*>& out);
    static const std::vector<SpriteRenderer*>& registry();

  private:
    Ref<Sprite> sprite_;
    Color color_ = Color::white();
    int sortingLayer_ = 0;
    int sortingOrder_ = 0;
    bool flipX_ = false, flipY_ = false;
};

}  // namespace engine
