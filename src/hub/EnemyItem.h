#pragma once
// One enemy thumbnail of the stage view.
#include "engine/Engine.h"
#include "engine/Ref.h"

namespace engine {
class Image;
}

class EnemyItem : public engine::Behaviour {
  public:
    engine::Ref<engine::Image> img;
};
