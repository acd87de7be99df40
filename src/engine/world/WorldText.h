#pragma once
// Text placed in the world (damage numbers over figures), drawn at the
// object's position in sorting order like sprites.
#include <string>

#include "engine/Changes.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class WorldText : public Behaviour {
  public:
    const std::string& text() const { return text_; }
    void setText(std::string t) {
        if (text_ == t) return;
        text_ = std::move(t);
        detail::visualChanged();
    }
    Color color() const { return color_; }
    void setColor(Color c) {
        if (color_ == c) return;
        color_ = c;
        detail::visualChanged();
    }
    int fontSize() const { return fontSize_; }
    void setFontSize(int s) {
        if (fontSize_ == s) return;
        fontSize_ = s;
        detail::visualChanged();
    }
    // World units per font size step: a line is characterSize * fontSize * 0.1 high.
    float characterSize() const { return characterSize_; }
    void setCharacterSize(float s) {
        if (characterSize_ == s) return;
        characterSize_ = s;
        detail::visualChanged();
    }
    float lineHeight() const { return characterSize_ * static_cast<float>(fontSize_) * 0.1f; }
    TextAnchor anchor() const { return anchor_; }
    void setAnchor(TextAnchor a) {
        if (anchor_ == a) return;
        anchor_ = a;
        detail::visualChanged();
    }
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int o) {
        if (sortingOrder_ == o) return;
        sortingOrder_ = o;
        detail::visualChanged();
    }

  private:
    std::string text_;
    Color color_ = Color::white();
    int fontSize_ = 10;
    float characterSize_ = 0.1f;
    TextAnchor anchor_ = TextAnchor::MiddleCenter;
    int sortingOrder_ = 0;
};

}  // namespace engine
