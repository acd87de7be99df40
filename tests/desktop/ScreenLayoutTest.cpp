// Every screen of the shipped game, opened as a player would on a 16:9, a
// 19.5:9 and a 21:9 phone: no interface text leaves the screen, no two texts
// of one panel are drawn over each other, every text keeps clear of its
// panel's frame, and a guide shown points at its target beside it, over no
// text. The tutorial's road is played at each shape too, checking the guide
// at every guided tap. Each case's picture is kept in the build folder
// (screen-layout/) to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "HeadlessGame.h"
#include "LayoutCheck.h"
#include "TutorialScript.h"
#include "desktop/FrontEnd.h"
#include "desktop/ScriptRunner.h"
#include "engine/Log.h"
#include "story/GuideFrame.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;

// One screen to check: the saved values it starts from and the commands that lead to it. The name
// ends up in the test's name and in the picture's file name, so it has to be unique and made of
// letters, digits and underscores, as GoogleTest demands of parameter names.
struct ScreenCase {
    const char* name;
    std::vector<std::string> presets;  // "Key=int" stored before the start
    std::vector<std::string> lines;    // driver commands that open the screen
    float notchLeft = 0;               // pixels of the left edge a notch takes from the safe area
};

// Story step 19: the tutorial over, every menu open.
const std::vector<std::string> kAfterTutorial = {
    "StoryProgress=19",    "DialogIndex=8",      "Character0_Unlock=1", "Character1_Unlock=1",
    "Character2_Unlock=1", "HouseCnt=1",         "House0_nowFloor=1",   "CurrentRoof_0=1",
    "CurrentWall_0_1=1",   "House0-1_isEmpty=0", "haveRoom_Char0=1",    "Building0_nowState=3",
    "CoinAmount=500",      "WoodAmount=200",     "MagicStoneAmount=20", "JemAmount=20"};

// The tutorial over with a party of three handed to the battle, as the map's
// challenge button leaves it: stage 1, or the last stage with one member,
// which the party loses.
std::vector<std::string> battleSave(int stage, int members) {
    // Stages count from 0 here, and the members are numbers 0 to members - 1: battleSave(3, 1)
    // adds StageNum=3, BattleMemberCnt=1 and BattleMemberID0=0.
    std::vector<std::string> out = kAfterTutorial;
    out.push_back("StageNum=" + std::to_string(stage));
    out.push_back("BattleMemberCnt=" + std::to_string(members));
    for (int i = 0; i < members; ++i)
        out.push_back("BattleMemberID" + std::to_string(i) + "=" + std::to_string(i));
    return out;
}

// Lodging 0 with its second floor built (house level 2), member 1 living upstairs.
std::vector<std::string> twoFloors() {
    // House0_nowFloor is then in the list twice, first 1 and later 2. The order is kept all the
    // way to the launch options, and the case relies on the later entry winning, so additions
    // belong at the end.
    std::vector<std::string> out = kAfterTutorial;
    for (const char* kv : {"House0_nowFloor=2", "House_0_Level=2", "CurrentWall_0_2=1", "House0-2_isEmpty=1",
                           "haveRoom_Char1=1"})
        out.emplace_back(kv);
    return out;
}

// Three roofs owned, so the exterior's list has rows.
std::vector<std::string> ownedRoofs() {
    std::vector<std::string> out = kAfterTutorial;
    for (const char* kv : {"DecoItemInRoof1_Type=1", "DecoItemInRoof2_Type=1", "DecoItemInRoof3_Type=1"})
        out.emplace_back(kv);
    return out;
}

// The house the village hands over: lodging 0's first floor, lived in by member 0.
const std::vector<std::string> kRoom = {"wait 2", "set-text HouseMode Interior", "set SelectedFloor 1",
                                        "load-scene House", "wait 1"};
// Differs from the room only in the mode and in floor 0. Both are set before the scene is loaded,
// so that the house starts with them.
const std::vector<std::string> kExterior = {"wait 2", "set-text HouseMode Area", "set SelectedFloor 0",
                                            "load-scene House", "wait 1"};

// Takes its first list by value, so shared lists such as kRoom stay unchanged for the other cases.
std::vector<std::string> then(std::vector<std::string> lines, const std::vector<std::string>& more) {
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

// Does the same as then() and reads better for adding presets; as there, entries on the right come
// later and can override earlier ones.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The lodging repaired with nobody in it yet: its move-in sign stands on the floor.
const std::vector<std::string> kEmptyLodging = {
    "StoryProgress=19",    "DialogIndex=8", "Character0_Unlock=1", "Character1_Unlock=1",
    "Character2_Unlock=1", "HouseCnt=1",    "House0_nowFloor=1",   "Building0_nowState=3"};

const std::vector<std::string> kOpenMap = {"wait 2", "click btnStory/0", "wait 0.5"};
// The wait after the click gives the board time to open before a case goes on or the check begins.
const std::vector<std::string> kOpenBoard = {"wait 2", "click CanvasHUD/UImenu/MenuBar/btnDispatch/0",
                                             "wait 0.5"};

// The lists used here must stay defined above this table: objects of one source file are
// initialised in the order they are written, and a list further down would still be empty when
// copied. The expect-active and expect-scene commands make a case fail if its screen did not open,
// so that the layout of some other screen is not checked in its place.
const ScreenCase kCases[] = {
    {"village_new_game", {}, {"wait 3"}},
    {"village_after_tutorial", kAfterTutorial, {"wait 3"}},
    {"house_room", kAfterTutorial, kRoom},
    {"house_room_slot_purchase", kAfterTutorial,
     then(kRoom, {"tap-object Room0/Pos1", "wait 0.3", "expect-active PopupUnlockInterior true"})},
    {"house_editor", kAfterTutorial,
     then(kRoom, {"click btnDecorate", "wait 0.5", "expect-active DecorationPanel true"})},
    {"house_room_second_floor", twoFloors(),
     then(kRoom, {"set SelectedFloor 2", "load-scene House", "wait 1"})},
    {"house_editor_two_floors", twoFloors(),
     then(kRoom, {"click btnDecorate", "wait 0.5", "click btnFloor2"})},
    {"house_exterior", kAfterTutorial, kExterior},
    {"house_roof_list", ownedRoofs(),
     then(kExterior, {"click MenuExterior/Button", "wait 0.3", "expect-active ItemList true"})},
    {"house_extension", kAfterTutorial,
     then(kExterior, {"click Floor2LockObj/Button", "wait 0.3", "expect-active PopupExtensionFloor true"})},
    {"house_extension_short", kAfterTutorial + std::vector<std::string>{"CoinAmount=0", "WoodAmount=0"},
     then(kExterior, {"click Floor2LockObj/Button", "wait 0.3", "expect-active PopupExtensionFloor true"})},
    {"battle", battleSave(0, 3), {"wait 2", "load-scene Battle", "wait 3"}},
    {"battle_victory",
     battleSave(0, 3),
     {"wait 2", "load-scene Battle", "wait 1", "click btnSpeed", "wait 90",
      "expect-active popupReward true"}},
    {"battle_defeat",
     battleSave(3, 1),
     {"wait 2", "load-scene Battle", "wait 1", "click btnSpeed", "wait 30",
      "expect-active popupDefeat true"}},
    {"battle_onward", battleSave(0, 3), {"wait 2", "load-scene Battle2", "wait 1", "expect-scene Battle2"}},
    {"house_room_notch_left", kAfterTutorial, kRoom, 120},
    {"house_editor_notch_left", kAfterTutorial,
     then(kRoom, {"click btnDecorate", "wait 0.5", "expect-active DecorationPanel true"}), 120},
    {"battle_notch_left", battleSave(0, 3), {"wait 2", "load-scene Battle", "wait 3"}, 120},
    {"west_village", kAfterTutorial, {"wait 3", "load-scene MainLeft", "wait 1.5", "expect-scene MainLeft"}},
    {"west_village_map",
     kAfterTutorial,
     {"wait 3", "load-scene MainLeft", "wait 1.5", "click btnMap", "wait 0.5", "expect-active Map true"}},
    {"move_in_check",
     kEmptyLodging,
     {"wait 2", "drag 400 540 1400 540 0.5", "wait 0.5", "tap-object Dummy0-1", "wait 1",
      "click CanvasHUD/popupMoveIntoMember/Box/parentMoveIntoMemeberList/ListItemHouseMember0/Button",
      "wait 0.5", "expect-active CanvasHUD/popupMoveIntoMemberCheck true"}},
    {"village_notch_left", kAfterTutorial, {"wait 3"}, 120},
    {"dialogue", {}, {"wait 3", "click DialogueSystem/CanvasDialogue/PanelDialog", "wait 2"}},
    {"shop_furniture", kAfterTutorial, {"wait 2", "click btnMall/0", "wait 1"}},
    {"shop_architecture",
     kAfterTutorial,
     {"wait 2", "click btnMall/0", "wait 1", "click btnMallTab1", "wait 0.5"}},
    {"shop_purchase",
     kAfterTutorial,
     {"wait 2", "click btnMall/0", "wait 1", "click itemlistParent0/MallDecoItem0", "wait 0.5"}},
    {"shop_new_offers",
     kAfterTutorial,
     {"wait 2", "click btnMall/0", "wait 1", "click btnRefreshMall", "wait 0.5"}},
    {"chapter_map", kAfterTutorial, kOpenMap},
    {"stage_list", kAfterTutorial, kOpenMap + std::vector<std::string>{"click btnChapter0", "wait 0.5"}},
    {"party_picker", kAfterTutorial,
     kOpenMap + std::vector<std::string>{"click btnChapter0", "wait 0.5", "click PartySlot0", "wait 0.5"}},
    {"dispatch_board", kAfterTutorial, kOpenBoard},
    {"dispatch_chooser", kAfterTutorial,
     kOpenBoard + std::vector<std::string>{"click memberSlotParent/DispatchSlotItem0", "wait 0.5"}},
    {"lodging_list", kAfterTutorial, {"wait 2", "click btnInterior/0", "wait 1"}},
    // Lodging 0 stands west of where the camera starts: the player drags the village over first.
    {"move_in_list",
     kEmptyLodging,
     {"wait 2", "drag 400 540 1400 540 0.5", "wait 0.5", "tap-object Dummy0-1", "wait 1"}},
    {"reward_popup",
     kAfterTutorial,
     {"wait 2", "click CanvasHUD/SafeArea/btnDailyItem", "wait 3.5", "click SampleAdvert/btnClose",
      "wait 1"}},
    {"alert_popup",
     kAfterTutorial + std::vector<std::string>{"JemAmount=0"},
     {"wait 2", "click btnMall/0", "wait 1", "click btnRefreshMall", "wait 0.5",
      "click popupRefreshMall/Box/btnRefreshMallPay", "wait 0.5"}},
};

// GoogleTest finds this by its argument's type, so it must stay in the namespace of ScreenCase.
// Failure messages then show the case's name instead of its raw bytes.
void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.name;
}

// The parameter is a screen and a width in pixels, so each screen is launched afresh for each
// phone shape.
class ScreenLayout : public ::testing::TestWithParam<std::tuple<ScreenCase, int>> {
  protected:
    // Starts the game with the usual headless options plus this case's width, safe area and saved
    // values. The game is held by the fixture, so the returned reference can be used for the whole
    // test body.
    FrontEnd& launch(int screenWidth, const std::vector<std::string>& presets,
                     std::optional<engine::Rect> safeArea) {
        Options o = HeadlessGame::options();
        o.screenWidth = screenWidth;
        o.safeArea = safeArea;
        for (const std::string& kv : presets) {
            // "CoinAmount=500" becomes the pair CoinAmount and 500. std::stoi throws on a value
            // that does not begin with a number, so presets can hold integers only.
            size_t eq = kv.find('=');
            o.presets.push_back({kv.substr(0, eq), std::stoi(kv.substr(eq + 1))});
        }
        return game_.launch(o);
    }
    HeadlessGame game_{"layout"};
};

TEST_P(ScreenLayout, NoTextLeavesTheScreenOrCoversAnotherOfItsPanel) {
    const auto& [c, width] = GetParam();
    // Left unset without a notch, which differs from a safe area of the full screen. With a notch
    // of 120 at width 1920 it starts at x = 120 and is 1800 wide.
    std::optional<engine::Rect> safeArea;
    if (c.notchLeft > 0)
        safeArea = engine::Rect{c.notchLeft, 0, static_cast<float>(width) - c.notchLeft, 1080};
    FrontEnd& f = launch(width, c.presets, safeArea);
    ScriptRunner runner(f, c.name, {});
    for (const std::string& line : c.lines) {
        // The line number is 0 because these commands come from the table and not from a script
        // file; messages quote the command itself instead.
        ParsedLine p = parseLine(line, 0);
        ASSERT_TRUE(p.command) << line << ": " << p.error;
        std::string failure, answer;
        // Stops at the first command that fails, as the ones after it would act on the wrong
        // screen.
        ASSERT_TRUE(runner.execute(*p.command, failure, answer)) << line << ": " << failure;
    }
    // The checks need a font library to know how large each text is drawn. Without a face they
    // could say nothing, so this is a failure here and not a skip.
    FontLibrary fonts;
    std::string message;
    ASSERT_TRUE(fonts.open(message)) << message;
    // ADD_FAILURE does not end the test, so one run reports the problems of all three checks and
    // still saves the picture that shows them.
    for (const std::string& problem : layoutProblems(f.engine(), fonts))
        ADD_FAILURE() << problem;
    for (const std::string& problem : marginProblems(f.engine(), fonts))
        ADD_FAILURE() << problem;
    for (const std::string& problem : guideProblems(f.engine(), fonts))
        ADD_FAILURE() << problem;
    // A relative path: the folder is made in the directory the test runs in.
    fs::create_directories("screen-layout");
    std::string error;
    EXPECT_TRUE(f.saveScreenshot(
        "screen-layout/" + std::string(c.name) + "_" + std::to_string(width) + ".png", error))
        << error;
}

// Every screen is paired with every width; at a height of 1080 these are 16:9, 19.5:9 and 21:9.
// The names join the two, as in battle_2340.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenLayout,
                         ::testing::Combine(::testing::ValuesIn(kCases), ::testing::Values(1920, 2340, 2520)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::to_string(std::get<1>(info.param));
                         });

// The commands in which the player touches something a guide can point at. Waits, expectations and
// the other commands have no such target and are run without a check.
bool isGuidedStep(const ScriptCommand& c) {
    return c.kind == CommandKind::Click || c.kind == CommandKind::TapObject || c.kind == CommandKind::Tap ||
           c.kind == CommandKind::DragObject;
}

// Only the width varies here, as the road itself is the same at each shape.
class GuidedRoad : public ::testing::TestWithParam<int> {
  protected:
    HeadlessGame game_{"guided"};
};

TEST_P(GuidedRoad, EveryGuideStandsBesideItsTargetOverNoText) {
    const int width = GetParam();
    const std::vector<ScriptCommand> commands = tutorialScript();
    // Without this an empty script would skip the loop and fail only at the count below, with a
    // less clear message.
    ASSERT_FALSE(commands.empty());
    Options o = HeadlessGame::options();
    o.screenWidth = width;
    FrontEnd& f = game_.launch(o);
    ScriptRunner runner(f, "tutorial.script", {});
    FontLibrary fonts;
    std::string message;
    ASSERT_TRUE(fonts.open(message)) << message;
    fs::create_directories("screen-layout");
    int guided = 0;
    for (const ScriptCommand& c : commands) {
        // Ends the loop without running the command, so the game is still up for the rest of the
        // test.
        if (c.kind == CommandKind::Quit) break;
        // The check comes before the command runs: the guide for a tap is on screen only until
        // that tap is made, and afterwards the game has moved on to its next step.
        if (isGuidedStep(c)) {
            // Gathered now but reported only if a guide turns out to be shown; the margin problems
            // below count either way.
            std::vector<std::string> problems = guideProblems(f.engine(), fonts);
            // The popups of the road keep their texts inside their frames too.
            for (const std::string& p : marginProblems(f.engine(), fonts))
                ADD_FAILURE() << "tutorial.script:" << c.line << ": " << p;
            // One GuideFrame with a pointer on the screen is enough. Frames without one return no
            // rectangle and are passed over, so a step the player takes unguided is neither
            // counted nor photographed.
            bool shown = false;
            for (GuideFrame* frame : f.engine().findAll<GuideFrame>())
                shown = shown || frame->pointerScreenRect().has_value();
            if (shown) {
                ++guided;
                for (const std::string& p : problems)
                    ADD_FAILURE() << "tutorial.script:" << c.line << ": " << p;
                std::string error;
                // The script's line number and the width are in the file name, so steps and shapes
                // do not overwrite each other's pictures.
                f.saveScreenshot(
                    "screen-layout/guided_" + std::to_string(c.line) + "_" + std::to_string(width) + ".png",
                    error);
            }
        }
        std::string failure, answer;
        // Each command builds on the state the one before left, so the first failure ends the run
        // and names its line in the script.
        ASSERT_TRUE(runner.execute(c, failure, answer)) << "tutorial.script:" << c.line << ": " << failure;
    }
    // At least 16 steps must have shown a guide. If guides stopped appearing, the loop would find
    // no problems, and this count is what makes the test fail.
    EXPECT_GT(guided, 15);
}

// The road is long, so it is played at the narrowest and the widest of the shapes used above.
INSTANTIATE_TEST_SUITE_P(Shapes, GuidedRoad, ::testing::Values(1920, 2520));

}  // namespace
}  // namespace desktop
