#pragma once
// The rule every scene with world taps follows: a tap on the village (or any
// world) counts only when the primary pointer was released in this frame and
// the UI took neither its press nor its release. A button that closes its
// popup and leaves UI mode in the same frame therefore never also taps what
// lay behind the popup.
class WorldTap {
  public:
    // True in the frame of a primary release that belongs to the world.
    static bool released();
};
