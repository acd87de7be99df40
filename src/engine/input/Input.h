#pragma once
// Pointer, touches, wheel and keys. A backend (or a test) feeds raw events into
// InputState; at step 1 of a frame they become this frame's state, which game
// code reads through Input. Screen positions are pixels, origin bottom left.
#include <cstdint>
#include <vector>

#include "engine/Math.h"

namespace engine {

enum class Key : uint8_t {
    None,
    Space,
    Escape,
    Return,
    Backspace,
    Tab,
    Plus,
    Minus,
    KeypadPlus,
    KeypadMinus,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    LeftCtrl,
    RightCtrl,
    LeftShift,
    RightShift,
    Up,
    Down,
    Left,
    Right,
    F1,
    F2,
    F3,
    F4,
    Count
};

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

// One pointer event of a frame, in arrival order (what the UI event system reads).
struct PointerEvent {
    enum Type : uint8_t { Down, Move, Up } type;
    int button = 0;  // 0 primary, 1 secondary, 2 middle
    Vec2 position;
};

class InputState {
  public:
    // --- feeding (backend / tests) ---
    void pointerDown(Vec2 pos, int button = 0);
    void pointerMove(Vec2 pos);
    void pointerUp(Vec2 pos, int button = 0);
    void wheel(float delta);
    void keyDown(Key k);
    void keyUp(Key k);
    void touchBegin(int id, Vec2 pos);
    void touchMove(int id, Vec2 pos);
    void touchEnd(int id, Vec2 pos, bool canceled = false);
    // Forgets held buttons and touches (focus loss).
    void releaseAll();

    // Step 1 of a frame: turns the queued events into this frame's state.
    void beginFrame();

    // --- reading ---
    bool buttonDown(int b) const { return valid(b) && down_[b]; }
    bool buttonHeld(int b) const { return valid(b) && held_[b]; }
    bool buttonUp(int b) const { return valid(b) && up_[b]; }
    Vec2 pointerPosition() const { return pointer_; }
    float scroll() const { return scroll_; }
    bool keyPressed(Key k) const { return keyDown_[idx(k)]; }
    bool keyHeld(Key k) const { return keyHeld_[idx(k)]; }
    bool keyReleased(Key k) const { return keyUp_[idx(k)]; }
    const std::vector<Touch>& touches() const { return touches_; }
    const std::vector<PointerEvent>& pointerEvents() const { return frameEvents_; }
    bool anyKeyOrPointerThisFrame() const;

  private:
    struct Raw {
        enum Kind : uint8_t { PDown, PMove, PUp, Wheel, KDown, KUp, TBegin, TMove, TEnd, TCancel } kind;
        int a = 0;
        Vec2 pos;
        float f = 0;
    };
    static bool valid(int b) { return b >= 0 && b < 3; }
    static int idx(Key k) { return static_cast<int>(k); }
    std::vector<Raw> queue_;
    bool down_[3]{}, held_[3]{}, up_[3]{};
    Vec2 pointer_;
    float scroll_ = 0;
    bool keyDown_[static_cast<int>(Key::Count)]{};
    bool keyHeld_[static_cast<int>(Key::Count)]{};
    bool keyUp_[static_cast<int>(Key::Count)]{};
    std::vector<Touch> touches_;
    std::vector<PointerEvent> frameEvents_;
    int primaryTouch_ = -1;  // finger that mirrors the mouse, -1 when none
};

// Game-facing reads of the current engine's input.
struct Input {
    static bool getMouseButtonDown(int b);
    static bool getMouseButton(int b);
    static bool getMouseButtonUp(int b);
    static Vec2 mousePosition();
    // Wheel steps this frame (about ±0.1 a notch).
    static float mouseScrollDelta();
    static int touchCount();
    static Touch getTouch(int i);
    static bool getKeyDown(Key k);
    static bool getKey(Key k);
    static bool getKeyUp(Key k);
};

}  // namespace engine
