// The item catalogue: registration and survival across scenes, the one-time
// overlay of ownership and "new" marks after the first frame with the counts
// of what is for sale, and the look-ups by Index.
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/VillageFixture.h"
#include "hub/DecoItemDataMng.h"
#include "hub/MainManager.h"
#include "support/GameTest.h"

namespace {

using Item = DecoItemDataMng::Item;
using Roof = DecoItemDataMng::Roof;
using Op = engine::MemoryPreferenceStore::Op;
using village_test::furniture;

Item entry(int index, int price, int jewels, bool locked = false) {
    Item it = furniture(index, price, jewels);
    it.isLock = locked;
    return it;
}

class CatalogueTest : public testing_support::EngineTest {
  protected:
    // A catalogue in a scene of its own, created but not yet through a frame.
    DecoItemDataMng* make(const std::string& scene = "Main") {
        engine().registerScene(scene, [this] {
            mng = engine::GameObject::create("DecoItemDataMng")->addComponent<DecoItemDataMng>();
            mng->DecoItems = {entry(0, 100, 0), entry(1, 0, 0), entry(2, 0, 5), entry(3, 80, 0, true),
                              entry(4, 60, 0)};
            mng->WallItems = {entry(1, 100, 0), entry(2, 0, 0)};
            mng->WallItems[0].Category = mng->WallItems[1].Category = 2;
            Roof roof;
            roof.Index = 1;
            roof.Price = 50;
            Roof free;
            free.Index = 2;
            mng->RoofItems = {roof, free};
        });
        engine().loadSceneNow(scene);
        return mng;
    }
    DecoItemDataMng* mng = nullptr;
};

TEST_F(CatalogueTest, TheSavedFlagsAreOverlaidOnceAfterTheFirstFrame) {
    store().setInt("DecoItemInFurniture4_Type", 1);
    store().setInt("isNewItemInFurniture0", 1);
    store().setInt("DecoItemInRoof1_Type", 1);
    make();
    // Readers during the first frame see the authored values.
    EXPECT_FALSE(mng->isLoaded);
    EXPECT_EQ(mng->PickableItemCountFurniture, 0);
    step();
    EXPECT_TRUE(mng->isLoaded);
    EXPECT_EQ(mng->DecoItems[4].Type, 1);
    EXPECT_FALSE(mng->DecoItems[0].isNew);
    EXPECT_TRUE(mng->DecoItems[1].isNew);
    EXPECT_EQ(mng->RoofItems[0].Type, 1);

    // Later changes of the store are not read again: the lists are the run's truth.
    store().setInt("DecoItemInFurniture0_Type", 1);
    step();
    EXPECT_EQ(mng->DecoItems[0].Type, 0);
}

TEST_F(CatalogueTest, OnlyPricedUnlockedUnownedEntriesAreCountedForSale) {
    store().setInt("DecoItemInFurniture4_Type", 1);  // owned
    store().setInt("DecoItemInWall2_Type", 7);       // any non-zero value owns it
    make();
    step();
    // Furniture: 0 coins (yes), 1 free (no), 2 jewels (yes), 3 locked (no), 4 owned (no).
    EXPECT_EQ(mng->PickableItemCountFurniture, 2);
    EXPECT_EQ(mng->PickableItemCountWall, 1);
    EXPECT_EQ(mng->PickableItemCountRoof, 1);
    struct Case {
        int price, jewels, type;
        bool locked, forSale;
    };
    for (Case c : {Case{0, 0, 0, false, false}, Case{0, 0, 0, true, false}, Case{10, 0, 0, false, true},
                   Case{0, 3, 0, false, true}, Case{10, 0, 1, false, false}, Case{10, 0, 0, true, false},
                   Case{-5, 0, 0, false, false}}) {
        Item it = entry(0, c.price, c.jewels, c.locked);
        it.Type = c.type;
        EXPECT_EQ(DecoItemDataMng::isForSale(it), c.forSale) << c.price << "/" << c.jewels << "/" << c.type;
    }
}

TEST_F(CatalogueTest, ANewGameLoadsEveryEntryAsNotOwnedAndNew) {
    make();
    step();
    for (const Item& it : mng->DecoItems) {
        EXPECT_EQ(it.Type, 0);
        EXPECT_TRUE(it.isNew);
    }
    EXPECT_EQ(mng->PickableItemCountFurniture, 3);
    EXPECT_EQ(mng->PickableItemCountWall, 1);
}

TEST_F(CatalogueTest, LookUpsReturnTheFirstEntryWithTheIndexAndMarkersForMissingOnes) {
    make();
    Item twin = entry(4, 10, 0);
    twin.Category = 1;
    twin.gridWidth = 3;
    mng->DecoItems.push_back(twin);  // a second entry with Index 4
    mng->DecoItems[4].gridWidth = 2;
    mng->DecoItems[4].gridHeight = 2;
    EXPECT_EQ(mng->GetDecoItemArrayNum(4), 4);
    EXPECT_EQ(mng->GetDecoItemGridWidth(4), 2);
    EXPECT_EQ(mng->GetDecoItemGridHeight(4), 2);
    EXPECT_EQ(mng->GetDecoItemCategory(4), 0);
    EXPECT_EQ(mng->GetWallItemArrayNum(2), 1);
    EXPECT_EQ(mng->GetRoofItemArrayNum(1), 0);
    for (int missing : {-1, 9, 100}) {
        EXPECT_EQ(mng->GetDecoItemArrayNum(missing), -1);
        EXPECT_EQ(mng->GetWallItemArrayNum(missing), -1);
        EXPECT_EQ(mng->GetRoofItemArrayNum(missing), -1);
        EXPECT_EQ(mng->GetDecoItemCategory(missing), -1);
        EXPECT_EQ(mng->GetDecoItemGridWidth(missing), 0);
        EXPECT_EQ(mng->GetDecoItemGridHeight(missing), 0);
    }
    // Twins share their saved keys.
    store().setInt("DecoItemInFurniture4_Type", 1);
    step();
    EXPECT_EQ(mng->DecoItems[4].Type, 1);
    EXPECT_EQ(mng->DecoItems[5].Type, 1);
}

TEST_F(CatalogueTest, TheFirstCatalogueSurvivesSceneChangesAndALaterCopyRemovesItself) {
    DecoItemDataMng* first = make("Main");
    step();
    first->DecoItems[0].Type = 1;  // bought in this run
    EXPECT_EQ(DecoItemDataMng::instance(), first);
    make("House");  // the house scene brings a copy of its own
    step();
    EXPECT_EQ(DecoItemDataMng::instance(), first);
    EXPECT_EQ(first->gameObject()->sceneId(), engine::kPersistentScene);
    EXPECT_EQ(engine::findObjectsOfType<DecoItemDataMng>(true).size(), 1u);
    EXPECT_EQ(first->DecoItems[0].Type, 1);
}

TEST_F(CatalogueTest, WithoutACatalogueTheAccessorLogsAndReturnsNone) {
    EXPECT_EQ(DecoItemDataMng::instance(), nullptr);
    EXPECT_TRUE(log().contains("no Singleton obj"));
}

TEST_F(CatalogueTest, AFailedOverlayIsReportedAndTriedAgainAfterTheNextFrame) {
    make();
    store().failNext(Op::GetInt, 1, "read error");
    step();
    EXPECT_FALSE(mng->isLoaded);
    EXPECT_TRUE(log().contains(engine::LogLevel::Error, "LoadItemsData Failed (read error)"));
    step();
    EXPECT_TRUE(mng->isLoaded);
    EXPECT_EQ(mng->PickableItemCountFurniture, 3);
}

// The overlay's duty toward the hub: a hub without shop timer slots gets two.
class CatalogueHubTest : public village_test::VillageTest {};

TEST_F(CatalogueHubTest, AHubWithoutShopTimerSlotsGetsTwoAfterTheOverlay) {
    build([](MainManager& h) { h.m_workingTimer.clear(); });
    EXPECT_TRUE(hub->m_workingTimer.empty());
    engine::GameObject::create("DecoItemDataMng")->addComponent<DecoItemDataMng>();
    step();
    EXPECT_EQ(hub->m_workingTimer.size(), 2u);
}

}  // namespace
