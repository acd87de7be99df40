#pragma once
// One row of the lodging list: a repaired lodging with its occupants, and the
// buttons that hand a floor or the exterior over to the house scene.
#include "engine/Engine.h"
#include "engine/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class HouseListItem : public engine::Behaviour {
  public:
    int houseNum = 0;  // set by the list
    int charNum1F = -1;
    int charNum2F = -1;
    engine::Ref<engine::Text> txtHouseTitle;
    engine::Ref<engine::Text> txt1FOccupantName;
    engine::Ref<engine::Text> txt2FOccupantName;
    engine::Ref<engine::Text> txtExteriorName;
    engine::Ref<engine::Text> txtHouse1F;
    engine::Ref<engine::Text> txtHouse2F;
    engine::Ref<engine::Text> txtHouseExterior;
    engine::Ref<engine::Text> txtNeedExtension;
    engine::Ref<engine::Image> imgThumbnail_1F;
    engine::Ref<engine::Image> imgThumbnail_2F;
    engine::Ref<engine::GameObject> Lock2F;  // covers a missing upper floor

    void start() override;
    // Row buttons: hand the lodging over and load the house scene.
    void Select1F();
    void Select2F();
    void SelectExterior();

  private:
    void selectFloor(int floor);
    void handOver(int floor, const char* mode);
};
