#pragma once
// Turns each frame's pointer events into UI events (step 3 of the frame).
// For each button: down goes to the hit object or its nearest ancestor with a
// down handler; a press that moves at least dragThreshold() pixels becomes a
// drag (begin-drag, drag steps, end-drag to the nearest drag handler of the
// pressed object); release sends up to the pressed handler, a click to every
// click handler on the pressed object when it was not dragged and the
// release is over the same object, and a drop to the nearest drop handler of
// the object under the pointer, carrying the dragged object. There is one
// event system per engine; it needs no object in the scene.
#include <vector>

#include "engine/ui/EventHandlers.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class Engine;
class GameObject;

enum class PointerEventKind { Down, Up, Click, BeginDrag, Drag, EndDrag, Drop };

class EventSystem {
  public:
    // Whether a UI graphic lies under the primary pointer now.
    static bool isPointerOverUI();
    // Whether a release of the button in this frame belonged to the UI: its
    // press or the release itself landed on a UI graphic. Such a release is no
    // world tap, even when the UI it hit has closed meanwhile.
    static bool releaseTakenByUI(int button = 0);
    // Asks every active raycaster; results sorted, first = top.
    static void raycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results);
    // The topmost object under a screen point, or null.
    static GameObject* objectAt(Vec2 screenPoint);

    static float dragThreshold();
    static void setDragThreshold(float pixels);

    // Sends one event to the enabled handlers of that kind on target itself;
    // true when there was one.
    static bool execute(GameObject* target, PointerEventKind kind, PointerEventData& eventData);
    // Sends it to target or its nearest ancestor with a handler of that kind;
    // returns the object that handled it, or null.
    static GameObject* executeHierarchy(GameObject* target, PointerEventKind kind,
                                        PointerEventData& eventData);
    // The object executeHierarchy would send to.
    static GameObject* getEventHandler(GameObject* target, PointerEventKind kind);

    // Presses and releases the pointer at the centre of target's rectangle,
    // through the normal hit test: whatever is on top there gets the events.
    // True when the hit landed on target or inside it; a covered, hidden or
    // rectangle-less target logs a warning and returns false.
    static bool click(GameObject* target, int button = 0);
    // A press and release at a screen point through the normal hit test.
    static void tap(Vec2 screenPoint, int button = 0);

    // Step 3 of a frame (called by the engine).
    static void processFrame(Engine& engine);
    // Forgets presses and drags in progress.
    static void reset();
};

}  // namespace engine
