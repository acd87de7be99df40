#pragma once
// The editor's copy of a catalogue item: what the inventory bar shows, what a
// placed picture draws and the footprint in cells. Made fresh from a catalogue
// entry each time it is asked for; shared by the bar entry, the drag and the
// placed item's record.
#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/world/Sprite.h"

class ItemData {
  public:
    using Picture = engine::Ref<engine::Sprite>;

    int Index = 0;
    Picture Thumb;
    Picture Image;
    std::vector<std::string> Name;
    int Category = 0;
    int Type = 0;  // 0 not owned, 1 owned
    int gridWidth = 0;
    int gridHeight = 0;
    int count = 0;
    int Sum_of_Figure = 0;              // not used
    std::vector<std::string> BuffName;  // not used
    bool isLock = false;                // not used
    bool isNew = false;                 // not used

    // A thumbnail and a footprint of at least one cell each way.
    bool IsValid() const;
    int GetTotalGridSize() const;
    // Element 0 of Name, the name used in object names and log lines.
    std::string name0() const;
};

using ItemDataPtr = std::shared_ptr<ItemData>;
