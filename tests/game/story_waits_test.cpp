// The story's table of waits: each wait read back from the keys a stop at
// that point leaves in the save, the dispatch board's tutorial guide, and
// damaged story values put back in range.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "story/StoryWaits.h"
#include "support/GameTest.h"

namespace {

using story::BoardGuide;
using story::SavedStory;
using story::WayBack;

class StoryWaits : public testing_support::EngineTest {};

// Writes a row's keys, reads them into a SavedStory and asks three questions of it: which wait the
// break belongs to, whether its consequence is saved, and which way leads back. For example, step
// 3 in block 1 at event 3 is the repair, not done; adding House0_nowFloor = 1 makes it done and
// takes the way back away.
TEST_F(StoryWaits, EachWaitIsReadBackFromTheSave) {
    struct Case {
        const char* what;
        // Keys a row leaves out stay as newGame() left them. That matters for House0-1_isEmpty:
        // without it the row reads as nobody moved in, while a 0 written there reads as moved in.
        std::vector<std::pair<const char*, int>> keys;
        int event;         // the break the story rests at
        // Having no row is not the same as being done. Step 7 at event 7 finds none and counts as
        // done, but the pause in block 6 at event 0 finds none and does not.
        const char* wait;  // the row found, nullptr for none
        bool done;         // its consequence is saved: a replayed event leads on
        // None does not mean done either: an open mission popup and a running tutorial mission are
        // both unfinished and still have no way back to offer.
        WayBack way;
    };
    // Step, block and event decide together. Step 5 in block 2 is the move-in at event 5 but the
    // second mission at event 6, and at step 6 that same event 6 belongs to the room's slot. Some
    // waits count as done by what was built or taken rather than by the step: Dispatch0_Level = 3
    // finishes the reward's wait although step 9 is still saved. The wood storage is done either
    // way, by state 2 or by step 12.
    const Case cases[] = {
        {"the repair still to do",
         {{"StoryProgress", 3}, {"DialogIndex", 1}},
         3,
         "the repair",
         false,
         WayBack::Repair},
        {"killed right after the repair",
         {{"StoryProgress", 3}, {"DialogIndex", 1}, {"House0_nowFloor", 1}},
         3,
         "the repair",
         true,
         WayBack::None},
        {"the repair's reward waiting",
         {{"StoryProgress", 4}, {"DialogIndex", 2}, {"House0_nowFloor", 1}},
         4,
         "the repair reward",
         false,
         WayBack::RepairReward},
        {"the repair's reward taken",
         {{"StoryProgress", 4}, {"DialogIndex", 2}, {"House0_nowFloor", 1}, {"House0_rewardTaken", 1}},
         4,
         "the repair reward",
         true,
         WayBack::None},
        {"nobody moved in",
         {{"StoryProgress", 5}, {"DialogIndex", 2}},
         5,
         "the move-in",
         false,
         WayBack::MoveIn},
        {"moved in",
         {{"StoryProgress", 5}, {"DialogIndex", 2}, {"House0-1_isEmpty", 0}},
         5,
         "the move-in",
         true,
         WayBack::None},
        {"mission 1's popup open",
         {{"StoryProgress", 5}, {"DialogIndex", 2}},
         6,
         "the second mission",
         false,
         WayBack::None},
        {"mission 1's popup closed",
         {{"StoryProgress", 6}, {"DialogIndex", 2}},
         6,
         "the room's slot",
         false,
         WayBack::Interior},
        {"the room's slot still to buy",
         {{"StoryProgress", 6}, {"DialogIndex", 2}},
         7,
         "the room's slot",
         false,
         WayBack::Interior},
        {"the room's slot bought",
         {{"StoryProgress", 7}, {"DialogIndex", 2}},
         7,
         nullptr,
         true,
         WayBack::None},
        {"mission 2's popup open",
         {{"StoryProgress", 8}, {"DialogIndex", 3}},
         9,
         "the third mission",
         false,
         WayBack::None},
        {"the tutorial mission not sent",
         {{"StoryProgress", 9}, {"DialogIndex", 3}},
         9,
         "the tutorial mission",
         false,
         WayBack::Dispatch},
        {"the tutorial mission running",
         {{"StoryProgress", 9}, {"DialogIndex", 3}, {"Dispatch0_Level", 1}},
         9,
         "the tutorial mission",
         false,
         WayBack::None},
        {"the tutorial mission over",
         {{"StoryProgress", 9}, {"DialogIndex", 3}, {"Dispatch0_Level", 2}},
         9,
         "the tutorial mission",
         true,
         WayBack::None},
        {"its reward waiting",
         {{"StoryProgress", 10}, {"DialogIndex", 3}, {"Dispatch0_Level", 2}},
         10,
         "the mission's reward",
         false,
         WayBack::Dispatch},
        {"its reward taken",
         {{"StoryProgress", 10}, {"DialogIndex", 3}, {"Dispatch0_Level", 3}},
         10,
         "the mission's reward",
         true,
         WayBack::None},
        {"its reward taken before step 10 was written",
         {{"StoryProgress", 9}, {"DialogIndex", 3}, {"Dispatch0_Level", 3}},
         10,
         "the mission's reward",
         true,
         WayBack::None},
        {"the wood storage offered",
         {{"StoryProgress", 10}, {"DialogIndex", 3}, {"Building0_nowState", 1}},
         11,
         "the wood storage",
         false,
         WayBack::BuildingSite},
        {"the wood storage under way",
         {{"StoryProgress", 12}, {"DialogIndex", 3}, {"Building0_nowState", 2}},
         11,
         "the wood storage",
         true,
         WayBack::None},
        {"the story gone on past a build the wallet could not pay",
         {{"StoryProgress", 12}, {"DialogIndex", 3}, {"Building0_nowState", 1}},
         11,
         "the wood storage",
         true,
         WayBack::None},
        {"member 2 to approve",
         {{"StoryProgress", 12}, {"DialogIndex", 3}},
         13,
         "member 2's approval",
         false,
         WayBack::MemberView},
        {"member 2 approved", {{"StoryProgress", 13}, {"DialogIndex", 3}}, 13, nullptr, true, WayBack::None},
        {"the first decoration",
         {{"StoryProgress", 13}, {"DialogIndex", 4}},
         0,
         "the first decoration",
         false,
         WayBack::Interior},
        {"a pause of another block",
         {{"StoryProgress", 13}, {"DialogIndex", 6}},
         0,
         nullptr,
         false,
         WayBack::None},
        {"the road west",
         {{"StoryProgress", 17}, {"DialogIndex", 5}},
         17,
         "the road west",
         false,
         WayBack::RoadWest},
        {"the notice read, then the shop's step",
         {{"StoryProgress", 18}, {"DialogIndex", 6}, {"currentDialogIndex", 8}},
         0,
         "the notice's pause",
         false,
         WayBack::RoadWest},
        {"the shop's step seen from the village",
         {{"StoryProgress", 18}, {"DialogIndex", 6}},
         18,
         "the furniture shop",
         false,
         WayBack::RoadWest},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts from a fresh save for each row, or a key such as House0_nowFloor would carry over
        // into the rows after it and mark their waits as done.
        newGame();
        for (const auto& [key, value] : c.keys)
            store().setInt(key, value);
        // Read after the keys are written: the checks below all work on this one copy of the save.
        const SavedStory saved = SavedStory::read();
        const story::StoryWait* w = story::waitAt(saved, c.event);
        // The row is null when no wait matches, so both sides turn null into "none" before the
        // strings are compared.
        EXPECT_EQ(w ? std::string(w->name) : "none", c.wait ? c.wait : "none");
        EXPECT_EQ(story::waitDone(saved, c.event), c.done);
        // Compares the names of the ways instead of the enum values, so a failure prints words.
        EXPECT_EQ(story::wayBackName(story::wayBackAt(saved, c.event)), story::wayBackName(c.way));
    }
}

TEST_F(StoryWaits, ABreakReachedBeforeItsStepIsSavedReadsAsItsFirstWait) {
    // Right after a new start the step is not yet the wait's: nothing is done.
    SavedStory s;
    // Step 0 with block 3 is a pair in which the step lags behind the dialogue. Events 9 and 11
    // must then read as not done.
    s.step = 0;
    s.block = 3;
    EXPECT_FALSE(story::waitDone(s, 9));
    EXPECT_FALSE(story::waitDone(s, 11));
    // The build's own state outweighs the lagging step: 2 means under way, so the wait at event 11
    // is done although the step is still 0.
    s.woodStorage = 2;
    EXPECT_TRUE(story::waitDone(s, 11));
}

TEST_F(StoryWaits, ANewStartTakesTheStoryUpAsItsWaitSays) {
    struct Case {
        int step, block;
        story::Resume resume;
    };
    // The step decides within one block: in block 2, step 5 replays, 6 goes on from the saved
    // line, 7 moves to the next step and 8 replays again.
    const Case cases[] = {
        {6, 2, story::Resume::FromSavedLine},  // the room visit goes on from the saved line
        {7, 2, story::Resume::NextStep},       // the room's slot paid: on to the way home
        {8, 2, story::Resume::Replay},        {9, 3, story::Resume::Replay},
        {5, 2, story::Resume::Replay},        {18, 6, story::Resume::Replay},
    };
    for (const Case& c : cases) {
        SavedStory s;
        s.step = c.step;
        s.block = c.block;
        EXPECT_EQ(story::resumeAt(s), c.resume) << c.step << "/" << c.block;
    }
}

TEST_F(StoryWaits, TheBoardGuidesWhatIsToBeDoneNow) {
    struct Case {
        // The mission's value runs as Dispatch0_Level does in the table of waits: 0 not sent, 1
        // running, 2 over, 3 reward taken. The number of chosen members is handed over separately,
        // since it is not part of SavedStory.
        int step, block, mission, chosen;
        BoardGuide guide;
    };
    // With nothing sent, the guide points at the member slot until a member is chosen, then at the
    // send button. A mission that is over points at the reward at step 9 as well as 10, so a step
    // not yet written does not hide it. In block 4 the same values as the first row give no guide.
    const Case cases[] = {
        {9, 3, 0, 0, BoardGuide::MemberSlot}, {9, 3, 0, 1, BoardGuide::Send},
        {9, 3, 1, 1, BoardGuide::None},       {9, 3, 2, 0, BoardGuide::GetReward},
        {10, 3, 2, 0, BoardGuide::GetReward}, {10, 3, 3, 0, BoardGuide::None},
        {9, 4, 0, 0, BoardGuide::None},       {13, 4, 0, 0, BoardGuide::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.step) + "/" + std::to_string(c.mission) + "/" +
                     std::to_string(c.chosen));
        SavedStory s;
        s.step = c.step;
        s.block = c.block;
        s.tutorialMission = c.mission;
        EXPECT_EQ(story::boardGuide(s, c.chosen), c.guide);
    }
}

TEST_F(StoryWaits, DamagedStoryValuesArePutBackInRangeNamingTheKey) {
    // The story's blocks as the game has them.
    const std::vector<int> lines = {9, 3, 12, 15, 3, 12, 12, 3};
    struct Case {
        int step, block, line;
        int toStep, toBlock, toLine;
        const char* warned;  // the key warned about, nullptr for no warning
    };
    const Case cases[] = {
        {9, 3, 5, 9, 3, 5, nullptr},
        {-1, 0, 0, 0, 0, 0, "StoryProgress"},
        {25, 8, 0, 19, 8, 0, "StoryProgress"},
        {9, -1, 0, 9, 3, 0, "DialogIndex"},
        {9, -5, 0, 9, 3, 0, "DialogIndex"},
        {19, -1, 0, 19, 8, 0, "DialogIndex"},  // the step of the story's end: the story is over
        {4, 20, 0, 4, 2, 0, "DialogIndex"},
        {9, 3, 20, 9, 3, 0, "currentDialogIndex"},
        {9, 3, -2, 9, 3, 0, "currentDialogIndex"},
        {2, 1, 8, 2, 1, 0, nullptr},  // left from block 0, whose start of block 1 stored no line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.step) + "/" + std::to_string(c.block) + "/" + std::to_string(c.line));
        SavedStory s;
        s.step = c.step;
        s.block = c.block;
        s.line = c.line;
        // Corrects the values in place and returns one text for each warning.
        const std::vector<std::string> warnings = story::putBackInRange(s, lines);
        EXPECT_EQ(s.step, c.toStep);
        EXPECT_EQ(s.block, c.toBlock);
        EXPECT_EQ(s.line, c.toLine);
        if (c.warned) {
            // Must stop the test here on a wrong count, because the next check reads the first
            // element.
            ASSERT_EQ(warnings.size(), 1u);
            // The quotes are part of the search. Without them, DialogIndex would also be found
            // inside currentDialogIndex, and a warning about the wrong key would pass.
            EXPECT_NE(warnings[0].find(std::string("\"") + c.warned + "\""), std::string::npos)
                << warnings[0];
        } else {
            EXPECT_TRUE(warnings.empty());
        }
    }
}

}  // namespace
