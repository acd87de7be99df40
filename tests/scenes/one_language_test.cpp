// The English game shows no Korean text: every scene of the shipped game is
// built with a new save and with one past the tutorial, and from each its
// panels are opened by pressing the buttons a player can press, button after
// button to a few presses deep; after every press the texts on screen are
// read. Log lines are not looked at (they keep their own texts).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "adsdk/AdSdk.h"
#include "adsdk/ScriptedAdBackend.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "house/HouseMng.h"
#include "hub/MainManager.h"
#include "scenes/Scenes.h"
#include "support/GameTest.h"

namespace {

bool isHangul(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) || (c >= 0xA960 && c <= 0xA97F) ||
           (c >= 0xAC00 && c <= 0xD7FF);
}

bool holdsHangul(const std::string& s) {
    const std::u32string text = engine::utf8::decode(s);
    return std::any_of(text.begin(), text.end(), isHangul);
}

std::string pathOf(const engine::GameObject* go) {
    std::string path = go->name();
    for (engine::Transform* t = go->transform()->parent(); t; t = t->parent())
        path = t->gameObject()->name() + "/" + path;
    return path;
}

struct Save {
    const char* name;
    std::function<void(engine::MemoryPreferenceStore&)> fill;
    bool advertsFill = true;          // false: every advert fails to load, so the not-ready popup shows
    const char* onlyScene = nullptr;  // every scene when none
};

class OneLanguage : public testing_support::EngineTest {
  protected:
    // How many presses deep from a scene's start the walk goes.
    static constexpr int kDepth = 4;

    OneLanguage() { adsdk::AdSdk::reset(); }
    ~OneLanguage() override { adsdk::AdSdk::reset(); }

    void load(const std::string& scene, const Save& save) {
        newGame();
        adsdk::AdSdk::reset();
        auto ads = std::make_shared<adsdk::ScriptedAdBackend>();
        ads->fillByDefault = save.advertsFill;
        adsdk::AdSdk::setBackend(ads);
        engine().device().setLanguage(engine::Language::English);
        save.fill(store());
        scenes::registerScenes(engine());
        engine().loadSceneNow(scene);
        runFor(1.5);
    }

    // Every text shown now; a Korean one fails with the presses that led to it.
    void readScreen(const std::string& trail) {
        for (engine::Text* t : engine::findObjectsOfType<engine::Text>(false)) {
            if (!t->enabled()) continue;
            for (engine::Transform* up = t->transform(); up; up = up->parent())
                shown_.insert(up->gameObject()->name());
            if (!holdsHangul(t->text())) continue;
            const std::string where = pathOf(t->gameObject());
            if (reported_.insert(where + "\n" + t->text()).second)
                ADD_FAILURE() << trail << "\n  shows " << where << " = \"" << t->text() << "\"";
        }
    }

    std::vector<std::string> pressable() {
        std::vector<std::string> out;
        for (engine::Button* b : engine::findObjectsOfType<engine::Button>(false))
            if (b->enabled() && b->isInteractable()) out.push_back(pathOf(b->gameObject()));
        return out;
    }

    bool press(const std::string& path) {
        for (engine::Button* b : engine::findObjectsOfType<engine::Button>(false))
            if (pathOf(b->gameObject()) == path && b->enabled() && b->isInteractable()) {
                b->onClick.invoke();
                runFor(0.4);
                return true;
            }
        return false;
    }

    // From a fresh start of the scene, presses `trail` and then `path`, reads the
    // screen, and goes on with each button that this press revealed, each from a
    // fresh start again (a press may close what an earlier one opened).
    void explore(const std::string& scene, const Save& save, std::vector<std::string> trail,
                 const std::string& path, std::set<std::string> known) {
        load(scene, save);
        for (const std::string& p : trail)
            if (!press(p)) return;
        const std::string before = engine().activeSceneName();
        if (!press(path)) return;
        trail.push_back(path);
        std::string where = scene + " (" + save.name + ")";
        for (const std::string& p : trail)
            where += " > " + p;
        readScreen(where);
        if (static_cast<int>(trail.size()) == kDepth || engine().activeSceneName() != before) return;
        std::vector<std::string> revealed;
        for (const std::string& p : pressable())
            if (known.insert(p).second) revealed.push_back(p);
        for (const std::string& p : revealed)
            explore(scene, save, trail, p, known);
    }

    void walk(const std::string& scene, const Save& save) {
        load(scene, save);
        readScreen(scene + " (" + save.name + ")");
        const std::vector<std::string> first = pressable();
        const std::set<std::string> known(first.begin(), first.end());
        for (const std::string& b : first)
            explore(scene, save, {}, b, known);
    }

    std::set<std::string> reported_;
    std::set<std::string> shown_;  // names of every object a read text was under
};

TEST_F(OneLanguage, NoSceneOrPanelOfTheEnglishGameShowsKorean) {
    const auto pastTheTutorial = [](engine::MemoryPreferenceStore& s) {
        s.setInt("StoryProgress", 19);
        s.setInt("DialogIndex", 8);
        s.setInt("GameStarted", 1);
        for (int m = 0; m < 4; ++m)
            s.setInt("Character" + std::to_string(m) + "_Unlock", 1);
        s.setInt("HouseCnt", 1);
        s.setInt("House0_nowFloor", 1);
        s.setInt("Building0_nowState", 1);
        s.setInt("CoinAmount", 40);  // enough for little: the shortage alerts show too
        s.setInt("JemAmount", 3);
        s.setInt("WoodAmount", 10);
    };
    const Save saves[] = {
        {"new game", [](engine::MemoryPreferenceStore&) {}},
        {"past the tutorial", pastTheTutorial},
        {"past the tutorial, no advert to show", pastTheTutorial, false, "Intro"},
    };
    std::vector<std::string> names;
    {
        scenes::registerScenes(engine());
        names = engine().sceneNames();
    }
    ASSERT_FALSE(names.empty());
    for (const Save& save : saves)
        for (const std::string& scene : names)
            if (!save.onlyScene || scene == save.onlyScene) walk(scene, save);
    // The walk reached the panels, not just the first screens.
    for (const char* panel :
         {"MallPanel", "popupPurchaseMall", "ChapterPanel", "StagePanel", "PopupBattleMember",
          "DispatchPanel", "PopupDispatchMember", "popupAlert", "CanvasHouse", "PopupCantShowAD"})
        EXPECT_TRUE(shown_.count(panel)) << panel << " was never opened";
}

// Yes/no popups carry their question as the title, and each resource has one
// name wherever a tile shows it (power stones have no place in the wallet bar).
TEST_F(OneLanguage, QuestionsTitleTheirPopupsAndEachResourceHasOneName) {
    scenes::registerScenes(engine());
    engine().loadSceneNow("Main");
    step();
    MainManager* hub = MainManager::Instance.get();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->txtMoveIntoMemberCheckTitle->text(), "Move In?");
    EXPECT_EQ(hub->txtBuildConditionTitle->text(), "Construct Building?");

    struct Tile {
        const char* object;
        const char* name;
    };
    hub->ShowReward(1, 3, 1, 1, 1, 1);
    for (Tile t : {Tile{"RewardMagicStone", "Magic Stone"}, Tile{"RewardManaStone", "Power Stone"},
                   Tile{"RewardCoin", "Coin"}, Tile{"RewardJewel", "Jewel"},
                   Tile{"RewardReputation", "Reputation"}, Tile{"RewardWood", "Wood"}}) {
        engine::GameObject* name = engine().find(std::string(t.object) + "/Name");
        ASSERT_NE(name, nullptr) << t.object;
        EXPECT_EQ(name->getComponent<engine::Text>()->text(), t.name) << t.object;
    }

    engine().loadSceneNow("House");
    step();
    HouseMng* house = HouseMng::Instance.get();
    ASSERT_NE(house, nullptr);
    EXPECT_EQ(house->txtExtensionFloorTitle->text(), "Build 2nd Floor?");
    EXPECT_EQ(house->txtFailedUnlockInteriorContent->text(), "There are not enough Magic Stones.");
    // The extension popup's cost tile, hidden until the popup opens.
    std::string costName = "<none>";
    for (engine::Text* t : engine::findObjectsOfType<engine::Text>(true))
        if (pathOf(t->gameObject()).find("NeedMagicStoneItemObj/Name") != std::string::npos)
            costName = t->text();
    EXPECT_EQ(costName, "Magic Stone");
}

}  // namespace
