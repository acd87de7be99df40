#include "desktop/SpriteImages.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace desktop {

namespace {

constexpr int kMinStep = 16;
constexpr int kMaxStep = 4096;

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// A drawing cut short still parses, into an empty picture: refuse it by its text.
std::string svgFault(const std::string& text) {
    if (text.find("<svg") == std::string::npos) return "no <svg> element";
    if (text.find("</svg>") == std::string::npos) return "the file ends before </svg>";
    return {};
}

SDL_Surface* toArgb(SDL_Surface* raw) {
    if (!raw) return nullptr;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    return s;
}

}  // namespace

SpriteImages::~SpriteImages() {
    for (auto& [key, s] : drawn_)
        SDL_FreeSurface(s);
    for (auto& [path, f] : files_)
        SDL_FreeSurface(f.bitmap);
    if (started_) IMG_Quit();
}

std::string SpriteImages::fileName(const std::string& spriteName) {
    static const std::string awkward = "/\\:<>\"|?*%";
    std::string out;
    for (unsigned char c : spriteName) {
        if (c < 0x20 || c == 0x7F || awkward.find(static_cast<char>(c)) != std::string::npos) {
            static const char* hex = "0123456789ABCDEF";
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    // "." and ".." alone would name folders.
    if (out == "." || out == "..") out = "%2E" + out.substr(1);
    return out;
}

int SpriteImages::sizeStep(int px) {
    if (px >= kMaxStep) return kMaxStep;
    // 16 * 2^(k/4), the first at least px; the steps are worked out once, as
    // this runs for every picture drawn.
    static const std::vector<int> steps = [] {
        std::vector<int> out{kMinStep};
        for (int k = 1; out.back() < kMaxStep; ++k)
            out.push_back(static_cast<int>(std::ceil(kMinStep * std::pow(2.0, k / 4.0))));
        return out;
    }();
    return std::min(*std::lower_bound(steps.begin(), steps.end(), px), kMaxStep);
}

SDL_Surface* SpriteImages::get(const std::string& spriteName, const std::string& imagePath, int widthPx,
                               int heightPx) {
    auto pick = [&](const std::string& rel) -> SDL_Surface* {
        const File* f = file(rel);
        if (!f) return nullptr;
        if (f->bitmap) return f->bitmap;
        return drawing(rel, *f, widthPx, heightPx);
    };
    if (!imagePath.empty())
        if (SDL_Surface* s = pick(imagePath)) return s;
    if (spriteName.empty()) return nullptr;
    std::string base = "sprites/" + fileName(spriteName);
    if (SDL_Surface* s = pick(base + ".svg")) return s;
    if (SDL_Surface* s = pick(base + ".png")) return s;
    if (reported_.insert(spriteName).second)
        engine::Log::warning("no picture for the sprite '" + spriteName + "' (" + base +
                             ".svg): a plain shape stands in for it");
    return nullptr;
}

const SpriteImages::File* SpriteImages::file(const std::string& relativePath) {
    auto it = files_.find(relativePath);
    if (it != files_.end()) return it->second.bitmap || !it->second.svg.empty() ? &it->second : nullptr;
    File& slot = files_[relativePath];
    // Names come from scene data, not from the user: nothing may climb out of
    // the assets, by its spelling or by a link. A path refused here is quietly
    // without a picture (sprite names have their awkward characters escaped).
    if (!engine::Resources::safePath(relativePath)) return nullptr;
    std::string folder = folder_.empty() ? engine::Resources::assetsRoot() : folder_;
    std::optional<std::filesystem::path> found = engine::Resources::fileInside(folder, relativePath);
    if (!found) return nullptr;
    std::filesystem::path path = *found;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return nullptr;
    if (!started_) {
        IMG_Init(IMG_INIT_PNG);
        started_ = true;
    }
    if (endsWith(relativePath, ".svg")) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string fault = in ? svgFault(text.str()) : "it cannot be read";
        if (!fault.empty()) {
            engine::Log::warning("cannot read the picture " + path.string() + ": " + fault +
                                 "; a plain shape stands in for it");
            return nullptr;
        }
        slot.svg = text.str();
        return &slot;
    }
    slot.bitmap = toArgb(IMG_Load(path.string().c_str()));
    if (!slot.bitmap) {
        engine::Log::warning("cannot read the picture " + path.string() + ": " + IMG_GetError() +
                             "; a plain shape stands in for it");
        return nullptr;
    }
    return &slot;
}

SDL_Surface* SpriteImages::drawing(const std::string& relativePath, const File& f, int w, int h) {
    int sw = w > 0 ? sizeStep(w) : 0, sh = h > 0 ? sizeStep(h) : 0;
    auto key = std::make_tuple(relativePath, sw, sh);
    auto it = drawn_.find(key);
    if (it != drawn_.end()) return it->second;
    SDL_Surface*& slot = drawn_[key];
    // The drawing keeps its aspect within sw x sh; a sprite's drawing has the
    // sprite's aspect, so it comes out at about the size it is shown at.
    SDL_RWops* rw = SDL_RWFromConstMem(f.svg.data(), static_cast<int>(f.svg.size()));
    slot = toArgb(rw ? IMG_LoadSizedSVG_RW(rw, sw, sh) : nullptr);
    if (rw) SDL_RWclose(rw);
    if (!slot || slot->w <= 0 || slot->h <= 0) {
        engine::Log::warning("cannot draw the picture " + relativePath + ": " + IMG_GetError() +
                             "; a plain shape stands in for it");
        SDL_FreeSurface(slot);
        slot = nullptr;
    }
    return slot;
}

}  // namespace desktop
