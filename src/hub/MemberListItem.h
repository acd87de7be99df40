#pragma once
// One row of the move-in list: a party member without a room, with the button
// that chooses them for the floor tapped last.
#include "engine/Engine.h"
#include "engine/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class MemberListItem : public engine::Behaviour {
  public:
    int CharNum = 0;  // roster number, set by the list
    engine::Ref<engine::Image> charImg;
    engine::Ref<engine::Text> txtCharName;
    engine::Ref<engine::Image> btnMoveInBg;
    engine::Ref<engine::Text> txtMoveIn;
    int haveRoom = 0;  // read from the save at the row's start

    void start() override;
    // The row's button: chooses the member and asks for confirmation.
    void SelectMoveIntoMember();
};
