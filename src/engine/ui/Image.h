#pragma once
// A UI picture: a sprite (or none: a plain coloured rectangle).
#include "engine/Changes.h"
#include "engine/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/world/Sprite.h"

namespace engine {

class Image : public Graphic {
  public:
    Sprite* sprite() const { return sprite_.get(); }
    void setSprite(Sprite* s) {
        if (sprite_ == s) return;
        sprite_ = s;
        detail::visualChanged();
    }
    bool hasSprite() const { return static_cast<bool>(sprite_); }
    // Draw the sprite letterboxed inside the rectangle instead of stretched.
    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool on) {
        if (preserveAspect_ == on) return;
        preserveAspect_ = on;
        detail::visualChanged();
    }
    // The part of rectTransform()->rect() the picture covers (local units).
    Rect drawRect() const;

  private:
    Ref<Sprite> sprite_;
    bool preserveAspect_ = false;
};

}  // namespace engine
