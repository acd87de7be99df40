/*
 * Gives each case its own engine, with the process-wide layers emptied before and after it.
 * makeEngine() is the one place an engine is set up; restartProcess() and newGame() both drop the
 * old engine and call it again, and differ in whether keptStore_ carries the saved keys across.
 */
#include "support/GameTest.h"

#include "engine/Device.h"
#include "engine/Resources.h"
#include "engine/audio/AudioBackend.h"
#include "engine/ui/EventSystem.h"
#include "engine/world/DebugDraw.h"

namespace testing_support {

// Process-wide state of the UI, audio and debug layers starts empty in every case.
static void resetGlobals() {
    engine::Audio::log().clear();
    engine::EventSystem::reset();
    engine::DebugDraw::clear();
}

EngineTest::EngineTest() {
    engine::Log::setConsole(false);
    resetGlobals();
    log_ = std::make_unique<engine::LogCapture>();
    makeEngine();
}

EngineTest::~EngineTest() {
    // The engine goes before the globals are reset, so whatever its teardown leaves in them is
    // cleared too.
    engine_.reset();
    engine::Resources::clearOverrides();
    resetGlobals();
    engine::Log::setConsole(consoleWas_);
    engine::Log::setConsoleLevel(consoleLevelWas_);
}

void EngineTest::useScreen(int width, int height) {
    screenW_ = width;
    screenH_ = height;
    engine_->device().setScreenSize(width, height);
}

void EngineTest::makeEngine() {
    engine_ = std::make_unique<engine::Engine>();
    std::unique_ptr<engine::MemoryPreferenceStore> s =
        keptStore_ ? std::move(keptStore_) : std::make_unique<engine::MemoryPreferenceStore>();
    // The engine takes ownership of the store, so this plain pointer is valid only until engine_
    // is reset.
    store_ = s.get();
    engine_->setPreferenceStore(std::move(s));
    engine_->device().setLocalNow(engine::DateTime::fromParts(2025, 3, 7, 12, 0, 0));
    engine_->device().setScreenSize(screenW_, screenH_);
    engine_->setAsyncLoadFrames(10);
}

void EngineTest::step(int frames) {
    for (int i = 0; i < frames; ++i)
        engine_->step(dt_);
}

void EngineTest::runFor(double seconds) {
    // Rounds to the nearest frame: 0.5 s at a dt of 0.05 gives 10 frames, even if the division
    // lands just below 10.
    int frames = static_cast<int>(seconds / dt_ + 0.5);
    step(frames);
}

void EngineTest::restartProcess() {
    engine::DateTime clock = engine_->device().now();
    store_->simulateRestart();
    // Move the store out of the old engine before it goes.
    auto fresh = std::make_unique<engine::MemoryPreferenceStore>(*store_);
    engine_.reset();
    keptStore_ = std::move(fresh);
    makeEngine();
    // makeEngine() sets the clock back to its fixed start, so the time reached before the restart
    // is put back here.
    engine_->device().setLocalNow(clock);
}

void EngineTest::newGame() {
    engine_.reset();
    keptStore_.reset();
    resetGlobals();
    makeEngine();
}

void EngineTest::tapAt(engine::Vec2 p) {
    engine_->input().pointerDown(p);
    engine_->input().pointerUp(p);
    step();
}

}  // namespace testing_support
