/*
 * Joins the button's release with the UI's claim on it.
 */
#include "foundation/WorldTap.h"

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

bool WorldTap::released() {
    return engine::Input::getMouseButtonUp(0) && !engine::EventSystem::releaseTakenByUI(0);
}
