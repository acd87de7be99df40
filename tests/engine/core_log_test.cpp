// The console shows lines from a chosen level up; sinks still get every line.
#include <gtest/gtest.h>

#include "engine/Log.h"

namespace {

using engine::Log;
using engine::LogLevel;

TEST(LogConsole, ShowsLinesFromItsLevelUpWhileSinksGetThemAll) {
    engine::LogCapture all;
    Log::setConsoleLevel(LogLevel::Warning);
    testing::internal::CaptureStderr();
    Log::info("quiet line");
    Log::warning("loud line");
    Log::error("louder line");
    std::string console = testing::internal::GetCapturedStderr();
    Log::setConsoleLevel(LogLevel::Info);
    EXPECT_EQ(console, "[warning] loud line\n[error] louder line\n");
    EXPECT_TRUE(all.contains(LogLevel::Info, "quiet line"));
    EXPECT_EQ(all.lines().size(), 3u);
}

}  // namespace
