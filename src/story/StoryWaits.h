#pragma once
// Every point where the story waits on the player or on the game, in one
// table. A row names the break line the story rests at (its block and event),
// the steps at which it waits there, what it waits on, and how that is read
// back from the save. A phone may close the game between an action and the
// story's own save of its consequence, so nothing here reads a flag kept in
// memory: a replayed event that finds its consequence saved leads on by
// itself, and a wait still open is guided by its way back. A new wait is one
// row here, not a new case in the start-up or in the guide back.
#include <string>
#include <vector>

namespace story {

// What the waits read back from the save.
struct SavedStory {
    int step = 0;               // "StoryProgress"
    int block = 0;              // "DialogIndex"
    int line = 0;               // "currentDialogIndex"
    int lodgingFloor = 0;       // "House0_nowFloor": 1 once lodging 0 is repaired
    int repairRewardTaken = 0;  // "House0_rewardTaken"
    int firstFloorTenant = -1;  // "House0-1_isEmpty": -1 until somebody moves in
    int tutorialMission = 0;    // "Dispatch0_Level": 0 open, 1 running, 2 reward waiting, 3 taken
    int woodStorage = 0;        // "Building0_nowState": 1 offered, 2 under way, 3 built, 4 collected

    static SavedStory read();
};

// The guide that leads back to what a wait waits on.
enum class WayBack {
    None,          // nothing to tap: the game or the story's own advance leads on
    Repair,        // lodging 0's repair point
    RepairReward,  // lodging 0's repair-complete marker
    MoveIn,        // lodging 0's first move-in point
    Interior,      // the interior button
    Dispatch,      // the dispatch button
    BuildingSite,  // building 0's site marker
    MemberView,    // the new member's view, opened again
    RoadWest,      // the village's west end and the button to the second village
};

// How a new start takes the story up at a wait.
enum class Resume {
    Replay,         // the block again from its first line; its events find what is saved as done
    FromSavedLine,  // on from the saved line
    NextStep,       // what was waited on is saved and its lines only lead where a new
                    // start already is: the next step, which the village's start-up takes up
};

struct StoryWait {
    const char* name;
    int block;  // the block of the break line the story rests at (it tells a pure pause apart)
    int event;  // that break's event
    int fromStep, toStep;
    const char* waitsOn;
    // The thing waited on is saved as done: the event, played again after a
    // new start, leads on instead of waiting.
    bool (*done)(const SavedStory&);
    // The way back while it waits (None when no tap of the player leads on).
    WayBack (*wayBack)(const SavedStory&);
    Resume resume;
};

// The whole table, in the story's order.
const std::vector<StoryWait>& storyWaits();

// The row of the break of `event` at the saved step (for a pure pause, event
// 0, in the saved block), or nullptr.
const StoryWait* waitAt(const SavedStory& saved, int event);

// Whether what the story waits on at that break is done by the save: the
// wait of the saved step, else the last one before it, else the first.
bool waitDone(const SavedStory& saved, int event);

// The guide back for the story resting at that break in the saved state.
WayBack wayBackAt(const SavedStory& saved, int event);

std::string wayBackName(WayBack way);

// How a new start takes up the story at the saved block and step.
Resume resumeAt(const SavedStory& saved);

// The dispatch board's tutorial guide: what is to be done now at step 9 or 10.
enum class BoardGuide { None, MemberSlot, Send, GetReward };
BoardGuide boardGuide(const SavedStory& saved, int membersChosen);

// The last story step; event 20 starts the story again at 0.
constexpr int kLastStep = 19;

// The block in which a step is told (`blockCount`, the rest after the last
// block, for the end of the story).
int blockOfStep(int step, int blockCount);

// A damaged save's story values put back in range: a step outside 0 to the
// last, a block the story does not have (back to the block of the step), a
// line outside its block (back to the block's start; after the last block
// only 0). `linesInBlock` holds each block's line count. One warning, naming
// the key, for each value put back, except a line left from an earlier block
// (a block's start stores no line), which only starts the block over.
std::vector<std::string> putBackInRange(SavedStory& saved, const std::vector<int>& linesInBlock);

}  // namespace story
