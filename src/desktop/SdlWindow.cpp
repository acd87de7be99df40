/*
 * Opens the game's window and settles how frames reach it: painted through an accelerated
 * renderer, uploaded as a texture to a renderer, or written into the window's own surface. open()
 * makes that choice, and the later calls read it back from whether renderer_ and painter_ are set.
 * With a painter a frame runs from beginPicture() to show(); a finished software frame goes
 * through present(); without a renderer, pixelsToPaint() and showPixels() skip the copy. A
 * Letterbox places the picture on each of these paths, in output pixels.
 */
#include "desktop/SdlWindow.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string_view>

namespace desktop {

namespace {

// The letterbox as whole output pixels.
SDL_Rect outputRect(const Letterbox& box) {
    // The corner is cut down to a whole pixel while the size is rounded: x 10.7 and width 300.6
    // give 10 and 301.
    return {static_cast<int>(box.x), static_cast<int>(box.y), static_cast<int>(std::lround(box.width)),
            static_cast<int>(std::lround(box.height))};
}

}  // namespace

SdlWindow::~SdlWindow() {
    // The painter draws with the renderer and the texture belongs to it, so both go before it, and
    // the window goes last.
    painter_.reset();
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

bool SdlWindow::open(const char* title, Size wanted, std::string& error) {
    SDL_Rect usable{0, 0, 0, 0};
    // If this query fails, the area stays 0 x 0; the height test below then keeps the title bar's
    // 48 from making it negative. A usable height of 1040 leaves 992.
    SDL_GetDisplayUsableBounds(0, &usable);
    // Leave room for the title bar.
    Size fit = fitWindow(wanted, {usable.w, usable.h > 64 ? usable.h - 48 : usable.h});
    window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, fit.width, fit.height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        return false;
    }
    if (!graphicsDevicePresent()) {
        // No graphics device: any GL there is would draw on the CPU. Not asking
        // it spares loading it (tens of MB and a good part of the start-up).
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        softwareGl_ = true;
        // Success here leaves renderer_ null, which is what sends present() to the window's
        // surface. Without a surface, opening goes on and tries a renderer after all.
        if (SDL_GetWindowSurface(window_)) return true;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    // Not every driver offers vsync, so a second try asks for no particular feature.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) {
        error = std::string("cannot draw into the window: ") + SDL_GetError();
        return false;
    }
    SDL_RendererInfo info;
    bool accelerated = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED);
    // An accelerated flag alone is not enough: a GL that runs on the CPU can report it too, so the
    // name is checked as well.
    if (accelerated && isSoftwareGl(glRendererName())) {
        // A GL that rasterises on the CPU costs several times more per frame
        // than our own painter painting straight into the window's pixels.
        SDL_DestroyRenderer(renderer_);
        // SDL does not allow a window's surface and a renderer on the same window, so the renderer
        // is gone before the surface is asked for. The pointer is cleared because the destructor
        // and the drawing methods test it.
        renderer_ = nullptr;
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        softwareGl_ = true;
        if (SDL_GetWindowSurface(window_)) return true;
        // No pixels of its own for the window: any renderer that shows it.
        renderer_ = SDL_CreateRenderer(window_, -1, 0);
        if (!renderer_) {
            error = std::string("cannot draw into the window: ") + SDL_GetError();
            return false;
        }
        // The new renderer may be of another kind than the first, so the answer is worked out
        // again.
        accelerated = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED) &&
                      !isSoftwareGl(glRendererName());
    }
    // Any other renderer leaves painter_ null, and the caller then has to hand finished frames to
    // present().
    if (accelerated) painter_ = std::make_unique<RendererPainter>(renderer_);
    return true;
}

bool graphicsDevicePresent() {
#if defined(__linux__) && !defined(__ANDROID__)
    // A card's driver shows itself under /dev/dri (or /dev/nvidia* for one vendor's own driver).
    std::error_code ec;
    if (std::filesystem::is_directory("/dev/dri", ec) && !std::filesystem::is_empty("/dev/dri", ec))
        return true;
    return std::filesystem::exists("/dev/nvidia0", ec) || std::filesystem::exists("/dev/nvidiactl", ec);
#else
    return true;
#endif
}

bool isSoftwareGl(std::string_view glRenderer) {
    // Matched anywhere in the text, as drivers add details around the name: "llvmpipe (LLVM ...)"
    // still counts. An empty name, from a renderer that is not GL, matches nothing.
    for (std::string_view cpu : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
        if (glRenderer.find(cpu) != std::string_view::npos) return true;
    return false;
}

std::string SdlWindow::glRendererName() const {
    SDL_RendererInfo info;
    if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0) return {};
    std::string_view name = info.name;
    // A prefix test, so that SDL's "opengles2" passes as well as "opengl".
    if (name.rfind("opengl", 0) != 0) return {};
    // The GL renderer's context is the current one.
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned kGlRenderer = 0x1F01;
    const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
    // A std::string must not be built from a null pointer, so a missing name becomes an empty one.
    return text ? reinterpret_cast<const char*>(text) : "";
}

Size SdlWindow::size() const {
    int w = 0, h = 0;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

Size SdlWindow::pixelSize() const {
    int w = 0, h = 0;
    if (renderer_)
        SDL_GetRendererOutputSize(renderer_, &w, &h);
    else if (window_)
        SDL_GetWindowSizeInPixels(window_, &w, &h);
    // The size in points stands in when the pixel size is unknown, for instance before the window
    // is open.
    if (w <= 0 || h <= 0) return size();
    return {w, h};
}

float SdlWindow::dpi() const {
    float d = 0;
    int index = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
    // 96 is used when the display reports no density; a negative display index falls back to the
    // first display.
    if (SDL_GetDisplayDPI(index < 0 ? 0 : index, &d, nullptr, nullptr) != 0 || d <= 0) return 96;
    return d;
}

int SdlWindow::refreshRate() const {
    SDL_DisplayMode mode;
    int index = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
    // SDL reports a rate of 0 when it does not know it, so callers get 60 and can divide by the
    // result.
    if (SDL_GetCurrentDisplayMode(index < 0 ? 0 : index, &mode) != 0 || mode.refresh_rate <= 0) return 60;
    return mode.refresh_rate;
}

std::string SdlWindow::rendererName() const {
    if (!renderer_ && softwareGl_) return "the window's own pixels (its GL draws on the CPU)";
    SDL_RendererInfo info;
    if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0) return "no renderer";
    return std::string(info.name) + (painter_ ? " on the graphics card" : " in software") +
           (softwareGl_ ? " (the GL draws on the CPU)" : "");
}

void SdlWindow::texturesLost() {
    // Only a painter still in use is replaced: after dropPainter() frames stay in software.
    // Clearing the texture below makes the next present() create it again and upload the whole
    // frame.
    if (painter_) painter_ = std::make_unique<RendererPainter>(renderer_);
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    texW_ = texH_ = 0;
}

void SdlWindow::beginPicture(const Letterbox& box) {
    if (!renderer_ || !painter_) return;
    // The whole output is made the viewport first, since the box handed to the painter is measured
    // from the output's corner.
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    painter_->begin(outputRect(box));
}

void SdlWindow::show() {
    if (renderer_) SDL_RenderPresent(renderer_);
}

void SdlWindow::present(SDL_Surface* frame, const Letterbox& box, const std::vector<SDL_Rect>& changed,
                        bool whole) {
    if (!renderer_ && window_ && frame) {
        showInWindowSurface(frame, box);
        return;
    }
    if (!renderer_ || !frame) return;
    SDL_RenderSetViewport(renderer_, nullptr);
    // The texture matches the frame's size, not the window's, so a resize that leaves the frame
    // alone keeps it.
    if (!texture_ || texW_ != frame->w || texH_ != frame->h) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                     frame->w, frame->h);
        texW_ = frame->w;
        texH_ = frame->h;
        if (!texture_) return;
        // A new texture has no defined content, so sending only the changed rectangles would leave
        // the rest undefined.
        whole = true;
    }
    // The partial upload finds a rectangle's first pixel by its row and 4 bytes a pixel: with a
    // pitch of 1600, x 10 and y 2 start at byte 3240. The rectangles must lie inside the frame.
    if (whole) {
        SDL_UpdateTexture(texture_, nullptr, frame->pixels, frame->pitch);
    } else {
        // The texture keeps the rest of the last frame.
        for (const SDL_Rect& r : changed)
            SDL_UpdateTexture(texture_, &r,
                              static_cast<const uint8_t*>(frame->pixels) +
                                  static_cast<ptrdiff_t>(r.y) * frame->pitch +
                                  static_cast<ptrdiff_t>(r.x) * 4,
                              frame->pitch);
    }
    // After a present the back buffer's content is undefined, so bars and picture are drawn in
    // full even when little was uploaded.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_Rect dst = outputRect(box);
    SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
    SDL_RenderPresent(renderer_);
}

void SdlWindow::showInWindowSurface(SDL_Surface* frame, const Letterbox& box) {
    // Asked again each time: a resized window gets new pixels.
    SDL_Surface* pixels = SDL_GetWindowSurface(window_);
    if (!pixels) return;
    copyFrame(frame, pixels, outputRect(box));
    SDL_UpdateWindowSurface(window_);
}

void clearAround(SDL_Surface* pixels, const SDL_Rect& dst) {
    const Uint32 black = SDL_MapRGB(pixels->format, 0, 0, 0);
    // Only the bars around the picture are cleared; the picture covers the rest.
    const SDL_Rect bars[4] = {{0, 0, pixels->w, dst.y},
                              {0, dst.y + dst.h, pixels->w, pixels->h - dst.y - dst.h},
                              {0, dst.y, dst.x, dst.h},
                              {dst.x + dst.w, dst.y, pixels->w - dst.x - dst.w, dst.h}};
    // Bars without area are skipped. In 1000 x 800 pixels with a 400 x 800 picture at x 300, the
    // top and bottom bars are empty, and the left and right ones are 300 wide.
    for (const SDL_Rect& r : bars)
        if (r.w > 0 && r.h > 0) SDL_FillRect(pixels, &r, black);
}

SDL_Surface* pixelsView(SDL_Surface* pixels, const SDL_Rect& box) {
    const Uint32 format = pixels->format->format;
    // The view is a bare pointer into the pixels, so it needs a matching 4-byte layout, memory
    // that is valid without locking, and a box wholly inside.
    if ((format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) || SDL_MUSTLOCK(pixels) ||
        box.w <= 0 || box.h <= 0 || box.x < 0 || box.y < 0 || box.x + box.w > pixels->w ||
        box.y + box.h > pixels->h)
        return nullptr;
    // Keeping the window's pitch makes each row of the view step over the pixels beside the box.
    return SDL_CreateRGBSurfaceWithFormatFrom(static_cast<uint8_t*>(pixels->pixels) +
                                                  static_cast<ptrdiff_t>(box.y) * pixels->pitch +
                                                  static_cast<ptrdiff_t>(box.x) * 4,
                                              box.w, box.h, 32, pixels->pitch, SDL_PIXELFORMAT_ARGB8888);
}

SDL_Surface* SdlWindow::pixelsToPaint(const Letterbox& box) {
    if (renderer_ || !window_ || !softwareGl_) return nullptr;
    // Asked again each time: a resized window gets new pixels.
    SDL_Surface* pixels = SDL_GetWindowSurface(window_);
    return pixels ? pixelsView(pixels, outputRect(box)) : nullptr;
}

void SdlWindow::showPixels(const Letterbox& box, const std::vector<SDL_Rect>& changed, bool whole) {
    SDL_Surface* pixels = window_ ? SDL_GetWindowSurface(window_) : nullptr;
    if (!pixels) return;
    const SDL_Rect at = outputRect(box);
    // The bars change only with the box, so a partial update leaves them alone.
    if (whole) {
        clearAround(pixels, at);
        SDL_UpdateWindowSurface(window_);
        return;
    }
    if (changed.empty()) return;
    // The rectangles are relative to the picture and SDL wants window positions: x 5 in a box at x
    // 300 becomes 305. The caller's list is const, so a copy is moved.
    std::vector<SDL_Rect> shown(changed);
    for (SDL_Rect& r : shown) {
        r.x += at.x;
        r.y += at.y;
    }
    SDL_UpdateWindowSurfaceRects(window_, shown.data(), static_cast<int>(shown.size()));
}

void copyFrame(SDL_Surface* frame, SDL_Surface* pixels, const SDL_Rect& dst) {
    clearAround(pixels, dst);
    // memcpy does not clip as a blit does, so the quick path needs the picture wholly inside the
    // pixels.
    const bool inside = dst.x >= 0 && dst.y >= 0 && dst.x + dst.w <= pixels->w && dst.y + dst.h <= pixels->h;
    const Uint32 to = pixels->format->format;
    if (inside && frame->w == dst.w && frame->h == dst.h &&
        frame->format->format == SDL_PIXELFORMAT_ARGB8888 &&
        (to == SDL_PIXELFORMAT_ARGB8888 || to == SDL_PIXELFORMAT_RGB888) && !SDL_MUSTLOCK(pixels)) {
        // The same bytes (the window ignores the alpha byte): copied row by row, not converted.
        for (int y = 0; y < dst.h; ++y)
            std::memcpy(static_cast<uint8_t*>(pixels->pixels) +
                            static_cast<ptrdiff_t>(dst.y + y) * pixels->pitch +
                            static_cast<ptrdiff_t>(dst.x) * 4,
                        static_cast<const uint8_t*>(frame->pixels) + static_cast<ptrdiff_t>(y) * frame->pitch,
                        static_cast<size_t>(dst.w) * 4);
        return;
    }
    // The picture's area was not cleared, so blending by the frame's alpha would let the last
    // picture show through.
    SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);
    SDL_Rect clipped = dst;  // the blits clip it
    if (frame->w == dst.w && frame->h == dst.h)
        SDL_BlitSurface(frame, nullptr, pixels, &clipped);
    else
        SDL_BlitScaled(frame, nullptr, pixels, &clipped);
}

}  // namespace desktop
