#pragma once
// A stand-in for the scene after a won stage ("Battle2"): it only leads back
// to the village's chapter map. Whatever the scene comes to hold replaces it.
#include "engine/Engine.h"

class Battle2Manager : public engine::Behaviour {
  public:
    // As the battle's own way back: time runs again and the hub reopens the map.
    void BackToMain();
};
