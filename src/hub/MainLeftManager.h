#pragma once
// MINIMAL STAND-IN until the second village lands: only what the story player
// reaches (registration, the story step copy, the UI mode pair). The second
// village's own issue replaces this file with the whole class.
#include "engine/Engine.h"
#include "engine/Ref.h"

class MainLeftManager : public engine::Behaviour {
  public:
    // Set at creation; a registration whose scene is gone reads empty.
    static inline engine::Ref<MainLeftManager> Instance;

    bool isUImode = false;
    int currentProgressNum = 0;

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
