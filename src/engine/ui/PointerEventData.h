#pragma once
// The state of one pointer button as the event system sees it; handlers get
// it with every event. Code may build one to send synthetic events.
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class Camera;
class GameObject;

struct PointerEventData {
    enum class InputButton { Left = 0, Right = 1, Middle = 2 };

    int pointerId = -1;  // -1 primary, -2 secondary, -3 middle (mouse ids)
    InputButton button = InputButton::Left;
    Vec2 position;       // pixels, origin bottom left; may lie off screen
    Vec2 delta;          // movement since the previous event of this pointer
    Vec2 pressPosition;  // where the button went down
    int displayIndex = 0;

    Ref<GameObject> pointerPress;     // receives up and click: the object that handled down
    Ref<GameObject> rawPointerPress;  // what was hit at the press
    Ref<GameObject> pointerDrag;      // receives begin-drag, drag and end-drag
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;

    bool isPointerMoving() const { return delta.x != 0 || delta.y != 0; }
    // Cameras of the raycasters that found the current and the pressed object.
    Camera* enterEventCamera() const;
    Camera* pressEventCamera() const;
};

}  // namespace engine
