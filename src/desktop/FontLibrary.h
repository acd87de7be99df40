#pragma once
// The game's faces and the text pictures drawn with them (white, tinted when
// drawn), kept while in use. The main face is the system font with Korean
// glyphs; a character it lacks is drawn in the first face of a fallback chain
// that has it, each fallback found through fontconfig and opened only when a
// text first needs one of its characters.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "desktop/RenderLayout.h"

namespace desktop {

// The path of a font with Korean glyphs: the rounded fonts-nanum face, else
// what fontconfig names for Korean; empty when there is none.
std::string findKoreanFont();

// The text with each arrow mark the face does not provide (► ◄ ▸ ◂) replaced
// by the nearest triangle it does, so a mark is never drawn as an empty box.
std::string withLookAlikes(const std::string& text, const std::function<bool(char32_t)>& provided);

// A face file on the system that has the character, asked of fontconfig
// (a sans-serif face preferred); empty path when none has it.
struct FaceFile {
    std::string path;
    int index = 0;  // the face inside a collection file
};
using FaceFinder = std::function<FaceFile(char32_t c, const std::vector<FaceFile>& opened)>;
FaceFinder fontconfigFinder();

// Text pictures larger than this on a side keep only their first rows and
// columns: nothing on a screen shows more, and memory stays bounded.
inline constexpr int kMaxTextPictureSide = 8192;

class FontLibrary {
  public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // False with a message when no usable font was found; texts are then not drawn.
    bool open(std::string& message);
    bool ready() const { return !faces_.empty(); }
    // The main face's file.
    const std::string& path() const;
    // Where fallback faces come from (fontconfig unless a test says otherwise).
    void setFinder(FaceFinder f) { finder_ = std::move(f); }

    // White text in an ARGB8888 picture, lines broken at '\n' and at wrapWidth
    // pixels (0: only at '\n'), in the bold face when asked and there is one.
    // Owned by the library; null for empty text.
    SDL_Surface* render(const std::string& text, int pixelSize, int wrapWidth, HAlign align,
                        bool bold = false);
    // Frees the pictures that were not asked for since the last call.
    void endFrame();

    // How many characters of the text no face can draw (line breaks and other
    // control characters aside); the faces it needs are opened on the way.
    size_t missingGlyphs(const std::string& text);
    // The files of the faces opened so far, the main one first.
    std::vector<std::string> openedFaces() const;

  private:
    struct Face {
        FaceFile file;
        std::string boldPath;       // empty: the bold style is made from the regular face
        TTF_Font* probe = nullptr;  // for the characters it has
        std::map<std::pair<int, bool>, TTF_Font*> sizes;
    };
    // The face that draws the character (`previous` first when given and it has it); -1: none.
    int faceFor(char32_t c, int previous = -1);
    bool has(const Face& f, char32_t c) const;
    TTF_Font* font(int face, int pixelSize, bool bold);
    std::string shown(const std::string& text);
    SDL_Surface* draw(const std::string& text, int pixelSize, int wrapWidth, HAlign align, bool bold);

    bool ttfStarted_ = false;
    std::vector<std::unique_ptr<Face>> faces_;
    std::unordered_map<char32_t, int> faceOfChar_;  // the answer of faceFor without `previous`
    FaceFinder finder_;
    struct Cached {
        SDL_Surface* surface = nullptr;
        bool used = false;
    };
    std::map<std::tuple<std::string, int, int, int, bool>, Cached> cache_;
};

}  // namespace desktop
