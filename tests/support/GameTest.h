#pragma once
// The test fixture: an engine with an in-memory store, a fixed clock at
// 2025-03-07 12:00:00 local time, a fixed frame time, captured log lines and
// helpers to step frames and inject application events.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"

namespace testing_support {

class EngineTest : public ::testing::Test {
  protected:
    EngineTest();
    ~EngineTest() override;

    engine::Engine& engine() { return *engine_; }
    engine::MemoryPreferenceStore& store() { return *store_; }
    engine::LogCapture& log() { return *log_; }

    // Frames of fixed dt (default 1/60 s; 0.05 divides one second exactly too).
    void step(int frames = 1);
    void runFor(double seconds);
    void setDt(double dt) { dt_ = dt; }
    double dt() const { return dt_; }

    void focus(bool on) { engine_->applicationFocus(on); }
    void pause(bool on) { engine_->applicationPause(on); }
    void quit() { engine_->quit(); }
    // Moves the device clock without running frames (time spent away).
    void clockForward(double seconds) { engine_->device().advanceClock(seconds); }

    // Makes a fresh engine on the same store after dropping unflushed writes, as
    // after the process was killed. Registered scenes must be registered again.
    void restartProcess();
    // A fresh engine on an empty store, as for a new player, so each case of a
    // table starts from nothing. Registered scenes must be registered again.
    void newGame();

    // The screen in pixels, kept across restartProcess() and newGame(). The
    // game's landscape 1920 x 1080 by default; engine cases written on a
    // portrait 720 x 1280 screen ask for it (the engine's rules hold on any).
    void useScreen(int width, int height);

    // Pointer helpers (screen pixels, origin bottom left), each one frame.
    void tapAt(engine::Vec2 p);

  private:
    void makeEngine();
    // The console as the case found it: put back when it ends, so no case
    // depends on the ones run before it in the same process.
    bool consoleWas_ = engine::Log::console();
    engine::LogLevel consoleLevelWas_ = engine::Log::consoleLevel();
    std::unique_ptr<engine::LogCapture> log_;
    std::unique_ptr<engine::Engine> engine_;
    engine::MemoryPreferenceStore* store_ = nullptr;
    std::unique_ptr<engine::MemoryPreferenceStore> keptStore_;
    double dt_ = 1.0 / 60.0;
    int screenW_ = 1920, screenH_ = 1080;
};

}  // namespace testing_support
