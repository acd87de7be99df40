// "Main" as the game builds it, with popups over one another and over the
// village: each closes by its own control, in the order a player reaches
// them; the story's own popup waits until nothing else holds the screen; and
// from step 10 on the village can be dragged again once the last one closes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "hub/CamCtrl.h"
#include "hub/MainManager.h"
#include "scenes/MainSceneFixture.h"
#include "story/DialogueSystem.h"

namespace {

class PopupsOverVillage : public main_scene_test::MainSceneTest {
  protected:
    // The village at step 12 with the story on the break line of event 13 (member 2 asks to join).
    void atMemberViewBreak() {
        store().setInt("Character2_Unlock", 1);
        ASSERT_NO_FATAL_FAILURE(loadMain(3, 12));
        const auto& lines = story->dialogParts[3].dialogs;
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].isBreakDialog && lines[i].dialogEventNum == 13)
                story->currentDialogIndex = static_cast<int>(i);
        story->PanelDialog->setActive(false);
        if (story->nowGuideObj) engine::destroy(story->nowGuideObj.get());
        step();
    }
    // A tap on a popup's own button, as the player gives it.
    void press(engine::GameObject* popup, const char* path = "") {
        engine::Transform* t = *path ? popup->transform()->find(path) : popup->transform();
        ASSERT_TRUE(t) << path;
        auto* button = t->gameObject()->getComponent<engine::Button>();
        ASSERT_TRUE(button) << path;
        button->onClick.invoke();
    }
    static bool shown(const engine::Ref<engine::GameObject>& obj) { return obj && obj->activeInHierarchy(); }
};

TEST_F(PopupsOverVillage, TheStorysMemberViewWaitsForTheGiftsRewardAndEachClosesByItsOwnControl) {
    ASSERT_NO_FATAL_FAILURE(atMemberViewBreak());
    hub->ShowReward(0, 3, 0, 0, 0, 0);  // the daily gift's reward
    story->Event(13);
    runFor(1);
    EXPECT_FALSE(shown(hub->popupMemberView)) << "opened under the gift's reward";
    ASSERT_TRUE(shown(hub->popupReward));

    press(hub->popupReward.get());  // "Tap to continue"
    runFor(0.5);
    EXPECT_FALSE(shown(hub->popupReward));
    ASSERT_TRUE(shown(hub->popupMemberView)) << "the story's popup never came";
    EXPECT_EQ(hub->CurrentPopup.get(), hub->popupMemberView.get());
    EXPECT_TRUE(hub->popupMemberView->transform()->find("Box/btnApprove/ClickGuide"))
        << "its guide is missing";

    press(hub->popupMemberView.get(), "Box/btnApprove");
    runFor(1);
    EXPECT_FALSE(shown(hub->popupMemberView));
    EXPECT_EQ(store().getInt("StoryProgress", 0), 13);
    EXPECT_TRUE(shown(story->PanelDialog));
}

TEST_F(PopupsOverVillage, APopupOpenedByCodeUnderAnotherOneClosesAfterIt) {
    // The member view opened straight away while the gift's reward is drawn over it:
    // the reward's own control closes the reward, the approval the member view.
    ASSERT_NO_FATAL_FAILURE(atMemberViewBreak());
    hub->ShowReward(0, 3, 0, 0, 0, 0);
    hub->OpenPopup(hub->popupMemberView.get());
    press(hub->popupReward.get());
    runFor(0.5);
    EXPECT_FALSE(shown(hub->popupReward));
    EXPECT_TRUE(shown(hub->popupMemberView));
    EXPECT_TRUE(hub->isUImode);
    press(hub->popupMemberView.get(), "Box/btnApprove");
    runFor(0.5);
    EXPECT_FALSE(shown(hub->popupMemberView));
    EXPECT_FALSE(hub->CurrentPopup);
}

TEST_F(PopupsOverVillage, FromStepTenTheLastPopupClosedGivesTheVillageItsDragBack) {
    struct Case {
        const char* what;
        int progress;
        std::function<void(MainManager&)> alsoOpen;  // something else left on the screen
        bool draggable;
    };
    const Case cases[] = {
        {"the gift's reward at step 10", 10, nullptr, true},
        {"the gift's reward after the story", 19, nullptr, true},
        {"the gift's reward at step 9: the story keeps the camera", 9, nullptr, false},
        {"the dispatch board still open", 10, [](MainManager& h) { h.DispatchPanel->setActive(true); },
         false},
        {"a line of the story shown", 10,
         [](MainManager&) { DialogueSystem::instance()->PanelDialog->setActive(true); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        newGame();
        ASSERT_NO_FATAL_FAILURE(loadMain(8, c.progress));
        story->PanelDialog->setActive(false);
        runFor(0.5);
        CamCtrl* cam = CamCtrl::instance.get();
        ASSERT_TRUE(cam);
        hub->ShowReward(0, 3, 0, 0, 0, 0);
        EXPECT_FALSE(cam->controlable);
        if (c.alsoOpen) c.alsoOpen(*hub);
        press(hub->popupReward.get());
        runFor(0.3);
        EXPECT_FALSE(hub->isUImode);
        EXPECT_EQ(cam->controlable, c.draggable);
    }
}

}  // namespace
