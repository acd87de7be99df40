#pragma once
// What keeps a window's frame cheap: a picture is drawn only when something it
// shows changed (the engine's visual version moved) or the window lost its
// picture, and the loop sleeps out the rest of the frame period whenever the
// present did not wait for the display itself.
#include <cstdint>

namespace desktop {

class RedrawWatch {
  public:
    // True when the picture on screen is not the one of this visual version.
    bool needed(uint64_t visualVersion) const { return lost_ || visualVersion != shown_; }
    // The picture of this visual version is on screen.
    void shown(uint64_t visualVersion) {
        shown_ = visualVersion;
        lost_ = false;
    }
    // The window has to be drawn again whatever changed (exposed, resized, new renderer).
    void lose() { lost_ = true; }

  private:
    uint64_t shown_ = 0;
    bool lost_ = true;
};

// A present that blocked for at least this share of the period waited for the
// display's refresh: the display paces the loop.
inline constexpr double kPresentPacedShare = 0.25;

// Seconds to sleep after a frame that took `frameSeconds` in all, of which the
// present blocked `presentBlocked` (0 when nothing was presented).
double restOfPeriod(double frameSeconds, double presentBlocked, double period);

}  // namespace desktop
