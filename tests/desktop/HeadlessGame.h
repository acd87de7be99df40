// A headless game for desktop tests, each start on a fresh temporary save
// folder of its own; the folder goes, and the console log comes back, when the
// game does.
#pragma once

#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "desktop/FrontEnd.h"
#include "engine/Log.h"

namespace desktop {

class HeadlessGame {
  public:
    // `tag` names the temporary folders, to tell whose they are.
    explicit HeadlessGame(std::string tag) : tag_(std::move(tag)) { engine::Log::setConsole(false); }
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;
    ~HeadlessGame() {
        front_.reset();
        engine::Log::setConsole(true);
        removeDir();
    }

    // What every start shares: headless, seed 1. The save folder is set by launch().
    static Options options() {
        Options o;
        o.headless = true;
        o.seed = 1;
        return o;
    }

    // Ends the game before, if any, and starts one on a new save folder.
    FrontEnd& launch(Options o) {
        static std::atomic<int> n{0};
        front_.reset();
        removeDir();
        dir_ = std::filesystem::temp_directory_path() /
               ("hamlet-" + tag_ + "-" + std::to_string(::getpid()) + "-" + std::to_string(++n));
        std::filesystem::create_directories(dir_);
        o.saveDir = (dir_ / "save").string();
        front_ = std::make_unique<FrontEnd>(o);
        std::string error;
        EXPECT_TRUE(front_->init(error)) << error;
        front_->launch();
        return *front_;
    }

    FrontEnd& front() { return *front_; }
    // The temporary folder holding the save; a test may keep its own files there.
    const std::filesystem::path& dir() const { return dir_; }

  private:
    void removeDir() {
        if (dir_.empty()) return;
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    std::string tag_;
    std::filesystem::path dir_;
    std::unique_ptr<FrontEnd> front_;
};

// The village after the tutorial: no dialogue over it, the lodging repaired and lived in.
inline std::vector<std::pair<std::string, int32_t>> afterTutorialVillage() {
    return {{"StoryProgress", 19},  {"DialogIndex", 8},   {"Building0_nowState", 4}, {"HouseCnt", 1},
            {"House0_nowFloor", 1}, {"CurrentRoof_0", 1}, {"CurrentWall_0_1", 1},    {"House0-1_isEmpty", 0}};
}

}  // namespace desktop
