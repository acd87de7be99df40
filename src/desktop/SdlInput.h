#pragma once
// Window events to the engine's raw input: mouse and touch to pointer and
// touches, Ctrl + mouse drag to a two-finger pinch, wheel, keys.
#include <SDL.h>

#include <map>
#include <optional>

#include "desktop/RenderLayout.h"
#include "engine/input/Input.h"

namespace desktop {

// Axis units per wheel notch, as the mouse wheel gives (scripted scrolls count notches too).
inline constexpr float kWheelStep = 0.1f;

std::optional<engine::Key> keyFromSdl(SDL_Keycode k);

class SdlInput {
  public:
    // How window points map onto the engine's screen.
    void setView(const ViewMapping& view) { view_ = view; }
    // True when the event was input (and fed).
    bool handle(const SDL_Event& e, engine::InputState& in);
    // Ends a desktop pinch in progress and forgets fingers (focus loss).
    void reset(engine::InputState& in);

  private:
    engine::Vec2 fromWindow(float x, float y) const;
    int fingerId(SDL_FingerID id);
    ViewMapping view_;
    std::map<SDL_FingerID, int> fingers_;
    int nextFinger_ = 0;
    bool pinching_ = false;
    engine::Vec2 pinchPress_;
    engine::Vec2 pinchA_, pinchB_;
};

}  // namespace desktop
