#pragma once
// The start-up component of "Intro" where advertising consent is required: it
// hands over to the hub through the advertising manager's cold start (consent
// flow, platform start, language step, then "Main" behind the loading screen),
// so the hub is loaded once, by the cold start.
#include "engine/Engine.h"

class AdColdStart : public engine::Behaviour {
  public:
    void start() override;
};
