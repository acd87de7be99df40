#pragma once
// One row of the house scene's item list (furniture, wallpaper or roof):
// the thumbnail, the selection mark and, for private furniture, the owner's tag.
#include "engine/Engine.h"
#include "engine/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class HouseItem : public engine::Behaviour {
  public:
    engine::Ref<engine::Image> img;
    engine::Ref<engine::GameObject> selectImg;
    engine::Ref<engine::GameObject> nameTag;
    engine::Ref<engine::Image> charThumb;
    engine::Ref<engine::Text> txtName;
    int index = 0;     // catalogue Index
    int category = 0;  // 0, 1 furniture; 2 wall; 3 roof

    void Select();
};
