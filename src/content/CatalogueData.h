#pragma once
// The item catalogue (assets/data/catalogue.json: furniture, wallpapers,
// roofs, floor-extension prices per house) and the room templates of the
// party members (assets/data/rooms.json). Pictures have no art: each is a
// named, sized, coloured shape.
#include <string>
#include <vector>

#include "engine/Json.h"
#include "engine/Math.h"
#include "hub/DecoItemDataMng.h"

namespace content {

struct Catalogue {
    std::vector<DecoItemDataMng::Item> DecoItems;
    std::vector<DecoItemDataMng::Item> WallItems;
    std::vector<DecoItemDataMng::Roof> RoofItems;
    std::vector<DecoItemDataMng::Floor> Extension;
};

// One furniture slot of a room template.
struct RoomSlot {
    engine::Vec2 position;  // on the room's wall, in world units from its centre
    int cost = 0;           // magic stones
    int def_item_index = 0;
};

// The room of one roster member; the member's number is its position in the file.
struct RoomTemplate {
    std::string name;
    std::vector<RoomSlot> slots;
};

// The guided room step opens "Pos9" with the one magic stone the repair paid.
inline constexpr size_t kRoomMinimumSlots = 9;
inline constexpr int kTutorialSlotMaxCost = 1;

// Throw ContentError naming file, record and field.
Catalogue loadCatalogue(const std::string& file = "catalogue.json");
Catalogue parseCatalogue(const engine::Json& root, const std::string& file);
// Every default furniture Index must exist in the catalogue's DecoItems.
std::vector<RoomTemplate> loadRooms(const Catalogue& catalogue, const std::string& file = "rooms.json");
std::vector<RoomTemplate> parseRooms(const engine::Json& root, const std::string& file,
                                     const Catalogue& catalogue);

}  // namespace content
