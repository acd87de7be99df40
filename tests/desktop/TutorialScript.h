// The e2e tutorial road (tests/e2e/tutorial.script), read for desktop tests
// that play it step by step.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "desktop/ScriptParser.h"

namespace desktop {

inline std::vector<ScriptCommand> tutorialScript() {
    const char* assets = std::getenv("HAMLET_ASSETS");
    std::filesystem::path file =
        std::filesystem::path(assets ? assets : "assets") / ".." / "tests" / "e2e" / "tutorial.script";
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    ParsedScript s = parseScript(text.str());
    EXPECT_FALSE(s.error) << file;
    return s.commands;
}

}  // namespace desktop
