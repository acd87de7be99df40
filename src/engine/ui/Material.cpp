/*
 * Looks properties up with find() instead of operator[], so reading an unset name adds no entry.
 */
#include "engine/ui/Material.h"

namespace engine {

float Material::getFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.f : it->second;
}

Color Material::getColor(const std::string& name) const {
    auto it = colors_.find(name);
    return it == colors_.end() ? Color::clear() : it->second;
}

}  // namespace engine
