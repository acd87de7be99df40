#pragma once
// One member slot of the dispatch board's detail view; on an open mission it
// opens the member chooser.
#include "engine/Engine.h"
#include "engine/Ref.h"

namespace engine {
class Image;
}

class DispatchMemberSlot : public engine::Behaviour {
  public:
    int index = 0;  // slot number 0-2
    engine::Ref<engine::Image> img;
    bool isSelectAble = false;

    // The slot's button.
    void SelectSlot();
};
