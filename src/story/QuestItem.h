#pragma once
// A mission list tile: it only holds its widgets (nothing in the game makes one yet).
#include "engine/Engine.h"
#include "engine/Ref.h"

namespace engine {
class Image;
class Text;
class RectTransform;
}  // namespace engine

class QuestItem : public engine::Behaviour {
  public:
    engine::Ref<engine::Image> itemBg;
    engine::Ref<engine::Text> txtName;
    engine::Ref<engine::Text> txtContent;
    engine::Ref<engine::RectTransform> rewardParent;
    engine::Ref<engine::Text> txtCount;
    engine::Ref<engine::GameObject> rewardBtnObj;
    engine::Ref<engine::Text> txtGetReward;
    engine::Ref<engine::GameObject> clearCover;
    engine::Ref<engine::Text> txtClear;
    engine::Ref<engine::GameObject> lockCover;
};
