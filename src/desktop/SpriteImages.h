#pragma once
// Pictures for sprites: assets/sprites/<file name of the sprite>.svg, drawn
// at the size it is shown at so it stays crisp at any window scale, or a
// .png of the same name. A name without a readable file has no picture (the
// renderer draws a plain shape) and is reported once.
#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "desktop/Painter.h"
#include "engine/Math.h"

namespace desktop {

// A filled rectangle of a flat drawing, in fractions of the picture (y from the top).
struct FlatRect {
    float x0, y0, x1, y1;
    engine::Color color;
};

class SpriteImages {
  public:
    SpriteImages() = default;
    ~SpriteImages();
    SpriteImages(const SpriteImages&) = delete;
    SpriteImages& operator=(const SpriteImages&) = delete;

    // Assets folder (default: the engine's assets root).
    void setAssetsFolder(std::string folder) { folder_ = std::move(folder); }
    // The picture (ARGB8888) of a sprite: its own image file under the assets
    // folder when it names one, else sprites/<fileName(name)>.svg or .png;
    // null when there is none. `widthPx` x `heightPx` is the size it will be
    // shown at: a drawing is made at about that size (never smaller, within
    // the aspect of the drawing), 0 takes the drawing's own size. Files are
    // read once; each size step is drawn once.
    SDL_Surface* get(const std::string& spriteName, const std::string& imagePath = {}, int widthPx = 0,
                     int heightPx = 0);

    // A drawing made only of square-cornered, filled rectangles (a ground, a
    // wall, a slab): its rectangles, so the renderer draws them as shapes,
    // crisp at any size without a picture in memory. Null for any other
    // picture, and for a sprite without one.
    const std::vector<FlatRect>* flatShapes(const std::string& spriteName, const std::string& imagePath = {});

    // The file name (without extension) of a sprite's picture: the name with
    // every character that is awkward in a file name ('/', '\\', ':', '<',
    // '>', '"', '|', '?', '*' and control characters) written as "%XX".
    static std::string fileName(const std::string& spriteName);
    // The size step a drawing is made at for a shown size: the next of 16,
    // 19, 22, 26, 32, ... (four steps per doubling), at most 4096.
    static int sizeStep(int px);

    // While on, get() does not draw a drawing it has not made at that size:
    // it notes it and returns null, and drawPending() then makes all the
    // noted ones at once, on several threads. A frame that meets many new
    // pictures (a scene just shown) is then not held up drawing them one by one.
    void deferDrawings(bool on) { deferring_ = on; }
    bool hasPending() const { return !pending_.empty(); }
    // Makes the noted drawings (each once); the number made.
    size_t drawPending();
    // Drawings made so far (each size of each picture counts once).
    int64_t drawingsMade() const { return drawingsMade_; }

  private:
    struct File {
        SDL_Surface* bitmap = nullptr;  // a PNG, or null
        std::string svg;                // a drawing's text, or empty
        float svgW = 0, svgH = 0;       // the drawing's own size, when its root gives one
        bool flatRead = false;
        bool flat = false;
        std::vector<FlatRect> rects;
    };
    const File* file(const std::string& relativePath);
    // The picture file a sprite uses (its image path, else its .svg, else its .png) and its path.
    const File* resolve(const std::string& spriteName, const std::string& imagePath, std::string& rel);
    SDL_Surface* drawing(const std::string& relativePath, const File& f, int w, int h);

    std::string folder_;
    bool started_ = false;
    std::map<std::string, File> files_;
    // Keyed by the drawing's output size: two asked sizes that come out the same share one picture.
    std::map<std::tuple<std::string, int, int>, SDL_Surface*> drawn_;
    std::set<std::string> reported_;
    struct Pending {
        std::tuple<std::string, int, int> key;
        const File* file;
        int askW, askH;
    };
    bool deferring_ = false;
    std::vector<Pending> pending_;
    std::set<std::tuple<std::string, int, int>> pendingKeys_;
    int64_t drawingsMade_ = 0;
    // Each drawing's seen columns, hung on its surface for the painter.
    std::vector<std::unique_ptr<PictureRows>> rows_;
    SDL_Surface* keep(const std::tuple<std::string, int, int>& key, SDL_Surface* made,
                      std::unique_ptr<PictureRows> rows, const std::string& error);
};

}  // namespace desktop
