#pragma once
// Developer tool: named time-scale presets on hotkeys, glided into at
// `transitionSpeed`; Escape steps back through the history of scales. One
// shared instance survives scene changes and is made on first use when no
// scene brings one. It sets the same global time scale as the battle.
#include <stack>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/input/Input.h"

class AdvancedTimeManager : public engine::Behaviour {
  public:
    struct TimePreset {
        std::string name = "Normal";
        float timeScale = 1;
        engine::Key hotkey = engine::Key::None;
    };

    std::vector<TimePreset> timePresets;
    engine::Event<float> OnTimeScaleChanged;
    engine::Event<> OnPaused;
    engine::Event<> OnResumed;
    bool useFixedDeltaTimeScaling = true;
    float transitionSpeed = 2;
    bool isTransitioning = false;
    float targetTimeScale = 0;
    std::stack<float> timeScaleHistory;

    // The registered manager, else one in the loaded scenes, else a new
    // object "TimeManager" carrying one.
    static AdvancedTimeManager* Instance();
    // "Pause" 0 on P, "Slow" 0.25 on 1, "Normal" 1 on 2, "Fast" 2 on 3, "Ultra Fast" 4 on 4.
    static std::vector<TimePreset> defaultPresets();

    void awake() override;
    void update() override;

    void SetTimeScaleSmooth(float scale);
    void SetTimeScaleInstant(float scale);
    void RestorePreviousTimeScale();
    void SetTimeScaleForDuration(float scale, float duration);
    float GetCurrentTimeScale() const;
    bool IsPaused() const;
    static float GetUnscaledDeltaTime();

  private:
    static inline engine::Ref<AdvancedTimeManager> instance_;
    void updatePhysicsStep();
    engine::Routine scaleForDuration(float scale, float duration);
};
