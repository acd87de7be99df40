#pragma once
// The furniture slots of a room template. The four lists are parallel, one
// entry per slot: the slot's marker (named "Pos" + (i + 1), the room object's
// first children in slot order, carrying the collider the house scene's tap
// test hits), its magic-stone price, the picture standing in it and the
// catalogue Index of the furniture a newly opened slot receives.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

class Room : public engine::Component {
  public:
    std::vector<engine::Ref<engine::GameObject>> pos;
    std::vector<int> cost;
    std::vector<engine::Ref<engine::GameObject>> interior;
    std::vector<int> def_item_index;

    // The number of slots every list has (the lists are authored together).
    int slotCount() const {
        size_t n = pos.size();
        if (cost.size() < n) n = cost.size();
        if (interior.size() < n) n = interior.size();
        if (def_item_index.size() < n) n = def_item_index.size();
        return static_cast<int>(n);
    }
};
