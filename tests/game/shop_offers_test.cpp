// The shop's offers: what a draw may show, what a re-opening restores, the
// "new" marks, and the menu button that opens the shop.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "ShopFixture.h"
#include "engine/ui/Image.h"

namespace {

using shop_test::Price;
using shop_test::ShopTest;

using Offer = std::pair<int, int>;

// Each stock size runs with three seeds, because the draw is random and one lucky seed could hide
// a repeat. Six tiles are the limit: 4 for sale give 4 offers, 10 for sale give 6.
TEST_F(ShopTest, TheFurnitureTabShowsUpToSixDistinctEntriesForSale) {
    struct Case {
        int forSale;
        size_t offers;
    };
    for (Case c : {Case{4, 4}, Case{6, 6}, Case{10, 6}}) {
        for (int seed : {1, 2, 3}) {
            SCOPED_TRACE(std::to_string(c.forSale) + " for sale, seed " + std::to_string(seed));
            // Each pass needs a new game, so that a set saved by the pass before is not restored
            // in place of a new draw.
            newGame();
            // Entries 0 .. forSale-1 are for sale; the rest unpriced, locked or owned.
            furniture.assign(12, Price{0});
            // Mixes both currencies: entries 0, 3, 6 and 9 cost 2 jewels, the others 40 coins.
            // Entry 4, for example, gets 4 % 3 = 1, so {40, 0}.
            for (int i = 0; i < c.forSale; ++i)
                furniture[static_cast<size_t>(i)] = Price{i % 3 ? 40 : 0, i % 3 ? 0 : 2};
            // Entries 10 and 11 carry a price, so only the lock and the ownership can keep them
            // out of the draw.
            furniture[10] = {30};
            furniture[11] = {30};
            store().setInt("DecoItemInFurniture11_Type", 1);
            startShop();
            // Ownership is read from the store, so it is written before the start; the lock is set
            // on the loaded entry, in time for the draw in OpenMall.
            catalogue->DecoItems[10].isLock = true;
            // The count is held apart from the entries, so locking one by hand does not change it;
            // it is set to match the entries really for sale.
            catalogue->PickableItemCountFurniture = c.forSale;
            // Seeded right before the draw, so that nothing random during the start can shift the
            // result.
            engine().random().seed(static_cast<uint64_t>(seed));
            hub->OpenMall();

            // A repeated entry would shrink the set: six tiles with one repeat leave 5 indices
            // against 6 expected.
            std::set<int> seen;
            for (Mall_Item* m : offers(0)) {
                EXPECT_LT(m->index, c.forSale);
                seen.insert(m->index);
            }
            EXPECT_EQ(offers(0).size(), c.offers);
            EXPECT_EQ(seen.size(), c.offers);
            EXPECT_EQ(saved(0).size(), c.offers);
        }
    }
}

TEST_F(ShopTest, TheArchitectureTabNeverShowsAWallOrRoofTwiceAndTakesWhicheverKindIsThere) {
    struct Case {
        std::vector<Price> walls, roofs;
        bool wallsShown, roofsShown;
    };
    // The last case has to show both kinds whatever the draw: six distinct offers out of 4 walls
    // and 4 roofs include at least two of each.
    const Case cases[] = {
        {{{10}, {20}, {0, 3}}, {}, true, false},
        {{}, {{10}, {20}}, false, true},
        {{{10}, {20}, {30}, {40}}, {{10}, {20}, {30}, {40}}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.walls.size()) + " walls, " + std::to_string(c.roofs.size()) + " roofs");
        newGame();
        walls = c.walls;
        roofs = c.roofs;
        startShop();
        hub->OpenMall();
        hub->SelectMallCategory(1);
        std::vector<Offer> got = shown(1);
        // Offers are compared as category and index together, since wall 0 and roof 0 share an
        // index and are still different offers.
        std::set<Offer> distinct(got.begin(), got.end());
        EXPECT_EQ(distinct.size(), got.size());
        EXPECT_EQ(got.size(), std::min<size_t>(6, c.walls.size() + c.roofs.size()));
        // The first number of an offer is its category: 2 for walls, 3 for roofs.
        auto has = [&](int category) {
            return std::any_of(got.begin(), got.end(), [&](const Offer& o) { return o.first == category; });
        };
        EXPECT_EQ(has(2), c.wallsShown);
        EXPECT_EQ(has(3), c.roofsShown);
    }
}

// Both runs open the tabs in the same order after a single seeding, since the two draws share one
// random generator.
TEST_F(ShopTest, TheSameSeedDrawsTheSameOffers) {
    std::vector<Offer> first;
    for (int run = 0; run < 2; ++run) {
        newGame();
        startShop();
        engine().random().seed(7);
        hub->OpenMall();
        hub->SelectMallCategory(1);
        std::vector<Offer> both = saved(0);
        for (const Offer& o : saved(1))
            both.push_back(o);
        if (run == 0)
            first = both;
        else
            EXPECT_EQ(both, first);
    }
}

// The four entries exist but have no price in either currency, which keeps them off sale. Without
// offers no hour may begin, so the remaining time stays 0.
TEST_F(ShopTest, ATabWithNothingForSaleShowsNoOffersAndStartsNoTimer) {
    furniture.assign(4, Price{0});
    startShop();
    hub->OpenMall();
    EXPECT_TRUE(offers(0).empty());
    EXPECT_FALSE(shownNow(hub->loadingObj));
    EXPECT_TRUE(hub->m_workingTimer[0].empty());
    EXPECT_EQ(hub->RemainingTime_Interior, 0);
}

TEST_F(ShopTest, ATileShowsItsEntrysThumbnailPriceAndNewMark) {
    // Entry 0 has both prices and its tile shows the coins; entry 1 has no coin price, so its tile
    // falls back to jewels.
    furniture = {{7, 3}, {0, 3}};
    store().setInt("isNewItemInFurniture1", 1);  // entry 1 was seen before
    startShop();
    hub->OpenMall();
    // The draw decides the order of the tiles, so the expectations go by the entry's index and not
    // by the position in the list.
    for (Mall_Item* m : offers(0)) {
        SCOPED_TRACE(m->index);
        EXPECT_EQ(m->gameObject()->name(), "MallDecoItem" + std::to_string(m->num));
        EXPECT_EQ(m->imgThumbnail->sprite(), catalogue->DecoItems[static_cast<size_t>(m->index)].Thumb.get());
        EXPECT_EQ(m->imgPriceIcon->sprite(), m->index == 0 ? hub->CoinImg.get() : hub->JewelImg.get());
        EXPECT_EQ(text(m->txtPrice.get()), m->index == 0 ? "7" : "3");
        EXPECT_EQ(m->newMarkObj->activeSelf(), m->index == 0);
        EXPECT_FALSE(m->purchasedMarkObj->activeSelf());
        EXPECT_EQ(m->imgItemBg->sprite(), hub->imgMallitemBg[0].get());
    }
}

TEST_F(ShopTest, ReopeningWithinTheHourShowsTheSameOffersInTheSameOrder) {
    startShop();
    hub->OpenMall();
    std::vector<Offer> first = shown(0);
    hub->CloseMall();
    runFor(5);
    engine().random().seed(99);  // a new draw would now differ
    hub->OpenMall();
    EXPECT_EQ(shown(0), first);
    // The log line proves that the saved set was restored, not merely drawn again with an equal
    // result.
    EXPECT_TRUE(log().contains("SetLastInteriorItemList()"));
}

// A restored list is only as long as the number of entries still for sale. Three drawn and one
// bought leave 2, so the third offer goes, while the bought one stays in front with its mark.
TEST_F(ShopTest, EntriesBoughtSinceTheDrawDropTheLastSavedOffersAndShowBought) {
    furniture = {{10}, {10}, {10}};
    store().setInt("CoinAmount", 100);
    startShop();
    hub->OpenMall();
    std::vector<Offer> drawn = shown(0);
    // Stops the test here on a shorter list, because drawn.begin() + 2 below would otherwise run
    // past its end.
    ASSERT_EQ(drawn.size(), 3u);
    buy(0, 0);
    hub->CloseMall();
    hub->OpenMall();
    EXPECT_EQ(shown(0), std::vector<Offer>(drawn.begin(), drawn.begin() + 2));
    EXPECT_TRUE(offer(0, 0)->purchasedMarkObj->activeSelf());
    EXPECT_FALSE(offer(0, 1)->purchasedMarkObj->activeSelf());
}

TEST_F(ShopTest, ASavedOfferMissingOrOutsideTheCatalogueIsSkipped) {
    startShop();
    // Time left on the hour makes OpenMall restore the saved slots; at 0 it would draw a new set
    // and overwrite them.
    hub->RemainingTime_Interior = 100;
    store().setInt("LastMallInteriorItemsArrayNum0", 2);
    store().setInt("LastMallInteriorItemsCategory0", 0);
    store().setInt("LastMallInteriorItemsArrayNum1", 40);  // the catalogue has 10
    store().setInt("LastMallInteriorItemsCategory1", 1);
    store().setInt("LastMallInteriorItemsArrayNum3", 5);  // slot 2 missing
    store().setInt("LastMallInteriorItemsCategory3", 1);
    hub->OpenMall();
    EXPECT_EQ(shown(0), (std::vector<Offer>{{0, 2}, {1, 5}}));
    // A tile keeps the number of its saved slot: slots 1 and 2 are skipped, so the second tile
    // shown is number 3.
    EXPECT_EQ(offer(0, 1)->num, 3);
}

TEST_F(ShopTest, TappingAnOfferMarksItSeenForTheNextList) {
    startShop();
    hub->OpenMall();
    Mall_Item* tapped = offer(0, 2);
    int index = tapped->index;
    ASSERT_TRUE(tapped->newMarkObj->activeSelf());
    tapped->SelectItem();
    EXPECT_EQ(flushedInt("isNewItemInFurniture" + std::to_string(index)), 1);
    EXPECT_TRUE(tapped->newMarkObj->activeSelf());  // until the list is built again
    hub->ClosePopup2();
    // Selecting the open tab again rebuilds its tiles from the same saved set, so position 2 still
    // holds the tapped entry.
    hub->SelectMallCategory(0);
    EXPECT_FALSE(offer(0, 2)->newMarkObj->activeSelf());
}

TEST_F(ShopTest, ATabsNewMarkShowsOnItsFirstOpeningOnly) {
    startShop();
    hub->OpenMall();
    EXPECT_TRUE(hub->mallTabNewObjs[0]->activeSelf());
    EXPECT_FALSE(hub->mallTabNewObjs[1]->activeSelf());
    // The stored flag is cleared on the first opening while the mark stays on screen; the next
    // selection of the tab hides it.
    EXPECT_EQ(flushedInt("isNewItemInterior"), 0);
    hub->SelectMallCategory(1);
    EXPECT_TRUE(hub->mallTabNewObjs[1]->activeSelf());
    hub->SelectMallCategory(0);
    EXPECT_FALSE(hub->mallTabNewObjs[0]->activeSelf());
}

TEST_F(ShopTest, OpeningATabShowsItsLookAndTitles) {
    startShop();
    hub->OpenMall();
    EXPECT_TRUE(hub->isUImode);
    // The shop opens on tab 0, so starting with tab 1 makes each pass a real change of tab.
    for (int tab : {1, 0}) {
        SCOPED_TRACE(tab);
        hub->SelectMallCategory(tab);
        EXPECT_EQ(text(hub->txtMallCategoryTitle.get()), tab == 0 ? "Furniture Shop" : "Architecture Shop");
        EXPECT_EQ(text(hub->txtMallCategoryTabName[0].get()), "Furniture Shop");
        EXPECT_EQ(text(hub->txtMallCategoryTabName[1].get()), "Architecture Shop");
        EXPECT_EQ(hub->mallBgs->sprite(), hub->mallBgImgs[static_cast<size_t>(tab)].get());
        EXPECT_EQ(hub->mallCategoryIcon->sprite(), hub->mallCategoryIconImgs[static_cast<size_t>(tab)].get());
        // Checks both tabs each time, because the one just left must also lose its character, its
        // lit button and its list.
        for (int t = 0; t < 2; ++t) {
            EXPECT_EQ(hub->mallCharacterObjs[static_cast<size_t>(t)]->activeSelf(), t == tab);
            EXPECT_EQ(hub->imgMallTabBtnBg[static_cast<size_t>(t)]->sprite(),
                      t == tab ? hub->imgMallTabBtnBgOn.get() : hub->imgMallTabBtnBgOff.get());
            EXPECT_EQ(hub->itemlistParent[static_cast<size_t>(t)]->gameObject()->activeSelf(), t == tab);
        }
    }
    hub->CloseMall();
    EXPECT_FALSE(hub->MallPanel->activeSelf());
    EXPECT_FALSE(hub->isUImode);
}

TEST_F(ShopTest, TheMallButtonIsUsableFromTheEndOfTheTutorial) {
    // Steps 18 and 19 are the two sides of the limit. One of the two button objects is active at a
    // time, so the second must show the opposite.
    for (auto [progress, usable] : {std::pair{18, false}, {19, true}, {25, true}}) {
        SCOPED_TRACE(progress);
        newGame();
        store().setInt("DialogIndex", 8);
        store().setInt("StoryProgress", progress);
        startShop();
        EXPECT_EQ(hub->btnMall[0]->activeSelf(), usable);
        EXPECT_EQ(hub->btnMall[1]->activeSelf(), !usable);
    }
}

}  // namespace
