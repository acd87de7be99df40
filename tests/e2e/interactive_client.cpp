// An outside test program driving the game through its interactive mode,
// `hamlet --headless --script -`: one command a line on the game's standard
// input, one answer line back for each.
//   interactive_client HAMLET SAVE_DIR            the commands and their answers,
//                                                 up to the repair popup by the guide
//   interactive_client HAMLET SAVE_DIR follow     a new game played by following the
//                                                 guides alone, to the story's last line
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

FILE* toGame = nullptr;
FILE* fromGame = nullptr;
int failures = 0;

std::string ask(const std::string& command) {
    std::fprintf(toGame, "%s\n", command.c_str());
    std::fflush(toGame);
    std::string answer;
    int c = 0;
    while ((c = std::fgetc(fromGame)) != EOF && c != '\n')
        answer += static_cast<char>(c);
    return answer;
}

void expect(const std::string& command, const std::string& answerStart) {
    std::string answer = ask(command);
    if (answer.compare(0, answerStart.size(), answerStart) != 0) {
        std::fprintf(stderr, "%s: answered '%s', expected '%s...'\n", command.c_str(),
                     answer.substr(0, 200).c_str(), answerStart.c_str());
        ++failures;
    }
}

bool holds(const std::string& command) {
    return ask(command) == "ok";
}

// From a new game: tap the dialogue panel while a line is shown, else the
// point of the guide shown, else let a countdown run; nothing else, except the
// guided first decoration, whose guide is the free cells of the grid (a drag of
// the two first bar entries onto them, not a tap). When the story has stored
// its closing block for the next start, the game is started again once; the
// story ends when that block's last line is read. Bounded: a guide that leads
// nowhere runs out of taps.
int followGuides() {
    constexpr int kMaxTaps = 400, kMaxWaits = 90;
    const std::string panel = "DialogueSystem/CanvasDialogue/PanelDialog";
    int taps = 0, waits = 0;
    bool decorated = false, nextStart = false;
    holds("wait 2");
    while (taps < kMaxTaps && waits < kMaxWaits) {
        if (holds("expect-active " + panel + " true")) {
            ++taps;
            holds("click " + panel);
            holds("wait 0.4");
            continue;
        }
        std::string guide = ask("guide");
        float x = 0, y = 0;
        if (std::sscanf(guide.c_str(), "ok %f %f", &x, &y) == 2) {
            ++taps;
            holds("tap " + std::to_string(x) + " " + std::to_string(y));
            holds("wait 0.8");
            continue;
        }
        if (!decorated && holds("expect-scene House") && holds("expect-active DecorationPanel true") &&
            holds("expect-pref StoryProgress 13")) {
            decorated = true;
            taps += 2;
            holds("drag-object InventoryItem_0 GridSlot_5_4 0.5");
            holds("wait 0.5");
            holds("drag-object InventoryItem_1 GridSlot_8_4 0.5");
            holds("wait 1");
            continue;
        }
        if (holds("expect-pref StoryProgress 19") && holds("expect-pref DialogIndex 7")) {
            if (nextStart) {
                std::fprintf(stderr, "the story ended after %d taps and %d waits\n", taps, waits);
                return 0;
            }
            nextStart = true;
            holds("restart");
            holds("wait 3");
            continue;
        }
        ++waits;
        holds("wait 1");
    }
    // The answers to impossible expectations say where the game is.
    std::fprintf(stderr, "stranded after %d taps and %d waits: %s; %s; %s\n", taps, waits,
                 ask("expect-scene ?").c_str(), ask("expect-pref StoryProgress -1").c_str(),
                 ask("expect-pref DialogIndex -1").c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && !(argc == 4 && std::strcmp(argv[3], "follow") == 0)) {
        std::fprintf(stderr, "usage: interactive_client HAMLET SAVE_DIR [follow]\n");
        return 2;
    }
    std::filesystem::remove_all(argv[2]);  // a new game every run
    std::signal(SIGPIPE, SIG_IGN);  // a game that ended early shows as missing answers
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return 2;
    pid_t pid = fork();
    if (pid < 0) return 2;
    if (pid == 0) {
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        close(in[1]);
        close(out[0]);
        execl(argv[1], argv[1], "--headless", "--seed", "1", "--save-dir", argv[2], "--script", "-",
              static_cast<char*>(nullptr));
        std::perror("exec");
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    toGame = fdopen(in[1], "w");
    fromGame = fdopen(out[0], "r");
    if (argc == 4) {
        int result = followGuides();
        holds("quit");
        fclose(toGame);
        waitpid(pid, nullptr, 0);
        return result;
    }

    const std::string skip = "click DialogueSystem/CanvasDialogue/PanelDialog/DialogBox/btnSkip";
    expect("wait 2", "ok");
    expect("expect-scene Main", "ok");
    // Comments and blank lines get no answer: the next answer is the guide's.
    std::fprintf(toGame, "# a comment\n\n");
    expect("guide", "ok none");  // a line is shown, nothing guided
    expect("expect-scene Nowhere", "error: the active scene is \"Main\", not \"Nowhere\"");
    expect("wiat 1", "error: unknown command 'wiat'");
    expect(skip, "ok");
    expect("wait 1.5", "ok");
    expect(skip, "ok");
    expect("wait 0.5", "ok");
    expect("click QuestMng/CanvasMission/popupMission/Window/btnMissionOK", "ok");
    expect("wait 0.5", "ok");
    expect(skip, "ok");
    expect("wait 0.5", "ok");

    // The guide on the ruined lodging, then a tap where the game says it is.
    std::string guide = ask("guide");
    float x = 0, y = 0;
    char path[512] = {};
    if (std::sscanf(guide.c_str(), "ok %f %f %511[^\n]", &x, &y, path) != 3 ||
        std::strstr(path, "House0Point/TouchGuide") == nullptr) {
        std::fprintf(stderr, "guide: answered '%s'\n", guide.c_str());
        ++failures;
    }
    expect("tap " + std::to_string(x) + " " + std::to_string(y), "ok");
    expect("wait 0.5", "ok");
    expect("expect-active CanvasHUD/popupHouseRepair true", "ok");
    expect("dump -", "ok {");
    expect("drag-object btnRepairHouse btnRepairHouse 0.1", "ok");
    expect("quit", "ok");
    fclose(toGame);
    std::string rest;
    for (int c = 0; (c = std::fgetc(fromGame)) != EOF;)
        rest += static_cast<char>(c);
    if (!rest.empty()) {
        std::fprintf(stderr, "answers after quit: %s\n", rest.c_str());
        ++failures;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // Two commands failed on purpose: the game's exit code says so.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 1) {
        std::fprintf(stderr, "the game ended with status %d, expected exit 1\n", status);
        ++failures;
    }
    if (failures == 0) std::fprintf(stderr, "interactive mode: every answer as expected\n");
    return failures == 0 ? 0 : 1;
}
