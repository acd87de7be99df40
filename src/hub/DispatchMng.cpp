#include "hub/DispatchMng.h"

#include "engine/GameObject.h"
#include "engine/Log.h"

DispatchMng* DispatchMng::instance() {
    if (DispatchMng* d = _instance.get()) return d;
    if (DispatchMng* found = engine::findObjectOfType<DispatchMng>()) {
        _instance = found;
        return found;
    }
    engine::Log::info("no Singleton obj");
    return nullptr;
}

void DispatchMng::awake() {
    if (_instance && _instance.get() != this) {
        engine::destroy(gameObject());
        return;
    }
    _instance = this;
    engine::keepAcrossScenes(gameObject());
}
