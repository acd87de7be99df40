// One real game process for the outside test programs, on a save folder, in
// the interactive mode (`hamlet --headless --script -`): one command a line on
// its standard input, one answer line back on its standard output.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace e2e {

class GameProcess {
  public:
    GameProcess(const char* hamlet, const std::filesystem::path& saveDir) {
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
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;
    ~GameProcess() { end(); }

    pid_t pid() const { return pid_; }
    void closeInput() {
        if (to_) std::fclose(to_);
        to_ = nullptr;
    }
    // Closes the game's input (a quit) and waits for it; its wait status.
    int end() {
        closeInput();
        int status = 0;
        if (pid_ > 0) waitpid(pid_, &status, 0);
        pid_ = -1;
        if (from_) std::fclose(from_);
        from_ = nullptr;
        return status;
    }

    std::string ask(const std::string& command) {
        std::fprintf(to_, "%s\n", command.c_str());
        std::fflush(to_);
        std::string answer;
        int c = 0;
        while ((c = std::fgetc(from_)) != EOF && c != '\n')
            answer += static_cast<char>(c);
        // HAMLET_CLIENT_TRACE=1 shows the conversation, to see where a road strands.
        if (std::getenv("HAMLET_CLIENT_TRACE"))
            std::fprintf(stderr, "> %s\n< %s\n", command.c_str(), answer.substr(0, 160).c_str());
        return answer;
    }
    FILE* input() { return to_; }
    FILE* output() { return from_; }

  private:
    pid_t pid_ = -1;
    FILE* to_ = nullptr;
    FILE* from_ = nullptr;
};

// A wait status as an exit code; 128 for a game that did not exit by itself.
inline int exitCode(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

inline std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace e2e
