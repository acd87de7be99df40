/*
 * Builds the item catalogue and the room templates from JSON and stops with a ContentError at the
 * first broken rule. Small parsers turn one record into an item, a roof or a sprite; the list
 * parsers around them add the rules that depend on an entry's place or its neighbours. The
 * catalogue must be ready before the rooms, because each room slot names a piece of furniture that
 * has to exist in it. Several rules serve the guided steps, which rely on certain entries being
 * first, affordable or of a known size.
 */
#include "content/CatalogueData.h"

#include <set>

#include "engine/Text.h"
#include "engine/world/Sprite.h"
#include "content/Content.h"

namespace content {

namespace {

// The house editor's grid: a footprint larger than it can never be placed.
constexpr int kGridWidth = 14;
constexpr int kGridHeight = 5;

// A picture record {"name", "size": [w, h], "color"}; one sprite per name and run.
engine::Sprite* parsePicture(const Record& owner, const char* field) {
    // Must come before the field is indexed below. The nested record extends the owner's location,
    // so a bad size in the thumbnail of entry 3 is reported at 'record 3 Thumb', field 'size'.
    if (!owner.has(field)) owner.fail(field, "is missing");
    Record r(owner.json()[field], owner.file(), owner.where() + " " + field);
    std::string name = r.text("name");
    if (name.empty()) r.fail("name", "must not be empty");
    // Without a size this is a default JSON value, which the array test refuses before an element
    // is touched.
    const engine::Json& size = r.json().contains("size") ? r.json()["size"] : engine::Json();
    if (!size.is_array() || size.size() != 2 || !size[0].is_number() || !size[1].is_number())
        r.fail("size", "must be [width, height] in world units");
    float w = size[0].get<float>(), h = size[1].get<float>();
    if (!(w > 0) || !(h > 0)) r.fail("size", "must be positive");
    engine::Color color = r.color("color");
    // When the name is already known, the earlier sprite is used and this record's size and
    // colour, though checked, have no effect. Entries meant to look different therefore need
    // different names.
    if (engine::Sprite* s = engine::Sprite::find(name)) return s;
    return engine::Sprite::make(name, w, h, color);
}

// An absent field gives the default, 0 unless the caller names another; a present one must be an
// integer of 0 or more.
int nonNegative(const Record& r, const char* field, int def = 0) {
    int v = r.has(field) ? r.integer(field) : def;
    if (v < 0) r.fail(field, "must not be negative");
    return v;
}

// The list is tested for being empty before its first name is read; names after the first may be
// blank.
std::vector<std::string> names(const Record& r) {
    std::vector<std::string> n = r.texts("Name");
    if (n.empty() || n[0].empty()) r.fail("Name", "needs at least the English name");
    return n;
}

// Reads furniture and wallpapers alike. The allowed Category and Index differ between the two
// lists, so parseCatalogue checks them afterwards.
DecoItemDataMng::Item parseItem(const Record& r) {
    DecoItemDataMng::Item it;
    it.Index = r.integer("Index");
    it.Thumb = parsePicture(r, "Thumb");
    it.Image = parsePicture(r, "Image");
    it.Name = names(r);
    it.Category = r.integer("Category");
    it.gridWidth = r.integer("gridWidth", 1);
    it.gridHeight = r.integer("gridHeight", 1);
    // Footprints count grid cells: 14 by 5 is the largest accepted, and an absent side counts as
    // 1.
    if (it.gridWidth < 1 || it.gridWidth > kGridWidth)
        r.fail("gridWidth", "must be from 1 to " + std::to_string(kGridWidth));
    if (it.gridHeight < 1 || it.gridHeight > kGridHeight)
        r.fail("gridHeight", "must be from 1 to " + std::to_string(kGridHeight));
    it.Price = nonNegative(r, "Price");
    it.JewelPrice = nonNegative(r, "JewelPrice");
    it.Type = r.integer("Type", 0);
    it.isPublic = r.boolean("isPublic", true);
    it.privateNum = nonNegative(r, "privateNum");
    it.count = nonNegative(r, "count");
    it.Sum_of_Figure = r.integer("Sum_of_Figure", 0);
    it.BuffName = r.has("BuffName") ? r.texts("BuffName") : std::vector<std::string>{};
    it.isLock = r.boolean("isLock", false);
    it.isNew = r.boolean("isNew", false);
    return it;
}

// A roof carries two pictures besides its thumbnail and has no footprint. Its Category is checked
// here, since 3 is the one value a roof may have.
DecoItemDataMng::Roof parseRoof(const Record& r) {
    DecoItemDataMng::Roof roof;
    roof.Index = r.integer("Index");
    roof.Thumb = parsePicture(r, "Thumb");
    roof.Image1 = parsePicture(r, "Image1");
    roof.Image2 = parsePicture(r, "Image2");
    roof.Name = names(r);
    roof.Price = nonNegative(r, "Price");
    roof.JewelPrice = nonNegative(r, "JewelPrice");
    roof.Category = r.integer("Category");
    if (roof.Category != 3) r.fail("Category", "must be 3 for a roof");
    roof.Type = r.integer("Type", 0);
    roof.count = r.integer("count", 0);
    roof.Sum_of_Figure = r.integer("Sum_of_Figure", 0);
    roof.BuffName = r.has("BuffName") ? r.texts("BuffName") : std::vector<std::string>{};
    roof.isLock = r.boolean("isLock", false);
    roof.isNew = r.boolean("isNew", false);
    return roof;
}

// insert() reports false when the number is already in the set. Gaps and any order are accepted,
// unlike furniture, whose Index must equal its position.
void requireUniqueIndex(std::set<int>& seen, const Record& r, int index) {
    if (!seen.insert(index).second) r.fail("Index", std::to_string(index) + " is used by an earlier entry");
}

// A mismatch in either side is reported under gridWidth, so look at gridHeight too when the
// message appears.
void requireFootprint(const DecoItemDataMng::Item& it, const Record& r, int w, int h) {
    if (it.gridWidth != w || it.gridHeight != h)
        r.fail("gridWidth", "the guided first decoration needs this piece to be " + std::to_string(w) + "x" +
                                std::to_string(h));
    if (it.count < 1) r.fail("count", "the guided first decoration needs at least one of this piece");
}

}  // namespace

Catalogue parseCatalogue(const engine::Json& root, const std::string& file) {
    Catalogue c;

    // The footprint checks after the loop read entries 0 and 1, so a shorter list has to be
    // refused first.
    std::vector<Record> deco = records(root, file, "DecoItems");
    if (deco.size() < 2)
        throw ContentError(file + ": DecoItems needs at least the two pieces of the first decoration");
    for (size_t i = 0; i < deco.size(); ++i) {
        DecoItemDataMng::Item it = parseItem(deco[i]);
        // Placed flags are kept by Index, so an Index must also be the entry's place.
        if (it.Index != static_cast<int>(i))
            deco[i].fail("Index", "must equal the entry's position " + std::to_string(i));
        if (it.Category != 0 && it.Category != 1) deco[i].fail("Category", "must be 0 or 1 for furniture");
        c.DecoItems.push_back(std::move(it));
    }
    requireFootprint(c.DecoItems[0], deco[0], 3, 2);
    requireFootprint(c.DecoItems[1], deco[1], 2, 2);

    std::vector<Record> walls = records(root, file, "WallItems");
    if (walls.empty()) throw ContentError(file + ": WallItems needs at least one wallpaper");
    // Wallpapers and roofs keep separate sets, so both lists can use Index 1. As numbers are
    // unique within a list, fixing the first entry at 1 means that Index 1 can only be the first
    // entry.
    std::set<int> wallIds;
    for (const Record& r : walls) {
        DecoItemDataMng::Item it = parseItem(r);
        if (it.Category != 2) r.fail("Category", "must be 2 for a wallpaper");
        requireUniqueIndex(wallIds, r, it.Index);
        c.WallItems.push_back(std::move(it));
    }
    // A repair and a move-in give wallpaper and roof Index 1, and the move-in marks the first entries owned.
    if (c.WallItems[0].Index != 1) walls[0].fail("Index", "the first wallpaper must have Index 1");

    std::vector<Record> roofs = records(root, file, "RoofItems");
    if (roofs.empty()) throw ContentError(file + ": RoofItems needs at least one roof");
    std::set<int> roofIds;
    for (const Record& r : roofs) {
        DecoItemDataMng::Roof roof = parseRoof(r);
        requireUniqueIndex(roofIds, r, roof.Index);
        c.RoofItems.push_back(std::move(roof));
    }
    if (c.RoofItems[0].Index != 1) roofs[0].fail("Index", "the first roof must have Index 1");

    std::vector<Record> ext = records(root, file, "Extension");
    if (ext.empty()) throw ContentError(file + ": Extension needs the prices of house 0");
    for (const Record& r : ext) {
        DecoItemDataMng::Floor floor;
        floor.Index = r.integer("Index", 0);
        std::vector<Record> steps = r.records("costFloor");
        if (steps.empty()) r.fail("costFloor", "needs at least one extension step");
        // A step may leave out any of its prices, which then counts as 0.
        for (const Record& s : steps) {
            DecoItemDataMng::Cost cost;
            cost.Index = s.integer("Index", 0);
            cost.Coin = nonNegative(s, "Coin");
            cost.Wood = nonNegative(s, "Wood");
            cost.PowerStone = nonNegative(s, "PowerStone");
            cost.MagicStone = nonNegative(s, "MagicStone");
            floor.costFloor.push_back(cost);
        }
        c.Extension.push_back(std::move(floor));
    }
    return c;
}

Catalogue loadCatalogue(const std::string& file) {
    return parseCatalogue(loadFile(file), file);
}

std::vector<RoomTemplate> parseRooms(const engine::Json& root, const std::string& file,
                                     const Catalogue& catalogue) {
    std::vector<RoomTemplate> out;
    for (const Record& r : records(root, file, "rooms")) {
        RoomTemplate room;
        room.name = r.text("name");
        std::vector<Record> slots = r.records("slots");
        if (slots.size() < kRoomMinimumSlots)
            r.fail("slots", "needs at least " + std::to_string(kRoomMinimumSlots) +
                                " slots (the guided step opens Pos9)");
        for (size_t i = 0; i < slots.size(); ++i) {
            const Record& s = slots[i];
            // Positions count from 0 and markers from 1, so slot 8 must be named Pos9.
            std::string expected = "Pos" + std::to_string(i + 1);
            // The house scene finds a slot by the number in its marker's name.
            if (s.text("name") != expected) s.fail("name", "must be \"" + expected + "\"");
            RoomSlot slot;
            slot.position = {s.number("x"), s.number("y")};
            slot.cost = nonNegative(s, "cost");
            slot.def_item_index = s.integer("def_item_index");
            // parseCatalogue has made furniture Index and position equal, so a range test is
            // enough to show that the piece exists: with 20 pieces, 0 to 19 pass.
            if (slot.def_item_index < 0 ||
                slot.def_item_index >= static_cast<int>(catalogue.DecoItems.size()))
                s.fail("def_item_index",
                       std::to_string(slot.def_item_index) + " is not a furniture Index of the catalogue");
            room.slots.push_back(slot);
        }
        // The slot count was checked above, so entry 8 exists. A cost of 0 or 1 passes and 2 is
        // refused, in every room of the file.
        if (room.slots[kRoomMinimumSlots - 1].cost > kTutorialSlotMaxCost)
            slots[kRoomMinimumSlots - 1].fail(
                "cost", "Pos9 is bought with the repair's single magic stone: at most " +
                            std::to_string(kTutorialSlotMaxCost));
        out.push_back(std::move(room));
    }
    if (out.empty()) throw ContentError(file + ": no room templates");
    return out;
}

std::vector<RoomTemplate> loadRooms(const Catalogue& catalogue, const std::string& file) {
    return parseRooms(loadFile(file), file, catalogue);
}

}  // namespace content
