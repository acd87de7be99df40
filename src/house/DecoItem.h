#pragma once
// A room slot's button under the interior list: the furniture's thumbnail,
// the lock cover while the slot is not bought, and which slot it is. Tapping
// it opens the list of furniture that can stand in that slot.
#include "engine/Engine.h"
#include "engine/Ref.h"

namespace engine {
class Image;
}

class DecoItem : public engine::Behaviour {
  public:
    engine::Ref<engine::Image> imgThumb;      // the template's child "Image"
    engine::Ref<engine::GameObject> lockObj;  // the template's child "Lock"
    int Index = -1;                           // catalogue Index of the furniture in the slot, -1 none
    int posNum = 0;

    void Select();
};
