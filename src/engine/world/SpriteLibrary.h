#pragma once
// A figure's set of pictures by animation state. Swapping the asset on a
// figure's SpriteLibrary swaps every picture its animations show.
#include <map>
#include <string>

#include "engine/Changes.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/world/Sprite.h"

namespace engine {

// Owned by the process-wide asset store, like Sprite.
class SpriteLibraryAsset final : public Object {
  public:
    static SpriteLibraryAsset* make(std::string name);
    const std::string& name() const { return name_; }
    // The picture shown for a label (an animation state name).
    void setSprite(const std::string& label, Sprite* sprite);
    Sprite* getSprite(const std::string& label) const;
    const std::map<std::string, Ref<Sprite>>& entries() const { return entries_; }

    explicit SpriteLibraryAsset(std::string name) : name_(std::move(name)) {}

  private:
    std::string name_;
    std::map<std::string, Ref<Sprite>> entries_;
};

class SpriteLibrary : public Behaviour {
  public:
    SpriteLibraryAsset* spriteLibraryAsset() const { return asset_.get(); }
    void setSpriteLibraryAsset(SpriteLibraryAsset* a) {
        if (asset_.get() == a) return;
        asset_ = a;
        detail::visualChanged();
    }
    Sprite* getSprite(const std::string& label) const;

  private:
    Ref<SpriteLibraryAsset> asset_;
};

}  // namespace engine
