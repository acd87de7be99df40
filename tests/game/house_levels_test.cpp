// House levels: the saved level of each house applied at start in the
// village and in the house scene, clamped to the house's top level, raised
// one step at a time and saved; which objects and side-wall pictures each
// level shows; and which copy of the manager is registered.
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/world/Sprite.h"
#include "engine/world/SpriteRenderer.h"
#include "hub/HouseBuildingManager.h"
#include "support/GameTest.h"

namespace {

using engine::GameObject;

class HouseLevels : public testing_support::EngineTest {
  protected:
    // House 0 with two levels: one object per level, pictures for both walls.
    HouseBuildingManager* make(bool houseScene = false, int level1Pictures = 2) {
        // The record is filled in after the component is added but before the first frame. Tests
        // call step() afterwards, and that is when the manager reads and applies the saved level,
        // so changes to the record must come before it.
        auto* m = GameObject::create("HouseBuildingManager")->addComponent<HouseBuildingManager>();
        m->isHouseScene = houseScene;
        HouseBuildingManager::HouseData d;
        d.maxLevel = 2;
        d.initObject = {GameObject::create("Ruin")};
        d.level1Object = {GameObject::create("Fence")};
        d.level2Object = {GameObject::create("Flowers")};
        // The level objects start hidden and the "Ruin" stays visible, so a test can tell what the
        // manager switched on or off.
        for (GameObject* go : {d.level1Object[0].get(), d.level2Object[0].get()})
            go->setActive(false);
        d.LeftSildeWall = wall("Left", houseScene);
        d.RighttSildeWall = wall("Right", houseScene);
        for (int i = 0; i < level1Pictures; ++i)
            d.level1Sprites.push_back(engine::Sprite::make("L1-" + std::to_string(i), 1, 1, {}));
        d.level2Sprites = {engine::Sprite::make("L2-0", 1, 1, {}), engine::Sprite::make("L2-1", 1, 1, {})};
        // The list receives a copy of d, so tests have to read and change m->houses, while the
        // game objects and sprites in it are the ones created here.
        m->houses.push_back(d);
        return m;
    }
    // A world sprite in the village, an image in the house scene.
    static GameObject* wall(const char* name, bool image) {
        GameObject* go = GameObject::create(name);
        if (image)
            go->addComponent<engine::Image>();
        else
            go->addComponent<engine::SpriteRenderer>();
        return go;
    }
    // Tries the world sprite first and then the image, so the same checks serve both scenes. An
    // object with neither component would be a null access, so pass it walls made by wall().
    static engine::Sprite* pictureOf(const engine::Ref<GameObject>& go) {
        if (auto* r = go->getComponent<engine::SpriteRenderer>()) return r->sprite();
        return go->getComponent<engine::Image>()->sprite();
    }
    static bool shown(const engine::Ref<GameObject>& go) { return go->activeSelf(); }
};

TEST_F(HouseLevels, TheVillageAppliesEachSavedLevelClampedToTheTop) {
    struct Case {
        bool saved;
        int level;
        int applied;
    };
    // With a top level of 2, a saved 5 becomes 2 and a saved -3 becomes 1, and no saved level
    // counts as 1. The case without a saved level comes first, before another round has written
    // the key.
    for (Case c : {Case{false, 0, 1}, Case{true, 2, 2}, Case{true, 5, 2}, Case{true, -3, 1}}) {
        SCOPED_TRACE(c.level);
        if (c.saved) store().setInt("House_0_Level", c.level);
        HouseBuildingManager* m = make();
        step();
        const HouseBuildingManager::HouseData& d = m->houses[0];
        EXPECT_EQ(d.currentLevel, c.applied);
        EXPECT_FALSE(shown(d.initObject[0]));
        EXPECT_EQ(shown(d.level1Object[0]), c.applied == 1);
        EXPECT_EQ(shown(d.level2Object[0]), c.applied == 2);
        // The left wall takes the first picture of the level that was applied, so a saved 5 must
        // show the first picture of level 2.
        EXPECT_EQ(pictureOf(d.LeftSildeWall), (c.applied == 1 ? d.level1Sprites : d.level2Sprites)[0].get());
        // The log reports the level as it was saved, before it is limited: for a saved 5 it ends
        // in 5 although level 2 is applied.
        EXPECT_TRUE(
            log().contains(engine::LogLevel::Info, "0savedLevel : " + std::to_string(c.saved ? c.level : 1)));
        // Start only reads: the key keeps what was saved.
        EXPECT_EQ(store().getInt("House_0_Level", 99), c.saved ? c.level : 99);
        restartProcess();
    }
}

TEST_F(HouseLevels, RaisingAHouseShowsTheNextLevelAndSavesItUntilTheTop) {
    HouseBuildingManager* m = make();
    step();
    // Counted after the start, so the checks below see just the writes caused by raising the
    // house.
    const int flushes = store().flushCount();
    EXPECT_TRUE(m->UpgradeHouse(0));
    const HouseBuildingManager::HouseData& d = m->houses[0];
    EXPECT_EQ(d.currentLevel, 2);
    EXPECT_TRUE(shown(d.level2Object[0]));
    EXPECT_TRUE(shown(d.level1Object[0]));  // the earlier level's look stays
    EXPECT_EQ(pictureOf(d.LeftSildeWall), d.level2Sprites[0].get());
    EXPECT_EQ(pictureOf(d.RighttSildeWall), d.level2Sprites[1].get());
    // Looks at the flushed values, because a level that was set but not flushed could be lost if
    // the process were killed.
    EXPECT_EQ(store().flushedValues().at("House_0_Level"), engine::PrefValue{2});
    EXPECT_EQ(store().flushCount(), flushes + 1);

    // The house is at its top level 2 now, so the call must return false and write nothing, as
    // must the call for house 4, which doesn't exist.
    EXPECT_FALSE(m->UpgradeHouse(0));
    EXPECT_FALSE(m->UpgradeHouse(4));  // no record
    EXPECT_EQ(store().flushCount(), flushes + 1);
    // An unknown house reports level 1, the same as a house with nothing saved, while GetHouse
    // returns null, which a caller has to check.
    EXPECT_EQ(m->GetHouseLevel(4), 1);
    EXPECT_EQ(m->GetHouse(4), nullptr);
}

TEST_F(HouseLevels, ALevelWithOnePictureDressesOnlyTheLeftWall) {
    HouseBuildingManager* m = make(false, 1);
    engine::Sprite* before = engine::Sprite::make("Before", 1, 1, {});
    // The right wall gets a known picture before the manager starts. With a single picture for
    // level 1 there is none for this wall, and the old one must stay instead of being cleared or
    // read past the end of the list.
    m->houses[0].RighttSildeWall->getComponent<engine::SpriteRenderer>()->setSprite(before);
    step();
    EXPECT_EQ(pictureOf(m->houses[0].LeftSildeWall), m->houses[0].level1Sprites[0].get());
    EXPECT_EQ(pictureOf(m->houses[0].RighttSildeWall), before);
}

TEST_F(HouseLevels, TheHouseSceneAppliesOnlyTheHandedOverHouseWithItsFloor) {
    store().setInt("House_0_Level", 2);
    // The floor arrives under a key without a house number, while SelectFloor below stores it
    // under a key of the house itself, "House_0_SelectedFloor".
    store().setInt("SelectedFloor", 2);
    HouseBuildingManager* m = make(true);
    step();
    const HouseBuildingManager::HouseData& d = m->houses[0];
    EXPECT_EQ(d.currentLevel, 2);
    EXPECT_EQ(d.selectedFloor, 2);
    EXPECT_EQ(pictureOf(d.LeftSildeWall), d.level2Sprites[0].get());
    EXPECT_TRUE(log().contains(engine::LogLevel::Info, "🏠 House Scene: Loaded House 0, Level 2, Floor 2"));

    m->SelectFloor(0, 1);
    EXPECT_EQ(m->houses[0].selectedFloor, 1);
    // Selecting a floor is written through at once, with no separate save call.
    EXPECT_EQ(store().flushedValues().at("House_0_SelectedFloor"), engine::PrefValue{1});
}

TEST_F(HouseLevels, TheFirstLiveManagerIsTheRegisteredOne) {
    HouseBuildingManager* first = make();
    HouseBuildingManager* second = make();
    // The second manager was created while the first was alive, so it must not take over the
    // registration.
    EXPECT_EQ(HouseBuildingManager::Instance.get(), first);
    step();
    EXPECT_EQ(second->houses[0].currentLevel, 1);  // the later copy stays and applies its own records
    // Destroying the registered manager frees the place once the next frame has run. The second
    // copy doesn't move up, although it is still alive; the next one created is registered.
    engine::destroy(first->gameObject());
    step();
    HouseBuildingManager* third = make();
    EXPECT_EQ(HouseBuildingManager::Instance.get(), third);
}

}  // namespace
