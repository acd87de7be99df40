#pragma once
// One thing a pointer hit test found.
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class BaseRaycaster;

struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<BaseRaycaster> module;  // the raycaster that found it
    float distance = 0;         // along the camera ray (0 on overlay canvases)
    Vec2 screenPosition;
    int displayIndex = 0;
    int index = 0;  // number of results its raycaster had appended before it
    int depth = 0;
    int sortingLayer = 0;
    int sortingOrder = 0;
    Vec3 worldPosition;
    Vec3 worldNormal;
    bool isValid() const;
    void clear() { *this = RaycastResult{}; }
};

}  // namespace engine
