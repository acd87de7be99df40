// The hub's part of "Main": its objects carry the names the game and the
// driver look for, the HUD fits a phone screen, and the roster behind the
// scene is read strictly.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "content/Content.h"
#include "content/RosterData.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/Sprite.h"
#include "foundation/RewardItem.h"
#include "hub/MainManager.h"
#include "scenes/MainScene.h"
#include "scenes/Scenes.h"
#include "story/DialogueSystem.h"
#include "story/QuestMng.h"
#include "support/GameTest.h"
#include "support/TempDir.h"

namespace {

// Fixture that loads "Main" directly, without passing through "Intro". GoogleTest constructs a new
// fixture for each test, so the scene is loaded again before every test body.
class MainHudTest : public testing_support::EngineTest {
  protected:
    // A constructor cannot use ASSERT macros, so a scene that fails to build shows up here as a
    // null hub. Tests that go through the hub therefore check it first.
    MainHudTest() {
        scenes::registerScenes(engine());
        engine().loadSceneNow("Main");
        step();
        hub = MainManager::Instance.get();
    }
    // Taken once after the first frame and not refreshed, so it refers to the hub of the scene the
    // constructor loaded.
    MainManager* hub = nullptr;
};

// Holds the scene to one rule: an object is named exactly like the MainManager field that refers
// to it. Renaming either side alone fails here.
TEST_F(MainHudTest, TheHubsObjectsCarryTheirFieldNames) {
    ASSERT_NE(hub, nullptr);
    struct Field {
        const char* name;
        engine::GameObject* obj;
    };
    // An unset reference becomes null instead of being dereferenced while the table is built, so
    // the loop below can report it by name.
    auto textObj = [](const engine::Ref<engine::Text>& t) { return t ? t->gameObject() : nullptr; };
    const Field fields[] = {
        {"moneyState", hub->moneyState.get()},
        {"UImenu", hub->UImenu.get()},
        {"btnQuest", hub->btnQuest.get()},
        {"missionState", hub->missionState.get()},
        {"btnLeftVillage", hub->btnLeftVillage.get()},
        {"btnRightVillage", hub->btnRightVillage.get()},
        {"popupReward", hub->popupReward.get()},
        {"popupAlert", hub->popupAlert.get()},
        {"popupDispatchAlert", hub->popupDispatchAlert.get()},
        {"popupToast", hub->popupToast.get()},
        {"popupToast2", hub->popupToast2.get()},
        {"QuestPanel", hub->QuestPanel.get()},
        {"popupApprovSubs", hub->popupApprovSubs.get()},
        {"rewardParent", hub->rewardParent ? hub->rewardParent->gameObject() : nullptr},
        {"txtCoin", textObj(hub->txtCoin)},
        {"txtJewel", textObj(hub->txtJewel)},
        {"txtMagicStone", textObj(hub->txtMagicStone)},
        {"txtWood", textObj(hub->txtWood)},
        {"txtRewardTitle", textObj(hub->txtRewardTitle)},
        {"txtRewardInfo", textObj(hub->txtRewardInfo)},
    };
    // A missing object ends the test, since its name could not be read. A wrong name is only
    // recorded, so several can be reported in one run.
    for (const Field& f : fields) {
        ASSERT_NE(f.obj, nullptr) << f.name;
        EXPECT_EQ(f.obj->name(), f.name);
    }
    // The entries hold pointers to the hub's lists, so no list is copied. Spelling out std::pair
    // in the first entry lets the compiler deduce the type of the whole braced list.
    for (auto [pair, name] : {std::pair{&hub->btnMall, "btnMall"},
                              {&hub->btnShop, "btnShop"},
                              {&hub->btnInterior, "btnInterior"},
                              {&hub->btnCharacter, "btnCharacter"},
                              {&hub->btnInventory, "btnInventory"},
                              {&hub->btnStory, "btnStory"},
                              {&hub->btnDispatch, "btnDispatch"}}) {
        // Must be fatal, because the next lines index entries 0 and 1.
        ASSERT_EQ(pair->size(), 2u) << name;
        EXPECT_EQ((*pair)[0]->name(), "0");
        EXPECT_EQ((*pair)[1]->name(), "1");
        // The field's name sits on the parent: btnMall[0] is an object called "0" under one called
        // "btnMall".
        EXPECT_EQ((*pair)[0]->transform()->parent()->gameObject()->name(), name);
    }
}

TEST_F(MainHudTest, TheHudShowsTheStartUpTextsInsideAPhoneScreen) {
    ASSERT_NE(hub, nullptr);
    const float w = static_cast<float>(engine().device().screenWidth());
    const float h = static_cast<float>(engine().device().screenHeight());
    EXPECT_EQ(hub->txtRewardTitle->text(), "Reward Claimed");
    EXPECT_EQ(hub->txtAlertTitle->text(), "Information");
    EXPECT_EQ(hub->txtAlertOK->text(), "OK");
    // Has to come before the corners are read, so that they reflect the current layout.
    engine::Canvas::forceUpdateCanvases();
    for (engine::GameObject* root : {hub->moneyState.get(), hub->UImenu.get()}) {
        for (auto* g : root->getComponentsInChildren<engine::Graphic>()) {
            engine::Vec2 c[4];
            // The corners are used below only after the call reports success, hence the fatal
            // check.
            ASSERT_TRUE(g->screenCorners(c)) << g->gameObject()->name();
            for (engine::Vec2 p : c) {
                // Half a pixel of slack absorbs rounding at the edges: on a screen 1000 wide, x
                // may lie between -0.5 and 1000.5.
                EXPECT_GE(p.x, -0.5f);
                EXPECT_LE(p.x, w + 0.5f);
                EXPECT_GE(p.y, -0.5f);
                EXPECT_LE(p.y, h + 0.5f);
            }
        }
    }
}

// One look for the whole hub: every popup's box is a kit panel and every
// captioned button a kit button, each with its drawing in the assets, and
// their titles and captions are in the bold face.
TEST_F(MainHudTest, EveryPopupAndCaptionedButtonOfTheHubWearsTheKitsPictures) {
    ASSERT_NE(hub, nullptr);
    // The sprite's name, spaces included, is also the file name of its drawing under the assets
    // folder.
    auto hasDrawing = [](const std::string& name) {
        return std::filesystem::exists(engine::Resources::assetsRoot() + "/sprites/" + name + ".svg");
    };
    // Counted so that the test cannot pass merely because the loops found nothing to check.
    int boxes = 0, buttons = 0;
    for (const char* canvas : {"CanvasHUD", "DialogueSystem", "QuestMng"}) {
        engine::GameObject* root = engine::findObject(canvas);
        ASSERT_NE(root, nullptr) << canvas;
        for (auto* img : root->getComponentsInChildren<engine::Image>(true)) {
            engine::GameObject* go = img->gameObject();
            const std::string sprite = img->sprite() ? img->sprite()->name() : "";
            if (go->name() == "Box" || go->name() == "Window") {
                ++boxes;
                // Searching backwards from position 0 can match only at the start, so this is a
                // prefix test: a name with "Kit panel " further in yields npos and fails.
                EXPECT_EQ(sprite.rfind("Kit panel ", 0), 0u)
                    << go->name() << " of " << go->transform()->parent()->gameObject()->name();
                EXPECT_TRUE(hasDrawing(sprite)) << sprite;
            }
            // A caption is a child named "Text" that carries a Text component. Buttons without one
            // are left out of the check.
            engine::GameObject* caption = go->findChild("Text");
            auto* text = caption ? caption->getComponent<engine::Text>() : nullptr;
            // The shop's tabs and the sound switches show their state with
            // pictures of their own, drawn in the same style.
            const bool statePicture = sprite == "Tab" || sprite == "Tab selected" ||
                                      sprite.rfind("Music ", 0) == 0 || sprite.rfind("FX ", 0) == 0;
            if (go->getComponent<engine::Button>() && text && text->bold() && !statePicture) {
                ++buttons;
                EXPECT_EQ(sprite.rfind("Kit button ", 0), 0u) << go->name();
                EXPECT_TRUE(hasDrawing(sprite)) << sprite;
            }
        }
    }
    // Lower bounds across the three canvases together: at least 11 boxes and 21 captioned buttons.
    EXPECT_GT(boxes, 10);
    EXPECT_GT(buttons, 20);
}

TEST_F(MainHudTest, TheRewardTemplatesMakeTilesThatShowTheirAmount) {
    ASSERT_NE(hub, nullptr);
    hub->ShowReward(1, 2, 3, 4, 5, 6);
    step();
    // Six non-zero amounts must give exactly six children, so a template left under the same
    // parent would also break the count.
    ASSERT_EQ(hub->rewardParent->childCount(), 6);
    for (engine::Transform* t : hub->rewardParent->children()) {
        auto* item = t->gameObject()->getComponent<RewardItem>();
        ASSERT_NE(item, nullptr);
        // Each tile is compared with its own amount, which leaves the order of the tiles free.
        EXPECT_EQ(item->txtAmount->text(), std::to_string(item->amount));
    }
}

TEST_F(MainHudTest, TheStoryPlayerGetsTheRoster) {
    DialogueSystem* story = DialogueSystem::instance();
    ASSERT_NE(story, nullptr);
    // Fatal because members 0 and 3 are indexed below.
    ASSERT_GE(story->characters.size(), 4u);
    // Member 3 is identified by position. The roster reader enforces this too, as the "member 3"
    // case below shows.
    EXPECT_EQ(story->characters[3].name[0], "Zeroze");
    EXPECT_FALSE(story->characters[0].sprite.empty());
    EXPECT_EQ(story->characters[0].thumb.size(), 2u);
}

// Table-driven: every case damages a valid roster in one way and expects a ContentError whose text
// tells where the damage is.
TEST(RosterData, DamagedRostersAreRefusedNamingFileRecordAndField) {
    auto member = [](const std::string& name) {
        return engine::Json{{"name", {name, name}}, {"type", 1}, {"faces", 2}, {"color", "#102030"}};
    };
    // Each call builds a fresh valid roster before damaging it, so cases cannot affect each other
    // and a refusal stems from that one change.
    auto roster = [&](std::function<void(engine::Json&)> damage) {
        engine::Json j{{"members", {member("Zoda"), member("Diduzod"), member("Duviz"), member("Zeroze")}}};
        damage(j);
        return j;
    };
    // The message is a fragment to be found in the error text, not the whole text.
    struct Case {
        const char* what;
        std::function<void(engine::Json&)> damage;
        const char* message;
    };
    // Record numbers count from zero: changing members[2] must be reported as "record 2". The
    // replacement members are valid records in themselves, so those cases test rules about names
    // and positions, not missing fields.
    const Case cases[] = {
        {"too few", [](engine::Json& j) { j["members"].erase(3); }, "at least 4 members, found 3"},
        {"no list", [](engine::Json& j) { j.erase("members"); }, "the member 'members' is missing"},
        {"type text", [](engine::Json& j) { j["members"][1]["type"] = "one"; },
         "record 1, field 'type': must be an integer"},
        {"type range", [](engine::Json& j) { j["members"][2]["type"] = 5; }, "record 2, field 'type'"},
        {"colour", [](engine::Json& j) { j["members"][0]["color"] = "red"; }, "record 0, field 'color'"},
        {"faces", [](engine::Json& j) { j["members"][0]["faces"] = 0; }, "record 0, field 'faces'"},
        {"member 3", [&](engine::Json& j) { j["members"][3] = member("Zed"); },
         "record 3, field 'name': member 3"},
        {"tap name", [&](engine::Json& j) { j["members"][0] = member("Dummy0-1"); }, "village tap target"},
        {"twice", [&](engine::Json& j) { j["members"][1] = member("Zoda"); }, "used by an earlier member"},
        {"no name", [](engine::Json& j) { j["members"][0]["name"] = engine::Json::array(); },
         "record 0, field 'name'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            content::parseRoster(roster(c.damage), "roster.json");
            // Reached only when the parser returns without throwing. An exception of another type
            // is not caught here and fails the test as well.
            ADD_FAILURE() << "accepted";
        } catch (const content::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("roster.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // The control case: with no damage the same roster is accepted, which shows that the refusals
    // above come from the damage.
    EXPECT_EQ(content::parseRoster(roster([](engine::Json&) {}), "roster.json").size(), 4u);
}

TEST(RosterData, TheShippedRosterReads) {
    auto members = content::loadRoster();
    ASSERT_GE(members.size(), 4u);
    EXPECT_EQ(members[2].type, 1);  // the battle's default party is member 2
}

// Unlike the fixture above, this one loads nothing in its constructor, because each test first
// chooses the content that "Main" will find.
class DamagedContentTest : public testing_support::EngineTest {
  protected:
    // Loads "Main" from an assets folder holding only the given roster text.
    void loadMainWithRoster(const std::string& name, const std::string& rosterText) {
        testing_support::TempDir assets("hub-assets-" + name);
        std::string dir = assets.string();
        std::filesystem::create_directories(dir + "/data");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the scene load reads it.
        std::ofstream(dir + "/data/roster.json") << rosterText;
        // The assets root is shared static state. It is put back after the load, while the
        // temporary folder still exists, so later reads find the shipped files again.
        std::string old = engine::Resources::assetsRoot();
        engine::Resources::setAssetsRoot(dir);
        scenes::registerScenes(engine());
        engine().loadSceneNow("Main");
        engine::Resources::setAssetsRoot(old);
    }
    // A refused scene must log the failure and leave neither a MainManager nor a "CanvasHUD"
    // behind, which rules out a partly built hub.
    void expectNothingBuilt() {
        EXPECT_TRUE(log().contains(engine::LogLevel::Error, "Building the scene 'Main' failed"));
        EXPECT_TRUE(engine::findObjectsOfType<MainManager>(true).empty());
        EXPECT_EQ(engine::findObject("CanvasHUD"), nullptr);
    }
};

// The text breaks off inside the list, so it is not valid JSON, and the log must name the file
// concerned.
TEST_F(DamagedContentTest, MainRefusesToStartOnADamagedRoster) {
    loadMainWithRoster("broken", "{\"members\": [");
    EXPECT_TRUE(log().contains(engine::LogLevel::Error, "roster.json"));
    expectNothingBuilt();
}

TEST_F(DamagedContentTest, AMissingContentFileOfTheVillageLeavesNoHalfBuiltHub) {
    // Read before the helper switches the assets root, so this is still the shipped roster.
    std::ifstream shipped(engine::Resources::assetsRoot() + "/data/roster.json");
    std::stringstream roster;
    roster << shipped.rdbuf();
    // The roster itself is sound here but is the folder's sole file, so the failure has to come
    // from other content that "Main" needs.
    loadMainWithRoster("roster_only", roster.str());
    EXPECT_TRUE(log().contains(engine::LogLevel::Error, "cannot be opened"));
    expectNothingBuilt();
}

}  // namespace

namespace {

// What the player reads on a story mission: the tiles show their amounts.
TEST_F(MainHudTest, MissionRewardTilesShowTheirAmounts) {
    QuestMng* quests = QuestMng::instance();
    ASSERT_NE(quests, nullptr);
    // Another mission is opened and closed first, so tiles left over from it would show up as
    // extra entries in the final list.
    quests->ShowMission(0, 0);
    step(2);
    quests->CloseMissionPopup();
    step(2);
    quests->ShowMission(0, 1);
    step(2);
    std::vector<std::string> shown;
    for (engine::Transform* t : quests->missionRewardParent->children())
        if (auto* item = t->gameObject()->getComponent<RewardItem>())
            shown.push_back(item->txtAmount->text());
    // Compares count, order and text at once: exactly two tiles, "50" and then "3".
    EXPECT_EQ(shown, (std::vector<std::string>{"50", "3"}));
}

}  // namespace
