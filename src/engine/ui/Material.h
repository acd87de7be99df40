#pragma once
// Named float and colour properties of a text's look (outline width and
// colour, face dilation, softness). A property never set reads 0 / clear.
#include <map>
#include <string>

#include "engine/Changes.h"
#include "engine/Math.h"

namespace engine {

class Material {
  public:
    void setFloat(const std::string& name, float v) {
        if (auto it = floats_.find(name); it != floats_.end() && it->second == v) return;
        floats_[name] = v;
        detail::visualChanged();
    }
    float getFloat(const std::string& name) const;
    void setColor(const std::string& name, Color c) {
        if (auto it = colors_.find(name); it != colors_.end() && it->second == c) return;
        colors_[name] = c;
        detail::visualChanged();
    }
    Color getColor(const std::string& name) const;
    bool hasFloat(const std::string& name) const { return floats_.count(name) != 0; }
    bool hasColor(const std::string& name) const { return colors_.count(name) != 0; }
    const std::map<std::string, float>& floats() const { return floats_; }
    const std::map<std::string, Color>& colors() const { return colors_; }
    bool operator==(const Material&) const = default;

  private:
    std::map<std::string, float> floats_;
    std::map<std::string, Color> colors_;
};

}  // namespace engine
