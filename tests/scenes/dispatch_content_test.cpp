// The dispatch missions' content file: a damaged or inconsistent file is
// refused with its file, record and field; the shipped file holds the
// mission the story sends and pays what the story's mission promises.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/Content.h"
#include "content/DispatchData.h"
#include "content/StoryContent.h"
#include "engine/Json.h"

namespace {

using engine::Json;

// Builds small mission files in memory, passes them to the parser and checks what it returns or
// how it refuses them. The two helpers fill in values that are all accepted, so a refusal can only
// come from the field a test has changed. The last test leaves the built files aside and compares
// the shipped dispatch missions with the shipped story missions, which have to agree on the first
// reward.
Json mission(int type = 0, int maxChar = 1, int qualification = 0) {
    return {{"Title", {"Gathering", "채집"}},
            {"Subtitle", {"Wood", "나무"}},
            {"Type", type},
            {"color", "#336699"},
            {"TimeRequired", 10},
            {"Qualification", qualification},
            {"MaxChar", maxChar},
            {"RewardCoin", 100},
            {"RewardWood", 50},
            {"RewardManaStone", 0},
            {"RewardGem", 0}};
}

// Wraps the missions with the tab count the parser accepts; a count of 4 is refused.
Json file(Json missions) {
    return {{"tabs", 3}, {"missions", std::move(missions)}};
}

TEST(DispatchContent, AGoodFileGivesItsMissionsInOrder) {
    Json j = file({mission(), mission(1, 3, 1)});
    j["missions"][1]["isRepetition"] = true;
    j["missions"][1]["isLock"] = false;
    content::DispatchContent c = content::parseDispatch(j, "dispatch.json");
    ASSERT_EQ(c.missions.size(), 2u);
    EXPECT_EQ(c.tabs, 3u);
    EXPECT_EQ(c.missions[1].Type, 1);
    EXPECT_EQ(c.missions[1].MaxChar, 3);
    EXPECT_TRUE(c.missions[1].isRepetition);
    EXPECT_FALSE(c.missions[1].isLock);
    // Unless authored open, a mission waits for its saved key.
    EXPECT_TRUE(c.missions[0].isLock);
    // RemainingTime starts as the authored minutes in seconds: 10 x 60 = 600.
    EXPECT_EQ(c.missions[0].RemainingTime, 600);
    EXPECT_TRUE(c.missions[0].Thumb);
    // The longest mission whose seconds fit in 32 bits.
    j["missions"][1]["TimeRequired"] = 35791394;
    // 35791394 x 60 = 2147483640, just 7 below the 32-bit maximum of 2147483647; one more minute
    // would pass it.
    EXPECT_EQ(content::parseDispatch(j, "dispatch.json").missions[1].RemainingTime, 2147483640);
}

TEST(DispatchContent, DamagedFilesAreRefusedWithTheirRecordAndField) {
    // A label for the trace, the one change made to a good file, and a fragment the error text
    // must contain. Matching a fragment leaves the rest of the wording free.
    struct Case {
        const char* what;
        std::function<void(Json&)> damage;
        const char* message;
    };
    // Several cases sit just past a limit: MaxChar 3 is accepted above and 4 is refused here. The
    // largest minutes value needs the limit checked before multiplying by 60, as the product would
    // overflow a 32-bit int.
    const Case cases[] = {
        {"tabs", [](Json& j) { j["tabs"] = 4; }, "the file, field 'tabs'"},
        {"no missions", [](Json& j) { j["missions"] = Json::array(); }, "needs mission 0"},
        {"type", [](Json& j) { j["missions"][1]["Type"] = 3; }, "record 1, field 'Type'"},
        {"type text", [](Json& j) { j["missions"][1]["Type"] = "hunt"; },
         "record 1, field 'Type': must be an integer"},
        {"minutes", [](Json& j) { j["missions"][1]["TimeRequired"] = 0; }, "record 1, field 'TimeRequired'"},
        // Their seconds would not fit in 32 bits.
        {"minutes beyond 32-bit seconds", [](Json& j) { j["missions"][1]["TimeRequired"] = 35791395; },
         "record 1, field 'TimeRequired': must be at most 35791394 minutes"},
        {"the largest minutes", [](Json& j) { j["missions"][1]["TimeRequired"] = 2147483647; },
         "record 1, field 'TimeRequired': must be at most"},
        {"members", [](Json& j) { j["missions"][1]["MaxChar"] = 4; }, "record 1, field 'MaxChar'"},
        {"qualification", [](Json& j) { j["missions"][1]["Qualification"] = 3; }, "field 'Qualification'"},
        {"reward", [](Json& j) { j["missions"][1]["RewardGem"] = -1; }, "record 1, field 'RewardGem'"},
        {"title", [](Json& j) { j["missions"][1].erase("Title"); }, "record 1, field 'Title': is missing"},
        {"colour", [](Json& j) { j["missions"][1]["color"] = "blue"; }, "record 1, field 'color'"},
        {"story's mission", [](Json& j) { j["missions"][0]["MaxChar"] = 2; }, "record 0: mission 0 must be"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew for each case, so one damage never carries over into the next.
        Json j = file({mission(), mission(1, 2, 1)});
        c.damage(j);
        try {
            content::parseDispatch(j, "dispatch.json");
            // Records the failure without leaving the loop, so the remaining cases still run. An
            // exception of another type is not caught below and fails the test.
            ADD_FAILURE() << "accepted";
        } catch (const content::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("dispatch.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(DispatchContent, TheShippedMissionZeroPaysWhatTheStorysMissionPromises) {
    content::DispatchContent c = content::loadDispatch();
    std::vector<QuestMng::Mission> story = content::loadMissions();
    // A fatal check, because story[2] is read below without a bounds check of its own.
    ASSERT_GT(story.size(), 2u);
    const DispatchMng::Mission& first = c.missions.at(0);
    EXPECT_EQ(first.RewardCoin, story[2].coin);
    EXPECT_EQ(first.RewardWood, story[2].wood);
    // Both first tabs hold missions that can be opened.
    bool openOnTab1 = false;
    // Type 1 is the second tab. A locked mission does not count, since it would leave that tab
    // with nothing to open until its key is saved.
    for (const DispatchMng::Mission& m : c.missions)
        openOnTab1 = openOnTab1 || (m.Type == 1 && !m.isLock);
    EXPECT_TRUE(openOnTab1);
}

}  // namespace
