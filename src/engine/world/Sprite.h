#pragma once
// A picture asset. There is no art: a sprite has a name, a size in world units,
// a pivot and a colour the placeholder renderer fills it with; an image file
// is optional. Sprites are owned by the process-wide asset store and live for
// the whole run, so a Ref<Sprite> or plain pointer to one stays valid.
#include <string>

#include "engine/Changes.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class Sprite final : public Object {
  public:
    // Makes a new sprite (names need not be unique) with a centred pivot.
    static Sprite* make(std::string name, float width, float height, Color color = Color::white(),
                        std::string imagePath = {});
    // The most recently made sprite with this name, or null.
    static Sprite* find(const std::string& name);

    const std::string& name() const { return name_; }
    // Size in world units.
    Vec2 size() const { return size_; }
    void setSize(Vec2 s) {
        if (size_ == s) return;
        size_ = s;
        detail::visualChanged();
    }
    // Normalized pivot: (0, 0) bottom left, (0.5, 0.5) centre.
    Vec2 pivot() const { return pivot_; }
    void setPivot(Vec2 p) {
        if (pivot_ == p) return;
        pivot_ = p;
        detail::visualChanged();
    }
    Color color() const { return color_; }
    void setColor(Color c) {
        if (color_ == c) return;
        color_ = c;
        detail::visualChanged();
    }
    // Image file under the assets folder, empty when the placeholder is drawn.
    const std::string& imagePath() const { return imagePath_; }
    void setImagePath(std::string p) {
        if (imagePath_ == p) return;
        imagePath_ = std::move(p);
        detail::visualChanged();
    }
    // Pixels per world unit, for UI images shown at their native size.
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    void setPixelsPerUnit(float p) {
        if (pixelsPerUnit_ == p) return;
        pixelsPerUnit_ = p;
        detail::visualChanged();
    }

    Sprite(std::string name, Vec2 size, Color color, std::string imagePath);

  private:
    std::string name_;
    Vec2 size_;
    Vec2 pivot_{0.5f, 0.5f};
    Color color_;
    std::string imagePath_;
    float pixelsPerUnit_ = 100;
};

}  // namespace engine
