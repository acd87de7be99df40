/*
 * Looks up sprites by label in assets held by the process-wide store; the component forwards each
 * lookup to whichever asset it currently references.
 */
#include "engine/world/SpriteLibrary.h"

#include "engine/world/AssetStore.h"

namespace engine {

SpriteLibraryAsset* SpriteLibraryAsset::make(std::string name) {
    return detail::AssetStore<SpriteLibraryAsset>::add(std::make_unique<SpriteLibraryAsset>(std::move(name)));
}

// Setting a label again replaces its sprite, and the change is announced even when the sprite is
// the same.
void SpriteLibraryAsset::setSprite(const std::string& label, Sprite* sprite) {
    entries_[label] = sprite;
    detail::visualChanged();
}

Sprite* SpriteLibraryAsset::getSprite(const std::string& label) const {
    auto it = entries_.find(label);
    return it == entries_.end() ? nullptr : it->second.get();
}

Sprite* SpriteLibrary::getSprite(const std::string& label) const {
    SpriteLibraryAsset* a = asset_.get();
    return a ? a->getSprite(label) : nullptr;
}

}  // namespace engine
