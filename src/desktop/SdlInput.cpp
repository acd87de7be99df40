/*
 * Translates SDL events into calls on the engine's InputState. handle() maps positions from the
 * window to the engine's screen through the view given to setView(), so the view has to be current
 * before events are handled. A left press with Ctrl held starts two simulated touches, which
 * pinching_ carries through motion to the release. Real fingers are renumbered from 0 through
 * fingers_. reset() drops both kinds of state.
 */
#include "desktop/SdlInput.h"

#include "desktop/RenderLayout.h"

namespace desktop {

using engine::Key;
using engine::Vec2;

namespace {
// Finger ids of the desktop pinch, apart from real touch fingers.
constexpr int kPinchA = 1000, kPinchB = 1001;
constexpr float kPinchSpread = 200;
}  // namespace

// Letters and digits are mapped by offset, so the Key values from A and from Alpha0 must be
// consecutive and in order: SDLK_c becomes Key::A + 2. Keys without a counterpart give nullopt.
std::optional<Key> keyFromSdl(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Alpha0) + (k - SDLK_0));
    switch (k) {
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_ESCAPE:
        // The platform's Back key acts as Escape.
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_RETURN:
            return Key::Return;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_PLUS:
        case SDLK_EQUALS:
            return Key::Plus;  // '+' shares the '=' key on most layouts
        case SDLK_MINUS:
            return Key::Minus;
        case SDLK_KP_PLUS:
            return Key::KeypadPlus;
        case SDLK_KP_MINUS:
            return Key::KeypadMinus;
        case SDLK_LCTRL:
            return Key::LeftCtrl;
        case SDLK_RCTRL:
            return Key::RightCtrl;
        case SDLK_LSHIFT:
            return Key::LeftShift;
        case SDLK_RSHIFT:
            return Key::RightShift;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_F1:
            return Key::F1;
        case SDLK_F2:
            return Key::F2;
        case SDLK_F3:
            return Key::F3;
        case SDLK_F4:
            return Key::F4;
        default:
            return std::nullopt;
    }
}

Vec2 SdlInput::fromWindow(float x, float y) const {
    return windowToScreen({x, y}, view_);
}

// Gives each SDL finger a small number on first sight and the same one until it lifts. Fingers X
// and Y get 0 and 1; if X lifts and Z lands while Y is still down, Z gets 2, so a number is not
// reused within a gesture. The count restarts at 0 once no finger is left.
int SdlInput::fingerId(SDL_FingerID id) {
    auto it = fingers_.find(id);
    if (it != fingers_.end()) return it->second;
    return fingers_[id] = nextFinger_++;
}

// True means the event was of an input kind, even when it was deliberately not fed, as with extra
// mouse buttons or key repeats. False leaves it to the caller.
bool SdlInput::handle(const SDL_Event& e, engine::InputState& in) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;  // the touch itself is fed
            Vec2 p = fromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            int button = e.button.button == SDL_BUTTON_LEFT     ? 0
                         : e.button.button == SDL_BUTTON_RIGHT  ? 1
                         : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                : -1;
            if (button < 0) return true;
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            // Ctrl matters only at the moment of the press. Letting go of it during the drag does
            // not end the pinch; releasing the left button does.
            if (down && button == 0 && (SDL_GetModState() & KMOD_CTRL)) {
                pinching_ = true;
                pinchPress_ = p;
                // Press point and current point are the same here, which gives the starting pair
                // of fingers. Both positions are stored because the release has to end the touches
                // where they last were.
                FingerPair f = ctrlPinchFingers(p, p, kPinchSpread);
                pinchA_ = f.a;
                pinchB_ = f.b;
                in.touchBegin(kPinchA, f.a);
                in.touchBegin(kPinchB, f.b);
                return true;
            }
            // Tested before the ordinary release: the press was fed as touches, so no pointerUp
            // may follow. The mouse position is not used, as it is not where either finger is.
            if (!down && button == 0 && pinching_) {
                pinching_ = false;
                in.touchEnd(kPinchA, pinchA_);
                in.touchEnd(kPinchB, pinchB_);
                return true;
            }
            if (down)
                in.pointerDown(p, button);
            else
                in.pointerUp(p, button);
            return true;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            Vec2 p = fromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            if (pinching_) {
                // The original press point stays fixed while the mouse moves, so the pair depends
                // on the whole drag and not on single steps.
                FingerPair f = ctrlPinchFingers(pinchPress_, p, kPinchSpread);
                pinchA_ = f.a;
                pinchB_ = f.b;
                in.touchMove(kPinchA, f.a);
                in.touchMove(kPinchB, f.b);
            } else {
                in.pointerMove(p);
            }
            return true;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return true;
            float dy = e.wheel.preciseY;
            // With a flipped wheel direction SDL reports the opposite sign, so it is turned back:
            // a flipped -1 becomes 1 notch, or 0.1 axis units.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) dy = -dy;
            if (dy != 0) in.wheel(dy * kWheelStep);
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Touch positions are fractions of the window.
            float wx = e.tfinger.x * static_cast<float>(view_.windowPoints.width);
            // Scaled to window points first, since fromWindow() takes the same units as mouse
            // events: y = 0.25 in a window 600 points high is 150.
            float wy = e.tfinger.y * static_cast<float>(view_.windowPoints.height);
            Vec2 p = fromWindow(wx, wy);
            int id = fingerId(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) in.touchBegin(id, p);
            if (e.type == SDL_FINGERMOTION) in.touchMove(id, p);
            if (e.type == SDL_FINGERUP) {
                in.touchEnd(id, p);
                // The number is released only after touchEnd has used it.
                fingers_.erase(e.tfinger.fingerId);
                if (fingers_.empty()) nextFinger_ = 0;
            }
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key makes the system send repeated key-down events; only the first is fed.
            if (e.key.repeat) return true;
            auto k = keyFromSdl(e.key.keysym.sym);
            if (!k) return true;
            if (e.type == SDL_KEYDOWN)
                in.keyDown(*k);
            else
                in.keyUp(*k);
            return true;
        }
        default:
            return false;
    }
}

// The simulated touches end at their last positions, before everything else is released. Clearing
// pinching_ keeps a button release that arrives later from ending them a second time.
void SdlInput::reset(engine::InputState& in) {
    if (pinching_) {
        in.touchEnd(kPinchA, pinchA_, true);
        in.touchEnd(kPinchB, pinchB_, true);
        pinching_ = false;
    }
    fingers_.clear();
    nextFinger_ = 0;
    in.releaseAll();
}

}  // namespace desktop
