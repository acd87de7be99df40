// The shipped story: assets/Resources/Data/DialogueData.csv and
// assets/data/missions.json must fit what the story's code expects of them
// (block numbers, where events sit, speakers, rewards), so the content cannot
// drift from the code.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/RosterData.h"
#include "content/StoryContent.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "story/DialogueCSVLoader.h"
#include "support/GameTest.h"

namespace {

using Blocks = std::vector<DialogueSystem::Dialogue>;

constexpr size_t kMaxLineLength = 110;  // code points that fit the panel

class ShippedStory : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        rows = DialogueCSVLoader::LoadDialogueData("DialogueData");
        blocks = DialogueCSVLoader::ConvertToDialogueFormat(rows);
    }
    // Event numbers of a block's break lines, in order.
    std::vector<int> events(size_t block) const {
        std::vector<int> out;
        for (const auto& l : blocks.at(block).dialogs)
            if (l.isBreakDialog) out.push_back(l.dialogEventNum);
        return out;
    }
    const DialogueSystem::DialogData& last(size_t block) const { return blocks.at(block).dialogs.back(); }
    bool isBreak(size_t block, size_t line, int event) const {
        const auto& d = blocks.at(block).dialogs;
        return line < d.size() && d[line].isBreakDialog && d[line].dialogEventNum == event;
    }

    std::vector<DialogueCSVLoader::DialogueCSVData> rows;
    Blocks blocks;
};

TEST_F(ShippedStory, LoadsCleanlyWithBlocksZeroToSevenWithoutGaps) {
    ASSERT_FALSE(rows.empty());
    EXPECT_FALSE(log().contains(engine::LogLevel::Warning, "필드 개수 부족"));
    EXPECT_FALSE(log().contains(engine::LogLevel::Error, "파싱 오류"));
    ASSERT_EQ(blocks.size(), 8u);
    for (size_t i = 0; i < blocks.size(); ++i) {
        EXPECT_EQ(blocks[i].index, static_cast<int>(i));
        EXPECT_FALSE(blocks[i].dialogs.empty()) << "block " << i;
    }
}

TEST_F(ShippedStory, EveryShownLineHasBothLanguagesAndAValidSpeaker) {
    const auto roster = content::loadRoster();
    for (size_t b = 0; b < blocks.size(); ++b)
        for (size_t i = 0; i < blocks[b].dialogs.size(); ++i) {
            const auto& l = blocks[b].dialogs[i];
            SCOPED_TRACE("block " + std::to_string(b) + " line " + std::to_string(i));
            if (l.isBreakDialog) continue;
            EXPECT_FALSE(l.dialog[0].empty());
            EXPECT_FALSE(l.dialog[1].empty());
            EXPECT_LE(engine::utf8::length(l.dialog[0]), kMaxLineLength);
            EXPECT_GE(l.position, 0);
            EXPECT_LE(l.position, 3);
            if (l.position != 0) {
                ASSERT_GE(l.charIndex, 0);
                ASSERT_LT(l.charIndex, static_cast<int>(roster.size()));
                EXPECT_GE(l.faceNum, 0);
                EXPECT_LT(l.faceNum, static_cast<int>(roster[l.charIndex].sprite.size()));
            }
        }
}

TEST_F(ShippedStory, EventsSitWhereTheCodeExpectsThem) {
    // Event 2 ends block 0 (closing mission 0 starts block 1).
    EXPECT_EQ(events(0), (std::vector<int>{1, 2}));
    EXPECT_TRUE(last(0).isBreakDialog && last(0).dialogEventNum == 2);
    // Event 3 ends block 1: the repair's advance must cross into block 2.
    EXPECT_EQ(events(1), (std::vector<int>{3}));
    EXPECT_TRUE(last(1).isBreakDialog && last(1).dialogEventNum == 3);
    // Block 2 is current from step 3 to 8; event 8 is its last line.
    EXPECT_EQ(events(2), (std::vector<int>{4, 5, 6, 7, 8}));
    EXPECT_TRUE(last(2).isBreakDialog && last(2).dialogEventNum == 8);
    // Event 7 right after event 6: a run resumed at step 6 goes on from event 6's
    // line straight into the room's guided step, without lines meant for the house.
    const auto& b2 = blocks[2].dialogs;
    auto six = std::find_if(b2.begin(), b2.end(),
                            [](const auto& l) { return l.isBreakDialog && l.dialogEventNum == 6; });
    ASSERT_NE(six + 1, b2.end());
    EXPECT_TRUE((six + 1)->isBreakDialog && (six + 1)->dialogEventNum == 7);
    // Block 3 starts at step 8; the member approval after event 13 starts block 4.
    EXPECT_EQ(events(3), (std::vector<int>{9, 10, 11, 12, 13}));
    EXPECT_TRUE(last(3).isBreakDialog && last(3).dialogEventNum == 13);
    // Block 4 waits for the guided decoration, whose advance crosses into block 5.
    EXPECT_EQ(events(4), (std::vector<int>{0}));
    EXPECT_TRUE(last(4).isBreakDialog);
    // The tap on Zeroze sets line 3 and advances: line 3 waits, line 4 goes on.
    for (size_t b : {5u, 6u}) {
        SCOPED_TRACE("block " + std::to_string(b));
        ASSERT_GT(blocks[b].dialogs.size(), 4u);
        EXPECT_TRUE(blocks[b].dialogs[3].isBreakDialog);
        EXPECT_FALSE(blocks[b].dialogs[4].isBreakDialog);
        EXPECT_EQ(blocks[b].dialogs[4].charIndex, 3);  // Zeroze speaks first
        // Event 19 stores block 7 for the next start, so it must end its block.
        EXPECT_TRUE(last(b).isBreakDialog && last(b).dialogEventNum == 19);
    }
    EXPECT_TRUE(isBreak(5, 3, 17));
    EXPECT_EQ(events(5), (std::vector<int>{17, 18, 19}));
    EXPECT_EQ(events(6), (std::vector<int>{0, 18, 19}));
    // The closing block has nothing left to wait for.
    EXPECT_TRUE(events(7).empty());
}

TEST_F(ShippedStory, TheMemberWhoMovesInIsTheOneWhoThanksForTheRoom) {
    // The guided move-in offers member 0 first; event 5 is followed by its thanks.
    const auto& b2 = blocks.at(2).dialogs;
    auto five = std::find_if(b2.begin(), b2.end(),
                             [](const auto& l) { return l.isBreakDialog && l.dialogEventNum == 5; });
    ASSERT_NE(five, b2.end());
    ASSERT_NE(five + 1, b2.end());
    EXPECT_EQ((five + 1)->charIndex, 0);
    EXPECT_EQ((five + 1)->dialog[0].substr(0, 17), "A room of my own!");
}

TEST_F(ShippedStory, LeavesOutEventsWithoutAContinuation) {
    std::set<int> used;
    for (const auto& r : rows)
        if (r.isBreak) used.insert(r.eventNum);
    for (int unused : {14, 15, 16, 20, 100})
        EXPECT_EQ(used.count(unused), 0u) << "event " << unused;
}

TEST(ShippedMissions, ShowTheRewardsTheTutorialPays) {
    auto missions = content::loadMissions();
    ASSERT_GE(missions.size(), 3u);
    // Mission 0 leads to the repair: 100 coins, 1 magic stone, 35 wood.
    EXPECT_EQ(missions[0].coin, 100);
    EXPECT_EQ(missions[0].magicstone, 1);
    EXPECT_EQ(missions[0].wood, 35);
    // Mission 1 leads to the room slot: 50 coins, 3 magic stones.
    EXPECT_EQ(missions[1].coin, 50);
    EXPECT_EQ(missions[1].magicstone, 3);
    EXPECT_EQ(missions[1].wood, 0);
    for (const auto& m : missions) {
        EXPECT_GE(m.Title.size(), 2u);
        EXPECT_GE(m.Content.size(), 2u);
    }
}

TEST(ShippedMissions, DamagedFilesAreReportedByRecordAndField) {
    struct Case {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"missions": []})", "the story needs 3 missions, found 0"},
        {R"({"mission": []})", "the member 'missions' is missing"},
        {R"({"missions": [{"index": 0, "Title": [], "Content": ["a"], "nowCount": 0, "targetCount": 1}]})",
         "record 0, field 'Title'"},
        {R"({"missions": [{"index": 0, "Title": ["t"], "Content": ["a"], "nowCount": 0, "targetCount": 0}]})",
         "field 'targetCount'"},
        {R"({"missions": [{"index": 0, "Title": ["t"], "Content": ["a"], "nowCount": 0, "targetCount": 1,
             "coin": -5}]})",
         "field 'coin'"},
        {R"({"missions": [{"index": 0, "Title": ["t"], "Content": "a", "nowCount": 0, "targetCount": 1}]})",
         "field 'Content'"},
    };
    for (const auto& c : cases) {
        try {
            content::parseMissions(engine::Json::parse(c.json), "missions.json");
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const content::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("missions.json"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
