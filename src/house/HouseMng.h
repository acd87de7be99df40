#pragma once
// MINIMAL STAND-IN until the house scene lands: only what the story player
// reaches (registration, UI mode pair, the two guide targets). The house
// scene's own issue replaces this file with the whole class.
#include "engine/Engine.h"
#include "engine/Ref.h"

class HouseMng : public engine::Behaviour {
  public:
    // Registered at creation; not cleared when "House" unloads, so callers
    // test that it is still alive.
    static inline engine::Ref<HouseMng> Instance;

    bool isUImode = false;
    engine::Ref<engine::GameObject> tutorialTransf;
    engine::Ref<engine::GameObject> btnBack;

    void awake() override {
        if (Instance && Instance.get() != this) {
            engine::destroy(gameObject());
            return;
        }
        Instance = this;
    }
    void UiModeEnable() { isUImode = true; }
    void UiModeDisable() { isUImode = false; }
};
