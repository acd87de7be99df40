#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "desktop/FontLibrary.h"
#include "desktop/SpriteImages.h"
#include "engine/Log.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;

void writePng(const fs::path& file, uint32_t argb) {
    fs::create_directories(file.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, argb);
    ASSERT_EQ(IMG_SavePNG(s, file.string().c_str()), 0);
    SDL_FreeSurface(s);
}

uint32_t firstPixel(SDL_Surface* s) {
    return *static_cast<uint32_t*>(s->pixels);
}

TEST(SpriteImages, FindsPicturesByNameOrImagePathAndNeverOutsideTheAssets) {
    fs::path root = fs::temp_directory_path() / ("hamlet-sprites-" + std::to_string(::getpid()));
    writePng(root / "assets" / "sprites" / "Red House.png", 0xFFFF0000);
    writePng(root / "assets" / "art" / "blue.png", 0xFF0000FF);
    writePng(root / "outside.png", 0xFF00FF00);
    engine::Log::setConsole(false);
    {
        SpriteImages images;
        images.setAssetsFolder((root / "assets").string());
        SDL_Surface* red = images.get("Red House");
        ASSERT_NE(red, nullptr);
        EXPECT_EQ(red->format->format, SDL_PIXELFORMAT_ARGB8888);
        EXPECT_EQ(red->w, 3);
        EXPECT_EQ(firstPixel(red), 0xFFFF0000u);
        EXPECT_EQ(images.get("Red House"), red);  // looked up once
        // The sprite's own image file wins over its name.
        SDL_Surface* blue = images.get("Red House", "art/blue.png");
        ASSERT_NE(blue, nullptr);
        EXPECT_EQ(firstPixel(blue), 0xFF0000FFu);
        // A missing image file falls back to the name.
        EXPECT_EQ(images.get("Red House", "art/none.png"), red);
        EXPECT_EQ(images.get("No Such Sprite"), nullptr);
        EXPECT_EQ(images.get(""), nullptr);
        EXPECT_EQ(images.get("../../outside"), nullptr);
        EXPECT_EQ(images.get("x", "../outside.png"), nullptr);
        EXPECT_EQ(images.get("x", (root / "outside.png").string()), nullptr);
        // Nor through a link that leads out of the assets.
        fs::create_symlink(root / "outside.png", root / "assets" / "sprites" / "Linked.png");
        EXPECT_EQ(images.get("Linked"), nullptr);
        EXPECT_EQ(images.get("x", "sprites/Linked.png"), nullptr);
    }
    engine::Log::setConsole(true);
    fs::remove_all(root);
}

TEST(FontLibrary, RendersKoreanTextWrappedAndCachesItWhileUsed) {
    FontLibrary fonts;
    std::string message;
    if (!fonts.open(message)) GTEST_SKIP() << message;
    SDL_Surface* line = fonts.render("마을 Hamlet", 20, 0, HAlign::Left);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->format->format, SDL_PIXELFORMAT_ARGB8888);
    EXPECT_EQ(fonts.render("마을 Hamlet", 20, 0, HAlign::Left), line);
    SDL_Surface* two = fonts.render("마을\nHamlet", 20, 0, HAlign::Left);
    ASSERT_NE(two, nullptr);
    EXPECT_GT(two->h, line->h);
    SDL_Surface* wrapped = fonts.render("a long line of words that cannot fit", 20, 80, HAlign::Center);
    ASSERT_NE(wrapped, nullptr);
    EXPECT_LE(wrapped->w, 80);
    EXPECT_GT(wrapped->h, line->h);
    EXPECT_EQ(fonts.render("", 20, 0, HAlign::Left), nullptr);
    EXPECT_EQ(fonts.render("x", 0, 0, HAlign::Left), nullptr);
    // Pictures not asked for during a frame are let go at its end.
    fonts.endFrame();
    fonts.render("마을 Hamlet", 20, 0, HAlign::Left);
    fonts.endFrame();
    fonts.endFrame();
}

TEST(FontLibrary, ATitleInTheBoldFaceIsDrawnWiderThanTheSameLineInTheRegularOne) {
    FontLibrary fonts;
    std::string message;
    if (!fonts.open(message)) GTEST_SKIP() << message;
    SDL_Surface* regular = fonts.render("Chapter Map", 40, 0, HAlign::Left);
    SDL_Surface* bold = fonts.render("Chapter Map", 40, 0, HAlign::Left, true);
    ASSERT_NE(regular, nullptr);
    ASSERT_NE(bold, nullptr);
    EXPECT_NE(regular, bold);  // cached apart
    EXPECT_GT(bold->w, regular->w);
}

TEST(FontLibrary, ArrowMarksTheFaceLacksAreDrawnAsItsNearestTriangle) {
    // A face with the plain triangles but without the pointer marks, as the
    // rounded face is.
    auto rounded = [](char32_t c) { return c != U'\u25BA' && c != U'\u25C4'; };
    auto bare = [](char32_t c) { return c < 0x2500; };
    struct Case {
        const char* text;
        bool (*provided)(char32_t);
        const char* shown;
    } cases[] = {
        {"\u25BA\u25BA Interior Wall", +rounded, "\u25B6\u25B6 Interior Wall"},
        {"\u25C4 \uB4A4\uB85C", +rounded, "\u25C0 \uB4A4\uB85C"},
        {"\u25B6 kept", +rounded, "\u25B6 kept"},
        {"\u25BA no triangle either", +bare, "\u25BA no triangle either"},
        {"\u2026 other marks stay", +rounded, "\u2026 other marks stay"},
        {"plain", +rounded, "plain"},
        {"cut \xE2\x96", +rounded, "cut \xE2\x96"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(withLookAlikes(c.text, c.provided), c.shown) << c.text;
}

}  // namespace
}  // namespace desktop
