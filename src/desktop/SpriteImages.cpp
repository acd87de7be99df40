#include "desktop/SpriteImages.h"

#include <SDL_image.h>

#include <filesystem>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace desktop {

SpriteImages::~SpriteImages() {
    for (auto& [name, s] : cache_)
        SDL_FreeSurface(s);
    if (started_) IMG_Quit();
}

SDL_Surface* SpriteImages::get(const std::string& spriteName, const std::string& imagePath) {
    if (!imagePath.empty())
        if (SDL_Surface* s = load(imagePath)) return s;
    if (spriteName.empty()) return nullptr;
    return load("sprites/" + spriteName + ".png");
}

SDL_Surface* SpriteImages::load(const std::string& relativePath) {
    auto it = cache_.find(relativePath);
    if (it != cache_.end()) return it->second;
    SDL_Surface*& slot = cache_[relativePath];
    // Names come from scene data, not from the user: nothing may climb out of
    // the assets, by its spelling or by a link.
    // A sprite's name that is no file name (a caption such as "Shop: rebuild")
    // simply has no picture: drawn as its labelled shape, nothing to report.
    if (!engine::Resources::safePath(relativePath)) return slot = nullptr;
    std::string folder = folder_.empty() ? engine::Resources::assetsRoot() : folder_;
    std::optional<std::filesystem::path> found = engine::Resources::fileInside(folder, relativePath);
    if (!found) return slot = nullptr;
    std::filesystem::path file = *found;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return slot = nullptr;
    if (!started_) {
        IMG_Init(IMG_INIT_PNG);
        started_ = true;
    }
    SDL_Surface* raw = IMG_Load(file.string().c_str());
    if (!raw) {
        engine::Log::warning("cannot read the picture " + file.string() + ": " + IMG_GetError());
        return slot = nullptr;
    }
    slot = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    return slot;
}

}  // namespace desktop
