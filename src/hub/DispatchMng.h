#pragma once
// MINIMAL STAND-IN until the dispatch missions land: only what the hub's
// start-up reaches (the accessor and the tab locks). The dispatch issue
// replaces this file with the whole class.
#include <vector>

#include "engine/Engine.h"
#include "engine/Ref.h"

class DispatchMng : public engine::Behaviour {
  public:
    static inline engine::Ref<DispatchMng> _instance;

    // Per tab: true = locked.
    std::vector<bool> CategoryLock;

    // The registered manager; else one found in the loaded scenes; else
    // nullptr with the log "no Singleton obj".
    static DispatchMng* instance();

    void awake() override;
};
