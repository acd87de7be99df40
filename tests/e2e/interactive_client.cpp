// An outside test program driving the game through its interactive mode,
// `hamlet --headless --script -`: one command a line on the game's standard
// input, one answer line back for each.
//   interactive_client HAMLET SAVE_DIR          the commands and their answers,
//                                               up to the repair popup by the guide
//   interactive_client HAMLET SAVE_DIR follow   a new game played by following the
//                                               guides alone, to the story's last line
//   interactive_client HAMLET SAVE_DIR kills    the same, and after every tap the
//                                               game killed there is started again on
//                                               a copy of its save: it must find a way on
//   interactive_client HAMLET SAVE_DIR aside    the same road as `follow`, but at every
//                                               guided step in the village a step aside
//                                               first: each always-shown button tapped and
//                                               what it opened closed with its own button;
//                                               the wallet at the end at least the straight
//                                               run's
//   interactive_client HAMLET SAVE_DIR aside-kills
//                                               the same, and the game killed and started
//                                               again every few actions
//   interactive_client HAMLET SAVE_DIR replay-kill|replay-quit|aside-replay-kill|aside-replay-quit [K/N]
//                                               the straight road (or the step-aside road),
//                                               and after each guided tap or confirm, once at
//                                               each guided place, the game killed (or quit)
//                                               there and a copy of its save played on from a
//                                               new start to the story's end, with a wallet at
//                                               least the straight road's; K/N branches at every
//                                               N-th guided place from the K-th only
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "game_process.h"

namespace {

namespace fs = std::filesystem;

const char* hamlet = nullptr;
int failures = 0;
const std::string kPanel = "DialogueSystem/CanvasDialogue/PanelDialog";

// One game process on a save folder, spoken to through its standard input and output.
class Game : public e2e::GameProcess {
  public:
    explicit Game(const fs::path& saveDir) : GameProcess(hamlet, saveDir) {}
    ~Game() {
        if (input()) ask("quit");
        end();
    }

    bool holds(const std::string& command) { return ask(command) == "ok"; }
    void expect(const std::string& command, const std::string& answerStart) {
        std::string answer = ask(command);
        if (answer.compare(0, answerStart.size(), answerStart) != 0) {
            std::fprintf(stderr, "%s: answered '%s', expected '%s...'\n", command.c_str(),
                         answer.substr(0, 200).c_str(), answerStart.c_str());
            ++failures;
        }
    }
    // Where the game is, from the answers to expectations that cannot hold.
    std::string where() {
        return ask("expect-scene ?") + "; " + ask("expect-pref StoryProgress -1") + "; " +
               ask("expect-pref DialogIndex -1");
    }
    // The guide's screen point, when a guide is shown that a player can tap
    // ("ok covered X Y PATH", a guide under something else, is none to follow).
    bool guidePoint(std::string& point, std::string& answer) {
        answer = ask("guide");
        float x = 0, y = 0;
        if (std::sscanf(answer.c_str(), "ok %f %f", &x, &y) != 2) return false;
        point = std::to_string(x) + " " + std::to_string(y);
        return true;
    }
};

// A saved integer as the save file holds it (0 when absent).
int saved(const fs::path& saveDir, const std::string& key) {
    const std::string all = e2e::readAll(saveDir / "prefs.json"), quoted = "\"" + key + "\": ";
    size_t at = all.find(quoted);
    return at == std::string::npos ? 0 : std::atoi(all.c_str() + at + quoted.size());
}

// The game killed now (its last frame's save is on disk: it waits for its next
// command) and started again on a copy of that save: the story step is not
// lower, the wallet the same, and reading on ends at a guide that leads on, or
// at the story's end.
void checkKilledHere(const fs::path& saveDir, const std::string& after) {
    const fs::path copy = saveDir.string() + "-killed";
    fs::remove_all(copy);
    fs::copy(saveDir, copy, fs::copy_options::recursive);
    const char* keys[] = {"StoryProgress", "CoinAmount", "WoodAmount", "MagicStoneAmount", "JemAmount"};
    int before[5];
    for (int i = 0; i < 5; ++i)
        before[i] = saved(copy, keys[i]);
    auto fail = [&](const std::string& why, Game& g) {
        std::fprintf(stderr, "killed after %s: %s (%s)\n", after.c_str(), why.c_str(), g.where().c_str());
        ++failures;
    };
    Game g(copy);
    g.holds("wait 2.5");
    // What the relaunch saved before any tap: the step not lower, the wallet as it was.
    for (int i = 0; i < 5; ++i) {
        const int now = saved(copy, keys[i]);
        if (i == 0 ? now < before[i] : now != before[i])
            fail(std::string(keys[i]) + " went from " + std::to_string(before[i]) + " to " +
                     std::to_string(now),
                 g);
    }
    for (int i = 0; i < 40 && g.holds("expect-active " + kPanel + " true"); ++i) {
        g.holds("click " + kPanel);
        g.holds("wait 0.4");
    }
    std::string point, answer;
    bool guided = g.guidePoint(point, answer);
    for (int i = 0; i < 12 && !guided && !g.holds("expect-active " + kPanel + " true"); ++i) {
        g.holds("wait 1");  // a countdown that leads on when it ends
        guided = g.guidePoint(point, answer);
    }
    const bool decorating = g.holds("expect-scene House") && g.holds("expect-active DecorationPanel true");
    const bool over = g.holds("expect-pref StoryProgress 19");
    if (!guided && !decorating && !over && !g.holds("expect-active " + kPanel + " true"))
        fail("no line, no guide", g);
    if (guided) {
        g.holds("tap " + point);
        g.holds("wait 0.8");
        std::string next;
        g.guidePoint(point, next);
        if (next == answer && !g.holds("expect-active " + kPanel + " true"))
            fail("its guide leads nowhere", g);
    }
    g.ask("quit");
    g.end();
    if (saved(copy, keys[0]) < before[0]) {
        std::fprintf(stderr, "killed after %s: the story step went back from %d to %d\n", after.c_str(),
                     before[0], saved(copy, keys[0]));
        ++failures;
    }
    fs::remove_all(copy);
}

const char* const kWallet[] = {"CoinAmount",       "JemAmount",        "WoodAmount",
                               "MagicStoneAmount", "PowerStoneAmount", "ReputationAmount"};
constexpr int kWalletSize = 6;

// A step aside in the village, as a new player might take one instead of the
// guided tap: every always-shown button in turn, and whatever it opened closed
// with that screen's own close, back or OK button. `guided` is the guide's
// answer: its target is not a step aside.
class StepAside {
  public:
    StepAside(std::unique_ptr<Game>& g, bool kills) : game_(g), kills_(kills) {}

    void take(const std::string& guided) {
        if (!g().holds("expect-scene Main")) return;
        // The daily gift: its advert, then the reward (or the not-ready note).
        press("click CanvasHUD/SafeArea/btnDailyItem");
        for (const char* sw : {"CanvasHUD/SafeArea/btnMusic", "CanvasHUD/SafeArea/btnFx"}) {
            press(std::string("click ") + sw);  // off, and on again
            press(std::string("click ") + sw);
        }
        for (const char* b : {"btnMall", "btnShop", "btnInterior", "btnCharacter", "btnInventory", "btnStory",
                              "btnDispatch"}) {
            const std::string pair = std::string("CanvasHUD/UImenu/MenuBar/") + b;
            if (guided.find(pair) != std::string::npos) continue;
            for (const char* look : {"/0", "/1"})
                if (shown(pair + look)) press("click " + pair + look);
        }
        if (shown("Decoration")) press("tap-object Decoration");
        for (const char* end : {"CanvasHUD/btnLeftVillage", "CanvasHUD/btnRightVillage"})
            if (guided.find(end) == std::string::npos && shown(end)) press(std::string("click ") + end);
    }
    int taps() const { return taps_; }

  private:
    bool shown(const std::string& path) { return g().holds("expect-active " + path + " true"); }
    // One action, then everything it opened closed again.
    void press(const std::string& action) {
        ++taps_;
        g().holds(action);
        g().holds("wait 0.6");
        closeWhatOpened();
        if (kills_ && taps_ % 4 == 0) {
            g().holds("restart");
            g().holds("wait 3");
        }
    }
    void closeWhatOpened() {
        struct Screen {
            const char* shown;
            const char* close;
        };
        const Screen screens[] = {
            {"PopupCantShowAD", "click PopupCantShowAD/Box/btnOK"},
            {"CanvasHUD/popupReward", "click CanvasHUD/popupReward"},
            {"CanvasHUD/popupAlert", "click CanvasHUD/popupAlert/Box/btnOK"},
            {"CanvasHUD/MallPanel", "click CanvasHUD/MallPanel/btnCloseMall"},
            {"CanvasHUD/popupSelectableHouseArea", "click CanvasHUD/popupSelectableHouseArea/Box/btnClose"},
            {"CanvasHUD/ChapterPanel", "click CanvasHUD/ChapterPanel/btnCloseMap"},
            {"CanvasHUD/DispatchPanel", "click CanvasHUD/DispatchPanel/Window/btnDispatchBack"},
        };
        for (int round = 0; round < 8; ++round) {
            if (shown("SampleAdvert")) {
                g().holds("wait 3.2");  // its close button comes after three seconds
                g().holds("click SampleAdvert/btnClose");
                g().holds("wait 0.6");
                continue;
            }
            bool closed = false;
            for (const Screen& s : screens)
                if (shown(s.shown)) {
                    g().holds(s.close);
                    g().holds("wait 0.6");
                    closed = true;
                    break;
                }
            if (closed) continue;
            if (g().holds("expect-scene House")) {
                g().holds("click CanvasHouse/Header/btnBack");
                g().holds("wait 2");
                continue;
            }
            if (g().holds("expect-scene MainLeft")) {
                g().holds("click btnRightVillage");
                g().holds("wait 3");
                continue;
            }
            if (g().holds("expect-scene MainRight")) {
                g().holds("click btnBack");
                g().holds("wait 3");
                continue;
            }
            return;
        }
    }

    Game& g() { return *game_; }
    std::unique_ptr<Game>& game_;
    bool kills_;
    int taps_ = 0;
};

// How a road is played. Every road taps the dialogue panel while a line is
// shown, else the point of the guide shown, else lets a countdown run.
struct Road {
    bool kills = false;       // the game killed after every tap, checked one tap on (checkKilledHere)
    bool aside = false;       // a step aside before each guided step in the village
    bool asideKills = false;  // and the game killed every few actions
    // After each guided tap or confirm, once at each guided place: the game
    // killed there, or quit as a player would, and started again on a copy of
    // its save that is played on to the story's end.
    enum class Branch { None, Kill, Quit } branch = Branch::None;
    int shard = 0, shards = 1;      // the guided places branched at: every shards-th from shard
    const int* straight = nullptr;  // the straight road's wallet, below which no branch may end
    int* wallet = nullptr;          // the wallet at the end
    bool quiet = false;             // no summary line (a branch's road)
};

int followGuides(const fs::path& saveDir, const Road& road);

bool walletBelow(const int* wallet, const int* straight, const std::string& who) {
    bool below = false;
    for (int i = 0; i < kWalletSize; ++i)
        if (wallet[i] < straight[i]) {
            std::fprintf(stderr, "%s: %s ended at %d, the straight road's at %d\n", who.c_str(), kWallet[i],
                         wallet[i], straight[i]);
            below = true;
        }
    return below;
}

// The road's game stopped at a guided place (killed: its last frame's save is
// on disk; or quit), a copy of its save played on from a new start to the
// story's end, and the road's own game started again when it was quit.
void branchHere(std::unique_ptr<Game>& game, const fs::path& saveDir, const Road& road,
                const std::string& after) {
    const bool quit = road.branch == Road::Branch::Quit;
    const std::string who = std::string(quit ? "quit" : "killed") + " after " + after;
    const fs::path copy = saveDir.string() + "-branch";
    fs::remove_all(copy);
    if (quit) {
        game->ask("quit");
        game->end();
        game.reset();
    }
    fs::copy(saveDir, copy, fs::copy_options::recursive);
    // The save as the stop left it, kept when its road fails, to be played again by hand.
    const fs::path start = saveDir.string() + "-failed-" + std::to_string(failures + 1);
    fs::remove_all(start);
    fs::copy(saveDir, start, fs::copy_options::recursive);
    if (quit) {
        game = std::make_unique<Game>(saveDir);
        game->holds("wait 2");
    }
    Road on;
    on.quiet = true;
    int wallet[kWalletSize] = {};
    on.wallet = wallet;
    const int before = failures;
    if (followGuides(copy, on) != 0) {
        std::fprintf(stderr, "%s: the road from the new start did not reach the story's end (its save: %s)\n",
                     who.c_str(), start.c_str());
        ++failures;
    } else if (road.straight && walletBelow(wallet, road.straight, who)) {
        ++failures;
    }
    if (failures == before) fs::remove_all(start);
    fs::remove_all(copy);
}

// From a new game: tap the dialogue panel while a line is shown, else the
// point of the guide shown, else let a countdown run; nothing else, except the
// guided first decoration, whose guide points at the bar entries to drag onto
// the free cells of the grid (a drag of the two first entries, not a tap). When the story has stored
// its closing block for the next start, the game is started again once; the
// story ends when that block's last line is read, and a start after it shows
// no line. Bounded: a guide that leads nowhere runs out of taps. The wallet at
// the end is written to `road.wallet`.
int followGuides(const fs::path& saveDir, const Road& road) {
    // A branching road starts again at each place it quits at and reads the
    // replayed lines anew.
    const int kMaxTaps = road.branch == Road::Branch::None ? 400 : 4000, kMaxWaits = 120;
    const int failuresBefore = failures;
    auto game = std::make_unique<Game>(saveDir);
    auto g = [&game]() -> Game& { return *game; };
    StepAside sideways(game, road.asideKills);
    int taps = 0, waits = 0, guidedTaps = 0, places = 0;
    bool decorated = false, nextStart = false;
    std::set<std::string> asideAt;     // the guided steps stepped aside at
    std::set<std::string> killedAt;    // and the ones killed at
    std::set<std::string> branchedAt;  // and the ones branched at
    // Once at each guided place, the branch of this shard.
    auto branch = [&](const std::string& at, const std::string& after) {
        if (road.branch == Road::Branch::None || !branchedAt.insert(at).second) return;
        if (places++ % road.shards != road.shard) return;
        branchHere(game, saveDir, road, after);
    };
    g().holds("wait 2");
    // A road taken up after the closing block was stored (a branch's new
    // start) is on the start that reads it.
    nextStart = g().holds("expect-pref StoryProgress 19") &&
                (g().holds("expect-pref DialogIndex 7") || g().holds("expect-pref DialogIndex 8"));
    while (taps < kMaxTaps && waits < kMaxWaits) {
        std::string point, answer;
        if (g().holds("expect-active " + kPanel + " true")) {
            ++taps;
            g().holds("click " + kPanel);
            g().holds("wait 0.4");
            if (road.kills) checkKilledHere(saveDir, "tap " + std::to_string(taps) + " (a line)");
            continue;
        }
        // The guided first decoration: its pointer is on the bar entry to drag
        // onto the free cells, a drag rather than a tap.
        if (!decorated && g().holds("expect-scene House") &&
            g().holds("expect-active DecorationPanel true") && g().holds("expect-pref StoryProgress 13")) {
            decorated = true;
            taps += 2;
            g().holds("drag-object InventoryItem_0 GridSlot_5_4 0.5");
            g().holds("wait 0.5");
            g().holds("drag-object InventoryItem_1 GridSlot_8_4 0.5");
            g().holds("wait 1");
            branch("13 the first decoration", "the first decoration");
            continue;
        }
        if (g().guidePoint(point, answer)) {
            const std::string path = answer.substr(answer.rfind(' ') + 1);
            const std::string at = g().ask("expect-pref StoryProgress -1") + " " + path;
            // A guide in the village itself (a world object, the menu, a village end),
            // where the always-shown buttons are not covered by a popup.
            const bool inVillage = path.compare(0, 6, "Canvas") != 0 ||
                                   path.compare(0, 16, "CanvasHUD/UImenu") == 0 ||
                                   path.compare(0, 13, "CanvasHUD/btn") == 0;
            if (road.aside && inVillage && asideAt.insert(at).second && g().holds("expect-scene Main")) {
                sideways.take(answer);
                g().holds("wait 1.5");  // the way back is guided again once the village is quiet
                continue;
            }
            ++taps;
            g().holds("tap " + point);
            const std::string after = "tap " + std::to_string(taps) + " (" + answer + ")";
            // Stopped in the frame after the tap too: before the story's delayed
            // steps (0.2 to 0.5 s) have saved what the tap leads to.
            branch(at + " at once", after + " at once");
            g().holds("wait 0.8");
            if (road.kills) checkKilledHere(saveDir, after);
            branch(at, after);
            // Killed here for real every few guided taps, once at each guide (a
            // road that makes no saved progress between kills would loop):
            // the road goes on from the relaunch.
            if (road.asideKills && ++guidedTaps % 3 == 0 && killedAt.insert(at).second) {
                g().holds("restart");
                g().holds("wait 3");
            }
            continue;
        }
        if (g().holds("expect-pref StoryProgress 19") && g().holds("expect-pref DialogIndex 7") &&
            !nextStart) {
            nextStart = true;
            g().holds("restart");
            g().holds("wait 3");
            continue;
        }
        if (nextStart && g().holds("expect-pref StoryProgress 19") &&
            g().holds("expect-pref DialogIndex 8")) {
            // The story rests after its last line: the next start says nothing.
            g().holds("restart");
            g().holds("wait 3");
            if (g().holds("expect-active " + kPanel + " true")) {
                std::fprintf(stderr, "a start after the story's last line shows a line again\n");
                ++failures;
            }
            if (road.wallet) {
                g().ask("quit");
                g().end();
                for (int i = 0; i < kWalletSize; ++i)
                    road.wallet[i] = saved(saveDir, kWallet[i]);
            }
            if (!road.quiet)
                std::fprintf(stderr,
                             "the story ended after %d taps, %d steps aside, %d waits and %d branches\n",
                             taps, sideways.taps(), waits, static_cast<int>(branchedAt.size()));
            return failures == failuresBefore ? 0 : 1;
        }
        ++waits;
        g().holds("wait 1");
    }
    std::fprintf(stderr, "stranded after %d taps and %d waits: %s\n", taps, waits, g().where().c_str());
    return 1;
}

int commandsAndAnswers(const fs::path& saveDir) {
    Game g(saveDir);
    const std::string skip = "click DialogueSystem/CanvasDialogue/PanelDialog/DialogBox/btnSkip";
    g.expect("wait 2", "ok");
    g.expect("expect-scene Main", "ok");
    // Comments and blank lines get no answer: the next answer is the guide's.
    std::fprintf(g.input(), "# a comment\n\n");
    g.expect("guide", "ok none");  // a line is shown, nothing guided
    g.expect("expect-scene Nowhere", "error: the active scene is \"Main\", not \"Nowhere\"");
    g.expect("wiat 1", "error: unknown command 'wiat'");
    g.expect(skip, "ok");
    g.expect("wait 1.5", "ok");
    g.expect(skip, "ok");
    g.expect("wait 0.5", "ok");
    g.expect("click QuestMng/CanvasMission/popupMission/Window/btnMissionOK", "ok");
    g.expect("wait 0.5", "ok");
    g.expect(skip, "ok");
    g.expect("wait 0.5", "ok");

    // The guide on the ruined lodging, then a tap where the game says it is.
    std::string guide = g.ask("guide");
    float x = 0, y = 0;
    char path[512] = {};
    if (std::sscanf(guide.c_str(), "ok %f %f %511[^\n]", &x, &y, path) != 3 ||
        std::strstr(path, "House0Point/TouchGuide") == nullptr) {
        std::fprintf(stderr, "guide: answered '%s'\n", guide.c_str());
        ++failures;
    }
    g.expect("tap " + std::to_string(x) + " " + std::to_string(y), "ok");
    g.expect("wait 0.5", "ok");
    g.expect("expect-active CanvasHUD/popupHouseRepair true", "ok");
    g.expect("dump -", "ok {");
    g.expect("drag-object btnRepairHouse btnRepairHouse 0.1", "ok");
    g.expect("quit", "ok");
    g.closeInput();
    std::string rest;
    for (int c = 0; (c = std::fgetc(g.output())) != EOF;)
        rest += static_cast<char>(c);
    if (!rest.empty()) {
        std::fprintf(stderr, "answers after quit: %s\n", rest.c_str());
        ++failures;
    }
    int status = g.end();
    // Two commands failed on purpose: the game's exit code says so.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 1) {
        std::fprintf(stderr, "the game ended with status %d, expected exit 1\n", status);
        ++failures;
    }
    if (failures == 0) std::fprintf(stderr, "interactive mode: every answer as expected\n");
    return failures == 0 ? 0 : 1;
}

// "k/n": shard k of n.
bool readShard(const char* text, Road& road) {
    int k = 0, n = 0;
    char end = 0;
    if (std::sscanf(text, "%d/%d%c", &k, &n, &end) != 2 || n < 1 || k < 0 || k >= n) return false;
    road.shard = k;
    road.shards = n;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc >= 4 ? argv[3] : "";
    const std::set<std::string> modes = {"",
                                         "follow",
                                         "kills",
                                         "aside",
                                         "aside-kills",
                                         "replay-kill",
                                         "replay-quit",
                                         "aside-replay-kill",
                                         "aside-replay-quit"};
    Road road;
    const bool branching = mode.find("replay-") != std::string::npos;
    if (argc < 3 || argc > 5 || !modes.count(mode) ||
        (argc == 5 && (!branching || !readShard(argv[4], road)))) {
        std::fprintf(stderr,
                     "usage: interactive_client HAMLET SAVE_DIR "
                     "[follow|kills|aside|aside-kills|[aside-]replay-kill|[aside-]replay-quit [K/N]]\n");
        return 2;
    }
    hamlet = argv[1];
    fs::remove_all(argv[2]);        // a new game every run
    std::signal(SIGPIPE, SIG_IGN);  // a game that ended early shows as missing answers
    if (mode.empty()) return commandsAndAnswers(argv[2]);
    if (mode == "follow" || mode == "kills") {
        road.kills = mode == "kills";
        return followGuides(argv[2], road);
    }

    // The straight road first, for the wallet a step aside or a new start may add to but never lose.
    const fs::path straightDir = std::string(argv[2]) + "-straight";
    fs::remove_all(straightDir);
    int straight[kWalletSize] = {}, ended[kWalletSize] = {};
    Road plain;
    plain.wallet = straight;
    plain.quiet = true;
    if (followGuides(straightDir, plain) != 0) return 1;
    fs::remove_all(straightDir);
    road.aside = mode.compare(0, 5, "aside") == 0;
    road.asideKills = mode == "aside-kills";
    if (branching)
        road.branch = mode.find("kill") != std::string::npos ? Road::Branch::Kill : Road::Branch::Quit;
    road.straight = straight;
    road.wallet = ended;
    if (followGuides(argv[2], road) != 0) return 1;
    if (walletBelow(ended, straight, "the road")) ++failures;
    return failures == 0 ? 0 : 1;
}
