/*
 * Checks the parts that join the game to the desktop, mostly by calling their functions directly
 * with made-up input and no window. The pixel tests use SDL surfaces in memory in place of a
 * window and compare them pixel by pixel with a frame kept apart. The save test works in a forked
 * child, because a file size limit and signal handlers apply to a whole process, and it reads the
 * outcome from the child's exit status. The tests share no fixture; the one that switches off the
 * log's console output switches it on again at its end.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "desktop/FrontEnd.h"
#include "desktop/KeyNames.h"
#include "desktop/Monkey.h"
#include "desktop/Painter.h"
#include "desktop/ScriptRunner.h"
#include "desktop/SdlInput.h"
#include "desktop/SdlWindow.h"

namespace desktop {
namespace {

// The option is taken as the directory itself, while the other two are bases that get a folder of
// the game's own: "/x/data" becomes "/x/data/hamlet". An unset variable (null) and an empty one
// both fall through to the home directory.
TEST(SaveDir, OptionThenXdgThenHome) {
    EXPECT_EQ(saveDirFor("/tmp/s", "/x", "/home/u"), "/tmp/s");
    EXPECT_EQ(saveDirFor("", "/x/data", "/home/u"), "/x/data/hamlet");
    EXPECT_EQ(saveDirFor("", "", "/home/u"), "/home/u/.local/share/hamlet");
    EXPECT_EQ(saveDirFor("", nullptr, "/home/u"), "/home/u/.local/share/hamlet");
    // A relative XDG_DATA_HOME is invalid and ignored.
    EXPECT_EQ(saveDirFor("", "rel", "/home/u"), "/home/u/.local/share/hamlet");
}

// A save beyond a file size limit (ulimit -f) fails like a full disk and is
// retried; the game is not killed.
TEST(SaveUnderAFileSizeLimit, TheWriteFailsAndWaitsForItsRetryInsteadOfKillingTheGame) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("hamlet-fsize-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The hard limit is lowered too, and an unprivileged process cannot raise that again, so only
    // a child may take it on. A child killed by a signal also leaves the test program alive to
    // report it.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Writing past RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process. It has to
        // be dealt with before the write, so that the write returns EFBIG instead.
        installInterruptHandlers();
        rlimit limit{1024, 1024};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(2);
        engine::FilePreferenceStore s(dir / "prefs.json");
        // The value alone is 4096 bytes, four times the limit, so the write cannot fit however the
        // file is laid out.
        s.setString("Big", std::string(4096, 'a'));
        s.flush();
        s.endOfFrame(0);
        const bool retried =
            s.pendingWrite() && s.lastWriteError().find(std::strerror(EFBIG)) != std::string::npos;
        s.abandon();
        // _exit() leaves without running the exit handlers and buffered output copied from the
        // parent. The code tells the cases apart: 0 for a write kept for its retry, 3 for one that
        // was not, and 2 when the limit could not be set.
        _exit(retried ? 0 : 3);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // Removed before the assertions, because a failed ASSERT returns at once and would leave the
    // directory behind.
    fs::remove_all(dir);
    // The signal is checked first, since WEXITSTATUS means something only for a child that exited
    // by itself.
    ASSERT_FALSE(WIFSIGNALED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(SdlWindowGl, OnlyAGlThatDrawsOnTheCpuIsSoftware) {
    struct Case {
        const char* glRenderer;
        bool software;
    };
    // The word LLVM does not decide it: the radeonsi name holds it too, yet that driver draws on
    // the graphics card. A name such as "Mesa DRI Intel(R)" does not settle it either when
    // "Software Rasterizer" follows.
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.7, 256 bits)", true},
        {"softpipe", true},
        {"Mesa DRI Intel(R) HD Graphics (Software Rasterizer)", true},
        {"swrast", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
        {"AMD Radeon RX 580 (radeonsi, polaris10, LLVM 15.0.7, DRM 3.49)", false},
        {"", false},  // not a GL renderer: nothing to change
    };
    for (const Case& c : cases)
        EXPECT_EQ(isSoftwareGl(c.glRenderer), c.software) << c.glRenderer;
}

TEST(SdlWindowGl, AFrameShownInTheWindowsPixelsIsTheFrameWithBlackBars) {
    // A 4 x 2 frame of distinct opaque colours, shown in an 8 x 4 window's
    // pixels, boxed at its own size and at twice its size.
    auto make = [](int w, int h, Uint32 format) {
        return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
    };
    // The pitch counts bytes, not pixels, and may exceed the row's width, so the row is found on a
    // byte pointer before the cast to 32-bit pixels.
    auto at = [](SDL_Surface* s, int x, int y) {
        return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch)[x];
    };
    SDL_Surface* frame = make(4, 2, SDL_PIXELFORMAT_ARGB8888);
    // Column and row are coded in red and green: pixel (3, 1) is 0xFFB4C833, with red 180 and
    // green 200. The constant blue keeps even pixel (0, 0) from being black, so it cannot pass for
    // a bar.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(frame->pixels) + y * frame->pitch)[x] =
                0xFF000000u | static_cast<uint32_t>(x * 60) << 16 | static_cast<uint32_t>(y * 200) << 8 |
                0x33;
    SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_BLEND);  // as a new surface with alpha is
    struct Case {
        Uint32 format;
        SDL_Rect box;
    };
    // The last box stretches unevenly, 4 columns to 6 and 2 rows to 4. Its window columns 1 to 6
    // show the frame's columns 0, 0, 1, 2, 2, 3, because the division rounds down.
    const Case cases[] = {{SDL_PIXELFORMAT_RGB888, {2, 1, 4, 2}},
                          {SDL_PIXELFORMAT_ARGB8888, {2, 1, 4, 2}},
                          {SDL_PIXELFORMAT_RGB888, {0, 0, 8, 4}},
                          {SDL_PIXELFORMAT_RGB888, {1, 0, 6, 4}}};
    for (const Case& c : cases) {
        SDL_Surface* window = make(8, 4, c.format);
        SDL_FillRect(window, nullptr, SDL_MapRGB(window->format, 255, 255, 255));  // the last frame's bars
        copyFrame(frame, window, c.box);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 8; ++x) {
                const bool in =
                    x >= c.box.x && x < c.box.x + c.box.w && y >= c.box.y && y < c.box.y + c.box.h;
                // Nearest pixel of the frame when scaled.
                const int fx = in ? (x - c.box.x) * 4 / c.box.w : 0,
                          fy = in ? (y - c.box.y) * 2 / c.box.h : 0;
                // The mask drops the top byte, which is alpha in one format and unused in the
                // other.
                EXPECT_EQ(at(window, x, y) & 0xFFFFFFu, in ? at(frame, fx, fy) & 0xFFFFFFu : 0u)
                    << SDL_GetPixelFormatName(c.format) << " box " << c.box.w << "x" << c.box.h << " at " << x
                    << "," << y;
            }
        SDL_FreeSurface(window);
    }
    SDL_FreeSurface(frame);
}

TEST(SdlWindowGl, AFramePaintedIntoTheWindowsPixelsIsTheFramePaintedApart) {
    // The same quads painted into a frame of its own and into a view of a
    // window's pixels at a box: the box holds the same picture, the rest is
    // left to the bars.
    auto make = [](int w, int h, Uint32 format) {
        return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
    };
    auto at = [](SDL_Surface* s, int x, int y) {
        return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch)[x];
    };
    // The half-clear quad mixes with what is already in the target, and the opaque one overlaps
    // it, so the view has to match in blending and painting order, not just in plain fills.
    auto paint = [](SDL_Surface* target) {
        Painter p(target);
        p.clear({0.2f, 0.4f, 0.6f, 1});
        p.fillQuad(quadFromCorners({1, 3}, {4, 3}, {1, 0}), {1, 0, 0, 0.5f});
        p.fillQuad(quadFromCorners({0, 3}, {2, 3}, {0, 2}), {0, 1, 0, 1});
    };
    SDL_Surface* apart = make(5, 3, SDL_PIXELFORMAT_ARGB8888);
    paint(apart);
    for (Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888}) {
        SDL_Surface* window = make(8, 4, format);
        SDL_FillRect(window, nullptr, 0x00FFFFFF);
        // The box ends at column 7 of 8 and exactly at the last row, so it leaves bars on the
        // left, right and top but none at the bottom.
        const SDL_Rect box{2, 1, 5, 3};
        SDL_Surface* view = pixelsView(window, box);
        ASSERT_NE(view, nullptr) << SDL_GetPixelFormatName(format);
        paint(view);
        // The view draws straight into the window's memory, so the picture stays there once the
        // view is freed.
        SDL_FreeSurface(view);
        clearAround(window, box);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 8; ++x) {
                const bool in = x >= 2 && x < 7 && y >= 1;
                EXPECT_EQ(at(window, x, y) & 0xFFFFFFu, in ? at(apart, x - 2, y - 1) & 0xFFFFFFu : 0u)
                    << SDL_GetPixelFormatName(format) << " at " << x << "," << y;
            }
        // A box past the pixels has no view: the frame is painted apart and copied.
        EXPECT_EQ(pixelsView(window, {4, 1, 5, 3}), nullptr);
        SDL_FreeSurface(window);
    }
    // This box lies within the surface, so the refusal comes from the 16-bit pixel format alone.
    SDL_Surface* narrow = make(8, 4, SDL_PIXELFORMAT_RGB565);
    EXPECT_EQ(pixelsView(narrow, {0, 0, 4, 4}), nullptr);
    SDL_FreeSurface(narrow);
    SDL_FreeSurface(apart);
}

TEST(KeyNames, ScriptNamesRoundTripAndBackIsEscape) {
    using engine::Key;
    // Walks the enum from Space up to Count, so a key added between them needs a name of its own;
    // with a shared name, one of the two keys would come back as the other.
    for (int k = static_cast<int>(Key::Space); k < static_cast<int>(Key::Count); ++k) {
        auto key = static_cast<Key>(k);
        EXPECT_EQ(keyFromName(keyName(key)), key) << keyName(key);
    }
    EXPECT_EQ(keyFromName("back"), Key::Escape);
    EXPECT_EQ(keyFromName("ESCAPE"), Key::Escape);
    EXPECT_EQ(keyFromName("p"), Key::P);
    EXPECT_EQ(keyFromName("Alpha7"), Key::Alpha7);
    EXPECT_FALSE(keyFromName(""));
    // The digit keys' prefix without a digit names no key.
    EXPECT_FALSE(keyFromName("Alpha"));
}

TEST(SdlKeys, DesktopKeysMapToTheGamesKeys) {
    using engine::Key;
    EXPECT_EQ(keyFromSdl(SDLK_ESCAPE), Key::Escape);
    EXPECT_EQ(keyFromSdl(SDLK_AC_BACK), Key::Escape);
    EXPECT_EQ(keyFromSdl(SDLK_p), Key::P);
    EXPECT_EQ(keyFromSdl(SDLK_5), Key::Alpha5);
    EXPECT_EQ(keyFromSdl(SDLK_EQUALS), Key::Plus);
    EXPECT_EQ(keyFromSdl(SDLK_KP_MINUS), Key::KeypadMinus);
    EXPECT_FALSE(keyFromSdl(SDLK_F12));
}

TEST(SdlInputMapping, MouseTouchAndCtrlPinchReachTheEngineFlipped) {
    engine::InputState in;
    SdlInput sdl;
    sdl.setView(ViewMapping{});  // window and screen the same size
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 200;
    sdl.handle(e, in);
    in.beginFrame();
    EXPECT_TRUE(in.buttonDown(0));
    // SDL counts y down from the top and the engine up from the bottom: 1080 - 200 = 880.
    EXPECT_EQ(in.pointerPosition(), engine::Vec2(100, 880));

    // A touch's synthetic mouse copy is not fed twice.
    e.button.which = SDL_TOUCH_MOUSEID;
    // The event is reused and still describes the left button, so only its touch mark keeps the
    // release from reaching the engine.
    e.type = SDL_MOUSEBUTTONUP;
    sdl.handle(e, in);
    in.beginFrame();
    EXPECT_FALSE(in.buttonUp(0));

    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.fingerId = 77;
    f.tfinger.x = 0.5f;
    f.tfinger.y = 0.25f;
    sdl.handle(f, in);
    in.beginFrame();
    ASSERT_EQ(in.touches().size(), 1u);
    EXPECT_EQ(in.touches()[0].fingerId, 0);
    // Finger positions come as fractions of the window: 0.5 * 1920 = 960, and 1080 - 0.25 * 1080 =
    // 810 after the flip. SDL's finger id 77 reaches the engine as 0.
    EXPECT_EQ(in.touches()[0].position, engine::Vec2(960, 810));

    SDL_Event w{};
    w.type = SDL_MOUSEWHEEL;
    w.wheel.preciseY = -2;
    sdl.handle(w, in);
    in.beginFrame();
    EXPECT_FLOAT_EQ(in.scroll(), -0.2f);
}

TEST(LogWatch, LooksOnlyAtLinesSinceTheLastCheck) {
    engine::Log::setConsole(false);
    LogWatch w;
    engine::Log::info("first line");
    // A check also moves the mark, so asking the same question twice gives two answers.
    EXPECT_TRUE(w.sawSinceMark("first"));
    EXPECT_FALSE(w.sawSinceMark("first"));  // already seen
    engine::Log::warning("second line");
    engine::Log::error("third line");
    EXPECT_FALSE(w.sawSinceMark("first"));
    // The failed check moved the mark too.
    EXPECT_FALSE(w.sawSinceMark("third"));
    engine::Log::setConsole(true);
}

TEST(MonkeyWeights, EveryActionIsReachableAndRollsStayInRange) {
    std::set<Monkey::Action> seen;
    // Goes through every roll from 0 to totalWeight() - 1. The set keeps each action once, so a
    // size of 8 means that many different actions come up; adding an action with a weight means
    // raising the number.
    for (int r = 0; r < Monkey::totalWeight(); ++r)
        seen.insert(Monkey::actionFor(r));
    EXPECT_EQ(seen.size(), 8u);
    EXPECT_EQ(Monkey::actionFor(0), Monkey::Action::Tap);
}

}  // namespace
}  // namespace desktop
