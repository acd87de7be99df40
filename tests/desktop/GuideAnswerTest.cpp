// The driver's `guide` answers with a guide a player can see and tap, and
// says "covered" when the only guide shown is under something else: an
// advert, the house editor. A popup's own guide over a covered one is the
// answer.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "desktop/HeadlessGame.h"
#include "desktop/ScriptParser.h"
#include "desktop/ScriptRunner.h"

namespace desktop {
namespace {

class GuideAnswer : public ::testing::Test {
  protected:
    // The village at step 6: the interior button guided, the room's guided slot next.
    FrontEnd& launchAtRoomStep() {
        Options o = HeadlessGame::options();
        const std::pair<const char*, int> values[] = {
            {"StoryProgress", 6},      {"DialogIndex", 2},      {"currentDialogIndex", 7},
            {"HouseCnt", 1},           {"House0_nowFloor", 1},  {"CurrentRoof_0", 1},
            {"CurrentWall_0_1", 1},    {"House0-1_isEmpty", 0}, {"haveRoom_Char0", 1},
            {"House0_rewardTaken", 1}, {"MagicStoneAmount", 1}, {"CoinAmount", 100}};
        for (const auto& [key, value] : values)
            o.presets.push_back({key, value});
        return game_.launch(o);
    }
    // Runs one driver line; the answer of `guide`.
    std::string run(ScriptRunner& r, const std::string& line) {
        ParsedLine p = parseLine(line, 0);
        std::string failure, answer;
        EXPECT_TRUE(p.command && r.execute(*p.command, failure, answer))
            << line << ": " << failure << p.error;
        return answer;
    }

    HeadlessGame game_{"guide-answer"};
};

TEST_F(GuideAnswer, ReportsTheGuideAPlayerCanTapOrSaysItIsCovered) {
    FrontEnd& f = launchAtRoomStep();
    ScriptRunner r(f, "test", {});
    const std::string menu = "CanvasHUD/UImenu/ClickGuide";
    const std::string slot = "House/HouseBody/BackWallObj1F/Room0/Pos9/TouchGuide";
    struct Step {
        const char* what;
        std::vector<std::string> lines;
        std::string path;
        bool covered;
    };
    const Step steps[] = {
        {"the village", {"wait 3"}, menu, false},
        {"the gift's advert over it", {"click CanvasHUD/SafeArea/btnDailyItem", "wait 0.5"}, menu, true},
        {"the gift's reward, with its own guide",
         {"wait 3.2", "click SampleAdvert/btnClose", "wait 0.5"},
         "CanvasHUD/popupReward/Box/ClickGuide",
         false},
        {"the reward closed", {"click CanvasHUD/popupReward", "wait 1"}, menu, false},
        {"an app-open advert after an hour away",
         {"focus off", "clock +3700", "focus on", "wait 0.5"},
         menu,
         true},
        {"the advert closed", {"wait 3.2", "click SampleAdvert/btnClose", "wait 1"}, menu, false},
        {"the room's guided slot",
         {"click CanvasHUD/UImenu/MenuBar/btnInterior/0", "wait 1",
          "click CanvasHUD/popupSelectableHouseArea/Box/parentHouseList/ListItemHouseState0/Button1",
          "wait 1.5"},
         slot,
         false},
        {"the house editor over it", {"click btnDecorate", "wait 0.5"}, slot, true},
        {"the editor closed", {"click btnRoom", "wait 0.5"}, slot, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        for (const std::string& line : s.lines)
            run(r, line);
        const std::string answer = run(r, "guide");
        const std::string end = " " + s.path;
        EXPECT_EQ(answer.rfind("covered ", 0) == 0, s.covered) << answer;
        EXPECT_TRUE(answer.size() > end.size() &&
                    answer.compare(answer.size() - end.size(), end.size(), end) == 0)
            << answer;
    }
}

}  // namespace
}  // namespace desktop
