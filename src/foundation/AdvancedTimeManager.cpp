/*
 * Changes the engine's global time scale, either at once or as a glide that update() advances
 * frame by frame, and tells listeners each scale it applies. Hotkeys, timed changes and restores
 * go through two setters, which push the scale being left onto a shared history. The live scale is
 * kept in the engine's Time, so it is read back from there.
 */
#include "foundation/AdvancedTimeManager.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Math.h"

using engine::Key;
using engine::Time;

namespace {
// The physics step at scale 1.
constexpr double kFixedStep = 0.02;
// A glide this close to its target snaps onto it.
constexpr float kSnapDistance = 0.01f;
}  // namespace

std::vector<AdvancedTimeManager::TimePreset> AdvancedTimeManager::defaultPresets() {
    return {{"Pause", 0, Key::P},
            {"Slow", 0.25f, Key::Alpha1},
            {"Normal", 1, Key::Alpha2},
            {"Fast", 2, Key::Alpha3},
            {"Ultra Fast", 4, Key::Alpha4}};
}

AdvancedTimeManager* AdvancedTimeManager::Instance() {
    if (AdvancedTimeManager* live = instance_.get()) return live;
    if (AdvancedTimeManager* found = engine::findObjectOfType<AdvancedTimeManager>()) {
        instance_ = found;
        return found;
    }
    auto* go = engine::GameObject::create("TimeManager");
    instance_ = go->addComponent<AdvancedTimeManager>();
    return instance_.get();
}

// The first instance to wake stays; a later one destroys its whole game object and returns before
// touching the presets.
void AdvancedTimeManager::awake() {
    if (instance_ && instance_.get() != this) {
        engine::destroy(gameObject());
        return;
    }
    instance_ = this;
    engine::keepAcrossScenes(gameObject());
    if (timePresets.empty()) timePresets = defaultPresets();
}

void AdvancedTimeManager::update() {
    for (const TimePreset& p : timePresets)
        if (p.hotkey != Key::None && engine::Input::getKeyDown(p.hotkey)) SetTimeScaleSmooth(p.timeScale);
    if (engine::Input::getKeyDown(Key::Escape) && !timeScaleHistory.empty()) RestorePreviousTimeScale();
    if (!isTransitioning) return;
    float scale = GetCurrentTimeScale();
    // Closes a share of the remaining gap, measured in unscaled time so a glide can leave scale 0.
    // At speed 5 and a 0.02 s frame the share is 0.1, so 1 heading for 2 becomes 1.1. The clamp
    // stops a long frame from overshooting.
    scale += (targetTimeScale - scale) * engine::mathf::clamp01(GetUnscaledDeltaTime() * transitionSpeed);
    // Each step only shrinks the gap, so the snap ends the glide; a pause also needs exactly 0,
    // which IsPaused() compares against.
    if (std::abs(scale - targetTimeScale) < kSnapDistance) {
        scale = targetTimeScale;
        isTransitioning = false;
    }
    Time::setTimeScale(scale);
    updatePhysicsStep();
    OnTimeScaleChanged.invoke(scale);
}

void AdvancedTimeManager::SetTimeScaleSmooth(float scale) {
    float current = GetCurrentTimeScale();
    timeScaleHistory.push(current);
    targetTimeScale = std::max(scale, 0.f);
    isTransitioning = true;
    if (targetTimeScale == 0)
        OnPaused.invoke();
    else if (current == 0)
        OnResumed.invoke();
}

void AdvancedTimeManager::SetTimeScaleInstant(float scale) {
    float left = GetCurrentTimeScale();
    timeScaleHistory.push(left);
    float now = std::max(scale, 0.f);
    Time::setTimeScale(now);
    updatePhysicsStep();
    OnTimeScaleChanged.invoke(now);
    if (now == 0)
        OnPaused.invoke();
    else if (left == 0)
        OnResumed.invoke();
}

void AdvancedTimeManager::RestorePreviousTimeScale() {
    if (timeScaleHistory.empty()) return;
    float previous = timeScaleHistory.top();
    timeScaleHistory.pop();
    SetTimeScaleInstant(previous);
}

void AdvancedTimeManager::SetTimeScaleForDuration(float scale, float duration) {
    startRoutine(scaleForDuration(scale, duration));
}

engine::Routine AdvancedTimeManager::scaleForDuration(float scale, float duration) {
    float remembered = GetCurrentTimeScale();
    SetTimeScaleInstant(scale);
    // The scale to return to sits in this coroutine's local, so history changes during the wait do
    // not affect it.
    co_await engine::realSeconds(duration);
    SetTimeScaleInstant(remembered);
}

float AdvancedTimeManager::GetCurrentTimeScale() const {
    return static_cast<float>(Time::timeScale());
}

bool AdvancedTimeManager::IsPaused() const {
    return Time::timeScale() == 0;
}

float AdvancedTimeManager::GetUnscaledDeltaTime() {
    return static_cast<float>(Time::unscaledDeltaTime());
}

void AdvancedTimeManager::updatePhysicsStep() {
    // Reads the scale back, so call it after setTimeScale(). Scale 0.25 gives a step of 0.005.
    if (useFixedDeltaTimeScaling) Time::setFixedDeltaTime(Time::timeScale() * kFixedStep);
}
