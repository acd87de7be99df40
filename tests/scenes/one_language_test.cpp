// The English game shows no Korean text: on a tour of every scene and panel
// (support/ScreenTour.h) the texts on screen are read after every press. Log
// lines are not looked at (they keep their own texts).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/ui/Text.h"
#include "house/HouseMng.h"
#include "hub/MainManager.h"
#include "scenes/Scenes.h"
#include "support/GameTest.h"
#include "support/ScreenTour.h"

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
    return testing_support::tourPathOf(go);
}

class OneLanguage : public testing_support::ScreenTour {
  protected:
    // Every text shown now; a Korean one fails with the presses that led to it.
    void onScreen(const std::string& trail) override {
        for (engine::Text* t : textsShown()) {
            if (!holdsHangul(t->text())) continue;
            const std::string where = pathOf(t->gameObject());
            if (reported_.insert(where + "\n" + t->text()).second)
                ADD_FAILURE() << trail << "\n  shows " << where << " = \"" << t->text() << "\"";
        }
    }

    std::set<std::string> reported_;
};

TEST_F(OneLanguage, NoSceneOrPanelOfTheEnglishGameShowsKorean) {
    tour(standardSaves());
    // The walk reached the panels, not just the first screens.
    for (const char* panel :
         {"MallPanel", "popupPurchaseMall", "ChapterPanel", "StagePanel", "PopupBattleMember",
          "DispatchPanel", "PopupDispatchMember", "popupAlert", "CanvasHouse", "PopupCantShowAD"})
        EXPECT_TRUE(shown.count(panel)) << panel << " was never opened";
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
