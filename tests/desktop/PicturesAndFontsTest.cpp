/*
 * Checks how sprite pictures are found and drawn, and how lines of text become pictures. The
 * sprite tests write small PNG and SVG files into a temporary folder, point a SpriteImages at it
 * and compare the surfaces and log messages that come back. The font tests open whatever main face
 * the machine offers and are skipped when there is none. Returned surfaces belong to the object
 * that made them: the tests compare their pointers to see what is cached and do not free them.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "desktop/FontLibrary.h"
#include "desktop/SpriteImages.h"
#include "engine/Log.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;

// Makes a 3 x 2 picture of one colour, so reading a single pixel is enough to tell which file was
// loaded. The ASSERT inside returns from this helper only, and needs it to return void; the
// calling test runs on after a failure.
void writePng(const fs::path& file, uint32_t argb) {
    fs::create_directories(file.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, argb);
    ASSERT_EQ(IMG_SavePNG(s, file.string().c_str()), 0);
    SDL_FreeSurface(s);
}

// Reads the top left pixel as one 32-bit value, which gives 0xAARRGGBB only for an ARGB8888
// surface; the test below checks the format before it compares colours.
uint32_t firstPixel(SDL_Surface* s) {
    return *static_cast<uint32_t*>(s->pixels);
}

TEST(SpriteImages, FindsPicturesByNameOrImagePathAndNeverOutsideTheAssets) {
    // The process id in the name keeps test programs running at the same time out of each other's
    // folder.
    fs::path root = fs::temp_directory_path() / ("hamlet-sprites-" + std::to_string(::getpid()));
    writePng(root / "assets" / "sprites" / "Red House.png", 0xFFFF0000);
    writePng(root / "assets" / "art" / "blue.png", 0xFF0000FF);
    writePng(root / "outside.png", 0xFF00FF00);
    // Failed lookups may log, so the console is quiet for the block below and switched on again
    // after it.
    engine::Log::setConsole(false);
    {
        SpriteImages images;
        images.setAssetsFolder((root / "assets").string());
        // A bare name is looked up in the sprites folder with the extension added: "Red House"
        // finds assets/sprites/Red House.png.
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
        // Seen from assets/sprites, this name plus .png leads to root/outside.png, a file that
        // does exist. The null therefore shows that the way out is refused, not that nothing was
        // there.
        EXPECT_EQ(images.get("../../outside"), nullptr);
        // An image path starts at the assets folder itself, so one step up is enough to reach the
        // same file. No sprite is called "x", so the fallback to the name cannot supply a picture
        // either.
        EXPECT_EQ(images.get("x", "../outside.png"), nullptr);
        // The same file by its absolute path.
        EXPECT_EQ(images.get("x", (root / "outside.png").string()), nullptr);
        // Nor through a link that leads out of the assets.
        fs::create_symlink(root / "outside.png", root / "assets" / "sprites" / "Linked.png");
        EXPECT_EQ(images.get("Linked"), nullptr);
        EXPECT_EQ(images.get("x", "sprites/Linked.png"), nullptr);
    }
    engine::Log::setConsole(true);
    fs::remove_all(root);
}

void writeText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

TEST(SpriteImages, PlainRectangleDrawingsAreShapesAndOthersPictures) {
    fs::path root = fs::temp_directory_path() / ("hamlet-flat-" + std::to_string(::getpid()));
    // All drawings here share this 200 x 100 opening tag, so expected fractions are x / 200 and y
    // / 100.
    const std::string head =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100" viewBox="0 0 200 100">)";
    writeText(root / "sprites" / "Ground.svg", head + R"(
  <rect x="0.0" y="0.0" width="200.0" height="100.0" rx="0.0" fill="#74b054"/>
  <rect x="50" y="25" width="100" height="50" fill="#FF0000" opacity="0.5"/>
</svg>)");
    struct Case {
        const char* name;
        std::string body;
    };
    // Each body has one trait that four plain corners and a hex colour cannot express: rounded
    // corners, another shape, an outline, a colour given by name, a transform. The last literal
    // has its own svg delimiter because the text holds a bracket followed by a quote, which would
    // end a plain raw string.
    const Case pictures[] = {
        {"Rounded", R"(<rect width="200" height="100" rx="8" fill="#74b054"/>)"},
        {"Circle", R"(<circle cx="50" cy="50" r="40" fill="#74b054"/>)"},
        {"Outlined", R"(<rect width="200" height="100" fill="#74b054" stroke="#000000"/>)"},
        {"Named colour", R"(<rect width="200" height="100" fill="green"/>)"},
        {"Moved", R"svg(<rect width="200" height="100" fill="#74b054" transform="rotate(10)"/>)svg"},
    };
    for (const Case& c : pictures)
        writeText(root / "sprites" / (std::string(c.name) + ".svg"), head + c.body + "</svg>");
    engine::Log::setConsole(false);
    {
        SpriteImages images;
        images.setAssetsFolder(root.string());
        // Rectangles come back in file order, so the full-size ground is at 0 and the half-clear
        // red one at 1.
        const std::vector<FlatRect>* flat = images.flatShapes("Ground");
        ASSERT_NE(flat, nullptr);
        ASSERT_EQ(flat->size(), 2u);
        EXPECT_FLOAT_EQ((*flat)[0].x1, 1);
        EXPECT_FLOAT_EQ((*flat)[0].y1, 1);
        // Corners are fractions of the drawing: x0 = 50 / 200 = 0.25, y0 = 25 / 100 = 0.25, y1 =
        // (25 + 50) / 100 = 0.75.
        EXPECT_FLOAT_EQ((*flat)[1].x0, 0.25f);
        EXPECT_FLOAT_EQ((*flat)[1].y0, 0.25f);
        EXPECT_FLOAT_EQ((*flat)[1].y1, 0.75f);
        // The opacity attribute ends up in the alpha of the colour.
        EXPECT_EQ((*flat)[1].color, (engine::Color{1, 0, 0, 0.5f}));
        for (const Case& c : pictures) {
            // Null means "not flat", not "not found": the next check gets a picture for the same
            // name.
            EXPECT_EQ(images.flatShapes(c.name), nullptr) << c.name;
            EXPECT_NE(images.get(c.name, {}, 100, 50), nullptr) << c.name;  // still drawn as a picture
        }
        EXPECT_EQ(images.flatShapes("No Such Sprite"), nullptr);
        // Asked sizes whose drawing comes out the same share one picture: a 2:1
        // drawing asked about 100 x 4000 and about 100 x 100 fits the width both times.
        SDL_Surface* a = images.get("Rounded", {}, 100, 4000);
        ASSERT_NE(a, nullptr);
        // Width 100 gives height 50; the slack of one allows for rounding to whole pixels.
        EXPECT_NEAR(a->w, 2 * a->h, 1);
        EXPECT_EQ(images.get("Rounded", {}, 100, 100), a);
    }
    engine::Log::setConsole(true);
    fs::remove_all(root);
}

// Compares row by row, because a row may be padded and the two pitches may differ; only the w * 4
// bytes of real pixels count, so both surfaces must have four bytes per pixel. A null on either
// side, or on both, is unequal, so two missing pictures cannot pass as a match.
bool samePixels(SDL_Surface* a, SDL_Surface* b) {
    if (!a || !b || a->w != b->w || a->h != b->h) return false;
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<const uint8_t*>(a->pixels) + y * a->pitch,
                        static_cast<const uint8_t*>(b->pixels) + y * b->pitch, size_t(a->w) * 4) != 0)
            return false;
    return true;
}

// Drawings put off while a frame is gathered are made together, each once,
// with the same pixels as when drawn one at a time; nothing is reported missing meanwhile.
// A drawing of more shapes than any picture needs is refused when it is read,
// with its file and the limit, and never drawn: a plain shape stands in.
TEST(SpriteImages, ADrawingOfTooManyShapesIsRefusedWithItsFileAndTheLimit) {
    fs::path root = fs::temp_directory_path() / ("hamlet-shapes-" + std::to_string(::getpid()));
    const std::string head = R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10">)";
    // Repeats one shape until the file holds exactly the wanted number, which the expected message
    // below quotes.
    auto drawing = [&](size_t shapes, const char* shape) {
        std::string t = head;
        for (size_t i = 0; i < shapes; ++i)
            t += shape;
        return t + "</svg>";
    };
    struct Case {
        const char* name;
        size_t shapes;
        const char* shape;
        bool drawn;
    };
    // The limit itself is still allowed: 5000 circles are drawn, 5001 paths are refused. Using
    // rectangles, paths and circles shows that the count does not depend on the kind of shape.
    const Case cases[] = {
        {"Many rects", 200000, R"(<rect width="1" height="1"/>)", false},
        {"Many paths", 5001, R"(<path d="M0 0h1v1z"/>)", false},
        {"At the limit", 5000, R"(<circle cx="1" cy="1" r="1"/>)", true},
    };
    for (const Case& c : cases)
        writeText(root / "sprites" / (std::string(c.name) + ".svg"), drawing(c.shapes, c.shape));
    engine::Log::setConsole(false);
    {
        SpriteImages images;
        images.setAssetsFolder(root.string());
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // A new capture for each case, so a warning from the case before cannot satisfy this
            // one.
            engine::LogCapture cap;
            EXPECT_EQ(images.get(c.name, {}, 20, 10) != nullptr, c.drawn);
            // For "Many paths" this ends in "Many paths.svg: it has 5001 shapes, more than the
            // 5000 a drawing may hold".
            const std::string said = "cannot read the picture " + (root / "sprites" / c.name).string() +
                                     ".svg: it has " + std::to_string(c.shapes) +
                                     " shapes, more than the 5000 a drawing may hold";
            // Checked both ways: a refused drawing must give the warning and a drawn one must not.
            EXPECT_EQ(cap.contains(engine::LogLevel::Warning, said), !c.drawn);
        }
    }
    engine::Log::setConsole(true);
    fs::remove_all(root);
}

TEST(SpriteImages, PutOffDrawingsAreMadeOnceWithTheSamePixels) {
    fs::path root = fs::temp_directory_path() / ("hamlet-deferred-" + std::to_string(::getpid()));
    const std::string head = R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100">)";
    const char* names[] = {"Hill", "Tree", "Sun", "Cloud", "Road", "Well"};
    int i = 0;
    // Position, radius and colour all change with i, from cx 40, r 20, #3a7040 to cx 140, r 35,
    // #3a7540, so a picture handed out under the wrong name would fail the pixel comparison.
    for (const char* n : names) {
        writeText(root / "sprites" / (std::string(n) + ".svg"),
                  head + "<circle cx=\"" + std::to_string(40 + 20 * i) + "\" cy=\"50\" r=\"" +
                      std::to_string(20 + 3 * i) + "\" fill=\"#3a7" + std::to_string(i) + "40\"/></svg>");
        ++i;
    }
    writePng(root / "sprites" / "Flag.png", 0xFF102030u);
    engine::Log::setConsole(false);
    std::vector<std::string> warnings;
    // Collects the warnings of the whole block, to be counted at the end. The sink writes to a
    // local vector, so it is removed before that vector goes away.
    int sink = engine::Log::addSink([&](engine::LogLevel level, const std::string& text) {
        if (level == engine::LogLevel::Warning) warnings.push_back(text);
    });
    {
        // Two separate caches over the same files: one draws when asked and serves as the
        // reference, the other puts its drawings off.
        SpriteImages direct, deferred;
        direct.setAssetsFolder(root.string());
        deferred.setAssetsFolder(root.string());
        deferred.deferDrawings(true);
        for (const char* n : names) {
            // While drawings are put off, null means "not yet"; the request is only noted.
            EXPECT_EQ(deferred.get(n, {}, 300, 150), nullptr) << n;
            // Another asked size with the same outcome is the same drawing, noted once.
            EXPECT_EQ(deferred.get(n, {}, 300, 4000), nullptr) << n;
        }
        EXPECT_NE(deferred.get("Flag"), nullptr) << "a bitmap has nothing to make";
        EXPECT_TRUE(deferred.hasPending());
        EXPECT_EQ(deferred.drawingsMade(), 0);
        deferred.deferDrawings(false);
        // Twelve requests were noted above, two for each name, but both sizes of a pair come to
        // 300 x 150, so six drawings are made.
        EXPECT_EQ(deferred.drawPending(), std::size(names));
        EXPECT_FALSE(deferred.hasPending());
        EXPECT_EQ(deferred.drawingsMade(), int64_t(std::size(names)));
        for (const char* n : names) {
            // Asking again with the same size now finds the finished picture; the count checked
            // after the loop would rise if it were drawn anew.
            SDL_Surface* made = deferred.get(n, {}, 300, 150);
            ASSERT_NE(made, nullptr) << n;
            EXPECT_TRUE(samePixels(made, direct.get(n, {}, 300, 150))) << n;
        }
        EXPECT_EQ(deferred.drawingsMade(), int64_t(std::size(names))) << "nothing drawn twice";
        // The queue is emptied by drawing it, so a second call has nothing to do.
        EXPECT_EQ(deferred.drawPending(), 0u);
        // A sprite without any picture is still reported, deferring or not.
        deferred.deferDrawings(true);
        // With no file behind the name there is nothing to put off: the null is final and nothing
        // is left pending.
        EXPECT_EQ(deferred.get("No Such Sprite", {}, 10, 10), nullptr);
        EXPECT_FALSE(deferred.hasPending());
    }
    engine::Log::removeSink(sink);
    engine::Log::setConsole(true);
    // The single warning belongs to the unknown sprite, so the twelve nulls for put-off drawings
    // were not reported. The ASSERT also guards the access to element 0 below.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("No Such Sprite"), std::string::npos) << warnings[0];
    fs::remove_all(root);
}

TEST(FontLibrary, RendersKoreanTextWrappedAndCachesItWhileUsed) {
    FontLibrary fonts;
    std::string message;
    // Without a usable face on the machine there is nothing to test, so the test is skipped with
    // the reason instead of failing.
    if (!fonts.open(message)) GTEST_SKIP() << message;
    SDL_Surface* line = fonts.render("마을 Hamlet", 20, 0, HAlign::Left);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->format->format, SDL_PIXELFORMAT_ARGB8888);
    // The same pointer shows that the second call was answered from the cache.
    EXPECT_EQ(fonts.render("마을 Hamlet", 20, 0, HAlign::Left), line);
    SDL_Surface* two = fonts.render("마을\nHamlet", 20, 0, HAlign::Left);
    ASSERT_NE(two, nullptr);
    EXPECT_GT(two->h, line->h);
    SDL_Surface* wrapped = fonts.render("a long line of words that cannot fit", 20, 80, HAlign::Center);
    ASSERT_NE(wrapped, nullptr);
    EXPECT_LE(wrapped->w, 80);
    EXPECT_GT(wrapped->h, line->h);
    // Nothing to draw, by an empty text or a size of zero, gives null and not an empty surface, so
    // callers must check for it.
    EXPECT_EQ(fonts.render("", 20, 0, HAlign::Left), nullptr);
    EXPECT_EQ(fonts.render("x", 0, 0, HAlign::Left), nullptr);
    // Pictures not asked for during a frame are let go at its end.
    fonts.endFrame();
    // From here the earlier pointers are not used again, since the end of a frame may free what
    // they point to. This text is asked for in the second frame and not in the third.
    fonts.render("마을 Hamlet", 20, 0, HAlign::Left);
    fonts.endFrame();
    fonts.endFrame();
}

TEST(FontLibrary, ATitleInTheBoldFaceIsDrawnWiderThanTheSameLineInTheRegularOne) {
    FontLibrary fonts;
    std::string message;
    if (!fonts.open(message)) GTEST_SKIP() << message;
    SDL_Surface* regular = fonts.render("Chapter Map", 40, 0, HAlign::Left);
    // The last argument picks the bold face; everything else is equal, so the cache has to tell
    // the two apart by face.
    SDL_Surface* bold = fonts.render("Chapter Map", 40, 0, HAlign::Left, true);
    ASSERT_NE(regular, nullptr);
    ASSERT_NE(bold, nullptr);
    EXPECT_NE(regular, bold);  // cached apart
    EXPECT_GT(bold->w, regular->w);
}

TEST(FontLibrary, FallbackFacesOpenOnlyWhenATextNeedsOneOfTheirCharacters) {
    FontLibrary fonts;
    std::string message;
    if (!fonts.open(message)) GTEST_SKIP() << message;
    FaceFinder system = fontconfigFinder();
    std::vector<char32_t> asked;
    // Wraps the system's finder to record each character it is asked about; an empty record means
    // that no fallback was searched for.
    fonts.setFinder([&](char32_t c, const std::vector<FaceFile>& opened) {
        asked.push_back(c);
        return system(c, opened);
    });
    // Korean and English are the main face's own.
    ASSERT_NE(fonts.render("\uB9C8\uC744 Hamlet", 20, 0, HAlign::Left), nullptr);
    // The line break and the tab have no glyph of their own and are not counted as missing.
    EXPECT_EQ(fonts.missingGlyphs("\uB9C8\uC744 Hamlet\n\t"), 0u);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(fonts.openedFaces().size(), 1u);

    // A Thai text opens one face, found for its first character; the rest are in it.
    const std::string thai = "\u0E42\u0E06\u0E29\u0E13\u0E32\u0E22\u0E31\u0E07";
    EXPECT_EQ(fonts.missingGlyphs(thai), 0u);
    // Eight characters, one question: a face opened for the first is tried for the others before
    // the finder is asked again.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], U'\u0E42');
    EXPECT_EQ(fonts.openedFaces().size(), 2u);
    ASSERT_NE(fonts.render(thai, 20, 0, HAlign::Left), nullptr);
    // Drawing uses the face that counting opened, so the finder is not asked again.
    EXPECT_EQ(asked.size(), 1u);

    // A character no face has counts as missing, and is looked for once.
    EXPECT_EQ(fonts.missingGlyphs("a\U0010FFFD"), 1u);
    // The count goes by occurrence, so the character counts twice here, yet the finder is not
    // asked again: the two entries in asked are the first Thai character and this one.
    EXPECT_EQ(fonts.missingGlyphs("\U0010FFFDb\U0010FFFD"), 2u);
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(fonts.openedFaces().size(), 2u);
}

TEST(FontLibrary, WithoutFallbackFacesTheCharactersTheMainFaceLacksAreCounted) {
    FontLibrary fonts;
    std::string message;
    if (!fonts.open(message)) GTEST_SKIP() << message;
    // An empty FaceFile is the finder's way of saying that no face was found.
    fonts.setFinder([](char32_t, const std::vector<FaceFile>&) { return FaceFile{}; });
    // Three Thai letters are counted; the Latin letters, the space and the line break are not.
    EXPECT_EQ(fonts.missingGlyphs("OK \u0E42\u0E06\n\u0E29"), 3u);
    EXPECT_EQ(fonts.missingGlyphs(""), 0u);
}

TEST(FontLibrary, ALineOfSeveralScriptsIsOnePictureWithEachPartDrawn) {
    FontLibrary fonts;
    std::string message;
    if (!fonts.open(message)) GTEST_SKIP() << message;
    const std::string thai = "\u0E42\u0E06\u0E29\u0E13\u0E32", han = "\u5EE3\u544A";
    SDL_Surface* latin = fonts.render("Hamlet", 30, 0, HAlign::Left);
    SDL_Surface* mixed = fonts.render("Hamlet " + thai + " " + han, 30, 0, HAlign::Left);
    ASSERT_NE(latin, nullptr);
    ASSERT_NE(mixed, nullptr);
    EXPECT_EQ(mixed->format->format, SDL_PIXELFORMAT_ARGB8888);
    EXPECT_GT(mixed->w, latin->w * 2);
    // Ink in the right third, where the ideographs are.
    int inked = 0;
    // The top byte of an ARGB8888 pixel is its alpha, and more than 128 counts as ink. The pitch
    // is in bytes, hence the division by 4 to step in pixels.
    for (int y = 0; y < mixed->h; ++y)
        for (int x = mixed->w * 2 / 3; x < mixed->w; ++x)
            inked += (static_cast<uint32_t*>(mixed->pixels)[y * mixed->pitch / 4 + x] >> 24) > 128;
    EXPECT_GT(inked, 20);
    // Wrapped between the scripts, each line within the width.
    SDL_Surface* wrapped = fonts.render("Hamlet " + thai + " " + han, 30, latin->w + 10, HAlign::Center);
    ASSERT_NE(wrapped, nullptr);
    EXPECT_LE(wrapped->w, latin->w + 10);
    // The width leaves 10 pixels beyond "Hamlet", so the text needs at least two lines, each as
    // high as the unwrapped one.
    EXPECT_GE(wrapped->h, 2 * mixed->h);
}

TEST(FontLibrary, AHugeTextMakesAPictureOfBoundedSize) {
    FontLibrary fonts;
    std::string message;
    if (!fonts.open(message)) GTEST_SKIP() << message;
    // One word without a space: wrapping has nowhere to break but inside it.
    const std::string text(50000, 'a');
    SDL_Surface* line = fonts.render(text, 20, 0, HAlign::Left);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->w, kMaxTextPictureSide);
    SDL_Surface* column = fonts.render(text, 20, 300, HAlign::Left);
    ASSERT_NE(column, nullptr);
    EXPECT_LE(column->w, 300);
    // Unwrapped the width meets the limit, wrapped the height does; the picture is cut there
    // instead of growing with the text.
    EXPECT_EQ(column->h, kMaxTextPictureSide);
}

TEST(FontLibrary, ArrowMarksTheFaceLacksAreDrawnAsItsNearestTriangle) {
    // A face with the plain triangles but without the pointer marks, as the
    // rounded face is.
    auto rounded = [](char32_t c) { return c != U'\u25BA' && c != U'\u25C4'; };
    // Nothing from U+2500 upwards, so this face lacks the triangles as well as the pointer marks.
    auto bare = [](char32_t c) { return c < 0x2500; };
    // A mark is replaced only if the face lacks it and has the triangle: U+25BA becomes U+25B6 and
    // U+25C4 becomes U+25C0. The last text ends in the first two bytes of a three-byte character,
    // which must come through unchanged. The plus sign turns a lambda without captures into the
    // function pointer stored here.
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
