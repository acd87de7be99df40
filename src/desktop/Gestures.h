#pragma once
// A player's gestures sent frame by frame, the same for the script driver and
// the monkey. Each is false when the run stopped on the way (the window was
// closed or the run interrupted).
#include <cstdint>

#include "desktop/FrontEnd.h"
#include "engine/input/Input.h"

namespace desktop {

// Press, a frame, release at the same point, a frame.
bool tapGesture(FrontEnd& front, engine::Vec2 p);
// Press at a, then `steps` moves to b a frame apart, then release at b.
bool dragGesture(FrontEnd& front, engine::Vec2 a, engine::Vec2 b, int64_t steps);
// Two fingers centred on c, from d1 to d2 apart in `steps` frames, then lifted.
bool pinchGesture(FrontEnd& front, engine::Vec2 c, float d1, float d2, int64_t steps);
bool scrollGesture(FrontEnd& front, float notches);
bool keyGesture(FrontEnd& front, engine::Key key);

}  // namespace desktop
