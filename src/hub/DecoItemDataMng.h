#pragma once
// The item catalogue: furniture, wallpapers, roofs, the room template of each
// party member and the price of a floor extension per house. The lists are
// authored content; the only run-time state is each entry's ownership (Type)
// and "new" mark, overlaid from the save once after the first frame, and the
// number of entries of each kind still for sale. One shared instance survives
// scene changes, so the hub, the house editor and the village display all read
// the same entries.
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Ref.h"

namespace engine {
class Sprite;
}

class DecoItemDataMng : public engine::Behaviour {
  public:
    using Picture = engine::Ref<engine::Sprite>;

    // A furniture or wallpaper entry.
    struct Item {
        int Index = 0;
        Picture Thumb;
        Picture Image;
        std::vector<std::string> Name;  // per language number
        int Category = 0;               // 0, 1 furniture; 2 wall
        int gridWidth = 1;
        int gridHeight = 1;
        int Price = 0;       // coins; > 0 means sold for coins
        int JewelPrice = 0;  // used when Price is not positive
        int Type = 0;        // 0 not owned, 1 owned
        bool isPublic = false;
        int privateNum = 0;
        int count = 0;                      // base count in a house inventory
        int Sum_of_Figure = 0;              // not used
        std::vector<std::string> BuffName;  // not used
        bool isLock = false;
        bool isNew = false;
    };

    struct Roof {
        int Index = 0;
        Picture Thumb;
        Picture Image1;  // roof of a one-floor house
        Picture Image2;  // roof of a two-floor house
        std::vector<std::string> Name;
        int Price = 0;
        int JewelPrice = 0;
        int Category = 3;
        int Type = 0;
        int count = 0;                      // not used
        int Sum_of_Figure = 0;              // not used
        std::vector<std::string> BuffName;  // not used
        bool isLock = false;
        bool isNew = false;
    };

    // The price of one extension step.
    struct Cost {
        int Index = 0;  // not used
        int Coin = 0;
        int Wood = 0;
        int PowerStone = 0;  // not used
        int MagicStone = 0;
    };

    // Extension prices of one house: costFloor[0] while it has one floor, [1] after.
    struct Floor {
        int Index = 0;  // not used
        std::vector<Cost> costFloor;
    };

    // --- content and state, in declaration order ---
    bool isLoaded = false;
    std::vector<Item> DecoItems;
    std::vector<Item> WallItems;
    std::vector<Roof> RoofItems;
    // Room templates by roster number; each builds an object carrying a Room.
    std::vector<engine::Prefab> Rooms;
    std::vector<Floor> Extension;
    int categoryItemCnt = 0;  // not used
    int PickableItemCountFurniture = 0;
    int PickableItemCountWall = 0;
    int PickableItemCountRoof = 0;

    // The registered catalogue; else one found in the loaded scenes (then
    // registered); else nullptr with the log "no Singleton obj".
    static DecoItemDataMng* instance();

    void awake() override;
    void lateUpdate() override;

    // Overlays the saved ownership and "new" flags and recounts what is for sale.
    void LoadItemsData();

    // Positions of the first entry with that Index; -1 when there is none.
    int GetDecoItemArrayNum(int id) const;
    int GetWallItemArrayNum(int id) const;
    int GetRoofItemArrayNum(int id) const;
    // Of the first DecoItems entry with that Index: Category or -1; footprint or 0.
    int GetDecoItemCategory(int id) const;
    int GetDecoItemGridWidth(int id) const;
    int GetDecoItemGridHeight(int id) const;

    // Priced, not locked and not owned.
    static bool isForSale(const Item& item);
    static bool isForSale(const Roof& roof);

  private:
    static inline engine::Ref<DecoItemDataMng> registered_;
};
