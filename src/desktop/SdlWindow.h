#pragma once
// The game's window: a phone-shaped, resizable, high-DPI aware window that
// shows the software-rendered frame, paced by the display's refresh rate.
#include <SDL.h>

#include <string>

#include "desktop/RenderLayout.h"

namespace desktop {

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
    bool vsync() const { return vsync_; }
    uint32_t id() const { return window_ ? SDL_GetWindowID(window_) : 0; }
    // Shows the frame scaled into `box` (output pixels), black around it.
    void present(SDL_Surface* frame, const Letterbox& box);

  private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int texW_ = 0, texH_ = 0;
    bool vsync_ = false;
};

}  // namespace desktop
