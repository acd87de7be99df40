/*
 * Feeds raw pointer, touch, key and wheel events into a fresh input state and checks what one
 * frame reports. Events are fed in between frames, beginFrame makes them visible, and the queries
 * that follow describe that frame until the next beginFrame.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"

using namespace engine;

namespace {

TEST(InputState, PressAndReleaseInOneFrameAreBothSeen) {
    InputState in;
    in.pointerDown({10, 20});
    in.pointerUp({12, 20});
    // Press and release fall before the same beginFrame, so both edges show while held is already
    // false.
    in.beginFrame();
    EXPECT_TRUE(in.buttonDown(0));
    EXPECT_TRUE(in.buttonUp(0));
    EXPECT_FALSE(in.buttonHeld(0));
    EXPECT_EQ(in.pointerPosition(), Vec2(12, 20));
    ASSERT_EQ(in.pointerEvents().size(), 2u);
    in.beginFrame();
    EXPECT_FALSE(in.buttonDown(0));
    EXPECT_TRUE(in.pointerEvents().empty());
}

TEST(InputState, TheFirstFingerMirrorsTheMouseAndTouchesKeepPhases) {
    InputState in;
    in.touchBegin(7, {100, 100});
    in.beginFrame();
    EXPECT_TRUE(in.buttonDown(0));
    ASSERT_EQ(in.touches().size(), 1u);
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Began);
    in.touchBegin(8, {300, 100});  // a second finger does not move the pointer
    in.touchMove(7, {110, 90});
    in.beginFrame();
    EXPECT_TRUE(in.buttonHeld(0));
    EXPECT_EQ(in.pointerPosition(), Vec2(110, 90));
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Moved);
    // From (100, 100) to (110, 90) gives (10, -10).
    EXPECT_EQ(in.touches()[0].deltaPosition, Vec2(10, -10));
    EXPECT_EQ(in.touches()[1].phase, TouchPhase::Began);
    in.beginFrame();
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Stationary);
    // Ended touches stay listed for one frame, then the list is empty.
    in.touchEnd(8, {300, 100});
    in.touchEnd(7, {110, 90});
    in.beginFrame();
    EXPECT_TRUE(in.buttonUp(0));
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Ended);
    in.beginFrame();
    EXPECT_TRUE(in.touches().empty());
}

TEST(InputState, KeysAndWheelAreSeenForOneFrame) {
    InputState in;
    in.keyDown(Key::Escape);
    in.wheel(0.1f);
    // Wheel steps within a frame add up: 0.1 + 0.1 gives 0.2, and the next frame starts again at
    // 0.
    in.wheel(0.1f);
    in.beginFrame();
    EXPECT_TRUE(in.keyPressed(Key::Escape));
    EXPECT_TRUE(in.keyHeld(Key::Escape));
    EXPECT_FLOAT_EQ(in.scroll(), 0.2f);
    in.keyUp(Key::Escape);
    in.beginFrame();
    EXPECT_FALSE(in.keyPressed(Key::Escape));
    EXPECT_TRUE(in.keyReleased(Key::Escape));
    EXPECT_FLOAT_EQ(in.scroll(), 0);
}

}  // namespace
