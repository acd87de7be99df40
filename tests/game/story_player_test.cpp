// The story player: start-up and resume, block and line movement with the
// saved position, typing and skip, portraits and name boxes, guides.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "game/StoryFixture.h"

namespace {

using engine::LogLevel;
using engine::Vec3;
using story_test::kThreeBlocks;

// Base for the tests below and, through inheritance, for the resume cases. A test writes the saved
// keys first, then calls startMain, because the start-up frame reads the position from them. After
// that it drives story directly and reads the result from the panel, the hub, the camera and the
// keys. The saved step is left as the test wrote it.
class StoryPlayer : public story_test::StoryTest {
  protected:
    // Starts a run in "Main" with camera, hub and story player; one frame runs the start-ups.
    void startMain(const std::string& rows, bool typing = false) {
        // The rows go in before the scene is loaded, because the player chooses its first line
        // from them during the start-up frame below.
        useDialogue(rows);
        loadScene("Main", [&] {
            makeCamera();
            // The hub is created before the player, yet its start-up runs after the story's. The
            // member count checked for a new game depends on that order, not on the order of
            // creation here.
            makeHub();
            // With typing off a line is whole as soon as it opens, so most tests can compare the
            // text without letting time pass.
            makePlayer(typing);
        });
        step();
    }
    Vec3 cameraPos() const { return cam->transform()->position(); }
};

// With nothing saved, the start-up itself has to unlock members 0 and 1, place the camera and open
// the first line, all within the one frame that startMain runs.
TEST_F(StoryPlayer, NewGameUnlocksTheFirstTwoMembersAndStartsBlockZeroAtTheVillageEntrance) {
    startMain(kThreeBlocks);
    EXPECT_EQ(pref("Character0_Unlock"), 1);
    EXPECT_EQ(pref("Character1_Unlock"), 1);
    EXPECT_TRUE(story->characters[0].unlock);
    EXPECT_EQ(hub->currentMemberCnt, 2);  // the hub starts after the story and counts both
    EXPECT_EQ(cameraPos(), (Vec3{-82, -5, -10}));
    EXPECT_EQ(pref("DialogIndex"), 0);
    EXPECT_EQ(pref("currentDialogIndex"), -999);  // StartDialog does not store the line
    EXPECT_TRUE(panelShown());
    EXPECT_EQ(shown(), "Zero one");
    EXPECT_TRUE(hub->isUImode);
    EXPECT_EQ(story->langNum, 0);
    EXPECT_TRUE(log().contains("DialogIndex: 0 / currentDialogIndex: 0 / currentProgressNum: 0"));
    EXPECT_TRUE(log().contains("Camera reference updated for scene: Main"));
    EXPECT_EQ(story->cameraMove.get(), cam);
}

// The first two cases share block 0 and differ only in the step, 0 against 1, so it is the step
// that moves the figures from the entrance to the lodging and turns them round.
TEST_F(StoryPlayer, FiguresStandWhereTheResumedStepLeftThem) {
    struct Case {
        int dialogIndex, progress;
        Vec3 zoda, diduzod;
        const char *zodaState, *diduzodState;
    } cases[] = {
        {0, 0, {-75, -9, 0}, {-77, -8.8f, 0}, "idleLeft", "idleRight"},  // a new game at the entrance
        {0, 1, {-22, -9, 0}, {-20, -8.8f, 0}, "idleRight", "idleLeft"},  // after the first glide
        {4, 9, {-22, -9, 0}, {-20, -8.8f, 0}, "idleRight", "idleLeft"},  // the dispatch step
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("DialogIndex " + std::to_string(c.dialogIndex) + ", step " + std::to_string(c.progress));
        setPref("DialogIndex", c.dialogIndex);
        setPref("StoryProgress", c.progress);
        store().flush();
        // The shared rows end at block 2. Without the two extra blocks a saved 4 would lie past
        // the end and be put back to 3, so the dispatch case would not resume in its own block.
        startMain(kThreeBlocks + std::string("3,FALSE,0,0,1,0,a,b\n4,FALSE,0,0,1,0,a,b\n"));
        EXPECT_EQ(at(hub->Zoda), c.zoda);
        EXPECT_EQ(at(hub->Diduzod), c.diduzod);
        EXPECT_EQ(playing(hub->Zoda), c.zodaState);
        EXPECT_EQ(playing(hub->Diduzod), c.diduzodState);
        // The player outlives scene loads and a later copy removes itself, so without a new
        // process the next case would meet the player of this one.
        restartProcess();
    }
}

// One saved position and what it must lead to. The text is checked at two moments, because one
// kind of resume opens a line during start-up and another stays blank until a delayed advance.
struct ResumeCase {
    int dialogIndex, line, progress;
    const char* shownAfterStart;  // right after the start-up frame
    const char* shownLater;       // 0.5 s later
    int storedLineLater;
    // In block 0 the step decides the view: step 0 gives x -82, step 1 gives -42, and step 4 gives
    // the origin at depth -10.
    Vec3 camera;
    // Follows the block and not the step: with step 2 saved, block 1 expects the lodging hidden
    // and block 2 expects it shown.
    bool lodgingShown;
};

// GoogleTest finds this by argument type, so it has to stay in the namespace of ResumeCase.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const ResumeCase& c, std::ostream* os) {
    *os << "DialogIndex " << c.dialogIndex << ", line " << c.line << ", StoryProgress " << c.progress;
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one the fixture already has.
class StoryResume : public StoryPlayer, public testing::WithParamInterface<ResumeCase> {};

constexpr const char* kFiveBlocks =
    "0,FALSE,0,0,1,0,a,B0L0\n0,FALSE,0,1,2,0,b,B0L1\n"
    "1,FALSE,0,0,1,0,c,B1L0\n"
    "2,FALSE,0,0,1,0,d,B2L0\n2,FALSE,0,0,1,0,e,B2L1\n2,FALSE,0,0,1,0,f,B2L2\n"
    "3,FALSE,0,0,1,0,g,B3L0\n"
    "4,FALSE,0,0,1,0,h,B4L0\n";

TEST_P(StoryResume, StartsWhereTheSaveSays) {
    const ResumeCase& c = GetParam();
    setPref("DialogIndex", c.dialogIndex);
    setPref("currentDialogIndex", c.line);
    setPref("StoryProgress", c.progress);
    startMain(kFiveBlocks);
    EXPECT_EQ(shown(), c.shownAfterStart);
    EXPECT_EQ(cameraPos(), c.camera);
    EXPECT_EQ(hub->Houses[0].HouseObj->activeSelf(), c.lodgingShown);
    // Long enough for the 0.3 s delayed advance to have run, and also to show that the other cases
    // do not move on by themselves.
    runFor(0.5);
    EXPECT_EQ(shown(), c.shownLater);
    EXPECT_TRUE(panelShown());
    EXPECT_EQ(pref("currentDialogIndex"), c.storedLineLater);
}

INSTANTIATE_TEST_SUITE_P(Cases, StoryResume,
                         testing::Values(ResumeCase{0, 0, 0, "B0L0", "B0L0", 0, {-82, -5, -10}, false},
                                         ResumeCase{0, 1, 1, "B0L0", "B0L0", 1, {-42, -5, -10}, false},
                                         ResumeCase{0, 1, 4, "B0L0", "B0L0", 1, {0, 0, -10}, false},
                                         ResumeCase{1, 0, 2, "B1L0", "B1L0", 0, {0, 0, -10}, false},
                                         ResumeCase{2, 1, 2, "B2L0", "B2L0", 1, {0, 0, -10}, true},
                                         // The room visit goes on from the saved line 0.3 s after start-up.
                                         ResumeCase{2, 1, 6, "", "B2L2", 2, {0, 0, -10}, true},
                                         ResumeCase{4, 0, 9, "B4L0", "B4L0", 0, {0, 0, -10}, true},
                                         ResumeCase{3, 0, 5, "B3L0", "B3L0", 0, {0, 0, -10}, true}));

// An empty optional stands for no file at all, the other value for a file with a header and no
// rows. Both have to log the load error and leave the blocks set in the scene in use.
TEST_F(StoryPlayer, MissingOrEmptyDialogueFileKeepsTheSceneBlocks) {
    for (std::optional<std::string> text :
         {std::optional<std::string>{}, std::optional<std::string>{"header only\n"}}) {
        engine::Resources::overrideText("Data/DialogueData", text);
        loadScene("Main", [&] {
            makePlayer();
            // Set after the player is created but before the first frame, so the start-up finds
            // these blocks when the load fails.
            story->dialogParts = {{0, {{false, 0, 0, -1, 0, {"From the scene", "", ""}}}}};
        });
        step();
        EXPECT_TRUE(log().contains(LogLevel::Error, "❌ CSV 데이터 로드 실패!"));
        EXPECT_EQ(shown(), "From the scene");
        // Cleared so that the second case has to produce its own error and cannot pass on the one
        // logged by the first.
        log().clear();
        restartProcess();
    }
}

TEST_F(StoryPlayer, CameraReferenceWarnings) {
    useDialogue(kThreeBlocks);
    loadScene("Main", [&] { makePlayer(); });
    step();
    EXPECT_TRUE(log().contains(LogLevel::Warning, "Main Camera not found in current scene!"));
    restartProcess();
    useDialogue(kThreeBlocks);
    loadScene("Main", [&] {
        // The object has the expected name and a Camera but no CamCtrl, which leads to the second
        // warning instead of the first.
        engine::GameObject::create("Main Camera")->addComponent<engine::Camera>();
        makePlayer();
    });
    step();
    EXPECT_TRUE(log().contains(LogLevel::Warning, "CamCtrl component not found on Main Camera!"));
    EXPECT_FALSE(story->cameraMove);
    EXPECT_EQ(shown(), "Zero one");  // the story plays on without it
}

// Walks through all the rows: block 0 has four lines with a break at index 2, block 1 has a line
// and a break, block 2 has two lines. Unlike StartDialog, GoNext stores the line it reaches.
TEST_F(StoryPlayer, GoNextMovesLineByLineAndAcrossBlocksStoringThePosition) {
    startMain(kThreeBlocks);
    story->GoNext();
    EXPECT_EQ(shown(), "Zero two");
    EXPECT_EQ(pref("currentDialogIndex"), 1);
    // A break line closes the panel and stays the current line.
    story->GoNext();
    EXPECT_FALSE(panelShown());
    EXPECT_EQ(story->currentDialogIndex, 2);
    EXPECT_TRUE(log().contains("Event Num: 0"));
    story->GoNext();
    EXPECT_TRUE(panelShown());
    EXPECT_EQ(shown(), "Zero four");
    // Past the block's end into the next block at line 0.
    story->GoNext();
    EXPECT_EQ(shown(), "One one");
    EXPECT_EQ(story->DialogIndex, 1);
    EXPECT_EQ(pref("DialogIndex"), 1);
    EXPECT_EQ(pref("currentDialogIndex"), 0);
    story->GoNext();  // break 21: a pure pause
    story->GoNext();
    story->GoNext();
    EXPECT_EQ(shown(), "Two two");
    EXPECT_EQ(pref("currentDialogIndex"), 1);
    // Past the last line of the last block: the panel hides and the story
    // rests after its last block, saved, so that no later start replays it.
    story->GoNext();
    EXPECT_FALSE(panelShown());
    EXPECT_EQ(pref("DialogIndex"), 3);
    EXPECT_EQ(pref("currentDialogIndex"), 0);
    story->GoNext();  // still nothing, no crash
    EXPECT_FALSE(panelShown());
    EXPECT_EQ(pref("DialogIndex"), 3);
}

TEST_F(StoryPlayer, TheNextStartAfterTheLastLineShowsNothingAndLeavesTheVillageFree) {
    setPref("StoryProgress", 19);
    startMain(kThreeBlocks);
    // The rows hold 4 + 2 + 2 = 8 lines and the story starts on the first. Seven calls reach the
    // last line and the eighth moves past it.
    for (int i = 0; i < 8; ++i)
        story->GoNext();
    ASSERT_EQ(pref("DialogIndex"), 3);
    restartProcess();
    // The first run logged its own StartDialog, which would otherwise make the check for its
    // absence fail.
    log().clear();
    startMain(kThreeBlocks);
    EXPECT_FALSE(panelShown());
    EXPECT_FALSE(log().contains("StartDialog"));
    EXPECT_FALSE(hub->isUImode);
}

TEST_F(StoryPlayer, BlockStartingWithABreakClosesAtOnceAndRunsItsEvent) {
    startMain("0,TRUE,21,,0,0,,\n0,FALSE,0,0,1,0,a,After\n");
    EXPECT_FALSE(panelShown());
    EXPECT_TRUE(log().contains("Event Num: 21"));
    story->GoNext();
    EXPECT_EQ(shown(), "After");
}

TEST_F(StoryPlayer, AFinishedStoryRestsAfterItsLastBlockWithoutAWarning) {
    setPref("DialogIndex", 3);  // kThreeBlocks: blocks 0 to 2 were all played
    setPref("StoryProgress", 12);
    startMain(kThreeBlocks);
    EXPECT_FALSE(panelShown());
    // Block 3 is a valid position here because it is exactly one past the last block. Only a
    // number beyond that, such as 9, counts as damaged and is warned about.
    EXPECT_FALSE(log().contains(LogLevel::Warning, "No dialogue line"));
    EXPECT_TRUE(log().contains("The story is over (block 3)"));
    EXPECT_EQ(pref("DialogIndex"), 3);
}

// A damaged save's story position is put back in range, with a warning
// naming the key: the player has a line to read, or a village free to play.
TEST_F(StoryPlayer, DamagedSavedPositionIsPutBackInRange) {
    struct Case {
        int dialogIndex, line, progress;
        const char* key;  // the key warned about
        // What the keys must hold after the start. The stored line is compared only in the cases
        // without a shown text, so its value has no effect in the others.
        int block, storedLine, step;
        const char* shownText;  // nullptr: no line, the village is free
    };
    const Case cases[] = {
        {-1, 0, 0, "DialogIndex", 0, 0, 0, "Zero one"},
        {-5, 0, 2, "DialogIndex", 1, 0, 2, "One one"},        // back to the block of the step
        {9, 0, 12, "DialogIndex", 3, 0, 12, nullptr},         // past the last block: the story is over
        {3, 4, 19, "currentDialogIndex", 3, 0, 19, nullptr},  // after the last block only line 0
        {0, 0, -3, "StoryProgress", 0, 0, 0, "Zero one"},
        {3, 0, 40, "StoryProgress", 3, 0, 19, nullptr},
        {1, 7, 2, "currentDialogIndex", 1, 0, 2, "One one"},
        {1, -1, 2, "currentDialogIndex", 1, 0, 2, "One one"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " from " + std::to_string(c.dialogIndex) + "/" +
                     std::to_string(c.line) + "/" + std::to_string(c.progress));
        setPref("DialogIndex", c.dialogIndex);
        setPref("currentDialogIndex", c.line);
        setPref("StoryProgress", c.progress);
        store().flush();
        startMain(kThreeBlocks);
        EXPECT_TRUE(log().contains(LogLevel::Warning, std::string("Saved \"") + c.key + "\""));
        EXPECT_EQ(pref("DialogIndex"), c.block);
        EXPECT_EQ(pref("StoryProgress"), c.step);
        if (c.shownText) {
            EXPECT_TRUE(panelShown());
            EXPECT_EQ(shown(), c.shownText);
        } else {
            EXPECT_FALSE(panelShown());
            // An open line would put the hub in UI mode and block the village, so a finished story
            // must not leave it on.
            EXPECT_FALSE(hub->isUImode);
            EXPECT_EQ(pref("currentDialogIndex"), c.storedLine);
        }
        restartProcess();
    }
}

TEST_F(StoryPlayer, TypesByCodePointEveryFiftyMilliseconds) {
    // Frames of 10 ms are fine enough to tell one 50 ms typing step from the next.
    setDt(0.01);
    startMain("0,FALSE,0,0,1,0,가나다,가나다\n0,FALSE,0,0,1,0,b,Next\n", true);
    EXPECT_TRUE(story->isTyping);
    EXPECT_EQ(shown(), "가");
    runFor(0.07);
    EXPECT_EQ(shown(), "가나");
    runFor(0.05);
    EXPECT_EQ(shown(), "가나다");
    EXPECT_TRUE(story->isTyping);  // until the wait after the last character
    runFor(0.05);
    EXPECT_FALSE(story->isTyping);
    EXPECT_EQ(shown(), "가나다");
}

TEST_F(StoryPlayer, TapWhileTypingShowsTheWholeLineThenTheNextTapAdvances) {
    setDt(0.01);
    startMain("0,FALSE,0,0,1,0,a,Hello there\n0,FALSE,0,0,1,0,b,Next\n", true);
    // Characters come at 0, 0.05 and 0.10 s, so three are visible at 0.12 s.
    runFor(0.12);
    EXPECT_EQ(shown(), "Hel");
    story->ClickDialog();
    EXPECT_EQ(shown(), "Hello there");
    EXPECT_FALSE(story->isTyping);
    runFor(1);
    EXPECT_EQ(shown(), "Hello there");  // the stopped routine types nothing more
    story->ClickDialog();
    // No frame has run since the tap: the first character is typed within the call itself, and the
    // rest waits for the routine.
    EXPECT_EQ(shown(), "N");
    EXPECT_TRUE(story->isTyping);
}

TEST_F(StoryPlayer, WithoutTypingEveryLineIsWholeAndEveryTapAdvances) {
    startMain(kThreeBlocks, false);
    EXPECT_EQ(shown(), "Zero one");
    EXPECT_FALSE(story->isTyping);
    story->ClickDialog();
    EXPECT_EQ(shown(), "Zero two");
    EXPECT_TRUE(log().contains("ClickDialog()"));
}

TEST_F(StoryPlayer, SkipJumpsToTheNextBreakAndRunsIt) {
    startMain(kThreeBlocks);
    story->Skip();
    EXPECT_EQ(story->currentDialogIndex, 2);
    EXPECT_FALSE(panelShown());
    EXPECT_TRUE(log().contains("Skip : 0"));
    EXPECT_TRUE(log().contains("Event Num: 0"));
    EXPECT_FALSE(story->nameObjLeft->activeSelf());
    // No break left in the block: the position goes past the end and the panel hides.
    story->GoNext();
    EXPECT_EQ(shown(), "Zero four");
    story->Skip();
    EXPECT_EQ(story->currentDialogIndex, 4);
    EXPECT_FALSE(panelShown());
    story->GoNext();
    EXPECT_EQ(shown(), "One one");
    EXPECT_EQ(pref("DialogIndex"), 1);
}

// isTyping may still be true after Skip, so it cannot be taken as proof that a line is being
// typed. The next line finds the flag set, is shown whole and clears it.
TEST_F(StoryPlayer, SkipWhileTypingLeavesTypingSetSoTheNextLineShowsWhole) {
    setDt(0.01);
    startMain("0,FALSE,0,0,1,0,a,Typing this\n0,TRUE,21,,0,0,,\n0,FALSE,0,0,1,0,b,Shown whole\n", true);
    story->Skip();
    EXPECT_TRUE(story->isTyping);
    // No frame runs between the two calls, so GoNext meets the flag exactly as Skip left it.
    story->GoNext();
    EXPECT_EQ(shown(), "Shown whole");
    EXPECT_FALSE(story->isTyping);
}

// The lines visited are a left speaker, a right speaker, the break, a centre speaker and, in block
// 1, a line at position 0. A portrait that is no longer speaking is dimmed but stays visible,
// while its name box goes away at once.
TEST_F(StoryPlayer, PortraitsAndNameBoxesFollowTheSpeakers) {
    startMain(kThreeBlocks);
    engine::Image* left = story->charLeftImg.get();
    engine::Image* right = story->charRightImg.get();
    engine::Image* centre = story->charCenterImg.get();
    EXPECT_TRUE(left->gameObject()->activeSelf());
    EXPECT_EQ(left->sprite(), story->characters[0].sprite[0].get());
    EXPECT_EQ(left->color(), story->activeColor);
    EXPECT_TRUE(story->nameObjLeft->activeSelf());
    EXPECT_EQ(story->txtNameLeft->text(), "Zoda");
    EXPECT_FALSE(right->gameObject()->activeSelf());

    story->GoNext();  // right speaker, face 1; the left one dims and loses its name box
    EXPECT_EQ(left->color(), story->inactiveColor);
    EXPECT_TRUE(left->gameObject()->activeSelf());
    EXPECT_FALSE(story->nameObjLeft->activeSelf());
    EXPECT_EQ(right->sprite(), story->characters[1].sprite[1].get());
    EXPECT_EQ(story->txtNameRight->text(), "Diduzod");

    story->GoNext();  // the break hides every portrait and name box
    EXPECT_FALSE(left->gameObject()->activeSelf());
    EXPECT_FALSE(story->nameObjRight->activeSelf());

    story->GoNext();  // a centre speaker is named in the centre box
    EXPECT_TRUE(centre->gameObject()->activeSelf());
    EXPECT_EQ(story->txtNameCenter->text(), "Duviz");
    EXPECT_TRUE(story->nameObjCenter->activeSelf());
    story->GoNext();  // position 0 hides the portraits; the GoNext hid the centre name box
    EXPECT_FALSE(centre->gameObject()->activeSelf());
    EXPECT_FALSE(story->nameObjCenter->activeSelf());
    // The colour is dimmed even though the object is hidden, so whatever shows this portrait again
    // has to set its colour too.
    EXPECT_EQ(centre->color(), story->inactiveColor);
    EXPECT_NEAR(story->inactiveColor.r, 0.4509804f, 1e-6f);
}

TEST_F(StoryPlayer, CrossingIntoTheNextBlockKeepsPortraitsUntilStartDialogClearsThem) {
    startMain("0,FALSE,0,0,1,0,a,A\n1,FALSE,0,1,2,0,b,B\n");
    story->GoNext();
    EXPECT_EQ(shown(), "B");
    EXPECT_TRUE(story->charLeftImg->gameObject()->activeSelf());
    EXPECT_EQ(story->charLeftImg->color(), story->inactiveColor);
    // GoNext has already brought the story to block 1, so opening the same block again changes
    // only what StartDialog resets: the old portrait is hidden and gets its active colour back.
    story->StartDialog(1);
    EXPECT_FALSE(story->charLeftImg->gameObject()->activeSelf());
    EXPECT_EQ(story->charLeftImg->color(), story->activeColor);
    EXPECT_TRUE(story->charRightImg->gameObject()->activeSelf());  // the new first line's speaker
    EXPECT_TRUE(log().contains("StartDialog : 1"));
}

TEST_F(StoryPlayer, SpeakerOutsideTheRosterIsWarnedAndSkipped) {
    // The fourth value, 7, is the roster index named in the warning. The text must still appear,
    // so a wrong speaker does not cost the player the line.
    startMain("0,FALSE,0,7,1,5,a,Who?\n");
    EXPECT_EQ(shown(), "Who?");
    EXPECT_TRUE(log().contains(LogLevel::Warning, "roster member 7"));
}

TEST_F(StoryPlayer, TouchGuideSitsBelowRightOfTheTargetAndLetsWorldTapsThrough) {
    startMain(kThreeBlocks);
    // The opening line has put the hub in UI mode, so the false value checked later has to come
    // from ShowTouchGuide.
    EXPECT_TRUE(hub->isUImode);
    engine::GameObject* target = hub->HousePoints[0].get();
    engine::GameObject* g = story->ShowTouchGuide(target->transform(), target->transform()->position());
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->name(), "TouchGuide");
    EXPECT_EQ(g->transform()->parent(), target->transform());
    // The guide stands at the given position plus (1, -1, 0): the target at (-13, -7, 0) gives
    // (-12, -8, 0).
    EXPECT_EQ(g->transform()->position(), (Vec3{-12, -8, 0}));
    EXPECT_FALSE(hub->isUImode);
    // A new guide does not remove the one before.
    engine::GameObject* g2 = story->ShowTouchGuide(nullptr, {1, 1, 0});
    EXPECT_TRUE(g->alive());
    EXPECT_EQ(g2->transform()->position(), (Vec3{2, 0, 0}));
}

TEST_F(StoryPlayer, ClickGuideLandsOnTheButtonAndEntersUiMode) {
    startMain(kThreeBlocks);
    // Both flags start opposite to what the guide must leave behind, so the last two checks cannot
    // pass by chance.
    hub->isUImode = false;
    cam->controlable = true;
    engine::GameObject* button = hub->btnDispatch[0].get();
    button->setActive(true);
    engine::Vec2 centre = story->GetCenterInCanvas(static_cast<engine::RectTransform*>(button->transform()));
    // The HUD canvas is the 720x1280 screen; the button sits 560 below its centre.
    EXPECT_NEAR(centre.x, 0, 1e-3);
    // The canvas runs from -640 to 640 in height, which puts the button's centre 80 above the
    // lower edge.
    EXPECT_NEAR(centre.y, -560, 1e-3);
    // The guide hangs under the menu and not under the button, so its place depends entirely on
    // the converted centre. Comparing the world centres below checks that conversion end to end.
    engine::GameObject* g = story->ShowClickGuide(hub->UImenu->transform(), centre);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->name(), "ClickGuide");
    EXPECT_EQ(g->transform()->parent(), hub->UImenu->transform());
    auto* r = static_cast<engine::RectTransform*>(g->transform());
    EXPECT_EQ(r->anchoredPosition(), centre);
    Vec3 guideAt = r->worldCenter();
    Vec3 buttonAt = static_cast<engine::RectTransform*>(button->transform())->worldCenter();
    EXPECT_NEAR(guideAt.x, buttonAt.x, 1e-3);
    EXPECT_NEAR(guideAt.y, buttonAt.y, 1e-3);
    EXPECT_TRUE(hub->isUImode);
    EXPECT_FALSE(cam->controlable);
}

// The hub's mode has to change even when no guide can be created. Otherwise a missing template
// would leave the player unable to make the tap the story is waiting for.
TEST_F(StoryPlayer, GuidesWithoutTheirTemplateStillSetTheHubsUiMode) {
    startMain(kThreeBlocks);
    story->touchGuide = {};
    story->clickGuide = {};
    hub->UiModeEnable();
    EXPECT_EQ(story->ShowTouchGuide(hub->HousePoints[0]->transform(), {}), nullptr);
    EXPECT_FALSE(hub->isUImode);  // the guided world tap still gets through
    EXPECT_EQ(story->ShowClickGuide(hub->UImenu->transform(), {}), nullptr);
    EXPECT_TRUE(hub->isUImode);
    EXPECT_TRUE(log().contains(LogLevel::Warning, "no touch guide template"));
}

TEST_F(StoryPlayer, DelayedRoutinesRunOnTheCallersObjectAndDieWithIt) {
    startMain(kThreeBlocks);
    // The component only serves as an owner for the routines. It sits on an object of its own, so
    // it can be destroyed without touching the story player.
    auto* host = engine::GameObject::create("Host")->addComponent<QuestMng>();
    host->startRoutine(story->DelayGoNext());
    // Each wait is checked just before and just after it ends: DelayGoNext between 0.25 and 0.35
    // s, DelayProgress between 0.15 and 0.25 s, DelayDialog between 0.9 and 1.1 s.
    runFor(0.25);
    EXPECT_EQ(shown(), "Zero one");
    runFor(0.1);
    EXPECT_EQ(shown(), "Zero two");

    host->startRoutine(story->DelayProgress(7));
    runFor(0.15);
    // The fallback of 0 lets this pass whether the key is still absent or already holds 0.
    EXPECT_EQ(pref("StoryProgress", 0), 0);
    runFor(0.1);
    EXPECT_EQ(pref("StoryProgress"), 7);
    EXPECT_EQ(hub->currentProgressNum, 7);

    host->startRoutine(story->DelayDialog(2));
    runFor(0.9);
    EXPECT_EQ(story->DialogIndex, 0);
    runFor(0.2);
    EXPECT_EQ(shown(), "Two one");

    host->startRoutine(story->DelayGoNext());
    // Destroying the owner before the wait is over cancels the advance, so the text stays. A
    // caller whose object may go away early has to start the routine on one that stays.
    engine::destroy(host->gameObject());
    runFor(0.5);
    EXPECT_EQ(shown(), "Two one");
}

TEST_F(StoryPlayer, ALaterCopyRemovesItselfAndTheFirstSurvivesSceneChanges) {
    startMain(kThreeBlocks);
    // Kept apart because makePlayer later points story at the new copy.
    DialogueSystem* first = story;
    engine().registerScene("Other", [] {});
    engine().loadScene("Other");
    step(2);
    EXPECT_TRUE(first->alive());
    EXPECT_EQ(DialogueSystem::instance(), first);
    // The dialogue panel has to survive the scene change together with the player, or the
    // surviving player would have nothing to show its lines on.
    EXPECT_TRUE(first->PanelDialog);
    loadScene("Main2", [&] { makePlayer(); });
    EXPECT_FALSE(story->alive());
    EXPECT_EQ(DialogueSystem::instance(), first);
}

// No player has been created, and the accessor does not make one: it logs and returns null, so
// callers have to check the result.
TEST_F(StoryPlayer, AccessorLogsWhenThereIsNone) {
    EXPECT_EQ(DialogueSystem::instance(), nullptr);
    EXPECT_TRUE(log().contains("no Singleton obj"));
}

}  // namespace
