#pragma once
// A pressable control. onClick keeps the scene's bindings (bind) apart from
// handlers added by code (addListener); removeAllListeners drops only the
// latter.
#include "engine/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
  public:
    Event<> onClick;

    // A primary-button click on an interactable, active button runs onClick.
    void onPointerClick(PointerEventData& eventData) override;
};

}  // namespace engine
