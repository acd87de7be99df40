// The village's content files: the catalogue, the room templates and the
// buildings. A damaged or inconsistent file is refused with its file, record
// and field; the shipped files hold what the story and the shop rely on.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/BuildingData.h"
#include "content/CatalogueData.h"
#include "content/Content.h"
#include "engine/Json.h"
#include "engine/world/Sprite.h"

namespace {

using engine::Json;

// Feeds small JSON documents to the content parsers and checks what they read or how they refuse.
// The helpers build a minimal good catalogue, room list and building list; a damaged case changes
// one thing in a fresh copy, so the refusal can come only from that change. failure() turns the
// thrown ContentError into text, in which the expected message is searched. The last test loads
// the shipped files and holds them to the amounts the story and the shop count on.
Json picture(const std::string& name) {
    return {{"name", name}, {"size", {1, 1}}, {"color", "#112233"}};
}

// The pictures are named after the index, so item(0, ...) has the thumbnail "t0" and the image
// "i0", and a test can tell whose picture was read. The defaults make a 1x1 piece with one in
// stock.
Json item(int index, int category, int w = 1, int h = 1, int count = 1) {
    return {{"Index", index},
            {"Thumb", picture("t" + std::to_string(index))},
            {"Image", picture("i" + std::to_string(index))},
            {"Name", {"Piece"}},
            {"Category", category},
            {"gridWidth", w},
            {"gridHeight", h},
            {"Price", 10},
            {"count", count}};
}

// Category 3 is the one the parser accepts for a roof. The two images have different names so that
// a mix-up between them would show.
Json roof(int index) {
    return {{"Index", index},
            {"Thumb", picture("rt")},
            {"Image1", picture("r1")},
            {"Image2", picture("r2")},
            {"Name", {"Roof"}},
            {"Price", 5},
            {"Category", 3}};
}

// The smallest good catalogue: the two pieces of the first decoration, one wall, one roof, one house.
Json catalogue() {
    // Furniture is numbered from 0 and must match its position, while the first wall and the first
    // roof have Index 1. The 3x2 size of piece 0 and the count of 1 on piece 1 are required by the
    // guided first decoration, so changing either breaks each test that starts from here.
    return {{"DecoItems", {item(0, 0, 3, 2), item(1, 1, 2, 2)}},
            {"WallItems", {item(1, 2)}},
            {"RoofItems", {roof(1)}},
            {"Extension", {{{"costFloor", {{{"Coin", 100}, {"Wood", 10}, {"MagicStone", 0}}}}}}}};
}

// Makes slots Pos1 to Pos9 by default, all free except the ninth (i == 8), which costs pos9Cost.
// The default pieces alternate between 0 and 1, the two furniture indexes that catalogue() holds.
Json rooms(int slots = 9, int pos9Cost = 1) {
    Json list = Json::array();
    for (int i = 0; i < slots; ++i)
        list.push_back({{"name", "Pos" + std::to_string(i + 1)},
                        {"x", 0.5 * i},
                        {"y", 0},
                        {"cost", i == 8 ? pos9Cost : 0},
                        {"def_item_index", i % 2}});
    return {{"rooms", {{{"name", "A room"}, {"slots", list}}}}};
}

// One building with no width given, so that the parser's default is exercised.
Json buildings() {
    return {{"buildings",
             {{{"Name", {"Wood Storage"}},
               {"buildTime", 30},
               {"costCoin", 1},
               {"costWood", 2},
               {"costMagicStone", 0},
               {"x", -41}}}}};
}

// Runs a load and returns the refusal's text. Only ContentError is caught, so an exception of
// another type is not mistaken for a proper refusal.
std::string failure(const std::function<void()>& load) {
    try {
        load();
    } catch (const content::ContentError& e) {
        return e.what();
    }
    // Matches none of the expected messages, so a file that is wrongly accepted fails the search
    // and prints this.
    return "(accepted)";
}

TEST(VillageContent, GoodFilesAreRead) {
    content::Catalogue c = content::parseCatalogue(catalogue(), "catalogue.json");
    ASSERT_EQ(c.DecoItems.size(), 2u);
    EXPECT_EQ(c.DecoItems[0].gridWidth, 3);
    EXPECT_EQ(c.DecoItems[1].Category, 1);
    // item() sets no such member, so this checks the default.
    EXPECT_TRUE(c.DecoItems[0].isPublic);
    ASSERT_NE(c.DecoItems[0].Image.get(), nullptr);
    EXPECT_EQ(c.DecoItems[0].Image->name(), "i0");
    EXPECT_EQ(c.WallItems[0].Index, 1);
    EXPECT_EQ(c.RoofItems[0].Image2->name(), "r2");
    EXPECT_EQ(c.Extension[0].costFloor[0].Coin, 100);
    // The rooms are parsed against the catalogue, because each slot's default piece must exist in
    // it; the catalogue therefore comes first.
    std::vector<content::RoomTemplate> r = content::parseRooms(rooms(), "rooms.json", c);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].slots.size(), 9u);
    EXPECT_EQ(r[0].slots[8].cost, 1);
    // Slot 2 lies at 0.5 * 2 = 1.
    EXPECT_FLOAT_EQ(r[0].slots[2].position.x, 1);
    std::vector<content::BuildingSpec> b = content::parseBuildings(buildings(), "buildings.json");
    EXPECT_EQ(b[0].buildTime, 30);
    // The width was left out of the record, so 4 is what the parser fills in.
    EXPECT_FLOAT_EQ(b[0].width, 4);
}

TEST(VillageContent, ADamagedCatalogueNamesItsRecordAndField) {
    struct Case {
        const char* what;
        // Edits a good catalogue in place, before it is parsed.
        std::function<void(Json&)> damage;
        const char* message;
    };
    // Records count from 0 within their own list. For two walls with one Index, the pushed wall
    // becomes record 1 and clashes with the Index 1 of record 0. The footprint case uses 15, the
    // first width past the limit of 14. The size of the first piece is checked as a pair, so a
    // wrong gridHeight is reported under gridWidth.
    const Case cases[] = {
        {"an Index off its place", [](Json& j) { j["DecoItems"][1]["Index"] = 5; },
         "catalogue.json: record 1, field 'Index': must equal the entry's position 1"},
        {"the first piece of another size", [](Json& j) { j["DecoItems"][0]["gridHeight"] = 1; },
         "record 0, field 'gridWidth': the guided first decoration needs this piece to be 3x2"},
        {"none of the second piece", [](Json& j) { j["DecoItems"][1]["count"] = 0; },
         "record 1, field 'count': the guided first decoration needs at least one of this piece"},
        {"a footprint larger than the grid", [](Json& j) { j["DecoItems"][1]["gridWidth"] = 15; },
         "field 'gridWidth': must be from 1 to 14"},
        {"furniture of a wall's category", [](Json& j) { j["DecoItems"][1]["Category"] = 2; },
         "field 'Category': must be 0 or 1 for furniture"},
        {"a negative price", [](Json& j) { j["DecoItems"][0]["Price"] = -1; },
         "field 'Price': must not be negative"},
        {"a text for a number", [](Json& j) { j["DecoItems"][0]["Price"] = "ten"; },
         "field 'Price': must be an integer"},
        {"a bad colour", [](Json& j) { j["DecoItems"][0]["Image"]["color"] = "red"; },
         "record 0 Image, field 'color': must be a colour \"#RRGGBB\""},
        {"a picture without a size", [](Json& j) { j["DecoItems"][0]["Thumb"].erase("size"); },
         "record 0 Thumb, field 'size': must be [width, height] in world units"},
        {"no name", [](Json& j) { j["DecoItems"][0]["Name"] = Json::array(); },
         "field 'Name': needs at least the English name"},
        {"a first wall of another Index", [](Json& j) { j["WallItems"][0]["Index"] = 2; },
         "field 'Index': the first wallpaper must have Index 1"},
        {"a wall of another category", [](Json& j) { j["WallItems"][0]["Category"] = 3; },
         "field 'Category': must be 2 for a wallpaper"},
        {"two walls with one Index", [](Json& j) { j["WallItems"].push_back(item(1, 2)); },
         "record 1, field 'Index': 1 is used by an earlier entry"},
        {"a roof of another category", [](Json& j) { j["RoofItems"][0]["Category"] = 2; },
         "field 'Category': must be 3 for a roof"},
        {"a first roof of another Index", [](Json& j) { j["RoofItems"][0]["Index"] = 0; },
         "field 'Index': the first roof must have Index 1"},
        {"no walls", [](Json& j) { j["WallItems"] = Json::array(); },
         "WallItems needs at least one wallpaper"},
        {"no extension prices", [](Json& j) { j.erase("Extension"); }, "the member 'Extension' is missing"},
        {"an extension without steps", [](Json& j) { j["Extension"][0]["costFloor"] = Json::array(); },
         "field 'costFloor': needs at least one extension step"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new copy for each case, so that one damage does not carry over into the next.
        Json j = catalogue();
        c.damage(j);
        std::string got = failure([&] { content::parseCatalogue(j, "catalogue.json"); });
        // The message is searched for as a part of the text, so a case may leave out the file or
        // record it does not care about.
        EXPECT_NE(got.find(c.message), std::string::npos) << got;
    }
}

TEST(VillageContent, ADamagedRoomOrBuildingFileNamesItsRecordAndField) {
    // A good catalogue, so that a refusal below belongs to the room file alone.
    content::Catalogue c = content::parseCatalogue(catalogue(), "catalogue.json");
    struct Case {
        const char* what;
        // Each case carries its whole load, since some call the room parser and others the
        // building parser.
        std::function<void()> load;
        const char* message;
    };
    const Case cases[] = {
        {"eight slots", [&] { content::parseRooms(rooms(8), "rooms.json", c); },
         "rooms.json: record 0, field 'slots': needs at least 9 slots"},
        {"a dear tutorial slot", [&] { content::parseRooms(rooms(9, 2), "rooms.json", c); },
         "record 0 slots[8], field 'cost': Pos9 is bought with the repair's single magic stone: at most 1"},
        {"a slot out of order",
         [&] {
             Json r = rooms();
             // Slot names follow the position: slots[3] is the fourth and must be "Pos4". "Pos9"
             // is a valid name elsewhere, so it is the order that is refused.
             r["rooms"][0]["slots"][3]["name"] = "Pos9";
             content::parseRooms(r, "rooms.json", c);
         },
         "record 0 slots[3], field 'name': must be \"Pos4\""},
        {"a default piece the catalogue lacks",
         [&] {
             Json r = rooms();
             // The catalogue here has only the furniture indexes 0 and 1.
             r["rooms"][0]["slots"][0]["def_item_index"] = 7;
             content::parseRooms(r, "rooms.json", c);
         },
         "field 'def_item_index': 7 is not a furniture Index of the catalogue"},
        {"no rooms",
         [&] {
             content::parseRooms(Json{{"rooms", Json::array()}}, "rooms.json", c);
         },
         "rooms.json: no room templates"},
        {"a negative cost",
         [] {
             Json b = buildings();
             b["buildings"][0]["costWood"] = -3;
             content::parseBuildings(b, "buildings.json");
         },
         "buildings.json: record 0, field 'costWood': must not be negative"},
        {"an instant construction",
         [] {
             Json b = buildings();
             // 0 is the nearest value below the least allowed, 1 second.
             b["buildings"][0]["buildTime"] = 0;
             content::parseBuildings(b, "buildings.json");
         },
         "field 'buildTime': must be at least 1 second"},
        {"no building",
         [] {
             content::parseBuildings(Json{{"buildings", Json::array()}}, "buildings.json");
         },
         "buildings.json: the village needs building 0"},
        {"eleven buildings",
         [] {
             Json b = buildings();
             // Ten copies added to the one already there make eleven, one above the limit.
             for (int i = 0; i < 10; ++i)
                 b["buildings"].push_back(b["buildings"][0]);
             content::parseBuildings(b, "buildings.json");
         },
         "at most 10 buildings, found 11"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        std::string got = failure(k.load);
        EXPECT_NE(got.find(k.message), std::string::npos) << got;
    }
}

TEST(VillageContent, TheShippedFilesHoldWhatTheStoryAndTheShopNeed) {
    // Loaded in the order of need: the rooms are checked against this catalogue.
    content::Catalogue c = content::loadCatalogue();
    std::vector<content::RoomTemplate> r = content::loadRooms(c);
    std::vector<content::BuildingSpec> b = content::loadBuildings();

    // A room per member of the roster (four), each with the tutorial slot.
    EXPECT_GE(r.size(), 4u);
    // Adds up the first room's costs without slots[8], which is Pos9 and is paid for with the
    // repair's stone.
    int otherSlots = 0;
    for (size_t i = 0; i < r[0].slots.size(); ++i)
        if (i != 8) otherSlots += r[0].slots[i].cost;
    // Magic stones: one from the repair opens Pos9, three more from that purchase pay the rest.
    EXPECT_LE(otherSlots, 3);

    // Each shop tab offers up to six entries: furniture, and walls with roofs.
    int furniture = 0, architecture = 0;
    // Each entry on sale adds one, so the sums count offers; walls and roofs share one sum because
    // they share a tab.
    for (const auto& it : c.DecoItems)
        furniture += DecoItemDataMng::isForSale(it);
    for (const auto& it : c.WallItems)
        architecture += DecoItemDataMng::isForSale(it);
    for (const auto& it : c.RoofItems)
        architecture += DecoItemDataMng::isForSale(it);
    EXPECT_GE(furniture, 6);
    EXPECT_GE(architecture, 6);
    EXPECT_GE(c.Extension.size(), 1u);
    // The first house needs a second extension step as well, not just the single one the parser
    // insists on.
    EXPECT_GE(c.Extension[0].costFloor.size(), 2u);

    // Building 0 must be affordable when the story offers it (step 10), with
    // only the repair's and the room's rewards in the wallet.
    EXPECT_LE(b[0].costCoin, 150);
    EXPECT_LE(b[0].costWood, 35);
    // The repair's single stone goes to Pos9, so a price in stones could leave the player unable
    // to build.
    EXPECT_EQ(b[0].costMagicStone, 0);
}

}  // namespace
