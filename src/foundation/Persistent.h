#pragma once
// The managers that survive scene changes share one instance: the accessor
// returns the registration while its object lives, else the first one found in
// the loaded scenes (registered from then on), else logs "no Singleton obj".
// At creation the first copy registers itself and is kept across scenes; a
// later copy (brought by a reload of its scene) removes its own object.
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Ref.h"

namespace foundation {

template <class T>
T* persistentInstance(engine::Ref<T>& registered) {
    if (T* live = registered.get()) return live;
    if (engine::Engine::currentOrNull())
        if (T* found = engine::findObjectOfType<T>()) {
            registered = found;
            return found;
        }
    engine::Log::info("no Singleton obj");
    return nullptr;
}

// False for a later copy, which is gone and must do nothing more.
template <class T>
bool registerPersistent(engine::Ref<T>& registered, T* self) {
    if (registered && registered.get() != self) {
        engine::destroy(self->gameObject());
        return false;
    }
    registered = self;
    engine::keepAcrossScenes(self->gameObject());
    return true;
}

}  // namespace foundation
