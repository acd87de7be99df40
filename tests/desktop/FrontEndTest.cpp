#include <gtest/gtest.h>

#include "desktop/FrontEnd.h"
#include "desktop/KeyNames.h"
#include "desktop/Monkey.h"
#include "desktop/ScriptRunner.h"
#include "desktop/SdlInput.h"
#include "desktop/SdlWindow.h"

namespace desktop {
namespace {

TEST(SaveDir, OptionThenXdgThenHome) {
    EXPECT_EQ(saveDirFor("/tmp/s", "/x", "/home/u"), "/tmp/s");
    EXPECT_EQ(saveDirFor("", "/x/data", "/home/u"), "/x/data/hamlet");
    EXPECT_EQ(saveDirFor("", "", "/home/u"), "/home/u/.local/share/hamlet");
    EXPECT_EQ(saveDirFor("", nullptr, "/home/u"), "/home/u/.local/share/hamlet");
    // A relative XDG_DATA_HOME is invalid and ignored.
    EXPECT_EQ(saveDirFor("", "rel", "/home/u"), "/home/u/.local/share/hamlet");
}

TEST(SdlWindowGl, OnlyAGlThatDrawsOnTheCpuIsSoftware) {
    struct Case {
        const char* glRenderer;
        bool software;
    };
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

TEST(KeyNames, ScriptNamesRoundTripAndBackIsEscape) {
    using engine::Key;
    for (int k = static_cast<int>(Key::Space); k < static_cast<int>(Key::Count); ++k) {
        auto key = static_cast<Key>(k);
        EXPECT_EQ(keyFromName(keyName(key)), key) << keyName(key);
    }
    EXPECT_EQ(keyFromName("back"), Key::Escape);
    EXPECT_EQ(keyFromName("ESCAPE"), Key::Escape);
    EXPECT_EQ(keyFromName("p"), Key::P);
    EXPECT_EQ(keyFromName("Alpha7"), Key::Alpha7);
    EXPECT_FALSE(keyFromName(""));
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
    EXPECT_EQ(in.pointerPosition(), engine::Vec2(100, 880));

    // A touch's synthetic mouse copy is not fed twice.
    e.button.which = SDL_TOUCH_MOUSEID;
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
    for (int r = 0; r < Monkey::totalWeight(); ++r)
        seen.insert(Monkey::actionFor(r));
    EXPECT_EQ(seen.size(), 8u);
    EXPECT_EQ(Monkey::actionFor(0), Monkey::Action::Tap);
}

}  // namespace
}  // namespace desktop
