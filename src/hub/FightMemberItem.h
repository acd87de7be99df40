#pragma once
// One entry of the party picker: a combat member with its chosen or free look;
// a tap puts the member into the party or takes it out.
#include "engine/Engine.h"
#include "engine/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class FightMemberItem : public engine::Behaviour {
  public:
    int index = 0;  // roster number
    engine::Ref<engine::Image> imgThumb;
    engine::Ref<engine::Text> txtName;
    engine::Ref<engine::Image> imgStateBg;
    engine::Ref<engine::Text> txtState;
    bool isInjured = false;  // not read
    bool isSelected = false;
    bool isDispatched = false;  // away on a dispatch mission: cannot fight

    void SelectItem();
    // The entry's look in the hub's language: chosen ("Selected", background 1) or free ("Select",
    // background 0).
    void showChosen(bool chosen);
    // The look of a member away on a mission ("Requesting", "의뢰중" in Korean, as on the dispatch board;
    // background 2); taps do nothing.
    void showAway();
};
