#pragma once
// One mission row of the dispatch board: title, duration, the members out on
// it with the progress of a running mission, or its completion marker.
#include "engine/Engine.h"
#include "engine/Ref.h"

namespace engine {
class Image;
class Text;
class Slider;
}  // namespace engine

class DispatchItem : public engine::Behaviour {
  public:
    int index = 0;  // mission number
    int Level = 0;  // the mission's level when the row was made or last changed
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Text> txtTitle;
    engine::Ref<engine::GameObject> ObjSubtitle;
    engine::Ref<engine::Text> txtSubtitle;
    engine::Ref<engine::Text> txtTimeRequired;
    engine::Ref<engine::Transform> memberlistParent;
    engine::Prefab memberThumbPref;
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> txtRemainingTime;
    engine::Ref<engine::GameObject> objComplete;
    engine::Ref<engine::Text> txtCompleteGetReward;
    engine::Ref<engine::Text> txtCompleted;
    engine::Ref<engine::GameObject> objSelect;
    engine::Ref<engine::GameObject> objNew;

    // The row's button.
    void Select();
    void setDispatchMemberThumbnail(int dispatchId);
    void makeMemeberThumbnail(int idx);
    void GetReward();
};
