#pragma once
// A UI text (UTF-8, "\n" breaks lines) with its own material instance.
#include <string>

#include "engine/Changes.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Material.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class Text : public Graphic {
  public:
    const std::string& text() const { return text_; }
    void setText(std::string t) {
        if (text_ == t) return;
        text_ = std::move(t);
        detail::visualChanged();
    }
    int fontSize() const { return fontSize_; }
    void setFontSize(int s) {
        if (fontSize_ == s) return;
        fontSize_ = s;
        detail::visualChanged();
    }
    TextAnchor alignment() const { return alignment_; }
    void setAlignment(TextAnchor a) {
        if (alignment_ == a) return;
        alignment_ = a;
        detail::visualChanged();
    }
    // Titles are drawn in the bold face of the game's font.
    bool bold() const { return bold_; }
    void setBold(bool b) {
        if (bold_ == b) return;
        bold_ = b;
        detail::visualChanged();
    }
    // The text's own material: read it, change properties, give it back.
    const Material& material() const { return material_; }
    void setMaterial(const Material& m) {
        if (material_ == m) return;
        material_ = m;
        detail::visualChanged();
    }

  private:
    std::string text_;
    int fontSize_ = 14;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool bold_ = false;
    Material material_;
};

}  // namespace engine
