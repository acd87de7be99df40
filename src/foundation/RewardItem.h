#pragma once
// A small icon tile that shows one resource's amount. Each reward view keeps
// a template per resource; the creator sets `amount` right after making the
// copy, and the tile writes it once, before its first frame.
#include "engine/Engine.h"
#include "engine/Ref.h"

namespace engine {
class Text;
}

class RewardItem : public engine::Behaviour {
  public:
    int amount = 0;
    engine::Ref<engine::Text> txtAmount;

    void start() override;
};
