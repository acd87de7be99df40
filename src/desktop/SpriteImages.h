#pragma once
// Pictures for sprites: assets/sprites/<sprite name>.png when it exists.
#include <SDL.h>

#include <map>
#include <string>

namespace desktop {

class SpriteImages {
  public:
    SpriteImages() = default;
    ~SpriteImages();
    SpriteImages(const SpriteImages&) = delete;
    SpriteImages& operator=(const SpriteImages&) = delete;

    // Assets folder (default: the engine's assets root).
    void setAssetsFolder(std::string folder) { folder_ = std::move(folder); }
    // The picture (ARGB8888) of a sprite: its own image file under the assets
    // folder when it names one, else sprites/<name>.png; null when there is
    // none. Each file is looked up once.
    SDL_Surface* get(const std::string& spriteName, const std::string& imagePath = {});

  private:
    SDL_Surface* load(const std::string& relativePath);
    std::string folder_;
    bool started_ = false;
    std::map<std::string, SDL_Surface*> cache_;
};

}  // namespace desktop
