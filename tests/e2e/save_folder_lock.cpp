// Two real games on one save folder: while the first runs, a second start on
// the same folder says so and ends with exit 1 without touching the save;
// once the first has quit, the folder is free again.
//   save_folder_lock HAMLET SAVE_DIR
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

const char* hamlet = nullptr;
int failures = 0;

void check(bool ok, const std::string& what) {
    if (ok) return;
    std::fprintf(stderr, "FAILED: %s\n", what.c_str());
    ++failures;
}

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The first game, in the interactive mode: one command a line, one answer back.
class Game {
  public:
    explicit Game(const fs::path& saveDir) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) std::exit(2);
        pid_ = fork();
        if (pid_ < 0) std::exit(2);
        if (pid_ == 0) {
            dup2(in[0], STDIN_FILENO);
            dup2(out[1], STDOUT_FILENO);
            close(in[1]);
            close(out[0]);
            execl(hamlet, hamlet, "--headless", "--seed", "1", "--save-dir", saveDir.c_str(), "--script", "-",
                  static_cast<char*>(nullptr));
            std::perror("exec");
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        to_ = fdopen(in[1], "w");
        from_ = fdopen(out[0], "r");
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;
    ~Game() { end(); }
    pid_t pid() const { return pid_; }
    std::string ask(const std::string& command) {
        std::fprintf(to_, "%s\n", command.c_str());
        std::fflush(to_);
        std::string answer;
        int c = 0;
        while ((c = std::fgetc(from_)) != EOF && c != '\n')
            answer += static_cast<char>(c);
        return answer;
    }
    // Closes its input (a quit) and waits; the exit code.
    int end() {
        if (to_) std::fclose(to_);
        to_ = nullptr;
        int status = 0;
        if (pid_ > 0) waitpid(pid_, &status, 0);
        pid_ = -1;
        if (from_) std::fclose(from_);
        from_ = nullptr;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    }

  private:
    pid_t pid_ = -1;
    FILE* to_ = nullptr;
    FILE* from_ = nullptr;
};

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
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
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
        Game first(saveDir);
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
        check(first.end() == 0, "the first game ends well");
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
