/*
 * Turns touches into camera movement. update() picks a handler by the number of touches, and the
 * handlers share the drag and pinch flags: starting a pinch ends a drag. Panning works from a
 * grabbed world point, pinching from the change in finger distance. Frames with the pointer in a
 * panel strip skip all of this.
 */
#include "foundation/CameraPanZoomController.h"

#include "engine/GameObject.h"
#include "engine/input/Input.h"
#include "engine/world/Camera.h"
#include "foundation/ScreenStrips.h"

using engine::Input;
using engine::Touch;
using engine::TouchPhase;
using engine::Vec2;
using engine::Vec3;

void CameraPanZoomController::start() {
    // A camera assigned beforehand is kept; the main camera is just the fallback.
    if (!targetCamera) targetCamera = engine::Camera::main();
}

bool CameraPanZoomController::IsInPanelStrip(Vec2 p) const {
    return foundation::inScreenStrip(p, leftPanelWidth, rightPanelWidth, topPanelHeight, bottomPanelHeight);
}

void CameraPanZoomController::update() {
    if (!targetCamera || IsInPanelStrip(Input::mousePosition())) return;
    switch (Input::touchCount()) {
        case 1:
            handleOneTouch();
            break;
        case 2:
            handleTwoTouches();
            break;
        default:
            isDragging = false;
            isPinching = false;
            break;
    }
}

void CameraPanZoomController::handleOneTouch() {
    Touch t = Input::getTouch(0);
    switch (t.phase) {
        case TouchPhase::Began:
            lastTouchPosition = worldUnder(t.position);
            isDragging = true;
            break;
        case TouchPhase::Moved:
            // lastTouchPosition is not refreshed here: it stays the world point grabbed at Began.
            // Once an orthographic camera has moved by the difference, that point is under the
            // finger again, so offsets do not add up.
            if (isDragging && !isPinching) panBy(lastTouchPosition - worldUnder(t.position));
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            isDragging = false;
            break;
        case TouchPhase::Stationary:
            break;
    }
}

void CameraPanZoomController::handleTwoTouches() {
    Touch a = Input::getTouch(0), b = Input::getTouch(1);
    float d = Vec2::distance(a.position, b.position);
    auto either = [&](TouchPhase p) { return a.phase == p || b.phase == p; };
    if (either(TouchPhase::Began)) {
        initialDistance = d;
        isPinching = true;
        // Dragging stays off after the pinch too, so a finger left on the screen does not pan
        // until a new touch begins.
        isDragging = false;
    } else if (either(TouchPhase::Moved) && isPinching) {
        // Dividing by the density makes the zoom follow inches, not pixels. At 160 dpi and
        // zoomSpeed 2, spreading the fingers by 80 pixels gives -1, which takes an orthographic
        // size of 3 to 2.
        float dpi = engine::Engine::current().device().dpi();
        // A screen that reports no density gives no inch to measure by: the pinch does not zoom.
        if (initialDistance > 0 && dpi > 0) zoomBy(-(d - initialDistance) / dpi * zoomSpeed);
        initialDistance = d;
    } else if (either(TouchPhase::Ended)) {
        isPinching = false;
    }
}

Vec3 CameraPanZoomController::worldUnder(Vec2 screen) const {
    return targetCamera->screenToWorldPoint({screen.x, screen.y, 0});
}

void CameraPanZoomController::panBy(Vec3 offset) {
    engine::Transform* t = targetCamera->transform();
    Vec3 p = t->position();
    Vec3 next{p.x + offset.x, p.y + offset.y, p.z + offset.z};
    if (enablePanLimits) {
        next.x = engine::mathf::clamp(next.x, panLimitMin.x, panLimitMax.x);
        next.y = engine::mathf::clamp(next.y, panLimitMin.y, panLimitMax.y);
    }
    t->setPosition(next);
}

void CameraPanZoomController::zoomBy(float delta) {
    engine::Camera* cam = targetCamera.get();
    if (cam->orthographic()) {
        cam->setOrthographicSize(engine::mathf::clamp(cam->orthographicSize() + delta, minZoom, maxZoom));
        return;
    }
    engine::Transform* t = cam->transform();
    Vec3 p = t->position();
    t->setPosition({p.x, p.y, engine::mathf::clamp(p.z + delta, -maxZoom, -minZoom)});
}
