// Two real games on one save folder: while the first runs, a second start on
// the same folder says so and ends with exit 1 without touching the save;
// once the first has quit, the folder is free again.
//   save_folder_lock HAMLET SAVE_DIR
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "game_process.h"

namespace {

namespace fs = std::filesystem;

const char* hamlet = nullptr;
int failures = 0;

void check(bool ok, const std::string& what) {
    if (ok) return;
    std::fprintf(stderr, "FAILED: %s\n", what.c_str());
    ++failures;
}

using e2e::readAll;

// A second game run to its end: its exit code and what it wrote to the error output.
int runOnce(const fs::path& saveDir, std::string& err) {
    int pipeErr[2];
    if (pipe(pipeErr) != 0) std::exit(2);
    pid_t pid = fork();
    if (pid < 0) std::exit(2);
    if (pid == 0) {
        dup2(pipeErr[1], STDERR_FILENO);
        close(pipeErr[0]);
        execl(hamlet, hamlet, "--headless", "--seed", "1", "--save-dir", saveDir.c_str(), "--frames", "2",
              static_cast<char*>(nullptr));
        std::perror("exec");
        _exit(127);
    }
    close(pipeErr[1]);
    err.clear();
    char buf[4096];
    ssize_t n = 0;
    while ((n = read(pipeErr[0], buf, sizeof buf)) > 0)
        err.append(buf, static_cast<size_t>(n));
    close(pipeErr[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return e2e::exitCode(status);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: save_folder_lock HAMLET SAVE_DIR\n");
        return 2;
    }
    hamlet = argv[1];
    const fs::path saveDir = argv[2];
    fs::remove_all(saveDir);
    {
        e2e::GameProcess first(hamlet, saveDir);
        check(first.ask("set Probe 1") == "ok", "the first game sets a key");
        check(first.ask("frames 1") == "ok", "the first game runs a frame");
        const std::string saved = readAll(saveDir / "prefs.json");
        check(saved.find("\"Probe\": 1") != std::string::npos, "the first game's save holds its key");

        std::string err;
        int code = runOnce(saveDir, err);
        check(code == 1, "a second game on the folder ends with exit 1, not " + std::to_string(code));
        const std::string said = "another game is running on the save folder " + saveDir.string() +
                                 " (process " + std::to_string(first.pid()) + ")";
        check(err.find(said) != std::string::npos, "the second game says why: " + err);
        check(readAll(saveDir / "prefs.json") == saved, "the second game leaves the save alone");

        check(first.ask("set Probe 2") == "ok", "the first game goes on");
        check(first.ask("frames 1") == "ok", "the first game runs another frame");
        check(e2e::exitCode(first.end()) == 0, "the first game ends well");
    }
    std::string err;
    int code = runOnce(saveDir, err);
    check(code == 0, "once the first game has quit, a game starts on the folder: " + err);
    check(readAll(saveDir / "prefs.json").find("\"Probe\": 2") != std::string::npos,
          "it finds the first game's last save");
    if (failures) return 1;
    std::printf("the save folder held\n");
    return 0;
}
