/*
 * Keeps a list of the living raycasters: both constructors add to it and the destructor removes,
 * so no pointer outlasts its object.
 */
#include "engine/ui/BaseRaycaster.h"

#include <algorithm>

#include "engine/ui/UiRegistry.h"

namespace engine {

namespace {
std::vector<BaseRaycaster*>& raycasters() {
    // Never freed, so late destructors can still erase from it.
    static auto* v = new std::vector<BaseRaycaster*>();
    return *v;
}
}  // namespace

BaseRaycaster::BaseRaycaster() {
    raycasters().push_back(this);
}
BaseRaycaster::BaseRaycaster(const BaseRaycaster& o) : Behaviour(o) {
    raycasters().push_back(this);
}
BaseRaycaster::~BaseRaycaster() {
    std::erase(raycasters(), this);
}

const std::vector<BaseRaycaster*>& BaseRaycaster::registry() {
    return raycasters();
}

}  // namespace engine
