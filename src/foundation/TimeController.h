#pragma once
// Developer tool: the keyboard changes the global time scale (Space pauses and
// resumes, 1 normal, 2 slow motion, 3 fast, plus and minus a quarter step),
// with an optional slider from 0 to 3 and a status line. Whatever else sets
// the time scale (the battle's speed button) competes with it: the last
// writer wins. Destroying it puts the scale back to 1.
#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

class TimeController : public engine::Behaviour {
  public:
    float normalSpeed = 1;
    float slowMotionSpeed = 0.5f;
    float fastSpeed = 2;
    engine::Ref<engine::Text> timeScaleText;
    engine::Ref<engine::Slider> timeScaleSlider;
    bool isPaused = false;
    float previousTimeScale = 1;

    void start() override;
    void update() override;
    void onDestroy() override;

    void TogglePause();
    void Pause();
    void Resume();
    void SetTimeScale(float scale);
    void IncreaseSpeed();
    void DecreaseSpeed();
    void StartSlowMotion(float duration);
    void OnSliderValueChanged(float value);
    void UpdateUI();

    engine::Routine SlowMotionRoutine(float duration);

  private:
    void handleKeys();
};
