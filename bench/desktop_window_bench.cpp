// The player's costs of the real `hamlet` executable in a window: start-up to
// the first interactive "Main" frame, peak memory of a scene visit, the extra
// CPU of a dragged village frame, and the share of a core the dialogue's typing
// and an idle battle take. Every figure is the whole process's (a software GL
// draws on threads of its own), read from the kernel: wait4's rusage at the
// end, /proc for the figures along the way.
//
// HAMLET_BENCH_BINARY and HAMLET_ASSETS point it at another build (the
// baseline; HAMLET_BENCH_SCREEN=720x1280 for a portrait one); it needs a display (DISPLAY),
// SDL_AUDIODRIVER=dummy keeps the music playing without a sound card.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string binary() {
    if (const char* b = std::getenv("HAMLET_BENCH_BINARY"); b && *b) return b;
    return HAMLET_BENCH_DEFAULT_BINARY;
}

// The logical screen of the binary measured (HAMLET_BENCH_SCREEN=WxH, for a
// build of another shape), 1920 x 1080 by default.
int screenDimension(int which) {
    int w = 1920, h = 1080;
    if (const char* s = std::getenv("HAMLET_BENCH_SCREEN"); s && *s) std::sscanf(s, "%dx%d", &w, &h);
    return which == 0 ? w : h;
}
int screenWidth() {
    return screenDimension(0);
}
int screenHeight() {
    return screenDimension(1);
}

// Why the benchmarks cannot run here, or empty.
std::string cannotRun() {
    const char* d = std::getenv("DISPLAY");
    if (!d || !*d) return "no display (DISPLAY is not set): run under Xvfb, e.g. DISPLAY=:99";
    if (::access(binary().c_str(), X_OK) != 0) return "no executable at " + binary();
    return {};
}

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// A run of the game, driven line by line through the interactive script mode
// (or left to run on the real clock).
class Game {
  public:
    explicit Game(std::vector<std::string> extra, bool interactive = true) {
        save_ = fs::temp_directory_path() /
                ("hamlet-window-bench-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        fs::remove_all(save_);
        fs::create_directories(save_);
        std::vector<std::string> args = {binary(), "--save-dir", save_.string(), "--seed", "1"};
        if (interactive) args.insert(args.end(), {"--script", "-"});
        args.insert(args.end(), extra.begin(), extra.end());
        int in[2], out[2];
        if (::pipe(in) != 0 || ::pipe(out) != 0) throw std::runtime_error("pipe");
        start_ = Clock::now();
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(in[0], 0);
            ::dup2(out[1], 1);
            int devnull = ::open("/dev/null", O_WRONLY);
            ::dup2(devnull, 2);
            ::close(in[1]);
            ::close(out[0]);
            std::vector<char*> argv;
            for (std::string& a : args)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        toGame_ = ::fdopen(in[1], "w");
        fromGame_ = ::fdopen(out[0], "r");
    }
    ~Game() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            end();
        }
        std::error_code ec;
        fs::remove_all(save_, ec);
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Sends one command and waits for its answer; false unless it held.
    bool command(const std::string& line) {
        std::fprintf(toGame_, "%s\n", line.c_str());
        std::fflush(toGame_);
        char buffer[65536];
        if (!std::fgets(buffer, sizeof buffer, fromGame_)) return false;
        return std::string(buffer).rfind("ok", 0) == 0;
    }
    // User and system CPU of all the process's threads so far (10 ms steps).
    double cpuNow() const {
        std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
        std::string text((std::istreambuf_iterator<char>(stat)), {});
        size_t paren = text.rfind(')');
        if (paren == std::string::npos) return 0;
        std::istringstream rest(text.substr(paren + 2));
        std::string field;
        double utime = 0, stime = 0;
        for (int i = 3; i <= 15 && rest >> field; ++i) {
            if (i == 14) utime = std::stod(field);
            if (i == 15) stime = std::stod(field);
        }
        return (utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
    }
    // The process's peak resident memory so far, in MB.
    double peakMbNow() const {
        std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
        std::string line;
        while (std::getline(status, line))
            if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
        return 0;
    }
    double wallNow() const { return seconds(Clock::now() - start_); }
    // Closes the script (the game quits, its save written) and waits for the end.
    void end() {
        if (toGame_) std::fclose(toGame_);
        toGame_ = nullptr;
        int status = 0;
        rusage use{};
        if (pid_ > 0 && ::wait4(pid_, &status, 0, &use) == pid_) {
            cpu_ = static_cast<double>(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
                   static_cast<double>(use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e6;
            peakMb_ = static_cast<double>(use.ru_maxrss) / 1024.0;
            exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        pid_ = -1;
        if (fromGame_) std::fclose(fromGame_);
        fromGame_ = nullptr;
    }
    double cpu() const { return cpu_; }
    double peakMb() const { return peakMb_; }
    int exitCode() const { return exitCode_; }

  private:
    static inline int counter_ = 0;
    fs::path save_;
    pid_t pid_ = -1;
    FILE* toGame_ = nullptr;
    FILE* fromGame_ = nullptr;
    Clock::time_point start_;
    double cpu_ = 0, peakMb_ = 0;
    int exitCode_ = -1;
};

bool skipped(benchmark::State& state) {
    std::string why = cannotRun();
    if (why.empty()) return false;
    state.SkipWithError(why.c_str());
    return true;
}

// Medians over the iterations, reported as counters.
struct Figures {
    std::vector<std::pair<std::string, std::vector<double>>> rows;
    void add(const std::string& name, double v) {
        for (auto& [n, values] : rows)
            if (n == name) return values.push_back(v);
        rows.push_back({name, {v}});
    }
    void report(benchmark::State& state) {
        for (auto& [name, values] : rows) {
            std::sort(values.begin(), values.end());
            state.counters[name] = values[values.size() / 2];
        }
    }
};

constexpr int kMainFrame = 45;  // the first interactive frame of "Main" in a new game

// From exec to the first interactive "Main" frame, one frame at a time: the
// first picture (launch: SDL, the window, the start scene), the start scene's
// frames, the frame "Main" is built in and the ones that follow up to frame 45;
// the longest frame after the first picture (wall clock, as the player sees it).
void BM_WindowStartToMain(benchmark::State& state) {
    if (skipped(state)) return;
    Figures f;
    for (auto _ : state) {
        Game g({});
        double cpuFirst = 0, wallFirst = 0, longest = 0, cpuBeforeMain = 0, cpuMain = 0;
        double last = 0;
        for (int frame = 1; frame <= kMainFrame; ++frame) {
            if (!g.command("frames 1")) {
                state.SkipWithError("the game stopped during the start-up");
                return;
            }
            double now = g.wallNow();
            if (frame == 1) {
                wallFirst = now;
                cpuFirst = g.cpuNow();
            } else {
                longest = std::max(longest, now - last);
            }
            if (frame == kMainFrame - 1) cpuBeforeMain = g.cpuNow();
            last = now;
        }
        cpuMain = g.cpuNow();
        double wallMain = g.wallNow();
        g.end();
        f.add("first_picture_ms", wallFirst * 1e3);
        f.add("cpu_first_picture_ms", cpuFirst * 1e3);
        f.add("cpu_to_main_ms", cpuMain * 1e3);
        f.add("cpu_last_frame_ms", (cpuMain - cpuBeforeMain) * 1e3);
        f.add("main_wall_ms", wallMain * 1e3);
        f.add("longest_frame_ms", longest * 1e3);
        f.add("run_cpu_ms", g.cpu() * 1e3);
        f.add("peak_MB", g.peakMb());
    }
    f.report(state);
}
BENCHMARK(BM_WindowStartToMain)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// The whole exec to frame 45 as one run (the figure of the goal): wait4's CPU of
// a game that quits right after the frame.
void BM_WindowStartToMainWhole(benchmark::State& state) {
    if (skipped(state)) return;
    Figures f;
    for (auto _ : state) {
        Game g({"--frames", std::to_string(kMainFrame)}, false);
        g.end();
        f.add("cpu_ms", g.cpu() * 1e3);
        f.add("peak_MB", g.peakMb());
    }
    f.report(state);
}
BENCHMARK(BM_WindowStartToMainWhole)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// Peak memory after each scene of a visit: the village, a house with its
// editor open, the road west, a battle.
void BM_WindowSceneVisitMemory(benchmark::State& state) {
    if (skipped(state)) return;
    Figures f;
    const std::vector<std::pair<std::string, std::vector<std::string>>> steps = {
        {"main_MB", {"frames 45", "wait 2"}},           {"house_MB", {"load-scene House", "wait 2"}},
        {"editor_MB", {"click btnDecorate", "wait 2"}}, {"mainleft_MB", {"load-scene MainLeft", "wait 2"}},
        {"battle_MB", {"load-scene Battle", "wait 3"}},
    };
    for (auto _ : state) {
        Game g({});
        for (const auto& [name, lines] : steps) {
            for (const std::string& line : lines)
                if (!g.command(line)) {
                    state.SkipWithError(("the visit failed at: " + line).c_str());
                    return;
                }
            f.add(name, g.peakMbNow());
        }
        g.end();
        f.add("peak_MB", g.peakMb());
    }
    f.report(state);
}
BENCHMARK(BM_WindowSceneVisitMemory)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The extra process CPU of a frame that drags over the village, over a frame
// of the village left alone (both at the fixed frame time, 240 frames each).
void BM_WindowVillageDrag(benchmark::State& state) {
    if (skipped(state)) return;
    Figures f;
    constexpr int kFrames = 240;
    // The tutorial over: the village is free to look around, no story line over it.
    std::vector<std::string> afterTutorial;
    for (const char* v : {"StoryProgress=19", "DialogIndex=8", "Character0_Unlock=1", "HouseCnt=1",
                          "House0_nowFloor=1", "Building0_nowState=3"})
        afterTutorial.insert(afterTutorial.end(), {"--set", v});
    for (auto _ : state) {
        Game g(afterTutorial);
        if (!g.command("frames 45") || !g.command("wait 3")) {
            state.SkipWithError("the game stopped before the village");
            return;
        }
        double a = g.cpuNow();
        g.command("frames " + std::to_string(kFrames));
        double b = g.cpuNow();
        // Back and forth across the village, as a player looks around.
        // Points at a quarter and three quarters of the screen's width, 30 % up.
        const std::string left = std::to_string(screenWidth() / 4),
                          right = std::to_string(screenWidth() * 3 / 4),
                          row = std::to_string(screenHeight() * 3 / 10);
        g.command("drag " + right + " " + row + " " + left + " " + row + " 2");
        g.command("drag " + left + " " + row + " " + right + " " + row + " 2");
        double c = g.cpuNow();
        g.end();
        double idle = (b - a) / kFrames, dragged = (c - b) / kFrames;
        f.add("idle_frame_ms", idle * 1e3);
        f.add("dragged_frame_ms", dragged * 1e3);
        f.add("extra_ms", (dragged - idle) * 1e3);
    }
    f.report(state);
}
BENCHMARK(BM_WindowVillageDrag)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The share of a core a run on the real clock takes between two moments.
double coreShare(std::vector<std::string> args, double from, double to) {
    Game g(std::move(args), false);
    auto wait = [&](double t) {
        double left = t - g.wallNow();
        if (left > 0) std::this_thread::sleep_for(std::chrono::duration<double>(left));
    };
    wait(from);
    double c0 = g.cpuNow(), w0 = g.wallNow();
    wait(to);
    double c1 = g.cpuNow(), w1 = g.wallNow();
    return (c1 - c0) / (w1 - w0) * 100;
}

// A new game's first story line typing in the village (the first seconds of
// "Main" after the start-up): percent of one core.
void BM_WindowDialogueTyping(benchmark::State& state) {
    if (skipped(state)) return;
    Figures f;
    for (auto _ : state)
        f.add("core_pct", coreShare({"--seconds", "8"}, 2.0, 4.0));
    f.report(state);
}
BENCHMARK(BM_WindowDialogueTyping)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// A battle left alone on the real clock: percent of one core.
void BM_WindowIdleBattle(benchmark::State& state) {
    if (skipped(state)) return;
    Figures f;
    for (auto _ : state)
        f.add("core_pct", coreShare({"--scene", "Battle", "--seconds", "8"}, 3.0, 6.0));
    f.report(state);
}
BENCHMARK(BM_WindowIdleBattle)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace
