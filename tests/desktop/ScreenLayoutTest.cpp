// Every screen of the shipped game, opened as a player would on a 16:9 and on
// a 19.5:9 phone: no interface text leaves the screen and no two texts of one
// panel are drawn over each other. Each case's picture is kept in the build
// folder (screen-layout/) to look at.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>

#include "LayoutCheck.h"
#include "desktop/FrontEnd.h"
#include "desktop/ScriptRunner.h"
#include "engine/Log.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;

struct ScreenCase {
    const char* name;
    std::vector<std::string> presets;  // "Key=int" stored before the start
    std::vector<std::string> lines;    // driver commands that open the screen
};

// Story step 19: the tutorial over, every menu open.
const std::vector<std::string> kAfterTutorial = {
    "StoryProgress=19",    "DialogIndex=8",      "Character0_Unlock=1", "Character1_Unlock=1",
    "Character2_Unlock=1", "HouseCnt=1",         "House0_nowFloor=1",   "CurrentRoof_0=1",
    "CurrentWall_0_1=1",   "House0-1_isEmpty=0", "haveRoom_Char0=1",    "Building0_nowState=3",
    "CoinAmount=500",      "WoodAmount=200",     "MagicStoneAmount=20", "JemAmount=20"};

const ScreenCase kCases[] = {
    {"village_new_game", {}, {"wait 3"}},
    {"village_after_tutorial", kAfterTutorial, {"wait 3"}},
};

void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.name;
}

class ScreenLayout : public ::testing::TestWithParam<std::tuple<ScreenCase, int>> {
  protected:
    ScreenLayout() { engine::Log::setConsole(false); }
    ~ScreenLayout() override {
        front_.reset();
        engine::Log::setConsole(true);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    FrontEnd& launch(int screenWidth, const std::vector<std::string>& presets) {
        static std::atomic<int> n{0};
        dir_ = fs::temp_directory_path() /
               ("hamlet-layout-" + std::to_string(::getpid()) + "-" + std::to_string(++n));
        Options o;
        o.headless = true;
        o.seed = 1;
        o.saveDir = (dir_ / "save").string();
        o.screenWidth = screenWidth;
        for (const std::string& kv : presets) {
            size_t eq = kv.find('=');
            o.presets.push_back({kv.substr(0, eq), std::stoi(kv.substr(eq + 1))});
        }
        front_ = std::make_unique<FrontEnd>(o);
        std::string error;
        EXPECT_TRUE(front_->init(error)) << error;
        front_->launch();
        return *front_;
    }
    fs::path dir_;
    std::unique_ptr<FrontEnd> front_;
};

TEST_P(ScreenLayout, NoTextLeavesTheScreenOrCoversAnotherOfItsPanel) {
    const auto& [c, width] = GetParam();
    FrontEnd& f = launch(width, c.presets);
    ScriptRunner runner(f, c.name, {});
    for (const std::string& line : c.lines) {
        ParsedLine p = parseLine(line, 0);
        ASSERT_TRUE(p.command) << line << ": " << p.error;
        std::string failure, answer;
        ASSERT_TRUE(runner.execute(*p.command, failure, answer)) << line << ": " << failure;
    }
    FontLibrary fonts;
    std::string message;
    ASSERT_TRUE(fonts.open(message)) << message;
    for (const std::string& problem : layoutProblems(f.engine(), fonts))
        ADD_FAILURE() << problem;
    fs::create_directories("screen-layout");
    std::string error;
    EXPECT_TRUE(f.saveScreenshot(
        "screen-layout/" + std::string(c.name) + "_" + std::to_string(width) + ".png", error))
        << error;
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenLayout,
                         ::testing::Combine(::testing::ValuesIn(kCases), ::testing::Values(1920, 2340)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::to_string(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace desktop
