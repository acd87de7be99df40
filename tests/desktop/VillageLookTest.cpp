// The village as the story shows it: at every place and zoom the story's
// camera stops at in "Main", and at the second village's home, on a 16:9 and
// on a 21:9 screen, no one flat colour fills more than 30 % of the screen
// (an empty sky, a bare lawn). Each picture is kept in the build folder
// (village-look/) to look at.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "HeadlessGame.h"
#include "desktop/FrontEnd.h"
#include "desktop/ScriptParser.h"
#include "desktop/ScriptRunner.h"
#include "engine/Log.h"
#include "hub/CamCtrl.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;

struct Stop {
    const char* name;
    const char* scene;  // loaded before the stop when not "Main"
    engine::Vec3 camera;
    float zoom;
};

// Where the story puts or glides the camera, and the zoom it has there: the
// entrance of a new game, the lodging, the wood storage's site, the road back
// from the dispatch board, the street after the new member joins, the square
// of a later start, the west end; the second village at its home.
const Stop kStops[] = {
    {"entrance", "Main", {-82, -5, -10}, 5},   {"lodging", "Main", {-13, -5, -10}, 7},
    {"resumed", "Main", {-42, -5, -10}, 5},    {"site", "Main", {-40, -5, -10}, 7},
    {"new_member", "Main", {-32, -5, -10}, 7}, {"square", "Main", {0, -5, -10}, 5},
    {"west_end", "Main", {-88, -5, -10}, 7},   {"west_village", "MainLeft", {14, -7, -10}, 7},
};

void PrintTo(const Stop& s, std::ostream* os) {
    *os << s.name;
}

// The share of the screen's pixels taken by its most common exact colour.
float largestFlatShare(const fs::path& png) {
    SDL_Surface* raw = IMG_Load(png.string().c_str());
    if (!raw) {
        ADD_FAILURE() << IMG_GetError();
        return 1;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    std::unordered_map<uint32_t, size_t> counts;
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            ++counts[row[x]];
    }
    size_t most = 0;
    for (const auto& [colour, n] : counts)
        most = std::max(most, n);
    float share = static_cast<float>(most) / static_cast<float>(s->w * s->h);
    SDL_FreeSurface(s);
    return share;
}

class VillageLook : public ::testing::TestWithParam<std::tuple<Stop, int>> {
  protected:
    FrontEnd& launch(int screenWidth) {
        Options o = HeadlessGame::options();
        o.noAds = true;
        o.screenWidth = screenWidth;
        for (auto [key, value] : afterTutorialVillage())
            o.presets.push_back({key, value});
        return game_.launch(o);
    }
    void run(FrontEnd& f, const std::string& lines) {
        ParsedScript script = parseScript(lines);
        ASSERT_FALSE(script.error);
        ASSERT_EQ(ScriptRunner(f, "look.script", script.commands).run(), 0) << lines;
    }
    HeadlessGame game_{"village-look"};
};

TEST_P(VillageLook, NoFlatColourFillsMoreThanAThirdOfTheScreen) {
    const auto& [stop, width] = GetParam();
    FrontEnd& f = launch(width);
    run(f, "wait 2.5\nexpect-scene Main\n");
    if (std::string(stop.scene) != "Main")
        run(f, std::string("load-scene ") + stop.scene + "\nwait 1.5\nexpect-scene " + stop.scene + "\n");
    CamCtrl* cam = CamCtrl::instance.get();
    ASSERT_NE(cam, nullptr);
    cam->MovePos(stop.camera, nullptr);
    cam->AutoZoom(stop.zoom);
    run(f, "frames 2\n");

    fs::create_directories("village-look");
    fs::path shot =
        fs::path("village-look") / (std::string(stop.name) + "_" + std::to_string(width) + ".png");
    std::string error;
    ASSERT_TRUE(f.saveScreenshot(shot.string(), error)) << error;
    EXPECT_LE(largestFlatShare(shot), 0.30f) << shot;
}

INSTANTIATE_TEST_SUITE_P(Stops, VillageLook,
                         ::testing::Combine(::testing::ValuesIn(kStops), ::testing::Values(1920, 2520)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::to_string(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace desktop
