/*
 * Decides from the saved numbers alone what the story is waiting for, whether that has happened,
 * and where the player must be led to do it. One table, kWaits, holds a row for each wait with its
 * block, event and inclusive step range, and the functions below search it from the top, so row
 * order matters where rows overlap. SavedStory::read takes a snapshot, putBackInRange repairs its
 * step, block and line, and the other functions only read it. Nothing here writes to the save.
 */
#include "story/StoryWaits.h"

#include <algorithm>

#include "story/StoryLinks.h"

namespace story {

namespace {

using S = SavedStory;

// For rows with no place to lead the player to. A row's done may be nullptr, but wayBackAt calls
// wayBack without a check, so each row needs a function there.
WayBack noWay(const S&) {
    return WayBack::None;
}

// clang-format off
const std::vector<StoryWait> kWaits = {
    // block, event, steps, what it waits on, done by the save, the way back, a new start's resume
    {"the arrival", 0, 1, 0, 1,
     "the camera's glide and the story's own advance",
     nullptr, noWay, Resume::Replay},
    {"the first mission", 0, 2, 1, 1,
     "mission 0's popup closed (block 1 and step 2 are saved at once)",
     [](const S& s) { return s.step >= 2; }, noWay, Resume::Replay},
    {"the repair", 1, 3, 2, 3,
     "lodging 0 repaired (\"House0_nowFloor\" 1)",
     [](const S& s) { return s.lodgingFloor >= 1; },
     [](const S& s) { return s.lodgingFloor == 0 ? WayBack::Repair : WayBack::None; }, Resume::Replay},
    {"the repair reward", 2, 4, 3, 4,
     "the repaired lodging's reward taken (\"House0_rewardTaken\")",
     [](const S& s) { return s.repairRewardTaken != 0; },
     [](const S& s) { return s.lodgingFloor >= 1 && s.repairRewardTaken == 0 ? WayBack::RepairReward
                                                                                : WayBack::None; }, Resume::Replay},
    {"the move-in", 2, 5, 4, 5,
     "somebody moved into lodging 0's first floor (\"House0-1_isEmpty\" 0 or more)",
     [](const S& s) { return s.firstFloorTenant >= 0; },
     [](const S& s) { return s.firstFloorTenant < 0 ? WayBack::MoveIn : WayBack::None; }, Resume::Replay},
    {"the second mission", 2, 6, 5, 5,
     "mission 1's popup closed (step 6, 0.2 s later)",
     [](const S& s) { return s.step >= 6; }, noWay, Resume::Replay},
    {"the room's slot", 2, 6, 6, 6,
     "the room's slot bought in the house (step 7)",
     [](const S& s) { return s.step >= 7; },
     [](const S&) { return WayBack::Interior; }, Resume::FromSavedLine},
    {"the room's slot", 2, 7, 6, 6,
     "the room's slot bought in the house (step 7)",
     [](const S& s) { return s.step >= 7; },
     [](const S&) { return WayBack::Interior; }, Resume::FromSavedLine},
    {"the room's reward", 2, 8, 7, 7,
     "the room's reward popup closed and its lines read (step 8)",
     [](const S& s) { return s.step >= 8; }, noWay, Resume::NextStep},
    {"the way home", 2, 8, 8, 8,
     "the house left: the village's start-up at step 8 begins block 3",
     [](const S& s) { return s.block >= 3; }, noWay, Resume::Replay},
    {"the third mission", 3, 9, 8, 8,
     "mission 2's popup closed (step 9)",
     [](const S& s) { return s.step >= 9; }, noWay, Resume::Replay},
    {"the tutorial mission", 3, 9, 9, 9,
     "the tutorial mission sent and run to its end (\"Dispatch0_Level\" 2)",
     [](const S& s) { return s.tutorialMission >= 2; },
     [](const S& s) { return s.tutorialMission == 0 ? WayBack::Dispatch : WayBack::None; }, Resume::Replay},
    {"the mission's reward", 3, 10, 9, 10,
     "the tutorial mission's reward taken (\"Dispatch0_Level\" 3), then the board left",
     [](const S& s) { return s.tutorialMission >= 3; },
     [](const S& s) { return s.tutorialMission == 2 ? WayBack::Dispatch : WayBack::None; }, Resume::Replay},
    {"the wood storage", 3, 11, 10, 12,
     "building 0's construction started (\"Building0_nowState\" 2); the popup's confirm moves the "
     "story on, also when the wallet is short; the site then stays open while \"Building0_nowState\" "
     "is 1, and its confirm there builds without moving the story",
     [](const S& s) { return s.woodStorage >= 2 || s.step > 10; },
     [](const S& s) { return s.woodStorage == 1 && s.step == 10 ? WayBack::BuildingSite : WayBack::None; },
     Resume::Replay},
    {"member 2's arrival", 3, 12, 10, 12,
     "the story's own advance",
     nullptr, noWay, Resume::Replay},
    {"member 2's approval", 3, 13, 12, 12,
     "member 2 approved in the member view (step 13)",
     [](const S& s) { return s.step >= 13; },
     [](const S&) { return WayBack::MemberView; }, Resume::Replay},
    {"the first decoration", 4, 0, 13, 16,
     "the guided first decoration in the house (block 5 begins there)",
     [](const S& s) { return s.block >= 5; },
     [](const S&) { return WayBack::Interior; }, Resume::Replay},
    {"the road west", 5, 17, 17, 18,
     "the second village reached and member 3 met there",
     nullptr, [](const S&) { return WayBack::RoadWest; }, Resume::Replay},
    {"the notice's pause", 6, 0, 17, 18,
     "member 3 met in the second village",
     nullptr, [](const S&) { return WayBack::RoadWest; }, Resume::Replay},
    {"the furniture shop", 5, 18, 18, 18,
     "the second village's furniture shop rebuilt and collected",
     nullptr, [](const S&) { return WayBack::RoadWest; }, Resume::Replay},
    {"the furniture shop", 6, 18, 18, 18,
     "the second village's furniture shop rebuilt and collected",
     nullptr, [](const S&) { return WayBack::RoadWest; }, Resume::Replay},
    // Event 19 stores block 7 for the next start; block 7's closing lines have
    // no break: read or skipped, the story rests after its last block.
};
// clang-format on

}  // namespace

SavedStory SavedStory::read() {
    SavedStory s;
    s.step = fetchInt("StoryProgress", 0);
    s.block = fetchInt("DialogIndex", 0);
    s.line = fetchInt("currentDialogIndex", 0);
    s.lodgingFloor = fetchInt("House0_nowFloor", 0);
    s.repairRewardTaken = fetchInt("House0_rewardTaken", 0);
    // The default is -1 because 0 is already a tenant: the move-in row counts any value of 0 or
    // more as done, so a missing key must not read as 0.
    s.firstFloorTenant = fetchInt("House0-1_isEmpty", -1);
    s.tutorialMission = fetchInt("Dispatch0_Level", 0);
    s.woodStorage = fetchInt("Building0_nowState", 0);
    return s;
}

const std::vector<StoryWait>& storyWaits() {
    return kWaits;
}

namespace {
// An event's number says what it waits on wherever the dialogue data puts
// it; a pure pause (event 0) means something only in its block.
bool sameBreak(const StoryWait& w, const SavedStory& saved, int event) {
    // Event 0 stands in both block 4 and block 6, so only the block tells those rows apart. Event
    // 18 matches its block 5 and block 6 rows whatever block is saved.
    return w.event == event && (event != 0 || w.block == saved.block);
}
}  // namespace

// The step separates rows that share an event: event 6 is the second mission at step 5 and the
// room's slot at step 6. At a step outside every matching row, such as event 6 at step 9, the
// result is nullptr.
const StoryWait* waitAt(const SavedStory& saved, int event) {
    for (const StoryWait& w : kWaits)
        if (sameBreak(w, saved, event) && saved.step >= w.fromStep && saved.step <= w.toStep) return &w;
    return nullptr;
}

// Unlike waitAt, this also answers for steps outside a row's range, so a wait left behind long ago
// can still be judged by its own save value.
bool waitDone(const SavedStory& saved, int event) {
    // The row of the step; else the last one the story is past; else the
    // first (a step not yet saved, as right after a new start).
    const StoryWait* row = nullptr;
    // Relies on rows of the same event standing in rising step order. Event 9 has rows for steps 8
    // and 9: step 5 or 8 settles on the first, step 9 or 12 on the second.
    for (const StoryWait& w : kWaits) {
        if (!sameBreak(w, saved, event)) continue;
        if (!row || saved.step >= w.fromStep) row = &w;
        if (saved.step <= w.toStep) break;
    }
    // An event without a row is reported as not done. For a row without a done test, such as event
    // 1 with its last step 1, step 1 is still waiting and step 2 is done.
    if (!row) return false;
    // A wait with nothing saved to read (the story's own advance) is done once the story is past it.
    return row->done ? row->done(saved) : saved.step > row->toStep;
}

// None has three causes: no row for this step, a wait already done, or a wait that needs no action
// now. For event 9 at step 9, tutorialMission 0 gives Dispatch, 1 gives None because there is
// nothing to press yet, and 2 is done.
WayBack wayBackAt(const SavedStory& saved, int event) {
    const StoryWait* w = waitAt(saved, event);
    if (!w || (w->done && w->done(saved))) return WayBack::None;
    return w->wayBack(saved);
}

std::string wayBackName(WayBack way) {
    switch (way) {
        case WayBack::None:
            return "";
        case WayBack::Repair:
            return "repair";
        case WayBack::RepairReward:
            return "repair reward";
        case WayBack::MoveIn:
            return "move-in";
        case WayBack::Interior:
            return "interior";
        case WayBack::Dispatch:
            return "dispatch";
        case WayBack::BuildingSite:
            return "building site";
        case WayBack::MemberView:
            return "member view";
        case WayBack::RoadWest:
            return "road west";
    }
    // Reached only by a value outside the cases above. The switch has no default, so a compiler
    // can warn when a new WayBack has no name.
    return "";
}

// Chooses what to point at on the dispatch board. With the mission unsent, no chosen member gives
// MemberSlot and one or more gives Send; a finished mission, state 2, gives GetReward.
BoardGuide boardGuide(const SavedStory& saved, int membersChosen) {
    if (saved.step == 9 && saved.block == 3) {
        switch (saved.tutorialMission) {
            case 0:
                return membersChosen >= 1 ? BoardGuide::Send : BoardGuide::MemberSlot;
            case 2:
                return BoardGuide::GetReward;
            default:
                return BoardGuide::None;
        }
    }
    // The reward may still be waiting when the step has already moved to 10, so the guide is
    // offered there too, whatever the block.
    if (saved.step == 10 && saved.tutorialMission == 2) return BoardGuide::GetReward;
    return BoardGuide::None;
}

// Looks at block and step only, not at the event. Replay rows are passed over rather than
// returned, so they cannot hide a later row with a special resume: block 2 gives FromSavedLine at
// step 6 and NextStep at step 7, and a step with no such row replays its block.
Resume resumeAt(const SavedStory& saved) {
    for (const StoryWait& w : kWaits)
        if (w.block == saved.block && saved.step >= w.fromStep && saved.step <= w.toStep &&
            w.resume != Resume::Replay)
            return w.resume;
    return Resume::Replay;
}

// The first row that covers the step wins: step 6 gives block 2 and step 17 gives block 5. A block
// the data lacks becomes blockCount, so step 17 with four blocks gives 4, the value for a story
// that is over. A negative step matches no row and would also give blockCount.
int blockOfStep(int step, int blockCount) {
    for (const StoryWait& w : kWaits)
        if (step >= w.fromStep && step <= w.toStep) return w.block < blockCount ? w.block : blockCount;
    return blockCount;  // past every wait: the story is over
}

// Changes the snapshot in place and returns one warning for each value found out of range. The
// order matters: the step is repaired first because the block is derived from it, and the line
// last because its limit depends on the block. A block equal to the number of blocks is valid and
// means the story is over.
std::vector<std::string> putBackInRange(SavedStory& saved, const std::vector<int>& linesInBlock) {
    std::vector<std::string> warnings;
    const int blocks = static_cast<int>(linesInBlock.size());
    // The message is built before the assignment, so that it still shows the bad number.
    auto putBack = [&warnings](const char* key, int& value, int to) {
        warnings.push_back(std::string("Saved \"") + key + "\" " + std::to_string(value) +
                           " is out of range: " + std::to_string(to) + " is used");
        value = to;
    };
    if (saved.step < 0 || saved.step > kLastStep)
        putBack("StoryProgress", saved.step, saved.step < 0 ? 0 : kLastStep);
    // A block the story does not have goes back to the one its step is told in.
    if (saved.block < 0 || saved.block > blocks)
        putBack("DialogIndex", saved.block, blockOfStep(saved.step, blocks));
    // A block's start does not store its line: a line left from an earlier,
    // longer block is no damage, and the block starts over at its first line.
    int longest = 1;
    for (int b = 0; b < blocks && b <= saved.block; ++b)
        longest = std::max(longest, linesInBlock[static_cast<size_t>(b)]);
    const int lines = saved.block < blocks ? linesInBlock[static_cast<size_t>(saved.block)] : 1;
    if (saved.line < 0 || saved.line >= longest)
        putBack("currentDialogIndex", saved.line, 0);
    else if (saved.line >= lines)
        saved.line = 0;
    return warnings;
}

}  // namespace story
