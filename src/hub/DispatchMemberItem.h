#pragma once
// One entry of the dispatch member chooser: a qualified member, free, chosen
// or away on another mission.
#include "engine/Engine.h"
#include "engine/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class DispatchMemberItem : public engine::Behaviour {
  public:
    int index = 0;  // member number
    engine::Ref<engine::Image> imgThumb;
    engine::Ref<engine::Text> txtName;
    engine::Ref<engine::Image> imgStateBg;
    engine::Ref<engine::Text> txtState;
    bool isDispatched = false;
    bool isSelected = false;

    // The entry's button.
    void SelectItem();
};
