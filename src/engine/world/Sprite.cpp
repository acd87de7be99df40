/*
 * Builds sprites and hands their ownership to the asset store, which also answers lookups by name.
 */
#include "engine/world/Sprite.h"

#include "engine/world/AssetStore.h"

namespace engine {

// The pivot and the pixels per unit are not parameters; they start at their in-class defaults.
Sprite::Sprite(std::string name, Vec2 size, Color color, std::string imagePath)
    : name_(std::move(name)), size_(size), color_(color), imagePath_(std::move(imagePath)) {}

Sprite* Sprite::make(std::string name, float width, float height, Color color, std::string imagePath) {
    return detail::AssetStore<Sprite>::add(
        std::make_unique<Sprite>(std::move(name), Vec2{width, height}, color, std::move(imagePath)));
}

Sprite* Sprite::find(const std::string& name) {
    return detail::AssetStore<Sprite>::find(name);
}

}  // namespace engine
