#pragma once
// The system font with Korean glyphs, opened per pixel size, and the text
// pictures rendered with it (white, tinted when drawn), kept while in use.
#include <SDL.h>
#include <SDL_ttf.h>

#include <functional>
#include <map>
#include <string>
#include <tuple>

#include "desktop/RenderLayout.h"

namespace desktop {

// The path of a font with Korean glyphs: the rounded fonts-nanum face, else
// what fontconfig names for Korean; empty when there is none.
std::string findKoreanFont();

// The text with each arrow mark the face does not provide (► ◄ ▸ ◂) replaced
// by the nearest triangle it does, so a mark is never drawn as an empty box.
std::string withLookAlikes(const std::string& text, const std::function<bool(char32_t)>& provided);

class FontLibrary {
  public:
    FontLibrary() = default;
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // False with a message when no usable font was found; texts are then not drawn.
    bool open(std::string& message);
    bool ready() const { return !path_.empty(); }
    const std::string& path() const { return path_; }

    // White text in an ARGB8888 picture, lines broken at '\n' and at wrapWidth
    // pixels (0: only at '\n'), in the bold face when asked and there is one.
    // Owned by the library; null for empty text.
    SDL_Surface* render(const std::string& text, int pixelSize, int wrapWidth, HAlign align,
                        bool bold = false);
    // Frees the pictures that were not asked for since the last call.
    void endFrame();

  private:
    TTF_Font* font(int pixelSize, bool bold);
    std::string path_;
    std::string boldPath_;  // the regular face's when the font has no bold one
    bool ttfStarted_ = false;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    struct Cached {
        SDL_Surface* surface = nullptr;
        bool used = false;
    };
    std::map<std::tuple<std::string, int, int, int, bool>, Cached> cache_;
};

}  // namespace desktop
