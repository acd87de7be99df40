#pragma once
// The start-up component of "Intro": before its first frame it hands over to
// the village hub behind the loading screen.
#include "engine/Engine.h"

class IntroManager : public engine::Behaviour {
  public:
    void start() override;
    void goMain();
};
