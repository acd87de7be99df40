// Saved layouts: the record written after every change, on a pause and on a
// focus loss, read back after a restart for each house and floor; saves held
// back while a layout loads; damaged records refused or repaired.
#include <fstream>
#include <map>
#include <sstream>

#include "game/EditorFixture.h"
#include "house/CoordinateConverter.h"
#include "house/HouseSaveData.h"
#include "house/MainSceneItemDisplayManager.h"

namespace editor_test {
namespace {

// A file that can't be opened gives an empty string rather than an error. A check that some text
// is absent would then pass, so a caller must also look for text that has to be there.
std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The part of a placed item's record that these tests compare: the catalogue name, the floor and
// the item's grid position. Object names, pictures and village points are left out.
struct Placed {
    std::string name;
    int floor;
    GridCell cell;
};
// Keeps the order of placedItemInfos, so comparing two results also compares the order in which
// the pieces were placed or restored.
std::vector<Placed> placements(const HouseDecorationManager* m) {
    std::vector<Placed> out;
    for (const auto& info : m->placedItemInfos)
        out.push_back({info->itemData->name0(), info->floor, info->gridPosition});
    return out;
}
// Lets EXPECT_EQ compare whole vectors of placements, because vector equality falls back on the
// equality of the elements.
bool operator==(const Placed& a, const Placed& b) {
    return a.name == b.name && a.floor == b.floor && a.cell == b.cell;
}
// GoogleTest uses this to print a placement in a failed check, for example "Table F2" followed by
// the cell, instead of raw bytes.
std::ostream& operator<<(std::ostream& o, const Placed& p) {
    return o << p.name << " F" << p.floor << " " << p.cell.str();
}

TEST_F(EditorTest, AFirstVisitShowsNoFurnitureAndTheCatalogueCounts) {
    start();
    EXPECT_TRUE(log().contains("📂 No saved data found for house 0 - using default state"));
    EXPECT_TRUE(editor->placedItemInfos.empty());
    // The counts are indexed by catalogue item: 0 sofa, 1 table, 2 bed, 3 lamp. An untouched house
    // has 2, 2, 1 and 5 of them, and the expected counts in the other tests start from these
    // numbers.
    EXPECT_EQ(editor->decoItemCounts, (std::vector<int>{2, 2, 1, 5}));
    // Opening a house must not create a record by itself; otherwise a first visit could no longer
    // be told from a saved empty house.
    EXPECT_FALSE(prefs().hasKey("HouseData_0"));
}

TEST_F(EditorTest, TheRecordHoldsTheItemsCellsFloorsVillagePointsAndCountsInOrder) {
    start();
    dragToCell(2, 2, 1);  // the bed, Index 2
    std::string text = saved();
    ASSERT_FALSE(text.empty());
    // Members in declaration order, pretty printed.
    size_t at = 0;
    // The quotes belong to the search text: without them "floor" would also match the start of
    // "floorItemCounts", and the order check would prove less.
    for (const char* member : {"\"houseNumber\"", "\"houseLevel\"", "\"placedItems\"", "\"itemIndex\"",
                               "\"gridX\"", "\"gridY\"", "\"floor\"", "\"worldPosX\"", "\"worldPosY\"",
                               "\"inventoryChanges\"", "\"floorItemCounts\"", "\"saveTime\""}) {
        // The search goes on from the previous match, so a member that stands earlier in the text
        // than its predecessor isn't found and the check fails.
        size_t next = text.find(member, at);
        ASSERT_NE(next, std::string::npos) << member << " after " << at;
        at = next;
    }
    EXPECT_NE(text.find("\n    \"houseLevel\": 0"), std::string::npos);
    HouseSaveData d = HouseSaveData::fromJsonText(text);
    EXPECT_EQ(d.houseNumber, 0);
    EXPECT_EQ(d.houseLevel, 0);
    ASSERT_EQ(d.placedItems.size(), 1u);
    const PlacedItemSaveData& p = d.placedItems[0];
    EXPECT_EQ(p.itemIndex, 2);
    EXPECT_EQ(p.gridX, 2);
    EXPECT_EQ(p.gridY, 1);
    EXPECT_EQ(p.floor, 1);
    ItemData bed;
    bed.gridWidth = 2;
    bed.gridHeight = 1;
    // The expected village point is computed by the converter for a 2 by 1 piece at (2, 1) instead
    // of being typed in, so a change of the converter's scale or origin doesn't break this test.
    engine::Vec3 village = CoordinateConverter::GridToWorldPosition({2, 1}, &bed, 0);
    EXPECT_EQ(p.worldPosX, village.x);
    EXPECT_EQ(p.worldPosY, village.y);
    // Just the count that differs from the catalogue is stored: the single bed went from 1 to 0,
    // so there is one entry, for item 2, and none for the sofa, table and lamp.
    ASSERT_EQ(d.inventoryChanges.size(), 1u);
    EXPECT_EQ(d.inventoryChanges[0].itemIndex, 2);
    EXPECT_EQ(d.inventoryChanges[0].newCount, 0);
    EXPECT_TRUE(d.floorItemCounts.empty());
    EXPECT_EQ(d.saveTime, "2025-03-07 12:00:00");
}

TEST_F(EditorTest, TwoHousesOnBothFloorsComeBackAfterARestartFromTheSaveFile) {
    // The file store has to be in place before the editor starts, because the relaunch below can
    // restore only what reached this file.
    useFileStore(tempSave("roundtrip"));
    // Both houses are raised to level 2 because the test places furniture on the second floor of
    // each.
    level = 2;
    level1 = 2;
    start();
    // Floors count from 1 and the button list from 0, so floor 2 is button 1. The lambda reads
    // editor at the time of the call, not when it is created.
    auto floorButton = [this](int f) {
        return editor->floorButtons[static_cast<size_t>(f - 1)]->gameObject();
    };
    // House 0: a sofa and a lamp downstairs, a table upstairs.
    dragToCell(0, 0, 0);
    // The grid has columns 0 to 13 and rows 0 to 4, so this lamp takes the last cell of the floor
    // and shows that the far corner survives a round trip.
    dragToCell(3, 13, 4);
    // A drop lands on the floor being shown, so the second floor is opened, and checked to be
    // open, before the table is dragged there.
    tap(screenOf(floorButton(2)));
    ASSERT_EQ(editor->currentFloor, 2);
    dragToCell(1, 5, 2, 2);
    // House 1: a bed upstairs, a lamp downstairs.
    parts.layout->SwitchToHouse(1);
    step();
    EXPECT_TRUE(editor->placedItemInfos.empty());
    // House 1 starts from the full counts. What house 0 has used up must not carry over, since
    // each house has its own record and its own stock.
    EXPECT_EQ(editor->decoItemCounts, (std::vector<int>{2, 2, 1, 5}));
    // The bed is two columns wide, so at column 12 it fills 12 and 13 and just reaches the right
    // edge.
    dragToCell(2, 12, 0, 2);
    tap(screenOf(floorButton(1)));
    dragToCell(3, 6, 1);
    std::vector<Placed> house0 = {{"Sofa", 1, {0, 0}}, {"Lamp", 1, {13, 4}}, {"Table", 2, {5, 2}}};
    std::vector<Placed> house1 = {{"Bed", 2, {12, 0}}, {"Lamp", 1, {6, 1}}};
    // The catalogue counts less what was placed: house 0 used a sofa, a table and a lamp, so 2, 2,
    // 1, 5 becomes 1, 1, 1, 4; house 1 used its bed and a lamp, which gives 2, 2, 0, 4.
    std::vector<int> counts0 = {1, 1, 1, 4}, counts1 = {2, 2, 0, 4};

    killAndRelaunch();
    // The editor was last on house 1, so house 0 is chosen again before the start; the checks that
    // follow expect that house first.
    house = 0;
    start();
    EXPECT_EQ(placements(editor), house0);
    EXPECT_EQ(editor->decoItemCounts, counts0);
    EXPECT_NE(placed("PlacedItem_Table_5_2_F2"), nullptr);
    // The table covers two by two cells from (5, 2), so (6, 3) is its opposite corner. The same
    // cell on floor 1 must stay free, because each floor has its own grid.
    EXPECT_TRUE(cell(5, 2, 2)->IsOccupied());
    EXPECT_TRUE(cell(6, 3, 2)->IsOccupied());
    EXPECT_FALSE(cell(5, 2, 1)->IsOccupied());
    EXPECT_EQ(entry(3)->countText->text(), "4");

    parts.layout->SwitchToHouse(1);
    step();
    EXPECT_EQ(placements(editor), house1);
    EXPECT_EQ(editor->decoItemCounts, counts1);
    // The switch must also remove the objects of the house that was left; a sofa still standing
    // here would be drawn in the wrong house.
    EXPECT_EQ(placed("PlacedItem_Sofa_0_0_F1"), nullptr);
    parts.layout->SwitchToHouse(0);
    step();
    EXPECT_EQ(placements(editor), house0);
    EXPECT_EQ(editor->decoItemCounts, counts0);
}

TEST_F(EditorTest, APauseOrAFocusLossWritesTheLayoutAtOnce) {
    std::filesystem::path file = tempSave("pause");
    useFileStore(file);
    start();
    dragToCell(3, 1, 1);
    for (bool usePause : {true, false}) {
        // The drag has already saved the layout. Overwriting that record with a marker makes sure
        // that what is found on disk was written by this pause or focus loss.
        prefs().setString("HouseData_0", "stale");
        if (usePause)
            pause(true);
        else
            focus(false);
        // Written to the file before any further frame runs.
        std::string onDisk = readFile(file);
        EXPECT_EQ(onDisk.find("stale"), std::string::npos) << usePause;
        // The record is itself JSON text kept as a string inside the file, so its quotes appear
        // there with a backslash before them. This positive check also fails if the file couldn't
        // be read.
        EXPECT_NE(onDisk.find("\\\"itemIndex\\\": 3"), std::string::npos) << usePause;
        EXPECT_EQ(HouseSaveData::fromJsonText(saved()).placedItems.size(), 1u);
        // Both states are restored whichever was used, so the second round starts from a running,
        // focused application and its focus loss is a real change.
        pause(false);
        focus(true);
    }
}

TEST_F(EditorTest, NoSaveIsWrittenWhileALayoutLoadsOrBeforeTheFirstLoadHasEnded) {
    HouseSaveData kept;
    kept.placedItems.emplace_back(3, GridCell{4, 2}, 1);
    std::string text = kept.toJsonText();
    // The record has to be stored before the editor is built, since the load that follows reads
    // it.
    prefs().setString("HouseData_0", text);
    build();
    step();
    // One frame after build() the first load must still be pending. If it had ended already, the
    // saves below would be legitimate and the test would prove nothing.
    ASSERT_FALSE(editor->IsInitialized());
    pause(true);
    focus(false);
    parts.layout->SaveCurrentHouseData();
    // An early save would have written the still empty editor over the lamp at (4, 2) and lost the
    // player's layout.
    EXPECT_EQ(saved(), text);
    pause(false);
    focus(true);
    // Long enough for the pending load to end. The lamp then appears, which shows that the refused
    // saves didn't disturb the load either.
    runFor(0.6);
    EXPECT_EQ(placements(editor), (std::vector<Placed>{{"Lamp", 1, {4, 2}}}));

    // Sets the flag by hand to test the block on its own, after the first load has ended. The log
    // line is the evidence that the save was skipped, not just that it wrote the same text.
    parts.layout->isSavingBlocked = true;
    parts.layout->SaveCurrentHouseData();
    EXPECT_TRUE(log().contains("⏸️ Saving blocked - skipping save during load operation"));
    EXPECT_EQ(saved(), text);
}

// ---------------------------------------------------------------- damaged records

std::string record(const std::string& placed, const std::string& changes = "[]") {
    // Both arguments go in as raw JSON text, so a test can pass something of the wrong type, such
    // as "{}" where a list belongs.
    return "{\"houseNumber\": 0, \"houseLevel\": 0, \"placedItems\": " + placed +
           ", \"inventoryChanges\": " + changes + ", \"floorItemCounts\": [], \"saveTime\": \"x\"}";
}
std::string item(int index, int x, int y, int floor = 1) {
    return "{\"itemIndex\": " + std::to_string(index) + ", \"gridX\": " + std::to_string(x) +
           ", \"gridY\": " + std::to_string(y) + ", \"floor\": " + std::to_string(floor) +
           ", \"worldPosX\": 0, \"worldPosY\": 0}";
}

TEST_F(EditorTest, AnUnreadableRecordIsRefusedWholeAndKeptUntilTheLayoutChanges) {
    struct Case {
        const char* what;
        std::string text;
    };
    // A valid lamp accompanies the broken part in many of the cases. If the loader kept the
    // readable pieces, that lamp would show up and the check for an empty editor would fail.
    const std::string lamp = item(3, 1, 1);
    // The number cases sit just past a limit: 2147483648 is one more than the largest signed
    // 32-bit integer, and -1e39 lies beyond the float range of about 3.4e38 either way, although a
    // double still holds it.
    const std::vector<Case> cases = {
        {"not JSON", "{\"houseNumber\": 0, \"placedItems\": ["},
        {"not an object", "[" + lamp + "]"},
        {"no placedItems",
         "{\"houseNumber\": 0, \"houseLevel\": 0, \"inventoryChanges\": [], \"floorItemCounts\": [], "
         "\"saveTime\": \"x\"}"},
        {"no inventoryChanges", "{\"houseNumber\": 0, \"houseLevel\": 0, \"placedItems\": [" + lamp +
                                    "], \"floorItemCounts\": [], \"saveTime\": \"x\"}"},
        {"placedItems not a list", record("{}")},
        {"a cell as text", record("[" + lamp +
                                  ", {\"itemIndex\": 0, \"gridX\": \"5\", \"gridY\": 0, "
                                  "\"floor\": 1, \"worldPosX\": 0, \"worldPosY\": 0}]")},
        {"an item without its floor",
         record("[{\"itemIndex\": 3, \"gridX\": 1, \"gridY\": 1, \"worldPosX\": 0, \"worldPosY\": 0}]")},
        {"a count beyond 32 bits",
         record("[" + lamp + "]", "[{\"itemIndex\": 3, \"newCount\": 9999999999}]")},
        {"a count as a fraction", record("[" + lamp + "]", "[{\"itemIndex\": 3, \"newCount\": 1.5}]")},
        // Read through 64 bits unsigned, it would be -1.
        {"a cell of 2^64 - 1", record("[{\"itemIndex\": 3, \"gridX\": 18446744073709551615, \"gridY\": 1, "
                                      "\"floor\": 1, \"worldPosX\": 0, \"worldPosY\": 0}]")},
        {"an unsigned count beyond 32 bits",
         record("[" + lamp + "]", "[{\"itemIndex\": 3, \"newCount\": 2147483648}]")},
        // As a float it would be infinite, and written back as null.
        {"a village point beyond a float", record("[{\"itemIndex\": 3, \"gridX\": 1, \"gridY\": 1, "
                                                  "\"floor\": 1, \"worldPosX\": 5e132, \"worldPosY\": 0}]")},
        {"a village point just beyond a float",
         record("[{\"itemIndex\": 3, \"gridX\": 1, \"gridY\": 1, "
                "\"floor\": 1, \"worldPosX\": 0, \"worldPosY\": -1e39}]")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        newGame();
        prefs().setString("HouseData_0", c.text);
        // A good record for the neighbouring house and a coin balance are stored as well, to show
        // that a refused record costs the player nothing else.
        prefs().setString("HouseData_1", record("[" + lamp + "]"));
        prefs().setInt("CoinAmount", 77);
        start();
        EXPECT_TRUE(log().contains(engine::LogLevel::Error, "❌ Failed to load house 0 data: "));
        EXPECT_TRUE(editor->placedItemInfos.empty());
        EXPECT_EQ(editor->decoItemCounts, (std::vector<int>{2, 2, 1, 5}));
        // The flag must be cleared when a load fails too. Left set, it would block the later
        // saves, and the change made below would be lost.
        EXPECT_FALSE(parts.layout->isSavingBlocked);
        // Kept through saves that change nothing.
        pause(true);
        focus(false);
        pause(false);
        focus(true);
        EXPECT_EQ(saved(), c.text);
        EXPECT_EQ(saved(1), record("[" + lamp + "]"));
        EXPECT_EQ(prefs().getInt("CoinAmount", 0), 77);
        // The player's first change replaces it.
        dragToCell(3, 6, 2);
        // One item at column 6 means that the new record holds just the piece dragged now; the
        // lamp at (1, 1) from the refused record must not come back.
        HouseSaveData now = HouseSaveData::fromJsonText(saved());
        ASSERT_EQ(now.placedItems.size(), 1u);
        EXPECT_EQ(now.placedItems[0].gridX, 6);
    }
}

TEST_F(EditorTest, ARecordsUnplaceableItemsAreDroppedOneByOneAndTheRestRestored) {
    struct Case {
        const char* what;
        std::string placed;
        std::string changes;
        std::vector<Placed> restored;
        std::vector<int> counts;
        const char* message;
    };
    // The expected counts follow the saved changes, not the pieces restored: in the first case a
    // lamp is restored but no change is listed, so the lamps stay at 5. The sofa there fails
    // because it is at least three columns wide and from column 12 would need column 14. Pieces
    // are taken in record order, so of two that overlap the first one stays.
    const std::vector<Case> cases = {
        {"the sofa past the right edge",
         "[" + item(0, 12, 0) + ", " + item(3, 2, 2) + "]",
         "[]",
         {{"Lamp", 1, {2, 2}}},
         {2, 2, 1, 5},
         "❌ Cannot place item Sofa at (12, 0) on floor 1 during load!"},
        {"the lamp below the last row",
         "[" + item(3, 0, 5) + "]",
         "[]",
         {},
         {2, 2, 1, 5},
         "❌ Load failed: position (0, 5) out of bounds for item Lamp"},
        {"an item no longer in the catalogue",
         "[" + item(99, 0, 0) + ", " + item(2, 3, 3) + "]",
         "[{\"itemIndex\": 99, \"newCount\": 0}, {\"itemIndex\": 2, \"newCount\": 0}]",
         {{"Bed", 1, {3, 3}}},
         {2, 2, 0, 5},
         "❌ ItemData with index 99 not found!"},
        {"a table over the sofa",
         "[" + item(0, 0, 0) + ", " + item(1, 2, 1) + "]",
         "[{\"itemIndex\": 0, \"newCount\": 1}, {\"itemIndex\": 1, \"newCount\": 1}]",
         {{"Sofa", 1, {0, 0}}},
         {1, 1, 1, 5},
         "❌ Load failed: slot (2, 1) already occupied for item Table"},
        {"a third floor",
         "[" + item(3, 0, 0, 3) + "]",
         "[]",
         {},
         {2, 2, 1, 5},
         "❌ Invalid floor 3 for load placement check"},
        {"floor 0 counts as floor 1",
         "[" + item(3, 0, 0, 0) + "]",
         "[]",
         {{"Lamp", 1, {0, 0}}},
         {2, 2, 1, 5},
         "✅ Restored item: Lamp at (0, 0) on floor 1"},
        {"three lamps on the floor a one-floor house has not built",
         "[" + item(3, 0, 0, 2) + ", " + item(3, 0, 0, 2) + ", " + item(3, 0, 0, 2) + "]",
         "[]",
         {},
         {2, 2, 1, 5},
         "❌ Load failed: floor 2 has no cell (0, 0) for item Lamp"},
        {"more beds than the house has",
         "[" + item(2, 0, 0) + ", " + item(2, 5, 0) + "]",
         "[{\"itemIndex\": 2, \"newCount\": 0}]",
         {{"Bed", 1, {0, 0}}},
         {2, 2, 0, 5},
         "❌ Cannot place item Bed at (5, 0) on floor 1 during load: all 1 of it are placed already"},
        {"a negative count",
         "[]",
         "[{\"itemIndex\": 3, \"newCount\": -4}]",
         {},
         {2, 2, 1, 0},
         "⚠️ Saved count -4 of item 3 raised to 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        newGame();
        prefs().setString("HouseData_0", record(c.placed, c.changes));
        start();
        // Unlike an unreadable record, one that parses must not be refused as a whole because of a
        // piece that can't be placed.
        EXPECT_FALSE(log().contains("❌ Failed to load house 0 data"));
        EXPECT_TRUE(log().contains(c.message));
        EXPECT_EQ(placements(editor), c.restored);
        EXPECT_EQ(editor->decoItemCounts, c.counts);
        // The next save no longer holds what was dropped.
        focus(false);
        // A focus loss is enough to replace the record here, with no change by the player, whereas
        // an unreadable record is kept until the layout changes.
        EXPECT_EQ(HouseSaveData::fromJsonText(saved()).placedItems.size(), c.restored.size());
        focus(true);
    }
}

// A one-floor house whose record grew to 10,000 pieces, half of them on the
// second floor it has not built, the rest stacked on cells taken already:
// the editor restores what it can show, no more of a piece than the house
// has, writes back only those, and the village shows the same ones.
TEST_F(EditorTest, HiddenPiecesOfADamagedLayoutAreDroppedNotSavedBackAndTheVillageShowsTheSame) {
    // Each piece's village point tells its floor and cell apart.
    auto piece = [](int index, int x, int y, int floor) {
        // The village X is 100 times the floor plus the column. Columns stay below 14, so both can
        // be read back: floor 1, column 6 gives 106.
        return "{\"itemIndex\": " + std::to_string(index) + ", \"gridX\": " + std::to_string(x) +
               ", \"gridY\": " + std::to_string(y) + ", \"floor\": " + std::to_string(floor) +
               ", \"worldPosX\": " + std::to_string(100 * floor + x) +
               ", \"worldPosY\": " + std::to_string(y) + "}";
    };
    std::string pieces = "[";
    // Four pieces, one of each item, share a cell on floor 1, the next four the same cell on floor
    // 2, and then the column moves on. Pieces 0 to 3 stand at (0, 0) on floor 1, 4 to 7 at (0, 0)
    // on floor 2, and piece 8 at (1, 0) on floor 1. A row lasts 14 times 8, or 112, pieces.
    for (int i = 0; i < 10000; ++i)
        pieces += (i ? ", " : "") + piece(i % 4, (i / 8) % 14, (i / 112) % 5, 1 + (i / 4) % 2);
    prefs().setString("HouseData_0",
                      record(pieces + "]",
                             "[{\"itemIndex\": 0, \"newCount\": 0}, {\"itemIndex\": 1, \"newCount\": 0}, "
                             "{\"itemIndex\": 2, \"newCount\": 0}, {\"itemIndex\": 3, \"newCount\": 0}]"));
    start();
    const std::vector<Placed> restored = placements(editor);
    std::map<std::string, int> of;
    for (const Placed& p : restored) {
        EXPECT_EQ(p.floor, 1) << p;
        ++of[p.name];
    }
    // The limit is the house's stock of 2, 2, 1 and 5, ten pieces in total. The record gives 0
    // left of each item, so this limit can't come from the saved counts.
    EXPECT_EQ(of, (std::map<std::string, int>{{"Bed", 1}, {"Lamp", 5}, {"Sofa", 2}, {"Table", 2}}));
    EXPECT_TRUE(
        log().contains(engine::LogLevel::Warning, "❌ Load failed: floor 2 has no cell (0, 0) for item Sofa"));

    auto* village = engine::GameObject::create("Village")->addComponent<MainSceneItemDisplayManager>();
    village->showDebugInfo = false;
    // Loaded before the focus loss below writes the reduced record, so that the village has to
    // sort out the damaged one by itself.
    village->LoadAndDisplayHouseItems(0);
    std::vector<Placed> shown;
    for (const auto& o : village->displayedItems) {
        engine::Vec3 at = o->transform()->position();
        // Undoes the sum made in piece(): 106 divided by 100 gives floor 1, and the remainder 6 is
        // the column. The first five characters of the object's name are cut off to leave the
        // item's name.
        const int floor = static_cast<int>(at.x) / 100;
        shown.push_back(
            {o->name().substr(5), floor, {static_cast<int>(at.x) - 100 * floor, static_cast<int>(at.y)}});
    }
    // The order counts as well, so the village has to pick the same pieces as the editor in the
    // same sequence, not merely as many of them.
    EXPECT_EQ(shown, restored);

    focus(false);
    const HouseSaveData now = HouseSaveData::fromJsonText(saved());
    ASSERT_EQ(now.placedItems.size(), restored.size());
    for (size_t k = 0; k < restored.size(); ++k) {
        EXPECT_EQ(now.placedItems[k].floor, 1);
        EXPECT_EQ(GridCell(now.placedItems[k].gridX, now.placedItems[k].gridY), restored[k].cell);
    }
}

TEST_F(EditorTest, AnEmptyRecordOpensTheHouseEmptyAndSavingGoesOn) {
    prefs().setString("HouseData_0", "");
    start();
    EXPECT_TRUE(log().contains("⚠️ Empty JSON data for house 0"));
    EXPECT_TRUE(editor->placedItemInfos.empty());
    // An empty record must not leave saving blocked: the first piece placed is written as usual.
    dragToCell(3, 0, 0);
    EXPECT_EQ(HouseSaveData::fromJsonText(saved()).placedItems.size(), 1u);
}

}  // namespace
}  // namespace editor_test
