// The scene "House" as the game builds it, opened from saved hand-overs the
// way the lodging list leaves them: the exterior and the rooms, buying a
// furniture slot, the furniture, wall and roof lists, the second floor, the
// guided slot's reward, and the changes the village shows on return.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"
#include "house/DecoItem.h"
#include "house/HouseDecorationManager.h"
#include "house/HouseItem.h"
#include "house/HouseMng.h"
#include "house/Room.h"
#include "hub/CamCtrl.h"
#include "hub/DecoItemDataMng.h"
#include "hub/HouseBuildingManager.h"
#include "hub/HubLabels.h"
#include "hub/MainManager.h"
#include "scenes/Scenes.h"
#include "story/DialogueSystem.h"
#include "support/GameTest.h"
#include "support/TempDir.h"

namespace {

using engine::GameObject;
using Ints = std::initializer_list<std::pair<const char*, int>>;

// Runs the scene "House" from values in the preference store, the same way the game hands a
// lodging over to it. A test first records the lodging, then opens the scene with a mode, a floor
// and extra keys; the order matters because the scene reads the store while it is built. After
// that it taps world objects or calls the house manager directly, and compares three things that
// have to agree: the stored keys, the objects shown and the pictures taken from the catalogue. The
// hub's labels are static, so the fixture puts them back after each test.
class HouseScene : public testing_support::EngineTest {
  protected:
    HouseScene() {
        // The hub's labels outlive "Main"; these are the values its English texts set.
        saved_ = {HubLabels::strLodgment, HubLabels::str1F, HubLabels::str2F, HubLabels::strExterior,
                  HubLabels::strRoofAndWall};
        // The labels are set before any scene loads because titles are put together from them:
        // "Home" and house 0 give "Home 1".
        HubLabels::strLodgment = "Home";
        HubLabels::str1F = "1st Floor";
        HubLabels::str2F = "2nd Floor";
        HubLabels::strExterior = "Exterior";
        HubLabels::strRoofAndWall = "Roof";
    }
    ~HouseScene() override {
        // The indexes follow the order of the list in the constructor; a label added there needs
        // its line here at the same position.
        HubLabels::strLodgment = saved_[0];
        HubLabels::str1F = saved_[1];
        HubLabels::str2F = saved_[2];
        HubLabels::strExterior = saved_[3];
        HubLabels::strRoofAndWall = saved_[4];
    }

    // A lodging 0 with one floor lived in by member 0, as the tutorial leaves it.
    void lodging(int floors = 1) {
        // House and slot numbers in the keys count from 0, floors from 1. House0-1_isEmpty holds
        // the number of the member living on the floor, so 0 means member 0 and not an empty
        // floor.
        store().setInt("HouseCnt", 1);
        store().setInt("House0_nowFloor", floors);
        store().setInt("CurrentRoof_0", 1);
        store().setInt("CurrentWall_0_1", 1);
        store().setInt("House0-1_isEmpty", 0);
        if (floors == 2) store().setInt("CurrentWall_0_2", 1);
    }
    void open(const std::string& mode, int floor, Ints values = {}) {
        store().setString("HouseMode", mode);
        store().setInt("SelectedHouseNumber", 0);
        store().setInt("SelectedFloor", floor);
        // The extra values are written last, so they can replace both the hand-over above and what
        // lodging() stored, as a test does with SelectedHouseNumber 7.
        for (const auto& [key, value] : values)
            store().setInt(key, value);
        scenes::registerScenes(engine());
        engine().loadSceneNow("House");
        step(2);
        house = HouseMng::Instance.get();
        ASSERT_NE(house, nullptr);
    }
    // An empty reference counts as not shown, and so does an active object under an inactive
    // parent.
    static bool shown(const engine::Ref<GameObject>& go) { return go && go->activeInHierarchy(); }
    static engine::Sprite* pictureOf(const engine::Ref<GameObject>& go) {
        return go->getComponent<engine::SpriteRenderer>()->sprite();
    }
    DecoItemDataMng& catalogue() { return *DecoItemDataMng::instance(); }
    // Valid only while a room stands: the exterior view and a floor without an occupant leave
    // roomObject empty.
    Room& room() { return *house->roomObject->getComponent<Room>(); }
    // Taps a world object where the house camera shows it.
    void tapWorld(GameObject* go) {
        // The marker's world position goes through the house camera, so the tap takes the same way
        // as a player's and depends on the camera's place and size.
        engine::Vec3 s = house->cam->worldToScreenPoint(go->transform()->position());
        tapAt({s.x, s.y});
    }
    void tapSlot(int i) { tapWorld(room().pos[static_cast<size_t>(i)].get()); }
    // The item list's rows by name, in order.
    std::vector<std::string> rows() {
        std::vector<std::string> names;
        for (engine::Transform* t : house->ItemParent->children())
            names.push_back(t->gameObject()->name());
        return names;
    }
    int magicStones() { return store().getInt("MagicStoneAmount", 0); }

    HouseMng* house = nullptr;

  private:
    std::vector<std::string> saved_;
};

TEST_F(HouseScene, TheAreaOfAOneFloorHouseShowsItsExteriorAndTheLockedSecondFloor) {
    lodging(1);
    open("Area", 0);
    EXPECT_EQ(house->txtAreaTitle->text(), "Home 1");
    EXPECT_TRUE(shown(house->AreaList));
    EXPECT_FALSE(shown(house->InteriorList));
    EXPECT_TRUE(shown(house->Floor2LockObj));
    EXPECT_TRUE(shown(house->HouseObj1f));
    EXPECT_FALSE(shown(house->HouseObj2f));
    EXPECT_FALSE(shown(house->FloorObj2f));
    EXPECT_EQ(house->cam->transform()->position(), (engine::Vec3{6, -3, -10}));
    EXPECT_FLOAT_EQ(house->cam->orthographicSize(), 9);
    // Catalogue numbers start at 1 and the list at 0, so the stored roof 1 is RoofItems[0]. Image1
    // is the picture for one floor, Image2 the one for two.
    EXPECT_EQ(pictureOf(house->HouseObj1f), catalogue().RoofItems[0].Image1.get());
    EXPECT_EQ(house->txtAreaMenu2F_Lock->text(), "Expand");
    EXPECT_EQ(house->txtAreaMenuExteriorSubTitle->text(), "►► Roof");
}

TEST_F(HouseScene, TheInteriorOfTheSecondFloorShowsItsOccupantsRoomAtItsWall) {
    lodging(2);
    // The key's numbers are house, floor, occupant and slot: 0_2_3_1 is slot 1 of member 3's room
    // on floor 2 of house 0. Furniture is kept per occupant, so the 3 has to match the one in
    // House0-2_isEmpty.
    open("Interior", 2,
         {{"House0-2_isEmpty", 3}, {"isOpenInterior_0_2_3_1", 1}, {"CurrentInterior_0_2_3_1", 3}});
    ASSERT_TRUE(house->roomObject);
    EXPECT_EQ(house->roomObject->name(), "Room3");
    EXPECT_EQ(house->roomObject->transform()->parent(), house->BackWallObj2F->transform());
    EXPECT_EQ(house->roomObject->transform()->position(), house->BackWallObj2F->transform()->position());
    EXPECT_EQ(house->cam->transform()->position(), (engine::Vec3{4, -2, -10}));
    EXPECT_FLOAT_EQ(house->cam->orthographicSize(), 6);
    EXPECT_EQ(house->txtInteriorTitle->text(), "2nd Floor Interior");
    EXPECT_FALSE(shown(house->AreaList));
    EXPECT_TRUE(shown(house->InteriorList));
    // Fatal, because the loop and the checks below take children by slot number.
    ASSERT_EQ(house->positionedParent->childCount(), room().slotCount());
    for (int i = 0; i < room().slotCount(); ++i)
        EXPECT_EQ(house->positionedParent->getChild(i)->gameObject()->name(),
                  "PositionedItem" + std::to_string(i));
    // Slot 1 is bought: its furniture stands and its button shows it unlocked.
    EXPECT_FALSE(shown(room().pos[1]));
    EXPECT_TRUE(shown(room().interior[1]));
    EXPECT_EQ(pictureOf(room().interior[1]), catalogue().DecoItems[3].Image.get());
    auto* button = house->positionedParent->getChild(1)->gameObject()->getComponent<DecoItem>();
    EXPECT_EQ(button->Index, 3);
    EXPECT_FALSE(shown(button->lockObj));
    EXPECT_EQ(button->imgThumb->sprite(), catalogue().DecoItems[3].Thumb.get());
    EXPECT_EQ(button->imgThumb->color(), engine::Color::white());
    EXPECT_TRUE(shown(room().pos[0]));
    EXPECT_FALSE(shown(room().interior[0]));
    EXPECT_TRUE(shown(house->positionedParent->getChild(0)->gameObject()->getComponent<DecoItem>()->lockObj));
}

// One stone is exactly the price and must be enough; zero is the nearest amount that is not.
struct PurchaseCase {
    int stones;
    bool bought;
};
class SlotPurchase : public HouseScene, public testing::WithParamInterface<PurchaseCase> {};

// Slot 1 ("Pos2") of room 0 costs 1 magic stone and gets a wardrobe (Index 3).
INSTANTIATE_TEST_SUITE_P(Wallets, SlotPurchase,
                         testing::Values(PurchaseCase{1, true}, PurchaseCase{0, false}));

TEST_P(SlotPurchase, PaysThePriceOnlyWhenThePlayerHasEnough) {
    const PurchaseCase c = GetParam();
    {
        lodging(1);
        open("Interior", 1, {{"MagicStoneAmount", c.stones}});
        // A tap only opens the purchase popup. Nothing is paid until CheckUnlockInterior, which
        // compares the wallet with the room's cost for the slot.
        tapSlot(1);
        EXPECT_EQ(house->CurrentPopup.get(), house->PopupUnlockInterior.get());
        EXPECT_EQ(house->txtUnlockInteriorMagicStone->text(), std::to_string(room().cost[1]));
        EXPECT_TRUE(house->isUImode);
        house->CheckUnlockInterior();
        step();
        EXPECT_EQ(store().getInt("isOpenInterior_0_1_0_1", 0), c.bought ? 1 : 0);
        EXPECT_EQ(magicStones(), c.bought ? 0 : c.stones);
        if (c.bought) {
            EXPECT_EQ(store().getInt("CurrentInterior_0_1_0_1", -1), 3);
            // Buying a slot also makes its piece owned, both in the store and in the catalogue
            // already loaded, so the furniture lists can offer it without a reload.
            EXPECT_EQ(store().getInt("DecoItemInFurniture3_Type", 0), 1);
            EXPECT_EQ(catalogue().DecoItems[3].Type, 1);
            EXPECT_FALSE(shown(room().pos[1]));
            EXPECT_TRUE(shown(room().interior[1]));
            auto* button = house->positionedParent->getChild(1)->gameObject()->getComponent<DecoItem>();
            EXPECT_EQ(button->Index, 3);
            EXPECT_FALSE(shown(button->lockObj));
            // In full colour: a faint thumbnail reads as a slot not yet usable.
            EXPECT_EQ(button->imgThumb->sprite(), catalogue().DecoItems[3].Thumb.get());
            EXPECT_EQ(button->imgThumb->color(), engine::Color::white());
            EXPECT_FALSE(shown(house->PopupUnlockInterior));
            EXPECT_FALSE(house->CurrentPopup);
        } else {
            // The failure opens over the purchase, which stays open.
            EXPECT_TRUE(shown(house->PopupFailedUnlockInterior));
            EXPECT_TRUE(shown(house->PopupUnlockInterior));
            EXPECT_EQ(house->txtFailedUnlockInteriorContent->text(), "There are not enough Magic Stones.");
            // The key itself must be missing; reading it with a default could not tell a missing
            // entry from a stored one of the same value.
            EXPECT_FALSE(store().values().count("CurrentInterior_0_1_0_1"));
            // Popups close one at a time from the top. UI mode may end only with the last of them,
            // or the room would take taps behind the open purchase.
            house->ClosePopup();
            runFor(0.2);
            EXPECT_TRUE(house->isUImode);  // the purchase is still open
            EXPECT_TRUE(shown(house->PopupUnlockInterior));
            house->ClosePopup();
            runFor(0.2);
            EXPECT_FALSE(house->isUImode);
        }
    }
}

TEST_F(HouseScene, ATapThatTheInterfaceTookOrThatCameDuringAPopupOpensNoSlot) {
    lodging(1);
    open("Interior", 1);
    // The press lands on the slot bar, the release on the marker.
    engine::Vec3 marker = house->cam->worldToScreenPoint(room().pos[1]->transform()->position());
    // The canvas's units are the screen's pixels.
    engine::Vec3 bar =
        static_cast<engine::RectTransform*>(engine::findObject("SlotBar")->transform())->worldCenter();
    // Press and release fall in separate frames and on different objects. Where the press began
    // decides: it started on the interface, so the release over the marker must not open the slot.
    engine().input().pointerDown({bar.x, bar.y});
    step();
    engine().input().pointerUp({marker.x, marker.y});
    step();
    EXPECT_FALSE(house->CurrentPopup);
    house->UiModeEnable();
    tapSlot(1);
    EXPECT_FALSE(house->CurrentPopup);
    house->UiModeDisable();
    // The same tap opens the slot once UI mode is off, which shows that the earlier ones were
    // refused and did not simply miss.
    tapSlot(1);
    EXPECT_TRUE(house->CurrentPopup);
}

struct ListCase {
    int occupant;
    std::vector<std::string> rows;
};
class FurnitureList : public HouseScene, public testing::WithParamInterface<ListCase> {};

// The lamp's slot (category 1, 1 x 1). Owned: lamp 4, vase 13, member 0's banner 15, the
// curtain 14 (2 x 1) and the stool 12 (category 0); the painting 10 is not owned.
INSTANTIATE_TEST_SUITE_P(Occupants, FurnitureList,
                         testing::Values(ListCase{0, {"HouseItem4", "HouseItem13", "HouseItem15"}},
                                         ListCase{1, {"HouseItem4", "HouseItem13"}}));

TEST_P(FurnitureList, ShowsOwnedPiecesOfTheSlotsKindAndFootprintThatTheOccupantMayUse) {
    const ListCase& c = GetParam();
    {
        lodging(1);
        open("Interior", 1,
             {{"House0-1_isEmpty", c.occupant},
              {"DecoItemInFurniture4_Type", 1},
              {"DecoItemInFurniture13_Type", 1},
              {"DecoItemInFurniture15_Type", 1},
              {"DecoItemInFurniture14_Type", 1},
              {"DecoItemInFurniture12_Type", 1}});
        // "Main" was never loaded here, so the test creates the dialogue system that supplies the
        // member names. Two entries cover both occupants used.
        auto* story = GameObject::create("Story")->addComponent<DialogueSystem>();
        story->characters.resize(2);
        story->characters[0].name = {"Zoda", "조다"};
        // The argument is the number of the piece standing in the slot; its category and footprint
        // decide what may replace it.
        house->LoadAbleInteriorList(4);
        // From the owned pieces 4, 12, 13, 14 and 15, the stool 12 drops out by category and the
        // curtain 14 by size. The banner 15 stays for member 0 only, which leaves 4 and 13 for
        // member 1.
        EXPECT_EQ(rows(), c.rows);
        EXPECT_TRUE(shown(house->ItemList));
        EXPECT_EQ(house->txtItemTitle->text(), "Interior");
        auto* lamp = house->ItemParent->getChild(0)->gameObject()->getComponent<HouseItem>();
        EXPECT_TRUE(shown(lamp->selectImg));  // the piece standing in the slot
        EXPECT_FALSE(shown(lamp->nameTag));
        if (c.occupant == 0) {
            auto* banner = house->ItemParent->getChild(2)->gameObject()->getComponent<HouseItem>();
            EXPECT_TRUE(shown(banner->nameTag));
            EXPECT_EQ(banner->txtName->text(), "Zoda Only");
        }
    }
}

TEST_F(HouseScene, UiModeFreezesAVillageCameraOnlyWhileOneLives) {
    lodging(1);
    open("Interior", 1);
    auto* village = GameObject::create("VillageCamera")->addComponent<CamCtrl>();
    village->controlable = true;
    house->UiModeEnable();
    EXPECT_FALSE(village->controlable);
    house->UiModeDisable();
    EXPECT_FALSE(village->controlable);  // nothing here gives it back
    // The destroyed camera is gone after the next step. Entering UI mode again must then work with
    // no village camera to freeze.
    engine::destroy(village->gameObject());
    step();
    house->UiModeEnable();
    EXPECT_TRUE(house->isUImode);
}

TEST_F(HouseScene, ARowsCategoryDecidesWhatTheListExchanges) {
    lodging(1);
    open("Interior", 1);
    const std::pair<int, const char*> cases[] = {{0, "Deco"}, {1, "Deco"}, {2, "Wall"}, {3, "Roof"}, {4, ""}};
    for (const auto& [category, mode] : cases) {
        SCOPED_TRACE(category);
        // Cleared for each row so that the empty mode expected for category 4 means Select set
        // nothing, and not that a value from the row before was left.
        house->changeItemMode.clear();
        auto* row = GameObject::create("Row")->addComponent<HouseItem>();
        row->index = 5;
        row->category = category;
        row->Select();
        EXPECT_EQ(house->changeItemMode, mode);
    }
}

TEST_F(HouseScene, TheButtonOfASlotNotBoughtOpensNoList) {
    lodging(1);
    open("Interior", 1);
    // The roof list is opened and left first, so rows from an earlier list would be found if the
    // locked slot's button brought the list back.
    house->LoadExteriaList();
    ASSERT_TRUE(shown(house->ItemList));
    house->BackToUpperDepth();
    house->positionedParent->getChild(0)->gameObject()->getComponent<DecoItem>()->Select();
    EXPECT_TRUE(rows().empty());
    EXPECT_FALSE(shown(house->ItemList));
}

TEST_F(HouseScene, SwappingTheFurnitureOfABoughtSlotStoresAndShowsIt) {
    lodging(1);
    open("Interior", 1,
         {{"isOpenInterior_0_1_0_2", 1},
          {"CurrentInterior_0_1_0_2", 4},
          {"DecoItemInFurniture4_Type", 1},
          {"DecoItemInFurniture13_Type", 1}});
    house->positionedParent->getChild(2)->gameObject()->getComponent<DecoItem>()->Select();
    // The rows are the lamp 4 and then the vase 13, so child 1 is the vase. Select only marks the
    // choice; ChangeItem stores it and changes the pictures.
    house->ItemParent->getChild(1)->gameObject()->getComponent<HouseItem>()->Select();
    EXPECT_EQ(house->changeItemMode, "Deco");
    house->ChangeItem();
    step();
    EXPECT_EQ(store().getInt("CurrentInterior_0_1_0_2", -1), 13);
    EXPECT_EQ(pictureOf(room().interior[2]), catalogue().DecoItems[13].Image.get());
    EXPECT_EQ(house->positionedParent->getChild(2)->gameObject()->getComponent<DecoItem>()->Index, 13);
}

TEST_F(HouseScene, BoughtFurnitureStandsOnTheFloorAndKeepsItsFootWhenSwapped) {
    lodging(1);
    // All nine slots are opened before the scene is built, because the test reads the pictures of
    // pieces all over the room.
    for (int i = 0; i < 9; ++i)
        store().setInt("isOpenInterior_0_1_0_" + std::to_string(i), 1);
    open("Interior", 1, {{"CurrentInterior_0_1_0_1", 3}, {"DecoItemInFurniture7_Type", 1}});
    auto foot = [&](size_t i) {
        GameObject* pic = room().interior[i].get();
        // The lower edge of a picture is its centre less half its height: a centre at 1 and a
        // height of 3 put the foot at -0.5. This holds for pictures placed by their centre and not
        // scaled.
        return pic->transform()->localPosition().y - pictureOf(room().interior[i])->size().y / 2;
    };
    // The bed, the closet, the plants and the stool stand on one floor line,
    // not in rows up the wall.
    float floor = foot(0);
    for (size_t i : {1u, 4u, 6u, 8u})
        EXPECT_NEAR(foot(i), floor, 1e-4f) << "slot " << i;
    EXPECT_GT(room().interior[5]->transform()->localPosition().y, floor + 1)
        << "the wall lamp hangs up the wall";

    // A taller piece swapped in grows up from the same foot.
    house->positionedParent->getChild(1)->gameObject()->getComponent<DecoItem>()->Select();
    step();
    HouseItem* shelf = nullptr;
    // The shelf is looked up by its catalogue number, so the test does not depend on its place in
    // the list.
    for (engine::Transform* row : house->ItemParent->children())
        if (auto* item = row->gameObject()->getComponent<HouseItem>(); item && item->index == 7) shelf = item;
    ASSERT_NE(shelf, nullptr) << "the shelf is not offered";
    shelf->Select();
    house->ChangeItem();
    step();
    ASSERT_EQ(store().getInt("CurrentInterior_0_1_0_1", -1), 7);
    // The new picture has a different height, so its centre has to move with it for the foot to
    // stay on the line.
    EXPECT_NEAR(foot(1), floor, 1e-4f);
}

TEST_F(HouseScene, WallsAndRoofsAreStoredPerHouseAndFloorAndTheVillageShowsThem) {
    lodging(2);
    open("Area", 0, {{"DecoItemInWall2_Type", 1}, {"DecoItemInWall3_Type", 1}, {"DecoItemInRoof3_Type", 1}});
    house->Load2F_WallList();
    EXPECT_EQ(house->txtItemTitle->text(), "2nd Floor Wall");
    EXPECT_EQ(rows(), (std::vector<std::string>{"HouseItem1", "HouseItem2"}));  // positions of Index 2 and 3
    // SelectItem takes the catalogue number, while wall rows are named by list position: wall 3 is
    // the row "HouseItem2" and the entry WallItems[2].
    house->SelectItem(3, "Wall");
    house->ChangeItem();
    house->BackToUpperDepth();
    house->LoadExteriaList();
    house->SelectItem(3, "Roof");
    house->ChangeItem();
    step();
    EXPECT_EQ(store().getInt("CurrentWall_0_2", 0), 3);
    // The first floor's wall has its own key and must stay as it was when the second floor's is
    // changed.
    EXPECT_EQ(store().getInt("CurrentWall_0_1", 0), 1);
    EXPECT_EQ(store().getInt("CurrentRoof_0", 0), 3);
    engine::Sprite* wall3 = catalogue().WallItems[2].Image.get();
    engine::Sprite* roof3 = catalogue().RoofItems[2].Image2.get();
    EXPECT_EQ(pictureOf(house->BackWallObj2F), wall3);
    EXPECT_EQ(pictureOf(house->HouseObj2f), roof3);
    // Opened, the editor's floor-2 wall wears the new picture too.
    engine::Transform* panel =
        engine::findObject("CanvasHouse")->transform()->find("HouseEditor/DecorationPanel");
    ASSERT_NE(panel, nullptr);
    panel->gameObject()->setActive(true);
    step();
    engine::Transform* editorWall = panel->find("Floors/FloorPanel2/BackWall");
    ASSERT_NE(editorWall, nullptr);
    EXPECT_EQ(editorWall->gameObject()->getComponent<engine::Image>()->sprite(), wall3);

    // Back in the village, lodging 0 wears them.
    store().setInt("StoryProgress", 10);
    // These place the story at a later point before the village loads, as the save made by
    // lodging() holds no story progress.
    store().setInt("DialogIndex", 8);
    house->BackToMain();
    step(3);
    ASSERT_EQ(engine::SceneManager::activeSceneName(), "Main");
    MainManager* hub = MainManager::Instance.get();
    ASSERT_NE(hub, nullptr);
    // The village builds its houses from the store, so equal pictures prove that the keys written
    // here are the ones read there. Walls[1] is the second floor.
    EXPECT_EQ(hub->Houses[0].Walls[1]->getComponent<engine::SpriteRenderer>()->sprite(), wall3);
    EXPECT_EQ(hub->Houses[0].House2fObj->getComponent<engine::SpriteRenderer>()->sprite(), roof3);
}

// The cases hold exactly the price, one wood less than the price, and a price of zero coins that
// an empty purse must meet.
struct ExtensionCase {
    const char* name;
    int coins, wood;
    int costCoin;  // the wood price stays as shipped (100)
    bool ok;
};
class SecondFloor : public HouseScene, public testing::WithParamInterface<ExtensionCase> {};

INSTANTIATE_TEST_SUITE_P(Wallets, SecondFloor,
                         testing::Values(ExtensionCase{"enough", 300, 100, 300, true},
                                         ExtensionCase{"short of wood", 300, 99, 300, false},
                                         ExtensionCase{"no coin price", 0, 100, 0, true}));

TEST_P(SecondFloor, IsBuiltOnlyWhenEveryPricedResourceIsThere) {
    const ExtensionCase& c = GetParam();
    SCOPED_TRACE(c.name);
    {
        lodging(1);
        open("Area", 0, {{"CoinAmount", c.coins}, {"WoodAmount", c.wood}, {"DecoItemInRoof2_Type", 1}});
        // A reference into the catalogue, so the new coin price is what the house manager reads.
        // It has to be set before CheckExtentionFloor, which fills the popup from it.
        DecoItemDataMng::Cost& price = catalogue().Extension[0].costFloor[0];
        price.Coin = c.costCoin;
        const int woodPrice = price.Wood;
        house->CheckExtentionFloor();
        EXPECT_TRUE(shown(house->PopupExtensionFloor));
        // A resource that costs nothing gets no entry in the popup, so the coin entry disappears
        // in the case without a coin price.
        EXPECT_EQ(shown(house->NeedCoinItemObj), c.costCoin > 0);
        EXPECT_FALSE(shown(house->NeedMagicStoneItemObj));  // costs none
        EXPECT_EQ(house->txtNeedExtensionWood->text(),
                  std::to_string(c.wood) + " / " + std::to_string(woodPrice));
        // Only one of the two buttons shows at a time, and the shortage notice goes with the one
        // that does not build.
        EXPECT_EQ(shown(house->btnExtensionOK), c.ok);
        EXPECT_EQ(shown(house->btnExtensionNone), !c.ok);
        EXPECT_EQ(shown(house->NotEnoughResourceObj), !c.ok);
        if (c.ok) {
            house->ExtentionFloor();
            step();
            EXPECT_EQ(store().getInt("House0_nowFloor", 0), 2);
            // The new floor starts with wall 1, so it has a valid picture before the player picks
            // another.
            EXPECT_EQ(store().getInt("CurrentWall_0_2", 0), 1);
            EXPECT_EQ(store().getInt("CoinAmount", -1), c.coins - c.costCoin);
            EXPECT_EQ(store().getInt("WoodAmount", -1), c.wood - woodPrice);
            EXPECT_TRUE(shown(house->HouseObj2f));
            EXPECT_TRUE(shown(house->FloorObj2f));
            EXPECT_FALSE(shown(house->HouseObj1f));
            EXPECT_FALSE(shown(house->Floor2LockObj));
            EXPECT_FALSE(shown(house->PopupExtensionFloor));
            // A roof swapped right after goes on the two-floor house.
            house->LoadExteriaList();
            house->SelectItem(2, "Roof");
            house->ChangeItem();
            EXPECT_EQ(pictureOf(house->HouseObj2f), catalogue().RoofItems[1].Image2.get());
        } else {
            house->ClosePopup();
            // Closing the popup instead of building must leave both the wood and the number of
            // floors untouched.
            EXPECT_EQ(store().getInt("WoodAmount", -1), c.wood);
            EXPECT_EQ(store().getInt("House0_nowFloor", 0), 1);
        }
        // Puts the coin price back to 300, since the change above was made in the catalogue
        // itself.
        price.Coin = 300;
    }
}

class GuidedSlot : public HouseScene, public testing::WithParamInterface<int> {};

// Step 6 is the guided one; step 9 buys the same slot with no reward due.
INSTANTIATE_TEST_SUITE_P(Steps, GuidedSlot, testing::Values(6, 9));

TEST_P(GuidedSlot, PaysItsRewardOnceAndOnlyAtStepSix) {
    const int progress = GetParam();
    {
        lodging(1);
        open("Interior", 1, {{"StoryProgress", progress}, {"MagicStoneAmount", 1}, {"CoinAmount", 100}});
        tapSlot(8);
        house->CheckUnlockInterior();
        const bool guided = progress == 6;
        EXPECT_EQ(store().getInt("StoryProgress", 0), guided ? 7 : progress);
        EXPECT_EQ(shown(house->popupReward), guided);
        // The slot costs 1 stone, which empties the wallet. At step 6 the reward then adds 3
        // stones and 50 coins, giving 3 and 150; at step 9 it stays at 0 and 100.
        EXPECT_EQ(magicStones(), guided ? 3 : 0);
        EXPECT_EQ(store().getInt("CoinAmount", 0), guided ? 150 : 100);
        if (guided) {
            std::vector<std::string> tiles;
            for (engine::Transform* t : house->rewardParent->children())
                tiles.push_back(t->gameObject()->name());
            EXPECT_EQ(tiles, (std::vector<std::string>{"RewardCoin", "RewardMagicStone"}));
            house->ClosePopup();
            runFor(0.5);
            // The reward was paid when the slot was bought, so closing its popup must not add to
            // it again.
            EXPECT_EQ(magicStones(), 3);
        }
    }
}

TEST_F(HouseScene, ARoomLeftBeforeTheGuidedSlotIsBoughtGuidesItAgainAndStillPays) {
    // The story at step 6, just before the room's guided step; the room is
    // visited, the editor opened and closed again with "< Room", the room left
    // for the village, and visited again.
    lodging(1);
    // Dialogue index 7 in block 2 is the line just before the guided break at 8, so entering the
    // room has to move the story on by one.
    for (const auto& [key, value] : Ints{{"StoryProgress", 6},
                                         {"DialogIndex", 2},
                                         {"currentDialogIndex", 7},
                                         {"haveRoom_Char0", 1},
                                         {"House0_rewardTaken", 1},
                                         {"MagicStoneAmount", 1},
                                         {"CoinAmount", 100}})
        store().setInt(key, value);
    store().setString("HouseMode", "Interior");
    store().setInt("SelectedHouseNumber", 0);
    store().setInt("SelectedFloor", 1);
    scenes::registerScenes(engine());
    engine().loadSceneNow("Main");
    step();
    DialogueSystem* story = DialogueSystem::instance();
    ASSERT_TRUE(story);
    const int purchaseBreak = 8;  // block 2's break of the guided slot
    // Checks the story data itself, so that an inserted or removed dialogue line fails here and
    // not as a puzzling mismatch further down.
    ASSERT_TRUE(story->dialogParts[2].dialogs[purchaseBreak].isBreakDialog);
    ASSERT_EQ(story->dialogParts[2].dialogs[purchaseBreak].dialogEventNum, 7);
    // Calls the button's handler directly, without a tap, so the test does not depend on where the
    // button lies on the screen.
    auto click = [](const char* name) {
        GameObject* b = engine::findObject(name);
        ASSERT_TRUE(b) << name;
        b->getComponent<engine::Button>()->onClick.invoke();
    };
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit == 0 ? "the first visit" : "the next visit");
        engine().loadSceneNow("House");
        runFor(1);
        // Each load builds a new house manager, so the pointer is fetched again. The dialogue
        // system comes from "Main" and is used on through every scene change.
        house = HouseMng::Instance.get();
        ASSERT_TRUE(house && house->tutorialTransf);
        // The second visit must stand at the same break as the first; moving past it would leave
        // the player without guide or reward.
        EXPECT_EQ(story->currentDialogIndex, purchaseBreak);
        ASSERT_TRUE(story->nowGuideObj);
        EXPECT_EQ(story->nowGuideObj->transform()->parent(), house->tutorialTransf->transform());
        // Only the first visit leaves the room; the second stays in it for the purchase below.
        if (visit == 0) {
            click("btnDecorate");
            click("btnRoom");
            engine().loadSceneNow("Main");
            runFor(2);
        }
    }
    tapSlot(8);
    house->CheckUnlockInterior();
    EXPECT_EQ(store().getInt("StoryProgress", 0), 7);
    EXPECT_EQ(magicStones(), 3);
    EXPECT_EQ(store().getInt("CoinAmount", 0), 150);
}

TEST_F(HouseScene, ASecondFloorBuiltRaisesTheHouseLevelSoTheEditorOffersFloorTwo) {
    lodging(1);
    open("Area", 0, {{"CoinAmount", 1000}, {"WoodAmount", 1000}, {"MagicStoneAmount", 100}});
    house->CheckExtentionFloor();
    ASSERT_TRUE(shown(house->btnExtensionOK));
    house->ExtentionFloor();
    step();
    // Raised at once, so the second floor's editor works in this visit too.
    EXPECT_EQ(store().getInt("House_0_Level", 1), 2);
    // The village keeps the level to the floors built (an older save built the floor without it).
    store().setInt("House_0_Level", 1);
    engine().loadSceneNow("Main");
    step(2);
    EXPECT_EQ(store().getInt("House_0_Level", 1), 2);
    // The second floor's room, lived in by member 1, with its editor.
    store().setInt("House0-2_isEmpty", 1);
    open("Interior", 2);
    // The editor finishes setting itself up a little after the scene has loaded, so time has to
    // pass before IsInitialized can hold.
    runFor(0.6);
    auto* editor = engine::findObjectOfType<HouseDecorationManager>();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->IsInitialized());
    // Guards the access to entry 1 below. Buttons, panels and overlays count from 0 while
    // currentFloor counts from 1, so entry 1 is floor 2.
    ASSERT_GE(editor->floorButtons.size(), 2u);
    EXPECT_TRUE(editor->floorButtons[1]->gameObject()->activeSelf());
    EXPECT_EQ(editor->GetCurrentBuildingLevel(), 2);
    EXPECT_EQ(editor->currentFloor, 2);
}

TEST_F(HouseScene, TheSecondFloorJustPaidForIsInTheEditorInTheSameVisit) {
    lodging(1);
    open("Area", 0, {{"CoinAmount", 1000}, {"WoodAmount", 1000}, {"MagicStoneAmount", 100}});
    // The editor is set up while the house still has one floor. It must therefore take up the
    // second floor later, with no new scene load to rebuild it.
    runFor(0.6);
    auto* editor = engine::findObjectOfType<HouseDecorationManager>();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->IsInitialized());
    GameObject* floor2Button = editor->floorButtons.at(1)->gameObject();
    ASSERT_FALSE(floor2Button->activeSelf());
    house->CheckExtentionFloor();
    house->ExtentionFloor();
    step();
    engine().find("btnDecorate")->getComponent<engine::Button>()->onClick.invoke();
    step();
    EXPECT_TRUE(floor2Button->activeInHierarchy());
    EXPECT_TRUE(editor->floorPanels.at(1)->activeInHierarchy());
    // The panel alone is not enough: the new floor needs its grid of slots too, so two places well
    // apart in it are looked up.
    EXPECT_NE(editor->slotAt(1, 0, 0), nullptr);
    EXPECT_NE(editor->slotAt(1, 13, 4), nullptr);
    // Floor 1 is being decorated, so the new floor is dimmed until its button is used.
    EXPECT_TRUE(editor->floorOverlays.at(1)->activeInHierarchy());
    floor2Button->getComponent<engine::Button>()->onClick.invoke();
    step();
    EXPECT_EQ(editor->currentFloor, 2);
    EXPECT_FALSE(editor->floorOverlays.at(1)->activeSelf());
    // The dimming changes sides: the floor being decorated is clear and the other one is covered.
    EXPECT_TRUE(editor->floorOverlays.at(0)->activeInHierarchy());
}

TEST_F(HouseScene, AnUnknownModeOpensTheExteriorAndSetsThePictures) {
    lodging(1);
    // Wall 2 replaces the 1 stored by lodging(), so the picture check shows that the store was
    // read and not that a default was left in place.
    open("Garden", 0, {{"CurrentWall_0_1", 2}});
    EXPECT_TRUE(log().contains(engine::LogLevel::Info, "HouseMode : Garden"));
    EXPECT_TRUE(log().contains(engine::LogLevel::Warning,
                               "HouseMode \"Garden\" is no view of the house; the exterior is shown"));
    EXPECT_EQ(pictureOf(house->BackWallObj1F), catalogue().WallItems[1].Image.get());
    EXPECT_FALSE(house->roomObject);
    // The exterior's menu and title, never over the room's empty slot bar.
    EXPECT_TRUE(shown(house->AreaList));
    EXPECT_FALSE(shown(house->InteriorList));
    EXPECT_EQ(house->txtAreaTitle->text(), "Home 1");
    // Going into a list and back must return to the exterior's menu, so the unknown mode has to be
    // treated as the exterior there as well.
    house->LoadExteriaList();
    house->BackToUpperDepth();
    EXPECT_TRUE(shown(house->AreaList));
    EXPECT_FALSE(shown(house->ItemList));
}

TEST_F(HouseScene, AFloorNobodyLivesOnOpensTheInteriorListWithNoRoom) {
    lodging(1);
    // -1 marks a floor without an occupant. With no member there is no room to build, and so no
    // slots for the bar.
    open("Interior", 1, {{"House0-1_isEmpty", -1}});
    EXPECT_TRUE(shown(house->InteriorList));
    EXPECT_FALSE(house->roomObject);
    EXPECT_EQ(house->positionedParent->childCount(), 0);
}

TEST_F(HouseScene, AHouseWithNoLevelRecordGetsNoLevel) {
    lodging(1);
    store().setInt("House_7_Level", 2);
    // The hand-over names house 7, which has a stored level but no entry in the building manager.
    // The level must be dropped and not land on house 0, which keeps 1.
    open("Area", 0, {{"SelectedHouseNumber", 7}});
    EXPECT_FALSE(log().contains(engine::LogLevel::Info, "House Scene: Loaded House"));
    EXPECT_EQ(HouseBuildingManager::Instance->GetHouse(0)->currentLevel, 1);
}

TEST_F(HouseScene, TheHouseLevelOfTheHandedOverHouseIsApplied) {
    lodging(1);
    open("Interior", 1, {{"House_0_Level", 2}});
    // The line is logged only when a stored level is applied; the test before this one relies on
    // its absence.
    EXPECT_TRUE(log().contains(engine::LogLevel::Info, "🏠 House Scene: Loaded House 0, Level 2, Floor 1"));
    HouseBuildingManager::HouseData* data = HouseBuildingManager::Instance->GetHouse(0);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->currentLevel, 2);
    EXPECT_EQ(data->selectedFloor, 1);
    // The level has to reach the scene as well as the data: the objects of level 2 are switched on
    // and the side wall wears its picture.
    EXPECT_TRUE(shown(data->level2Object[0]));
    EXPECT_EQ(pictureOf(data->LeftSildeWall), data->level2Sprites[0].get());
}

TEST_F(HouseScene, TheMoneyBarShowsTheWalletInItsNumberForm) {
    lodging(1);
    open("Area", 0, {{"CoinAmount", 1234}, {"WoodAmount", 5}});
    // The money bar belongs to the popup here: it appears with it and goes when it is closed.
    // Amounts are shown with a comma for thousands, so 1234 reads "1,234".
    house->CheckExtentionFloor();
    EXPECT_TRUE(shown(house->moneyState));
    EXPECT_EQ(house->txtCoin->text(), "1,234");
    EXPECT_EQ(house->txtWood->text(), "5");
    house->ClosePopup();
    EXPECT_FALSE(shown(house->moneyState));
}

TEST_F(HouseScene, ADamagedRoomFileKeepsTheSceneFromBeingBuilt) {
    testing_support::TempDir assets("house-assets-rooms");
    std::string dir = assets.string();
    std::filesystem::create_directories(dir + "/data");
    std::string shipped = engine::Resources::assetsRoot();
    // The real catalogue is copied, so that rooms.json is the one damaged file and the failure can
    // only come from it.
    std::filesystem::copy_file(shipped + "/data/catalogue.json", dir + "/data/catalogue.json",
                               std::filesystem::copy_options::overwrite_existing);
    // The JSON breaks off inside its list. The temporary stream closes at the end of the
    // statement, so the text is on disk before the scene loads.
    std::ofstream(dir + "/data/rooms.json") << "{\"rooms\": [";
    engine::Resources::setAssetsRoot(dir);
    store().setString("HouseMode", "Interior");
    scenes::registerScenes(engine());
    engine().loadSceneNow("House");
    // The assets root is shared by the whole program, so it is put back right after the load,
    // before any check.
    engine::Resources::setAssetsRoot(shipped);
    EXPECT_TRUE(log().contains(engine::LogLevel::Error, "Building the scene 'House' failed"));
    EXPECT_TRUE(log().contains(engine::LogLevel::Error, "rooms.json"));
    // Inactive objects are searched too: a failed build must leave neither a house manager nor a
    // canvas behind.
    EXPECT_TRUE(engine::findObjectsOfType<HouseMng>(true).empty());
    EXPECT_EQ(engine::findObject("CanvasHouse"), nullptr);
}

}  // namespace
