// The hub's start-up: the saved state it reads, the story gating of menus and
// lodging 0, the language, the return from a battle and "GameStarted".
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Text.h"
#include "foundation/SoundManager.h"
#include "hub/CamCtrl.h"
#include "hub/MainManager.h"
#include "story/DialogueSystem.h"
#include "support/HubFixture.h"

namespace {

using testing_support::HubTest;

// A pair is usable only when its first object is shown and its second hidden; both shown or both
// hidden counts as locked.
bool usable(const MainManager::ButtonPair& pair) {
    return pair[0]->activeSelf() && !pair[1]->activeSelf();
}

// Unlike a fixture that starts the hub in its constructor, this one leaves start() to the tests,
// since most of them must fill the save before the hub reads it.
class HubStartupTest : public HubTest {};

TEST_F(HubStartupTest, ANewGameStartsWithEveryMenuLockedAndMarksTheGameStarted) {
    start();
    for (auto* pair : {&hub->btnMall, &hub->btnShop, &hub->btnInterior, &hub->btnCharacter,
                       &hub->btnInventory, &hub->btnStory, &hub->btnDispatch})
        EXPECT_FALSE(usable(*pair)) << (*pair)[0]->transform()->parent()->gameObject()->name();
    EXPECT_TRUE(hub->moneyState->activeSelf());
    EXPECT_TRUE(hub->UImenu->activeSelf());
    EXPECT_FALSE(hub->btnQuest->activeSelf());
    EXPECT_FALSE(hub->missionState->activeSelf());
    EXPECT_FALSE(hub->Houses[0].HouseObj->activeSelf());  // lodging 0 stays a ruin before block 2
    EXPECT_TRUE(hub->HousePoints[0]->activeSelf());

    // Looks at the flushed values, so the mark must have been written out and not merely set; at()
    // throws if the key is absent.
    EXPECT_EQ(store().flushedValues().at("GameStarted"), engine::PrefValue(1));
    EXPECT_EQ(hub->langNum, 0);
    EXPECT_EQ(hub->playLang, "en");
    // The fallback to "en" is used but not saved, so a later start can still decide by the device
    // language.
    EXPECT_FALSE(store().values().count("Language"));
    EXPECT_EQ(hub->txtAlertTitle->text(), "Information");
    EXPECT_EQ(hub->txtCoin->text(), "0");
    // The story player started first and joined members 0 and 1.
    EXPECT_EQ(hub->currentMemberCnt, 2);
    // Village music at half volume.
    EXPECT_FLOAT_EQ(sound->volume, 0.5f);
    EXPECT_FLOAT_EQ(sound->soundChannel->volume(), 0.5f);
    EXPECT_TRUE(log().contains("모드 : "));
}

TEST_F(HubStartupTest, TheStoryStartsFirstAndTheHubRebuildsInItsOrder) {
    start();
    std::vector<std::string> lines = log().texts();
    // Gives the index of the first log line that begins with the text. A prefix is enough, so
    // "playLang : " matches whatever code follows it.
    auto at = [&](const std::string& text) {
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].rfind(text, 0) == 0) return static_cast<int>(i);
        // A missing line fails the test here; the -1 only lets the remaining comparisons run.
        ADD_FAILURE() << "not logged: " << text;
        return -1;
    };
    const char* order[] = {"StartDialog : 0", "MainManager Start()", "InitMain()", "playLang : ", "모드 : "};
    // Compares each entry with the one before it, so the loop starts at 1 and five entries give
    // four comparisons.
    for (size_t i = 1; i < std::size(order); ++i)
        EXPECT_LT(at(order[i - 1]), at(order[i])) << order[i];
}

TEST_F(HubStartupTest, TheLanguageCodeComesFromTheSaveElseFromTheDevice) {
    struct Case {
        engine::Language device;
        const char* saved;
        const char* code;
        const char* logged;
    };
    // A null saved code means the save has no language. Then a Korean device gives "kr" and any
    // other, such as the Japanese one, "en"; a saved "jp" wins over a Korean device.
    for (Case c : {Case{engine::Language::Korean, nullptr, "kr", "한국"},
                   Case{engine::Language::Japanese, nullptr, "en", "기타"},
                   Case{engine::Language::Korean, "jp", "jp", ""}}) {
        SCOPED_TRACE(c.code);
        restartProcess();
        // Device language and save must both be in place before start(), which reads them.
        engine().device().setLanguage(c.device);
        if (c.saved) store().setString("Language", c.saved);
        start();
        EXPECT_EQ(hub->playLang, c.code);
        EXPECT_EQ(hub->txtAlertTitle->text(), "Information");  // texts stay English
        if (*c.logged) {
            EXPECT_TRUE(log().contains(c.logged));
        }
        // With nothing saved the default "-" comes back, which shows that start-up did not write
        // the key; a saved code must come through unchanged.
        EXPECT_EQ(store().getString("Language", "-"), c.saved ? c.saved : "-");
    }
}

TEST_F(HubStartupTest, ReturningFromABattleConsumesTheModeOnce) {
    store().setString("Mode", "Battle");
    store().setInt("ChapterNum", 0);
    start();
    EXPECT_TRUE(log().contains("모드 : Battle"));
    // The mode is consumed by saving an empty string, so the key remains but no longer names a
    // battle.
    EXPECT_EQ(store().flushedValues().at("Mode"), engine::PrefValue(std::string()));
    // Emptied so that only the second load of the scene can supply the line checked below.
    log().clear();
    engine().loadSceneNow("Main");
    step();
    EXPECT_FALSE(log().contains("모드 : Battle"));
}

TEST_F(HubStartupTest, TheRosterGetsItsSavedStatesAndTheJoinedMembersAreCounted) {
    for (int c = 0; c < 4; ++c)
        store().setInt("Character" + std::to_string(c) + "_Unlock", 1);
    store().setInt("Character2_State", 1);
    store().setInt("haveRoom_Char1", 1);
    // Sets a wrong count before the hub starts. Ending at 4 proves that members are counted
    // afresh; adding to the old value would give 11.
    build([](MainManager& h) { h.currentMemberCnt = 7; });
    step();
    EXPECT_EQ(hub->currentMemberCnt, 4);
    EXPECT_EQ(story->characters[2].state, 1);
    EXPECT_TRUE(story->characters[1].haveRoom);
    // Member 0 has joined but has no saved room, so joining alone does not give one.
    EXPECT_FALSE(story->characters[0].haveRoom);
}

TEST_F(HubStartupTest, TheStoryOpensMenusAndLodgingZeroByBlockAndStep) {
    struct Case {
        int block, progress;
        bool lodging, interior, dispatch, site, freeCamera;
    };
    // Block and step count together. The building site is not simply opened for good: it is
    // offered at 2/6, hidden from 2/7 to 3/9 and offered again from 3/10, where the camera is
    // freed too.
    const Case cases[] = {
        {1, 6, false, false, false, false, false},  // block below 2 stops before anything
        {2, 3, true, false, false, false, false},
        {2, 6, true, true, false, true, false},
        // Stopped while the room's reward showed: the story goes on at step 8, as below.
        {2, 7, true, true, true, false, false},
        {2, 8, true, true, true, false, false},  // step 8 starts block 3, which opens dispatch
        {3, 9, true, true, true, false, false},
        {3, 10, true, true, true, true, true},
        {4, 13, true, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.block) + "/" + std::to_string(c.progress));
        restartProcess();
        store().setInt("DialogIndex", c.block);
        store().setInt("StoryProgress", c.progress);
        start();
        // Taken away after start-up, so a true value below can only come from the InitMain() call
        // that follows.
        CamCtrl::instance->controlable = false;
        // Runs a second time, after start() has already moved the story: with 2/8 saved, this call
        // already sees block 3.
        hub->InitMain();
        EXPECT_EQ(hub->Houses[0].HouseObj->activeSelf(), c.lodging);
        // The ruin's marker and the finished lodging must never show together, so one is checked
        // as the opposite of the other.
        EXPECT_EQ(!hub->HousePoints[0]->activeSelf(), c.lodging);
        EXPECT_EQ(usable(hub->btnInterior), c.interior);
        EXPECT_EQ(usable(hub->btnDispatch), c.dispatch);
        EXPECT_EQ(hub->Buildings[0].BuildingPoints->activeSelf(), c.site);
        EXPECT_EQ(CamCtrl::instance->controlable, c.freeCamera);
        EXPECT_EQ(!hub->lockCover2->activeSelf(), c.freeCamera);
        // The mall and story menus stay locked in all these cases, even at 4/13.
        EXPECT_FALSE(usable(hub->btnMall));
        EXPECT_FALSE(usable(hub->btnStory));
    }
}

TEST_F(HubStartupTest, StepEightHidesTheFirstMoveInTargetAndStartsBlockThree) {
    store().setInt("DialogIndex", 2);
    store().setInt("StoryProgress", 8);
    start();
    EXPECT_FALSE(hub->Houses[0].Dummys[0]->activeSelf());
    // The new block must be in the running story and in the flushed save; otherwise a restart
    // would begin block 2 again.
    EXPECT_EQ(story->DialogIndex, 3);
    EXPECT_EQ(store().flushedValues().at("DialogIndex"), engine::PrefValue(3));
}

TEST_F(HubStartupTest, OnlyOneHubManagerPerLoad) {
    start();
    engine::GameObject* second = engine::GameObject::create("MainManager2");
    second->addComponent<MainManager>();
    // The duplicate removes its own object while it is being added, with no frame in between, and
    // the first hub remains the Instance.
    EXPECT_FALSE(second->alive());
    EXPECT_EQ(MainManager::Instance.get(), hub);
    engine().registerScene("Elsewhere", [] {});
    engine().loadSceneNow("Elsewhere");
    EXPECT_FALSE(MainManager::Instance);  // gone with its scene
}

}  // namespace
