#pragma once
// Takes a graphic, and by default every graphic of the active objects below
// it, out of pointer hit tests, once before the first frame (decoration over
// a button, labels that must not swallow taps). Graphics added later keep
// their own setting.
#include "engine/Engine.h"

class UIIgnoreRaycast : public engine::Behaviour {
  public:
    bool disableRaycastOnChildren = true;

    void start() override;

    void DisableRaycast();
    void RefreshRaycastSettings();
};
