#pragma once
// The options of the `hamlet` executable.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/Device.h"

namespace desktop {

struct PresetValue {
    std::string key;
    std::variant<int32_t, std::string> value;
};

struct Options {
    bool help = false;
    bool headless = false;
    double dt = 1.0 / 60.0;
    std::optional<uint64_t> seed;
    std::optional<engine::Language> language;
    std::optional<engine::DateTime> clock;  // local time
    std::string logFile;
    bool verbose = false;              // every log line on the terminal, not only warnings and errors
    std::vector<PresetValue> presets;  // --set and --set-text in the order given
    std::optional<int64_t> frames;
    std::optional<double> seconds;
    std::string screenshot;
    std::string script;
    std::optional<int64_t> monkeyEvents;
    std::string saveDir;
    bool noAds = false;       // adverts off: every advert fails to load, the game's rules stay
    bool adsConsent = false;  // ask for advertising consent, as where the law requires it
    // The logical screen: always 1080 pixels high (the canvas's height), as wide as the shape asked
    // for with --screen, from 16:9 (1920) to 21:9 (2520).
    int screenWidth = kScreenHeight * 16 / 9;
    static constexpr int kScreenHeight = 1080;
    // The device's safe area in screen pixels (a notched phone); the whole screen when not given.
    std::optional<engine::Rect> safeArea;
    // The scene a launch opens instead of the start scene (the developer scenes).
    std::string scene;
};

struct CommandLineResult {
    Options options;
    std::string error;  // empty when the command line is good
};

CommandLineResult parseCommandLine(const std::vector<std::string>& args);
const char* usageText();

}  // namespace desktop
