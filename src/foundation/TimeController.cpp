/*
 * Turns key presses, slider moves and calls into writes of the engine's global time scale. The
 * scale itself is the shared state: it is read back each frame, so the status line also follows
 * changes made elsewhere. While isPaused is set, speed keys and slider moves leave the scale
 * alone, until Resume puts back the value Pause saved.
 */
#include "foundation/TimeController.h"

#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Text.h"
#include "engine/input/Input.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

using engine::Input;
using engine::Key;
using engine::Time;

namespace {
constexpr float kMaxScale = 3;
constexpr float kSpeedStep = 0.25f;

float currentScale() {
    return static_cast<float>(Time::timeScale());
}
}  // namespace

void TimeController::start() {
    Time::setTimeScale(normalSpeed);
    if (engine::Slider* s = timeScaleSlider.get()) {
        s->setMinValue(0);
        s->setMaxValue(kMaxScale);
        s->setValue(currentScale());
        // Bound after the range and first value are set, so this setup does not reach
        // OnSliderValueChanged.
        s->onValueChanged.bind(this, &TimeController::OnSliderValueChanged);
    }
    UpdateUI();
}

void TimeController::update() {
    handleKeys();
    UpdateUI();
}

void TimeController::onDestroy() {
    if (engine::Engine::currentOrNull()) Time::setTimeScale(1);
}

void TimeController::handleKeys() {
    // Space comes first: pressed together with 2 while running, it pauses and the 2 is ignored;
    // while paused, it resumes and the 2 then applies.
    if (Input::getKeyDown(Key::Space)) TogglePause();
    if (Input::getKeyDown(Key::Alpha1)) SetTimeScale(normalSpeed);
    if (Input::getKeyDown(Key::Alpha2)) SetTimeScale(slowMotionSpeed);
    if (Input::getKeyDown(Key::Alpha3)) SetTimeScale(fastSpeed);
    if (Input::getKeyDown(Key::Plus) || Input::getKeyDown(Key::KeypadPlus)) IncreaseSpeed();
    if (Input::getKeyDown(Key::Minus) || Input::getKeyDown(Key::KeypadMinus)) DecreaseSpeed();
}

void TimeController::TogglePause() {
    if (isPaused)
        Resume();
    else
        Pause();
}

void TimeController::Pause() {
    if (isPaused) return;
    // Must be read before the scale drops to 0. The return above matters for the same reason: a
    // second Pause would save 0, and Resume would then leave the game standing still.
    previousTimeScale = currentScale();
    Time::setTimeScale(0);
    isPaused = true;
    engine::Log::info("Game Paused");
}

void TimeController::Resume() {
    if (!isPaused) return;
    Time::setTimeScale(previousTimeScale);
    isPaused = false;
    engine::Log::info("Game Resumed");
}

void TimeController::SetTimeScale(float scale) {
    if (isPaused) return;
    // From 2.9 a step up gives 3.15, cut to 3; from 0.1 a step down gives -0.15, cut to 0. The
    // slider receives the cut value.
    Time::setTimeScale(engine::mathf::clamp(scale, 0.f, kMaxScale));
    if (engine::Slider* s = timeScaleSlider.get()) s->setValue(currentScale());
}

void TimeController::IncreaseSpeed() {
    if (!isPaused) SetTimeScale(currentScale() + kSpeedStep);
}

void TimeController::DecreaseSpeed() {
    if (!isPaused) SetTimeScale(currentScale() - kSpeedStep);
}

void TimeController::StartSlowMotion(float duration) {
    startRoutine(SlowMotionRoutine(duration));
}

engine::Routine TimeController::SlowMotionRoutine(float duration) {
    // The pause mark is neither read nor changed: a pause meanwhile is undone at the end.
    float remembered = currentScale();
    Time::setTimeScale(slowMotionSpeed);
    // Real seconds, so the slowed scale does not stretch the wait: 2 scaled seconds at 0.5 would
    // last 4.
    co_await engine::realSeconds(duration);
    Time::setTimeScale(remembered);
}

void TimeController::OnSliderValueChanged(float value) {
    if (!isPaused) Time::setTimeScale(value);
}

void TimeController::UpdateUI() {
    engine::Text* t = timeScaleText.get();
    if (!t) return;
    std::string line =
        isPaused ? std::string("PAUSED") : engine::format("Time Scale: {0:F2}x", currentScale());
    if (t->text() != line) t->setText(std::move(line));
}
