// The game's pictures and sounds: every sprite and clip the shipped scenes and
// content name has its own file, every drawing is readable, a damaged drawing
// falls back to the plain shape with a warning, and the village's screenshot
// shows the drawings themselves.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "HeadlessGame.h"
#include "desktop/FrontEnd.h"
#include "desktop/ObjectQueries.h"
#include "desktop/ScriptParser.h"
#include "desktop/ScriptRunner.h"
#include "desktop/SpriteImages.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/world/AssetStore.h"
#include "engine/world/Camera.h"
#include "engine/world/Sprite.h"
#include "engine/world/SpriteRenderer.h"
#include "scenes/Scenes.h"
#include "support/GameTest.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;
using Ints = std::vector<std::pair<const char*, int>>;

// Counts lines, not occurrences: a line holding the text twice still adds one. The tests that want
// a warning exactly once need this count, since a plain contains() cannot tell one line from two.
size_t linesWith(const engine::LogCapture& log, const std::string& text) {
    size_t n = 0;
    for (const std::string& line : log.texts())
        n += line.find(text) != std::string::npos;
    return n;
}

fs::path assets() {
    return engine::Resources::assetsRoot();
}

// The scenes as a player reaches them: a new game, the village after the
// tutorial with its buildings up, both house modes, the second village's two
// halves and both battles.
class ArtFiles : public testing_support::EngineTest {
  protected:
    // The values go into the store before the scene is loaded, so whatever the scene reads while
    // it is built already finds them. An empty `houseMode` leaves that key unwritten rather than
    // storing an empty text.
    void open(const std::string& scene, const Ints& ints, const std::string& houseMode = {}) {
        newGame();
        for (const auto& [key, value] : ints)
            store().setInt(key, value);
        if (!houseMode.empty()) store().setString("HouseMode", houseMode);
        scenes::registerScenes(engine());
        engine().loadSceneNow(scene);
        step(3);
    }
    void openAll() {
        // A repaired lodging 0 with a tenant: floor 1 means repaired, and `House0-1_isEmpty` at 0
        // means somebody has moved in (it would be -1 before that).
        const Ints lodging = {{"HouseCnt", 1},         {"House0_nowFloor", 1},   {"CurrentRoof_0", 1},
                              {"CurrentWall_0_1", 1},  {"House0-1_isEmpty", 0},  {"SelectedHouseNumber", 0},
                              {"SelectedFloor", 1},    {"Character0_Unlock", 1}, {"Character1_Unlock", 1},
                              {"Character2_Unlock", 1}};
        Ints later = lodging;
        // Step 19 is the last story step, and building state 4 is built and collected, so no
        // tutorial wait hides part of the village.
        later.insert(later.end(), {{"StoryProgress", 19}, {"DialogIndex", 8}, {"Building0_nowState", 4}});
        Ints party = {{"BattleMemberID0", 0}, {"BattleMemberID1", 1}, {"BattleMemberID2", 2},
                      {"BattleMemberCnt", 3}, {"ChapterNum", 0},      {"StageNum", 0}};
        open("Intro", {});
        open("Main", {});
        open("Main", later);
        open("House", lodging, "Interior");
        open("House", lodging, "Area");
        open("MainLeft", later);
        open("MainRight", later);
        open("Battle", party);
        open("Battle2", party);
    }
};

TEST_F(ArtFiles, EverySpriteAndClipTheScenesNameHasItsOwnFile) {
    openAll();
    std::set<std::string> missing;
    size_t sprites = 0;
    for (const auto& s : engine::detail::AssetStore<engine::Sprite>::items()) {
        // The unnamed square is a plain colour on purpose (tests' own pictures are named too).
        if (s->name().empty()) continue;
        ++sprites;
        // The name goes through the same escaping the game's picture loader offers, so a sprite
        // called "East road: overgrown" is looked for as "East road%3A overgrown".
        fs::path base = assets() / "sprites" / SpriteImages::fileName(s->name());
        // The extension is appended to the text on purpose: replace_extension() would cut a name
        // at its last dot, turning "a.b" into "a.svg".
        if (!fs::exists(base.string() + ".svg") && !fs::exists(base.string() + ".png"))
            missing.insert("sprite '" + s->name() + "'");
    }
    size_t clips = 0;
    for (const auto& c : engine::detail::AssetStore<engine::AudioClip>::items()) {
        ++clips;
        // is_regular_file() rather than exists(): an empty sample path joined to the assets folder
        // gives the folder itself, which exists but is no sound.
        if (!c->hasSampleData() || !fs::is_regular_file(assets() / c->samplePath()))
            missing.insert("clip '" + c->name() + "' (" + c->samplePath() + ")");
    }
    // Guards against an empty pass: with nothing in the stores both loops would find nothing
    // missing. Unnamed squares are skipped before the count, so they do not help to reach the
    // bound.
    EXPECT_GT(sprites, 150u);
    EXPECT_GT(clips, 5u);
    std::string list;
    for (const std::string& m : missing)
        list += "\n  " + m;
    EXPECT_TRUE(missing.empty()) << "without a file:" << list;
}

TEST(SpriteDrawings, EveryShippedDrawingIsReadAndDrawnAtTheSizeAsked) {
    engine::LogCapture log;
    SpriteImages images;
    images.setAssetsFolder(assets().string());
    int count = 0;
    for (const auto& entry : fs::directory_iterator(assets() / "sprites")) {
        if (entry.path().extension() != ".svg") continue;
        ++count;
        std::string rel = "sprites/" + entry.path().filename().string();
        // The empty name leaves the relative path to pick the file. A 2:1 drawing asked for at 60
        // x 60 comes out 64 x 32, which the check below accepts through its first half.
        SDL_Surface* s = images.get("", rel, 60, 60);
        ASSERT_NE(s, nullptr) << rel;
        // Drawn within 64 x 64 (the size step of 60), keeping the drawing's aspect.
        EXPECT_TRUE((s->w == 64 && s->h <= 64) || (s->h == 64 && s->w <= 64))
            << rel << " " << s->w << "x" << s->h;
    }
    EXPECT_GT(count, 150);
    EXPECT_FALSE(log.contains("cannot"));
}

// Steps are 16 times powers of the fourth root of two (about 1.189), rounded up: 17 goes to 20
// because 16 * 1.189 is 19.03, and 65 goes to 77 because 64 * 1.189 is 76.1. Sizes below 16 and
// above 4096 are clamped.
TEST(SpriteDrawings, SizeStepsGrowByAQuarterOctaveWithinBounds) {
    const std::pair<int, int> cases[] = {{0, 16},  {1, 16},  {16, 16},   {17, 20},     {20, 20},     {60, 64},
                                         {64, 64}, {65, 77}, {700, 725}, {4096, 4096}, {90000, 4096}};
    for (auto [px, step] : cases)
        EXPECT_EQ(SpriteImages::sizeStep(px), step) << px;
    for (int px = 1; px < 4096; px += 7) {
        int s = SpriteImages::sizeStep(px);
        EXPECT_GE(s, px);
        // The extra 1 allows for rounding up to whole pixels, and the 16 for the smallest step.
        // For 71 the step is 77 and the bound 84 + 1 = 85.
        EXPECT_LE(s, std::max(16, static_cast<int>(px * 1.19f) + 1)) << px;
    }
}

TEST(SpriteDrawings, FileNamesKeepReadableNamesAndEscapeAwkwardCharacters) {
    EXPECT_EQ(SpriteImages::fileName("Zoda's Banner icon"), "Zoda's Banner icon");
    EXPECT_EQ(SpriteImages::fileName("Moss Green roof (2F)"), "Moss Green roof (2F)");
    EXPECT_EQ(SpriteImages::fileName("East road: overgrown"), "East road%3A overgrown");
    // With the slashes escaped the dots between them can stay: the result is one file name inside
    // the folder, not a path leading out of it.
    EXPECT_EQ(SpriteImages::fileName("a/../b"), "a%2F..%2Fb");
    // The percent sign has to be escaped as well, or a name that already contains "%3A" would
    // share a file with one that contains a colon.
    EXPECT_EQ(SpriteImages::fileName("100%"), "100%25");
    EXPECT_EQ(SpriteImages::fileName(".."), "%2E.");
}

// Gives each test a picture folder of its own. The process id keeps test programs running side by
// side apart, and the counter keeps fixtures within one process apart.
class DamagedDrawings : public ::testing::Test {
  protected:
    DamagedDrawings() {
        static int n = 0;
        root_ = fs::temp_directory_path() /
                ("hamlet-drawings-" + std::to_string(::getpid()) + "-" + std::to_string(++n));
        fs::create_directories(root_ / "sprites");
    }
    ~DamagedDrawings() override {
        // The error code overload does not throw on a failed removal; an exception leaving a
        // destructor would end the whole test program.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    void write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the file is complete on disk
        // before a test asks for it. The name is used unescaped, so it must be one that fileName()
        // leaves as it is.
        std::ofstream(root_ / "sprites" / (name + ".svg"), std::ios::binary) << text;
    }
    fs::path root_;
};

TEST_F(DamagedDrawings, FallBackToTheShapeWithAWarningOncePerFile) {
    // Left half red, right half blue, so a mirrored or badly scaled result shows up in the two
    // pixels read below.
    const std::string good =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\" viewBox=\"0 0 200 100\">"
        "<rect x=\"0\" y=\"0\" width=\"100\" height=\"100\" fill=\"#ff0000\"/>"
        "<rect x=\"100\" y=\"0\" width=\"100\" height=\"100\" fill=\"#0000ff\"/></svg>";
    struct Case {
        const char* name;
        std::string text;
    };
    const Case damaged[] = {
        {"cut short", good.substr(0, good.size() / 2)},
        {"not a drawing", "PNG? no: just some words"},
        {"empty", ""},
        {"no end", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">"},
    };
    write("good", good);
    for (const Case& c : damaged)
        write(c.name, c.text);
    engine::LogCapture log;
    SpriteImages images;
    images.setAssetsFolder(root_.string());

    // The height 20 is itself a size step, and a 2:1 drawing 20 high is 40 wide, so the result has
    // exactly the size asked for.
    SDL_Surface* s = images.get("good", {}, 40, 20);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 40);
    EXPECT_EQ(s->h, 20);
    auto at = [](SDL_Surface* p, int x, int y) {
        // The pitch counts bytes, so the row offset is added to a byte pointer before the cast to
        // 32-bit pixels.
        return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(p->pixels) + y * p->pitch)[x];
    };
    EXPECT_EQ(at(s, 5, 10), 0xFFFF0000u);
    EXPECT_EQ(at(s, 35, 10), 0xFF0000FFu);
    EXPECT_EQ(images.get("good", {}, 40, 20), s);         // the same size step: drawn once
    SDL_Surface* big = images.get("good", {}, 400, 200);  // crisp when shown larger
    ASSERT_NE(big, nullptr);
    EXPECT_GE(big->w, 400);
    EXPECT_GE(big->h, 200);
    // 480 is 1.2 times the width asked for, just above one size step, so a drawing made far too
    // large fails too.
    EXPECT_LT(big->w, 480);

    for (const Case& c : damaged) {
        SCOPED_TRACE(c.name);
        log.clear();
        // No picture: the renderer draws the sprite's plain shape instead.
        EXPECT_EQ(images.get(c.name, {}, 40, 20), nullptr);
        EXPECT_EQ(images.get(c.name, {}, 80, 40), nullptr);
        std::string file = (root_ / "sprites" / (std::string(c.name) + ".svg")).string();
        // Two sizes were asked for above, yet one line is expected: the warning belongs to the
        // file, not to each size.
        EXPECT_EQ(linesWith(log, "cannot read the picture " + file), 1u);
        EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "a plain shape stands in for it"));
    }
    // A name without any file is told once too.
    log.clear();
    EXPECT_EQ(images.get("nothing here"), nullptr);
    EXPECT_EQ(images.get("nothing here"), nullptr);
    EXPECT_EQ(linesWith(log, "no picture for the sprite 'nothing here'"), 1u);
}

// The village after the tutorial, as a player sees it: the well's pixels on
// the screenshot are those of its drawing at that size, not its shape's colour.
TEST(MainScreenshot, ShowsTheDrawingsOfTheVillage) {
    Options options = HeadlessGame::options();
    options.noAds = true;
    for (auto [key, value] : afterTutorialVillage())
        options.presets.push_back({key, value});
    HeadlessGame game("main-shot");
    {
        FrontEnd& front = game.launch(options);
        ASSERT_FALSE(HasFailure()) << "the game starts";
        fs::path shot = game.dir() / "main.png";
        ParsedScript script = parseScript("wait 2.5\nexpect-scene Main\nscreenshot " + shot.string() + "\n");
        ASSERT_FALSE(script.error);
        // Nothing advances the game after this run, so the well and camera positions read below
        // are still those of the screenshot.
        ASSERT_EQ(ScriptRunner(front, "main.script", script.commands).run(), 0);

        engine::GameObject* well = findAnyObject(front.engine(), "VillageWell");
        ASSERT_NE(well, nullptr);
        auto* r = well->getComponent<engine::SpriteRenderer>();
        engine::Camera* cam = engine::Camera::main();
        ASSERT_TRUE(r && cam && r->sprite());
        engine::Vec3 corners[4];  // bottom left, top left, top right, bottom right
        ASSERT_TRUE(r->worldCorners(corners));
        // Two opposite corners are enough for the box on the screen as long as the well is not
        // turned. Screen y grows upwards here, so the top right minus the bottom left is positive.
        engine::Vec3 bl = cam->worldToScreenPoint(corners[0]), tr = cam->worldToScreenPoint(corners[2]);
        int w = static_cast<int>(std::ceil(tr.x - bl.x)), h = static_cast<int>(std::ceil(tr.y - bl.y));
        ASSERT_GT(w, 20);
        ASSERT_GT(h, 20);

        SDL_Surface* raw = IMG_Load(shot.string().c_str());
        ASSERT_NE(raw, nullptr) << IMG_GetError();
        // A loaded PNG may have three bytes per pixel or another channel order, while `pixel`
        // reads 32-bit ARGB.
        SDL_Surface* picture = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(raw);
        SpriteImages images;
        SDL_Surface* drawing = images.get(r->sprite()->name(), {}, w, h);
        ASSERT_NE(drawing, nullptr);
        auto pixel = [](SDL_Surface* s, int x, int y) {
            return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x];
        };
        // Compares red, green and blue and ignores alpha. Each channel may differ by 6: 0x80
        // matches 0x86 but not 0x87.
        auto near = [](uint32_t a, uint32_t b) {
            for (int shift : {0, 8, 16})
                if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) >
                    6)
                    return false;
            return true;
        };
        // The colour the fallback shape would have, the sprite's own colour times the renderer's
        // tint, packed as opaque ARGB.
        engine::Color shape = r->sprite()->color() * r->color();
        uint32_t shapeColour = 0xFF000000u | static_cast<uint32_t>(shape.r * 255) << 16 |
                               static_cast<uint32_t>(shape.g * 255) << 8 |
                               static_cast<uint32_t>(shape.b * 255);
        // Points inside flat parts of the drawing (fractions from its top left): roof, stones, water.
        const std::pair<float, float> points[] = {{0.5f, 0.12f}, {0.3f, 0.75f}, {0.62f, 0.9f}, {0.5f, 0.55f}};
        for (auto [fx, fy] : points) {
            SCOPED_TRACE(std::to_string(fx) + ", " + std::to_string(fy));
            // Fractions are used because the drawing may be larger than its place on the screen:
            // at 60 wide it can be drawn 64 wide, and 0.5 is then column 32 here but 30 from the
            // left there.
            uint32_t want = pixel(drawing, static_cast<int>(fx * static_cast<float>(drawing->w)),
                                  static_cast<int>(fy * static_cast<float>(drawing->h)));
            // A see-through point would be blended with what lies behind the well, and its screen
            // colour could not be compared.
            ASSERT_EQ(want >> 24, 0xFFu) << "a point inside the drawing";
            int sx = static_cast<int>(bl.x + fx * static_cast<float>(w));
            // Picture rows run downwards, screen y upwards. With a 1080 high picture, tr.y 600, h
            // 100 and fy 0.5, the row is 1080 - 1 - 550 = 529.
            int sy = picture->h - 1 - static_cast<int>(tr.y - fy * static_cast<float>(h));
            uint32_t got = pixel(picture, sx, sy);
            EXPECT_TRUE(near(got, want)) << std::hex << got << " drawn, " << want << " in the drawing";
            // This needs points whose drawn colour is more than 6 away from the shape's in some
            // channel; a new point without that fails even when the drawing is shown.
            EXPECT_FALSE(near(got, shapeColour)) << "the plain shape's colour";
        }
        // `drawing` is not freed with it: SpriteImages hands the same surface out again for the
        // same size, so it is not the test's to release.
        SDL_FreeSurface(picture);
    }
}

}  // namespace
}  // namespace desktop
