// House 0's furniture shown in the village from its saved layout: the stored
// points, the catalogue's pictures, damaged records and repeated displays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/world/Sprite.h"
#include "engine/world/SpriteRenderer.h"
#include "house/HouseSaveData.h"
#include "house/MainSceneItemDisplayManager.h"
#include "hub/DecoItemDataMng.h"
#include "support/GameTest.h"

namespace {

using engine::Vec3;

engine::Sprite* pic(const std::string& name) {
    if (engine::Sprite* s = engine::Sprite::find(name)) return s;
    return engine::Sprite::make(name, 1, 1);
}

DecoItemDataMng::Item entry(int index, const std::string& name, bool image = true, bool thumb = true,
                            int count = 2) {
    DecoItemDataMng::Item it;
    it.Index = index;
    it.count = count;
    it.Name = {name, name + " (ko)"};
    if (image) it.Image = pic(name + " image");
    if (thumb) it.Thumb = pic(name + " thumb");
    it.gridWidth = 2;
    it.gridHeight = 1;
    return it;
}

struct Placed {
    int index;
    int floor;
    float x, y;
    GridCell cell{0, 0};
};

std::string record(int house, const std::vector<Placed>& items) {
    HouseSaveData d;
    d.houseNumber = house;
    for (const Placed& p : items)
        d.placedItems.emplace_back(p.index, p.cell, engine::Vec2{p.x, p.y}, p.floor);
    return d.toJsonText();
}

class VillageDisplayTest : public testing_support::EngineTest {
  protected:
    // The catalogue (Bed 10, Lamp 11 without its own picture, Rug 12 without
    // any picture and only one in stock; each two cells wide) and the
    // display, as "Main" holds them.
    MainSceneItemDisplayManager* display(bool withContainer = true, bool debug = true) {
        catalogue = engine::GameObject::create("DecoItemDataMng")->addComponent<DecoItemDataMng>();
        catalogue->DecoItems = {entry(10, "Bed"), entry(11, "Lamp", false),
                                entry(12, "Rug", false, false, 1)};
        auto* go = engine::GameObject::create("MainSceneItemDisplayManager");
        auto* d = go->addComponent<MainSceneItemDisplayManager>();
        d->showDebugInfo = debug;
        if (withContainer) d->itemContainer = engine::GameObject::create("HouseItems");
        step();
        return d;
    }
    void save(int house, const std::vector<Placed>& items) {
        store().setString("HouseData_" + std::to_string(house), record(house, items));
    }
    std::vector<engine::GameObject*> shown(MainSceneItemDisplayManager* d) {
        std::vector<engine::GameObject*> out;
        for (auto& r : d->displayedItems)
            if (r) out.push_back(r.get());
        return out;
    }
    engine::SpriteRenderer* pictureOf(engine::GameObject* o) {
        return o->getComponent<engine::SpriteRenderer>();
    }
    // Warnings of items left out as the editor could not have placed them.
    size_t leftOut() {
        size_t k = 0;
        for (const auto& l : log().lines())
            if (l.level == engine::LogLevel::Warning && l.text.find(") on floor ") != std::string::npos &&
                l.text.find("could not have been placed; not shown") != std::string::npos)
                ++k;
        return k;
    }
    DecoItemDataMng* catalogue = nullptr;
};

TEST_F(VillageDisplayTest, ANeverDecoratedHouseShowsNothing) {
    MainSceneItemDisplayManager* d = display();
    EXPECT_TRUE(shown(d).empty());
    EXPECT_TRUE(log().contains("🏠 Loading and displaying all house items..."));
    EXPECT_TRUE(log().contains("🏠 Loading items for house 0..."));
    EXPECT_TRUE(log().contains("📂 No saved data found for house 0"));
}

TEST_F(VillageDisplayTest, EachSavedItemStandsAtItsStoredPointBehindTheVillageOnEveryFloor) {
    store().setInt("House_0_Level", 2);
    save(0, {{10, 1, -45.16f, -7.52f}, {11, 2, -40.5f, -6.2f}});
    save(1, {{10, 1, 3, 3}});  // another house: never shown
    MainSceneItemDisplayManager* d = display();
    std::vector<engine::GameObject*> items = shown(d);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->name(), "Item_Bed");
    EXPECT_EQ(items[0]->transform()->position(), Vec3(-45.16f, -7.52f, 0));
    EXPECT_EQ(items[0]->transform()->parent(), d->itemContainer->transform());
    EXPECT_EQ(pictureOf(items[0])->sprite(), engine::Sprite::find("Bed image"));
    EXPECT_EQ(pictureOf(items[0])->sortingOrder(), -4);
    // No own picture: the catalogue entry's thumbnail.
    EXPECT_EQ(items[1]->transform()->position(), Vec3(-40.5f, -6.2f, 0));
    EXPECT_EQ(pictureOf(items[1])->sprite(), engine::Sprite::find("Lamp thumb"));
    EXPECT_TRUE(log().contains("📦 Displayed Bed at (-45.16, -7.52, 0.00)"));
    EXPECT_TRUE(log().contains("✅ Displayed 2 items for house 0"));
}

TEST_F(VillageDisplayTest, AnIndexTheCatalogueLostIsSkippedButCountedAndAPicturelessItemIsMagenta) {
    save(0, {{10, 1, -47, -7}, {99, 1, -46, -7}, {12, 1, -44, -8, {4, 0}}});
    MainSceneItemDisplayManager* d = display(false);
    std::vector<engine::GameObject*> items = shown(d);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_TRUE(log().contains(engine::LogLevel::Warning, "⚠️ ItemData not found for index 99"));
    EXPECT_TRUE(log().contains("✅ Displayed 3 items for house 0"));
    EXPECT_EQ(items[1]->name(), "Item_Rug");
    EXPECT_EQ(pictureOf(items[1])->sprite(), nullptr);
    EXPECT_EQ(pictureOf(items[1])->color(), engine::Color(1, 0, 1, 1));
    EXPECT_EQ(pictureOf(items[1])->sortingOrder(), -4);
    EXPECT_TRUE(log().contains(engine::LogLevel::Warning, "⚠️ No sprite found for Rug"));
    EXPECT_EQ(items[0]->transform()->parent(), nullptr);
}

// The village shows only what the editor could have placed: cells on its
// grid (14 x 5) and the floors the house has built (1 and 2 at most; below 1
// counts as 1), free of earlier items on the same floor, and no more of an
// item than the house's stock.
TEST_F(VillageDisplayTest, OnlyWhatTheEditorCouldHavePlacedIsShown) {
    struct Case {
        const char* what;
        std::vector<Placed> saved;
        std::vector<std::string> shown;
        int level = 2;  // "House_0_Level"
        int built = 0;  // "House0_nowFloor", 0 for none
    };
    const Case cases[] = {
        {"an item over another's cell", {{10, 1, 0, 0, {0, 0}}, {11, 1, 0, 0, {1, 0}}}, {"Item_Bed"}},
        {"side by side", {{10, 1, 0, 0, {0, 0}}, {11, 1, 0, 0, {2, 0}}}, {"Item_Bed", "Item_Lamp"}},
        {"the same cells on two floors",
         {{10, 1, 0, 0, {3, 3}}, {10, 2, 0, 0, {3, 3}}},
         {"Item_Bed", "Item_Bed"}},
        {"floor 0 is floor 1", {{10, 0, 0, 0, {3, 3}}, {11, 1, 0, 0, {4, 3}}}, {"Item_Bed"}},
        {"a third floor", {{10, 3, 0, 0, {0, 0}}}, {}},
        {"the last cells of the grid", {{10, 2, 0, 0, {12, 4}}}, {"Item_Bed"}},
        {"past the right edge", {{10, 1, 0, 0, {13, 0}}}, {}},
        {"past the bottom", {{10, 1, 0, 0, {0, 5}}}, {}},
        {"left of the grid", {{10, 1, 0, 0, {-1, 0}}}, {}},
        {"above the grid", {{10, 1, 0, 0, {0, -1}}}, {}},
        {"the largest column", {{10, 1, 0, 0, {2147483647, 0}}}, {}},
        {"beyond the stock", {{12, 1, 0, 0, {0, 0}}, {12, 1, 0, 0, {4, 0}}}, {"Item_Rug"}},
        {"the second floor of a one-floor house",
         {{10, 2, 0, 0, {0, 0}}, {10, 2, 0, 0, {0, 0}}, {11, 1, 0, 0, {0, 0}}},
         {"Item_Lamp"},
         1},
        {"a second floor built before the level was kept", {{10, 2, 0, 0, {0, 0}}}, {"Item_Bed"}, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        newGame();
        log().clear();
        store().setInt("House_0_Level", c.level);
        if (c.built) store().setInt("House0_nowFloor", c.built);
        save(0, c.saved);
        MainSceneItemDisplayManager* d = display();
        std::vector<std::string> names;
        for (engine::GameObject* o : shown(d))
            names.push_back(o->name());
        EXPECT_EQ(names, c.shown);
        EXPECT_EQ(leftOut(), c.saved.size() - c.shown.size());
        EXPECT_TRUE(log().contains("✅ Displayed " + std::to_string(c.saved.size()) + " items for house 0"));
    }
}

// A record grown to 60,000 entries puts up no more than the grid and the
// stock allow, and names only the first few it leaves out.
TEST_F(VillageDisplayTest, AHugeRecordPutsUpNoMoreThanTheEditorCouldHavePlaced) {
    std::vector<Placed> many;
    for (int i = 0; i < 60000; ++i)
        many.push_back({10 + i % 3, 1 + i % 2, 0, 0, {(i / 2) % 14, (i / 28) % 5}});
    save(0, many);
    MainSceneItemDisplayManager* d = display();
    // Two beds, two lamps and one rug in stock.
    EXPECT_EQ(shown(d).size(), 5u);
    EXPECT_EQ(leftOut(), 10u);
    EXPECT_TRUE(
        log().contains(engine::LogLevel::Warning,
                       "⚠️ 59985 more saved items of house 0 could not have been placed; not shown"));
    EXPECT_TRUE(log().contains("✅ Displayed 60000 items for house 0"));
}

TEST_F(VillageDisplayTest, DamagedRecordsShowNothingAndSayWhy) {
    struct Case {
        const char* text;
        engine::LogLevel level;
        const char* line;
    };
    const Case cases[] = {
        {"null", engine::LogLevel::Warning, "⚠️ Invalid save data for house 0"},
        {"{\"houseNumber\": 0}", engine::LogLevel::Warning, "⚠️ Invalid save data for house 0"},
        {"{\"placedItems\": null}", engine::LogLevel::Warning, "⚠️ Invalid save data for house 0"},
        {"{\"houseNumber\": 0, \"placedItems\": [", engine::LogLevel::Error,
         "❌ Failed to load house 0 items: "},
        {"{\"houseNumber\": 0, \"placedItems\": [{\"itemIndex\": \"bed\"}]}", engine::LogLevel::Error,
         "❌ Failed to load house 0 items: "},
        // Neither wraps to -1 nor reads as infinity.
        {"{\"houseNumber\": 0, \"houseLevel\": 0, \"placedItems\": [{\"itemIndex\": 18446744073709551615, "
         "\"gridX\": 0, \"gridY\": 0, \"floor\": 1, \"worldPosX\": 0, \"worldPosY\": 0}], "
         "\"inventoryChanges\": [], \"floorItemCounts\": [], \"saveTime\": \"\"}",
         engine::LogLevel::Error, "placedItems[0]: member 'itemIndex' is outside the 32-bit range"},
        {"{\"houseNumber\": 0, \"houseLevel\": 0, \"placedItems\": [{\"itemIndex\": 10, "
         "\"gridX\": 0, \"gridY\": 0, \"floor\": 1, \"worldPosX\": 5e132, \"worldPosY\": 0}], "
         "\"inventoryChanges\": [], \"floorItemCounts\": [], \"saveTime\": \"\"}",
         engine::LogLevel::Error,
         "placedItems[0]: member 'worldPosX' is beyond the range of a 32-bit number"},
    };
    for (const Case& c : cases) {
        newGame();
        store().setString("HouseData_0", c.text);
        MainSceneItemDisplayManager* d = display();
        EXPECT_TRUE(shown(d).empty()) << c.text;
        EXPECT_TRUE(log().contains(c.level, c.line)) << c.text;
        EXPECT_FALSE(log().contains("✅ Displayed")) << c.text;
    }
}

TEST_F(VillageDisplayTest, WithoutDebugInfoOnlyTheAlwaysWrittenLinesRemain) {
    save(0, {{10, 1, -47, -7}, {99, 1, -46, -7}});
    display(true, false);
    EXPECT_TRUE(log().contains("🏠 Loading and displaying all house items..."));
    EXPECT_TRUE(log().contains("🔍 Loading item with Index: 10"));
    EXPECT_TRUE(log().contains("🔍 Found ItemData: Bed (Index: 10)"));
    EXPECT_TRUE(log().contains("⚠️ ItemData not found for index 99"));
    for (const char* quiet :
         {"🏠 Loading items for house", "🗑️ Cleared all displayed items", "📦 Displayed", "✅ Displayed"})
        EXPECT_FALSE(log().contains(quiet)) << quiet;
}

TEST_F(VillageDisplayTest, DisplayingAgainRemovesThePreviousPicturesFirst) {
    save(0, {{10, 1, -47, -7}, {11, 1, -46, -7, {5, 2}}});
    MainSceneItemDisplayManager* d = display();
    ASSERT_EQ(shown(d).size(), 2u);
    save(0, {{11, 1, -44, -8}});
    d->RefreshAllItems();
    step();
    ASSERT_EQ(shown(d).size(), 1u);
    EXPECT_EQ(d->itemContainer->childCount(), 1);
    EXPECT_EQ(engine::Engine::current().findAll<engine::SpriteRenderer>().size(), 1u);
    EXPECT_TRUE(log().contains("🗑️ Cleared all displayed items"));
}

TEST_F(VillageDisplayTest, ATemplateIsCopiedAtThePointAndOneWithoutAPictureIsLeftAsItIs) {
    save(0, {{10, 1, -47, -7}});
    catalogue = engine::GameObject::create("DecoItemDataMng")->addComponent<DecoItemDataMng>();
    catalogue->DecoItems = {entry(10, "Bed")};
    auto* d = engine::GameObject::create("Display")->addComponent<MainSceneItemDisplayManager>();
    d->displayItemTemplate = {"Marker", [](engine::Transform* parent) {
                                  auto* go = engine::GameObject::create("Marker", parent);
                                  go->transform()->setLocalEulerAngles({0, 0, 30});
                                  return go;
                              }};
    step();
    std::vector<engine::GameObject*> items = shown(d);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->name(), "Marker(Clone)");
    EXPECT_EQ(items[0]->transform()->position(), Vec3(-47, -7, 0));
    EXPECT_EQ(items[0]->transform()->rotation(), engine::Quat::identity());
    EXPECT_EQ(items[0]->getComponent<engine::SpriteRenderer>(), nullptr);
    EXPECT_FALSE(log().contains("No sprite found"));
}

}  // namespace
