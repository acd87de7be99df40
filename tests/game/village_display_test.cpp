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

DecoItemDataMng::Item entry(int index, const std::string& name, bool image = true, bool thumb = true) {
    DecoItemDataMng::Item it;
    it.Index = index;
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
};

std::string record(int house, const std::vector<Placed>& items) {
    HouseSaveData d;
    d.houseNumber = house;
    for (const Placed& p : items)
        d.placedItems.emplace_back(p.index, GridCell{0, 0}, engine::Vec2{p.x, p.y}, p.floor);
    return d.toJsonText();
}

class VillageDisplayTest : public testing_support::EngineTest {
  protected:
    // The catalogue (Bed 10, Lamp 11 without its own picture, Rug 12 without
    // any picture) and the display, as "Main" holds them.
    MainSceneItemDisplayManager* display(bool withContainer = true, bool debug = true) {
        catalogue = engine::GameObject::create("DecoItemDataMng")->addComponent<DecoItemDataMng>();
        catalogue->DecoItems = {entry(10, "Bed"), entry(11, "Lamp", false), entry(12, "Rug", false, false)};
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
    save(0, {{10, 1, -47, -7}, {99, 1, -46, -7}, {12, 1, -44, -8}});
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
    save(0, {{10, 1, -47, -7}, {11, 1, -46, -7}});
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
