/*
 * Registers the first manager as the persistent shared one and resolves lookups through that
 * registration.
 */
#include "hub/DispatchMng.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "foundation/Persistent.h"

DispatchMng* DispatchMng::instance() {
    return foundation::persistentInstance(_instance);
}

void DispatchMng::awake() {
    if (!foundation::registerPersistent(_instance, this)) return;
}
