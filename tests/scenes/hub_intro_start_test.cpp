// The start of a run: "Intro" hands over to "Main" behind the loading screen,
// the hub marks the game started and shows the wallet, and a restart keeps it.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "foundation/LoadingSceneController.h"
#include "hub/MainManager.h"
#include "scenes/Scenes.h"
#include "support/GameTest.h"

namespace {

class IntroStartTest : public testing_support::EngineTest {
  protected:
    void launch() {
        scenes::registerScenes(engine());
        engine().loadSceneNow(scenes::kStartScene);
    }
};

TEST_F(IntroStartTest, ANewGameReachesMainBehindTheLoadingScreen) {
    launch();
    EXPECT_EQ(engine().activeSceneName(), "Intro");
    step();
    LoadingSceneController* screen = LoadingSceneController::instance.get();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->gameObject()->activeSelf());
    runFor(2);
    EXPECT_EQ(engine().activeSceneName(), "Main");
    EXPECT_FALSE(screen->gameObject()->activeSelf());
    ASSERT_TRUE(MainManager::Instance);
    EXPECT_EQ(store().flushedValues().at("GameStarted"), engine::PrefValue(1));
    EXPECT_EQ(MainManager::Instance->txtCoin->text(), "0");
    EXPECT_FALSE(log().contains(engine::LogLevel::Error, "Building the scene"));
}

TEST_F(IntroStartTest, ARestartKeepsTheWallet) {
    launch();
    runFor(2);
    ASSERT_TRUE(MainManager::Instance);
    MainManager::Instance->ShowReward(0, 0, 1234, 5, 0, 0);
    restartProcess();
    launch();
    runFor(2);
    ASSERT_TRUE(MainManager::Instance);
    EXPECT_EQ(MainManager::Instance->txtCoin->text(), "1,234");
    EXPECT_EQ(MainManager::Instance->txtJewel->text(), "5");
}

}  // namespace
