/*
 * Feeds argument lists straight to parseCommandLine() and checks the options or the error text
 * that comes back, without starting a game. An empty error means the line was accepted, so the
 * tests for good input check it before they read the options. Options that depend on each other,
 * such as the safe area and the screen, are tested together and in both orders. Bad input is one
 * table of argument lists, each with a part of the reason it must be given.
 */
#include "desktop/CommandLine.h"

#include <gtest/gtest.h>

namespace desktop {
namespace {

TEST(CommandLine, ReadsAHeadlessRun) {
    auto r = parseCommandLine({"--headless",
                               "--dt",
                               "0.02",
                               "--seed",
                               "7",
                               "--language",
                               "ko",
                               "--clock",
                               "2024-03-05 14:30:00",
                               "--log",
                               "run.log",
                               "--verbose",
                               "--set",
                               "StoryProgress=10",
                               "--set-text",
                               "Mode=Battle = 2",
                               "--set",
                               "Neg=-5",
                               "--seconds",
                               "2.5",
                               "--screenshot",
                               "shot.png",
                               "--save-dir",
                               "/tmp/x"});
    ASSERT_EQ(r.error, "");
    const Options& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_DOUBLE_EQ(o.dt, 0.02);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.language, engine::Language::Korean);
    ASSERT_TRUE(o.clock);
    EXPECT_EQ(o.clock->format("yyyy-MM-dd HH:mm:ss"), "2024-03-05 14:30:00");
    // `--set` and `--set-text` fill one list in the order given, so the text preset sits between
    // the two numbers.
    ASSERT_EQ(o.presets.size(), 3u);
    EXPECT_EQ(o.presets[0].key, "StoryProgress");
    // std::get throws when the variant holds another type, so this also checks that `--set` stored
    // a number and not the text "10".
    EXPECT_EQ(std::get<int32_t>(o.presets[0].value), 10);
    EXPECT_EQ(o.presets[1].key, "Mode");
    // The text is split at its first equals sign; later ones and the spaces around them belong to
    // the value.
    EXPECT_EQ(std::get<std::string>(o.presets[1].value), "Battle = 2");
    EXPECT_EQ(std::get<int32_t>(o.presets[2].value), -5);
    EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
    EXPECT_EQ(o.saveDir, "/tmp/x");
    EXPECT_TRUE(o.verbose);
}

TEST(CommandLine, DefaultsToAWindowAtSixtyFrames) {
    auto r = parseCommandLine({});
    ASSERT_EQ(r.error, "");
    EXPECT_FALSE(r.options.headless);
    EXPECT_DOUBLE_EQ(r.options.dt, 1.0 / 60.0);
    // Without the option the seed stays unset, which is not the same as a seed of 0.
    EXPECT_FALSE(r.options.seed);
    EXPECT_FALSE(r.options.verbose);  // the terminal shows warnings and errors only
}

TEST(CommandLine, ReadsASafeAreaAndAStartScene) {
    // The space after the first comma and the fraction in the height are deliberate: both must be
    // accepted. 80 + 1760 = 1840 still fits the default width of 1920.
    auto r = parseCommandLine({"--safe-area", "80, 0,1760,1040.5", "--scene", "DevTools"});
    ASSERT_EQ(r.error, "");
    ASSERT_TRUE(r.options.safeArea);
    EXPECT_EQ(*r.options.safeArea, engine::Rect(80, 0, 1760, 1040.5f));
    EXPECT_EQ(r.options.scene, "DevTools");
    EXPECT_FALSE(parseCommandLine({}).options.safeArea);
}

TEST(CommandLine, TheScreenIsAPhonesShapeAtTheCanvasHeight) {
    struct Case {
        std::string shape;
        int width;
    };
    // The width is 1080 times the shape's ratio: 1280x720 gives 1080 * 1280 / 720 = 1920, and
    // 19.5:9 gives 1080 * 19.5 / 9 = 2340.
    for (const Case& c : std::vector<Case>{{"1920x1080", 1920},
                                           {"1280x720", 1920},  // the shape counts, not the size
                                           {"16:9", 1920},
                                           {"19.5:9", 2340},
                                           {"2340x1080", 2340},
                                           {"2400x1080", 2400},
                                           {"21:9", 2520}}) {
        auto r = parseCommandLine({"--screen", c.shape});
        ASSERT_EQ(r.error, "") << c.shape;
        EXPECT_EQ(r.options.screenWidth, c.width) << c.shape;
    }
    EXPECT_EQ(parseCommandLine({}).options.screenWidth, 1920);
    // A safe area is checked against the screen asked for, given before or after it.
    EXPECT_EQ(parseCommandLine({"--safe-area", "90,0,2160,1080", "--screen", "2340x1080"}).error, "");
    // The area reaches to 90 + 2160 = 2250, inside a 2340 wide screen but past the default 1920,
    // so the same area is refused without `--screen`.
    EXPECT_NE(parseCommandLine({"--safe-area", "90,0,2160,1080"}).error, "");
}

TEST(CommandLine, RejectsBadInputWithAReason) {
    struct Case {
        std::vector<std::string> args;
        const char* reason;
    };
    // Many rows sit just past a limit: 4294967296 is 2 to the power of 32, a width of 1921 is one
    // pixel too wide, and 90 + 1000 = 1090 is lower than the 1080 high screen reaches. 4:3 is
    // narrower than 16:9, and 3:1 wider than 21:9.
    const Case cases[] = {
        {{"--fly"}, "unknown option '--fly'"},
        {{"extra"}, "unknown option 'extra'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "-1"}, "non-negative integer"},
        {{"--dt", "0"}, "--dt takes seconds"},
        {{"--seed", "x"}, "--seed"},
        {{"--language", "de"}, "unknown language 'de'"},
        {{"--clock", "2024-13-01 00:00:00"}, "--clock takes"},
        {{"--clock", "tomorrow"}, "--clock takes"},
        {{"--set", "Key"}, "KEY=VALUE"},
        {{"--set", "=5"}, "KEY=VALUE"},
        {{"--set", "Key=five"}, "32-bit integer"},
        {{"--set", "Key=4294967296"}, "32-bit integer"},
        {{"--frames", "3", "--seconds", "1"}, "either --frames or --seconds"},
        {{"--script", "a", "--monkey", "5"}, "either --script or --monkey"},
        {{"--script", "a", "--frames", "5"}, "do not combine"},
        {{"--monkey", "many"}, "--monkey"},
        {{"--save-dir", ""}, "--save-dir"},
        {{"--safe-area", "0,0,720"}, "--safe-area takes X,Y,W,H"},
        {{"--safe-area", "0,0,1921,1080"}, "inside the 1920x1080 screen"},
        {{"--screen", "2340x1080", "--safe-area", "0,0,2341,1080"}, "inside the 2340x1080 screen"},
        {{"--screen", "1080x1920"}, "--screen takes a landscape shape from 16:9 to 21:9"},
        {{"--screen", "4:3"}, "--screen takes"},
        {{"--screen", "3:1"}, "--screen takes"},
        {{"--screen", "0x1080"}, "--screen takes"},
        {{"--screen", "wide"}, "--screen takes"},
        {{"--safe-area", "-1,0,100,100"}, "--safe-area takes"},
        {{"--safe-area", "0,0,0,100"}, "--safe-area takes"},
        {{"--safe-area", "0,90,720,1000"}, "--safe-area takes"},
        {{"--safe-area", "a,b,c,d"}, "--safe-area takes"},
        {{"--scene", ""}, "--scene needs a scene name"},
        {{"--script", ""}, "--script needs a file name, or - for the standard input"},
    };
    for (const Case& c : cases) {
        auto r = parseCommandLine(c.args);
        // Matching a part leaves the rest of the message free to change. Input accepted by mistake
        // fails here as well, since no reason is found in an empty error.
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.args[0] << " -> '" << r.error << "'";
    }
}

}  // namespace
}  // namespace desktop
