/*
 * Each gesture is a series of input calls with one frame run after each step, so the game meets
 * press, movement and release in separate frames. A frame that reports the run stopped ends the
 * gesture at once, without sending the release. The engine is asked for again at each call rather
 * than kept across frames, because a launch makes a fresh one.
 */
#include "desktop/Gestures.h"

#include "desktop/RenderLayout.h"
#include "desktop/SdlInput.h"

namespace desktop {

using engine::Vec2;

namespace {

constexpr int kPinchFingerA = 0, kPinchFingerB = 1;

// Nothing looks at these frames headless; a screenshot draws its own picture.
bool frame(FrontEnd& front) {
    return front.runFrames(1, false);
}

}  // namespace

bool tapGesture(FrontEnd& front, Vec2 p) {
    front.engine().input().pointerDown(p);
    if (!frame(front)) return false;
    front.engine().input().pointerUp(p);
    return frame(front);
}

bool dragGesture(FrontEnd& front, Vec2 a, Vec2 b, int64_t steps) {
    front.engine().input().pointerDown(a);
    if (!frame(front)) return false;
    // Counting from 1 makes the first move leave a and the last one, at t = 1, land on b: 4 steps
    // give 0.25, 0.5, 0.75, 1.
    for (int64_t i = 1; i <= steps; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(steps);
        front.engine().input().pointerMove(Vec2::lerp(a, b, t));
        if (!frame(front)) return false;
    }
    front.engine().input().pointerUp(b);
    return frame(front);
}

bool pinchGesture(FrontEnd& front, Vec2 c, float d1, float d2, int64_t steps) {
    FingerPair f = pinchFingers(c, d1);
    front.engine().input().touchBegin(kPinchFingerA, f.a);
    front.engine().input().touchBegin(kPinchFingerB, f.b);
    if (!frame(front)) return false;
    for (int64_t i = 1; i <= steps; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(steps);
        // From 100 to 300 apart in 4 steps: 150, 200, 250, 300.
        f = pinchFingers(c, d1 + (d2 - d1) * t);
        front.engine().input().touchMove(kPinchFingerA, f.a);
        front.engine().input().touchMove(kPinchFingerB, f.b);
        if (!frame(front)) return false;
    }
    // f still holds the last positions sent, so the fingers lift without a jump.
    front.engine().input().touchEnd(kPinchFingerA, f.a);
    front.engine().input().touchEnd(kPinchFingerB, f.b);
    return frame(front);
}

bool scrollGesture(FrontEnd& front, float notches) {
    front.engine().input().wheel(notches * kWheelStep);
    return frame(front);
}

bool keyGesture(FrontEnd& front, engine::Key key) {
    front.engine().input().keyDown(key);
    if (!frame(front)) return false;
    front.engine().input().keyUp(key);
    return frame(front);
}

}  // namespace desktop
