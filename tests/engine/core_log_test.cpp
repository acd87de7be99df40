// The console shows lines from a chosen level up; sinks still get every line.
// A case that changes the console puts it back, so cases run in any order in
// one process.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "support/GameTest.h"

namespace {

using engine::Log;
using engine::LogLevel;

// Puts the console back as it was when the guard ends.
struct ConsoleAsFound {
    bool on = Log::console();
    LogLevel level = Log::consoleLevel();
    ~ConsoleAsFound() {
        Log::setConsole(on);
        Log::setConsoleLevel(level);
    }
};

TEST(LogConsole, ShowsLinesFromItsLevelUpWhileSinksGetThemAll) {
    ConsoleAsFound restore;
    engine::LogCapture all;
    Log::setConsole(true);
    Log::setConsoleLevel(LogLevel::Warning);
    testing::internal::CaptureStderr();
    Log::info("quiet line");
    Log::warning("loud line");
    Log::error("louder line");
    std::string console = testing::internal::GetCapturedStderr();
    EXPECT_EQ(console, "[warning] loud line\n[error] louder line\n");
    EXPECT_TRUE(all.contains(LogLevel::Info, "quiet line"));
    EXPECT_EQ(all.lines().size(), 3u);
}

// The engine fixture silences the console for its case and gives it back
// afterwards, whatever state it found.
TEST(LogConsole, AnEngineCaseLeavesTheConsoleAsItFoundIt) {
    struct OneCase : testing_support::EngineTest {
        void TestBody() override {}
    };
    ConsoleAsFound restore;
    struct State {
        bool on;
        LogLevel level;
    };
    for (State before : {State{true, LogLevel::Info}, State{true, LogLevel::Warning},
                         State{false, LogLevel::Info}, State{false, LogLevel::Error}}) {
        SCOPED_TRACE(std::string(before.on ? "on, " : "off, ") + engine::levelName(before.level));
        Log::setConsole(before.on);
        Log::setConsoleLevel(before.level);
        {
            OneCase c;
            EXPECT_FALSE(Log::console());
        }
        EXPECT_EQ(Log::console(), before.on);
        EXPECT_EQ(Log::consoleLevel(), before.level);
    }
}

}  // namespace
