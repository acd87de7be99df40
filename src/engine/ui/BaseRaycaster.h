#pragma once
// Something the event system asks what lies under a pointer. Every active,
// enabled raycaster is asked for every pointer event.
#include <climits>
#include <vector>

#include "engine/Component.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class Camera;

class BaseRaycaster : public Behaviour {
  public:
    BaseRaycaster();
    BaseRaycaster(const BaseRaycaster& o);
    ~BaseRaycaster() override;

    // Appends what lies under the event's position.
    virtual void raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) = 0;
    // The camera that sees what this raycaster hits (null for overlays).
    virtual Camera* eventCamera() const { return nullptr; }
    // Results of raycasters with a higher priority come first.
    virtual int sortOrderPriority() const { return INT_MIN; }
    virtual int renderOrderPriority() const { return INT_MIN; }

    // Every raycaster object in creation order (active or not).
    static const std::vector<BaseRaycaster*>& registry();
};

}  // namespace engine
