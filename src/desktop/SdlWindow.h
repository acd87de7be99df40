#pragma once
// The game's window: a phone-shaped, resizable, high-DPI aware window. With a
// graphics card the frame is painted through its renderer; without one, or
// when the GL draws on the CPU (a machine without a card), the
// software-painted frame is shown.
#include <SDL.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/RenderLayout.h"
#include "desktop/RendererPainter.h"

namespace desktop {

// Whether the machine has a graphics device a GL could draw with (on Linux: a
// node under /dev/dri); without one every GL draws on the CPU.
bool graphicsDevicePresent();
// Whether a GL renderer's name (GL_RENDERER) is one that draws on the CPU.
bool isSoftwareGl(std::string_view glRenderer);
// A software-painted frame into a window's pixels at `box`, black around it:
// the frame's own pixels, scaled when the box is of another size.
void copyFrame(SDL_Surface* frame, SDL_Surface* windowPixels, const SDL_Rect& box);
// A surface over the part `box` of a window's pixels, for the painter to paint
// the frame straight into (the window ignores the alpha byte); null when the
// pixels are not 32-bit RGB or the box leaves them. Freed by the caller; the
// pixels stay the window's.
SDL_Surface* pixelsView(SDL_Surface* windowPixels, const SDL_Rect& box);
// The black bars of a window's pixels around `box`.
void clearAround(SDL_Surface* windowPixels, const SDL_Rect& box);

class SdlWindow {
  public:
    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    bool open(const char* title, Size wanted, std::string& error);
    // Window size in points: the engine's screen.
    Size size() const;
    // Drawing surface size in pixels (larger than size() on high-DPI displays).
    Size pixelSize() const;
    float dpi() const;
    int refreshRate() const;
    uint32_t id() const { return window_ ? SDL_GetWindowID(window_) : 0; }
    // What draws the frames: the renderer's name, and whether on a graphics card.
    std::string rendererName() const;
    // Paints through the renderer; null when frames are painted in software.
    RendererPainter* painter() { return painter_.get(); }
    // From now on frames are painted in software.
    void dropPainter() { painter_.reset(); }
    // The renderer lost its textures (a device reset): they are made again as needed.
    void texturesLost();
    // Starts a painter() picture in `box`, black around it.
    void beginPicture(const Letterbox& box);
    // Shows the painter() picture.
    void show();
    SDL_Window* handle() const { return window_; }
    // Shows a software-painted frame scaled into `box` (output pixels), black
    // around it; of the frame's pixels only the `changed` rectangles are sent
    // again, unless `whole`.
    void present(SDL_Surface* frame, const Letterbox& box, const std::vector<SDL_Rect>& changed = {},
                 bool whole = true);
    // Without a renderer: the window's own pixels to paint the frame into at `box`
    // (null otherwise), then showPixels() shows them, black around the box: only
    // the `changed` rectangles (frame pixels) unless `whole`.
    SDL_Surface* pixelsToPaint(const Letterbox& box);
    void showPixels(const Letterbox& box, const std::vector<SDL_Rect>& changed = {}, bool whole = true);

  private:
    // GL_RENDERER of the renderer's context; empty when it is not a GL one.
    std::string glRendererName() const;
    // Without a renderer: the frame copied into the window's own pixels.
    void showInWindowSurface(SDL_Surface* frame, const Letterbox& box);

    SDL_Window* window_ = nullptr;
    // The card's renderer was a GL that draws on the CPU: frames are painted in
    // software and shown through the window's own pixels (no renderer).
    bool softwareGl_ = false;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<RendererPainter> painter_;  // goes before the renderer
    SDL_Texture* texture_ = nullptr;
    int texW_ = 0, texH_ = 0;
};

}  // namespace desktop
