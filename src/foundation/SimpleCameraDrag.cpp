/*
 * Each frame the world point under the pointer is compared with the one grabbed at the press, and
 * the camera shifts by the difference. The wheel then changes the orthographic size within its
 * bounds.
 */
#include "foundation/SimpleCameraDrag.h"

#include "engine/GameObject.h"
#include "engine/input/Input.h"
#include "engine/world/Camera.h"
#include "foundation/ScreenStrips.h"

using engine::Input;
using engine::Vec2;
using engine::Vec3;

void SimpleCameraDrag::start() {
    cam = gameObject()->getComponent<engine::Camera>();
    if (!cam) cam = engine::Camera::main();
}

bool SimpleCameraDrag::IsInEdgeStrip(Vec2 p) const {
    return foundation::inScreenStrip(p, leftEdgeWidth, rightEdgeWidth, topEdgeHeight, bottomEdgeHeight);
}

void SimpleCameraDrag::update() {
    engine::Camera* c = cam.get();
    Vec2 pointer = Input::mousePosition();
    if (!c || IsInEdgeStrip(pointer)) return;
    Vec3 under = c->screenToWorldPoint({pointer.x, pointer.y, 0});
    if (Input::getMouseButtonDown(0)) {
        lastMousePosition = under;
        isDragging = true;
    } else if (Input::getMouseButton(0) && isDragging) {
        engine::Transform* t = c->transform();
        // The grabbed point stays fixed during the drag: grabbed at x 5 with x 3 now under the
        // pointer, the camera moves by +2, which brings x 5 back under it.
        t->setPosition(t->position() + (lastMousePosition - under));
    }
    if (Input::getMouseButtonUp(0)) isDragging = false;
    float axis = Input::mouseScrollDelta();
    if (axis != 0 && c->orthographic())
        c->setOrthographicSize(
            engine::mathf::clamp(c->orthographicSize() - axis * zoomSpeed, minZoom, maxZoom));
}
