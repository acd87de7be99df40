/*
 * Queues raw events as they arrive and replays them in order in beginFrame(), which builds the
 * state that the Input functions read. Feeding an event therefore changes nothing readable until
 * the next beginFrame(). Press and release flags, scroll and the pointer event list last one
 * frame, while held flags, the pointer position and unfinished touches carry over. Touches also
 * drive the pointer: one finger at a time acts as button 0.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/Engine.h"

namespace engine {

void InputState::pointerDown(Vec2 pos, int button) {
    queue_.push_back({Raw::PDown, button, pos});
}
void InputState::pointerMove(Vec2 pos) {
    queue_.push_back({Raw::PMove, 0, pos});
}
void InputState::pointerUp(Vec2 pos, int button) {
    queue_.push_back({Raw::PUp, button, pos});
}
void InputState::wheel(float delta) {
    queue_.push_back({Raw::Wheel, 0, {}, delta});
}
void InputState::keyDown(Key k) {
    queue_.push_back({Raw::KDown, static_cast<int>(k)});
}
void InputState::keyUp(Key k) {
    queue_.push_back({Raw::KUp, static_cast<int>(k)});
}
void InputState::touchBegin(int id, Vec2 pos) {
    queue_.push_back({Raw::TBegin, id, pos});
}
void InputState::touchMove(int id, Vec2 pos) {
    queue_.push_back({Raw::TMove, id, pos});
}
void InputState::touchEnd(int id, Vec2 pos, bool canceled) {
    queue_.push_back({canceled ? Raw::TCancel : Raw::TEnd, id, pos});
}

// Queues releases instead of clearing the state, so game code sees ordinary up, key release and
// cancel events in the next frame.
void InputState::releaseAll() {
    for (int b = 0; b < 3; ++b)
        if (held_[b]) queue_.push_back({Raw::PUp, b, pointer_});
    for (auto& t : touches_)
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled)
            queue_.push_back({Raw::TCancel, t.fingerId, t.position});
    for (int k = 0; k < static_cast<int>(Key::Count); ++k)
        if (keyHeld_[k]) queue_.push_back({Raw::KUp, k});
}

void InputState::beginFrame() {
    // held_ is left out on purpose: it changes on a press or release, not with the frame.
    for (int b = 0; b < 3; ++b)
        down_[b] = up_[b] = false;
    std::fill(std::begin(keyDown_), std::end(keyDown_), false);
    std::fill(std::begin(keyUp_), std::end(keyUp_), false);
    scroll_ = 0;
    frameEvents_.clear();
    // Touches that ended last frame go away; the rest are stationary until they move.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    auto findTouch = [&](int id) -> Touch* {
        for (auto& t : touches_)
            if (t.fingerId == id) return &t;
        return nullptr;
    };
    // A press and release queued within one frame set both down_ and up_ and leave held_ false, so
    // a quick click is still seen although buttonHeld() never reports it.
    for (const Raw& r : queue_) {
        switch (r.kind) {
            case Raw::PDown:
                // An unknown button drops the whole event, including its position.
                if (!valid(r.a)) break;
                pointer_ = r.pos;
                down_[r.a] = true;
                held_[r.a] = true;
                frameEvents_.push_back({PointerEvent::Down, r.a, r.pos});
                break;
            case Raw::PMove:
                pointer_ = r.pos;
                frameEvents_.push_back({PointerEvent::Move, 0, r.pos});
                break;
            case Raw::PUp:
                if (!valid(r.a)) break;
                pointer_ = r.pos;
                up_[r.a] = true;
                held_[r.a] = false;
                frameEvents_.push_back({PointerEvent::Up, r.a, r.pos});
                break;
            case Raw::Wheel:
                scroll_ += r.f;
                break;
            case Raw::KDown:
                // A repeated key-down while the key is held, such as keyboard auto-repeat, is not
                // a new press. Likewise a key-up without a press before it reports no release.
                if (!keyHeld_[r.a]) keyDown_[r.a] = true;
                keyHeld_[r.a] = true;
                break;
            case Raw::KUp:
                if (keyHeld_[r.a]) keyUp_[r.a] = true;
                keyHeld_[r.a] = false;
                break;
            case Raw::TBegin:
                // A finger id that is still listed restarts its entry, so the list never holds two
                // touches with the same id.
                if (Touch* t = findTouch(r.a)) {
                    t->position = r.pos;
                    t->phase = TouchPhase::Began;
                } else {
                    touches_.push_back({r.a, r.pos, {}, TouchPhase::Began});
                }
                // The first finger down drives the primary pointer, as a mouse would.
                if (primaryTouch_ < 0) {
                    primaryTouch_ = r.a;
                    pointer_ = r.pos;
                    down_[0] = held_[0] = true;
                    frameEvents_.push_back({PointerEvent::Down, 0, r.pos});
                }
                break;
            case Raw::TMove:
                if (Touch* t = findTouch(r.a)) {
                    // Moves within a frame add up: from x 10 to 14 and then 20 gives a delta of
                    // 10.
                    t->deltaPosition += r.pos - t->position;
                    t->position = r.pos;
                    // Began outlasts moves of the same frame; otherwise game code would miss the
                    // start of the touch.
                    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
                }
                if (r.a == primaryTouch_) {
                    pointer_ = r.pos;
                    frameEvents_.push_back({PointerEvent::Move, 0, r.pos});
                }
                break;
            case Raw::TEnd:
            case Raw::TCancel:
                if (Touch* t = findTouch(r.a)) {
                    t->deltaPosition += r.pos - t->position;
                    t->position = r.pos;
                    // The finished touch stays listed for this frame so its end can be read; the
                    // next beginFrame() removes it.
                    t->phase = r.kind == Raw::TEnd ? TouchPhase::Ended : TouchPhase::Canceled;
                }
                // Fingers still down do not take over the pointer; the next finger to begin does.
                // A cancel releases button 0 just as a normal end does.
                if (r.a == primaryTouch_) {
                    primaryTouch_ = -1;
                    pointer_ = r.pos;
                    up_[0] = true;
                    held_[0] = false;
                    frameEvents_.push_back({PointerEvent::Up, 0, r.pos});
                }
                break;
        }
    }
    queue_.clear();
}

// Pointer moves and releases count as well, but a key merely held since an earlier frame does not.
bool InputState::anyKeyOrPointerThisFrame() const {
    if (!frameEvents_.empty() || scroll_ != 0) return true;
    return std::any_of(std::begin(keyDown_), std::end(keyDown_), [](bool b) { return b; });
}

// Looked up on each call, so reads follow whichever engine is current; one must exist.
static InputState& in() {
    return Engine::current().input();
}
bool Input::getMouseButtonDown(int b) {
    return in().buttonDown(b);
}
bool Input::getMouseButton(int b) {
    return in().buttonHeld(b);
}
bool Input::getMouseButtonUp(int b) {
    return in().buttonUp(b);
}
Vec2 Input::mousePosition() {
    return in().pointerPosition();
}
float Input::mouseScrollDelta() {
    return in().scroll();
}
int Input::touchCount() {
    return static_cast<int>(in().touches().size());
}
Touch Input::getTouch(int i) {
    auto& t = in().touches();
    // Out of range gives a default Touch, whose finger 0 and phase Began look like a real one, so
    // callers should check touchCount() first.
    if (i < 0 || i >= static_cast<int>(t.size())) return {};
    return t[static_cast<size_t>(i)];
}
bool Input::getKeyDown(Key k) {
    return in().keyPressed(k);
}
bool Input::getKey(Key k) {
    return in().keyHeld(k);
}
bool Input::getKeyUp(Key k) {
    return in().keyReleased(k);
}

}  // namespace engine
