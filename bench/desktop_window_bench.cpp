// The player's costs of the real `hamlet` executable in a window: CPU from
// exec to the first interactive "Main" frame (the loading cover gone, the HUD
// shown), the share of a core the first story line's typing takes while it
// types, the extra CPU of a village frame dragged with the real pointer on the
// real clock over a frame left alone, the peak memory of a scene visit and an
// idle battle; the typing, the drag and the memory both in the window's first
// size (1280 x 720) and in a 2560 x 1440 window. Every figure is the whole
// process's (a software GL draws on threads of its own), read from the kernel:
// wait4's rusage at the end, /proc for the figures along the way.
//
// The pointer is the X server's own (XTest), the window's pixels are read back
// from the server, so the game meets the same events and shows the same frames
// as for a player. It needs a display (DISPLAY, e.g. under Xvfb with a screen
// of at least 2600 x 1500 for the large window); SDL_AUDIODRIVER=dummy keeps
// the music playing without a sound card.
//
// HAMLET_BENCH_BINARY and HAMLET_ASSETS point it at another build;
// HAMLET_BENCH_BASELINE at a second executable run in turn with the first in
// every round (the figures of both, and their ratio, from one run);
// HAMLET_BENCH_SCREEN=WxH gives the logical screen of the builds measured.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// Last: X's headers define macros (None, Success, Bool) other headers use as names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The executables measured: the build's own (or HAMLET_BENCH_BINARY), then HAMLET_BENCH_BASELINE.
std::vector<std::string> binaries() {
    std::vector<std::string> out;
    const char* b = std::getenv("HAMLET_BENCH_BINARY");
    out.push_back(b && *b ? b : HAMLET_BENCH_DEFAULT_BINARY);
    if (const char* base = std::getenv("HAMLET_BENCH_BASELINE"); base && *base) out.push_back(base);
    return out;
}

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

// The window's size the game opens at, and the large one, by the benchmark's argument.
struct WindowSize {
    int width, height;
};
WindowSize windowFor(int64_t arg) {
    const int h = arg == 1440 ? 1440 : 720;
    return {static_cast<int>(std::lround(double(h) * screenWidth() / screenHeight())), h};
}

std::string cannotRun() {
    const char* d = std::getenv("DISPLAY");
    if (!d || !*d) return "no display (DISPLAY is not set): run under Xvfb, e.g. DISPLAY=:99";
    for (const std::string& b : binaries())
        if (::access(b.c_str(), X_OK) != 0) return "no executable at " + b;
    return {};
}

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

void sleepFor(double s) {
    if (s > 0) std::this_thread::sleep_for(std::chrono::duration<double>(s));
}

// The X server: the game's window found by its process, resized, its pixels
// read, and the pointer moved and pressed as a player's hand would.
class XServer {
  public:
    XServer() : d_(XOpenDisplay(nullptr)) {
        // The game makes its window again while it starts (for its renderer):
        // a window gone between two requests is not an end of the run.
        XSetErrorHandler([](::Display*, XErrorEvent*) { return 0; });
        int ev = 0, err = 0, major = 0, minor = 0;
        xtest_ = d_ && XTestQueryExtension(d_, &ev, &err, &major, &minor);
    }
    ~XServer() {
        if (d_) XCloseDisplay(d_);
    }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;
    bool usable() const { return d_ && xtest_; }

    // The window of the process (by _NET_WM_PID); 0 until it is shown.
    Window windowOf(pid_t pid) {
        Atom pidAtom = XInternAtom(d_, "_NET_WM_PID", True);
        if (pidAtom == None) return 0;
        return search(DefaultRootWindow(d_), pidAtom, pid);
    }
    // The process's window once it is shown and has stayed the same window for a tenth of a second.
    Window waitForWindow(pid_t pid, double timeout) {
        const auto until = Clock::now() + std::chrono::duration<double>(timeout);
        Window last = 0;
        int same = 0;
        while (Clock::now() < until) {
            XWindowAttributes a{};
            Window w = windowOf(pid);
            if (w && XGetWindowAttributes(d_, w, &a) && a.map_state == IsViewable) {
                same = w == last ? same + 1 : 0;
                last = w;
                if (same >= 10) return w;
            } else {
                last = 0;
                same = 0;
            }
            sleepFor(0.01);
        }
        return 0;
    }
    void resize(Window w, WindowSize s) {
        XMoveResizeWindow(d_, w, 0, 0, static_cast<unsigned>(s.width), static_cast<unsigned>(s.height));
        XSync(d_, False);
    }
    WindowSize size(Window w) {
        XWindowAttributes a{};
        XGetWindowAttributes(d_, w, &a);
        return {a.width, a.height};
    }
    // A point of the window as a share of its size, in the root's pixels.
    void pointAt(Window w, double fx, double fy, int& x, int& y) {
        WindowSize s = size(w);
        Window child;
        XTranslateCoordinates(d_, w, DefaultRootWindow(d_), static_cast<int>(fx * s.width),
                              static_cast<int>(fy * s.height), &x, &y, &child);
    }
    void move(int x, int y) {
        XTestFakeMotionEvent(d_, -1, x, y, CurrentTime);
        XFlush(d_);
    }
    void button(bool down) {
        XTestFakeButtonEvent(d_, 1, down ? True : False, CurrentTime);
        XFlush(d_);
    }
    // The pixels of a part of the window (shares of its size): a hash, and
    // whether any is as bright as a letter of a dialogue line.
    bool sample(Window w, double fx0, double fy0, double fx1, double fy1, uint64_t& hash, bool& bright) {
        WindowSize s = size(w);
        const int x0 = static_cast<int>(fx0 * s.width), y0 = static_cast<int>(fy0 * s.height);
        const int x1 = static_cast<int>(fx1 * s.width), y1 = static_cast<int>(fy1 * s.height);
        XImage* img = XGetImage(d_, w, x0, y0, static_cast<unsigned>(x1 - x0), static_cast<unsigned>(y1 - y0),
                                AllPlanes, ZPixmap);
        if (!img) return false;
        hash = 1469598103934665603ull;
        bright = false;
        for (int y = 0; y < img->height; ++y)
            for (int x = 0; x < img->width; ++x) {
                const unsigned long p = XGetPixel(img, x, y);
                hash = (hash ^ p) * 1099511628211ull;
                if (((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) > 200 && (p & 0xFF) > 200) bright = true;
            }
        XDestroyImage(img);
        return true;
    }

  private:
    Window search(Window w, Atom pidAtom, pid_t pid) {
        Atom type;
        int format;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(d_, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                               &data) == Success &&
            data) {
            const bool mine =
                count == 1 && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid;
            XFree(data);
            if (mine) return w;
        }
        Window root, parent, *children = nullptr;
        unsigned n = 0;
        if (!XQueryTree(d_, w, &root, &parent, &children, &n)) return 0;
        Window found = 0;
        for (unsigned i = 0; i < n && !found; ++i)
            found = search(children[i], pidAtom, pid);
        if (children) XFree(children);
        return found;
    }

    ::Display* d_;
    bool xtest_ = false;
};

// A run of the game, driven line by line through the interactive script mode
// (or left to run on the real clock).
class Game {
  public:
    Game(const std::string& exe, std::vector<std::string> extra, bool interactive = true) {
        save_ = fs::temp_directory_path() /
                ("hamlet-window-bench-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        fs::remove_all(save_);
        fs::create_directories(save_);
        std::vector<std::string> args = {exe, "--save-dir", save_.string(), "--seed", "1"};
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

    pid_t pid() const { return pid_; }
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
    void waitUntil(double t) const { sleepFor(t - wallNow()); }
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
        }
        pid_ = -1;
        if (fromGame_) std::fclose(fromGame_);
        fromGame_ = nullptr;
    }
    double cpu() const { return cpu_; }
    double peakMb() const { return peakMb_; }

  private:
    static inline int counter_ = 0;
    fs::path save_;
    pid_t pid_ = -1;
    FILE* toGame_ = nullptr;
    FILE* fromGame_ = nullptr;
    Clock::time_point start_;
    double cpu_ = 0, peakMb_ = 0;
};

bool skipped(benchmark::State& state, bool needsPointer = false) {
    std::string why = cannotRun();
    if (why.empty() && needsPointer && !XServer().usable()) why = "the display has no XTest extension";
    if (why.empty()) return false;
    state.SkipWithError(why.c_str());
    return true;
}

using Round = std::map<std::string, double>;

// Medians over the rounds, reported as counters; with a baseline each figure
// also as "<name>_base" and the ratio "<name>_ratio" (this build over it).
struct Figures {
    std::map<std::string, std::vector<double>> values;
    std::vector<std::string> order;
    void add(const std::string& name, double v) {
        if (!values.count(name)) order.push_back(name);
        values[name].push_back(v);
    }
    static double median(std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
    }
    void report(benchmark::State& state) {
        for (const std::string& name : order) {
            state.counters[name] = median(values[name]);
            if (name.size() > 5 && name.compare(name.size() - 5, 5, "_base") == 0) {
                const std::string own = name.substr(0, name.size() - 5);
                const double base = median(values[name]);
                if (values.count(own) && base != 0)
                    state.counters[own + "_ratio"] = median(values[own]) / base;
            }
        }
    }
};

// Runs one round of a measure for each executable, the order turned each
// round so that neither always goes first; false when a run failed.
bool rounds(benchmark::State& state, const std::function<bool(const std::string&, Round&)>& measure) {
    Figures f;
    const std::vector<std::string> exes = binaries();
    int round = 0;
    for (auto _ : state) {
        for (size_t k = 0; k < exes.size(); ++k) {
            const size_t i = (k + static_cast<size_t>(round)) % exes.size();
            Round r;
            if (!measure(exes[i], r)) return false;
            for (const auto& [name, v] : r)
                f.add(i == 0 ? name : name + "_base", v);
        }
        ++round;
    }
    f.report(state);
    return true;
}

// The game opened on the real clock in a window of the asked size (resized as
// a player would, right when it is shown).
struct WindowedGame {
    XServer x;
    Game game;
    Window window = 0;
    WindowedGame(const std::string& exe, std::vector<std::string> args, WindowSize size)
        : game(exe, std::move(args), false) {
        window = x.waitForWindow(game.pid(), 10);
        if (window && size.height != 720) {
            x.resize(window, size);
            sleepFor(0.1);
        }
    }
};

// The first interactive "Main" frame of a new game, found by the loading cover
// being gone and the HUD shown, one frame at a time: CPU from exec to it.
void BM_WindowStartToInteractive(benchmark::State& state) {
    if (skipped(state)) return;
    const bool ok = rounds(state, [](const std::string& exe, Round& r) {
        Game g(exe, {});
        int frame = 0;
        for (frame = 1; frame <= 600; ++frame) {
            if (!g.command("frames 1")) return false;
            if (g.command("expect-scene Main") &&
                g.command("expect-active \"CanvasLoadingUI(Clone)\" false") &&
                g.command("expect-active CanvasHUD true"))
                break;
        }
        r["cpu_to_interactive_ms"] = g.cpuNow() * 1e3;
        r["wall_to_interactive_ms"] = g.wallNow() * 1e3;
        r["frame"] = frame;
        r["peak_MB"] = g.peakMbNow();
        return frame <= 600;
    });
    if (!ok) state.SkipWithError("the game stopped before the village was interactive");
}
BENCHMARK(BM_WindowStartToInteractive)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// A new game's first story line while it types, on the real clock: the share
// of a core from the first letter shown to the last (found in the window's
// pixels of the dialogue box), and the share once the line stands.
void BM_WindowDialogueTyping(benchmark::State& state) {
    if (skipped(state)) return;
    const WindowSize size = windowFor(state.range(0));
    const bool ok = rounds(state, [size](const std::string& exe, Round& r) {
        WindowedGame w(exe, {"--seconds", "10"}, size);
        if (!w.window) return false;
        struct Sample {
            double wall, cpu;
            uint64_t hash;
            bool bright;
        };
        std::vector<Sample> samples;
        while (w.game.wallNow() < 8.5) {
            Sample s{};
            // The box's text lines, left of the skip button.
            if (!w.x.sample(w.window, 0.16, 0.81, 0.72, 0.92, s.hash, s.bright)) return false;
            s.wall = w.game.wallNow();
            s.cpu = w.game.cpuNow();
            samples.push_back(s);
            sleepFor(0.01);
        }
        size_t first = 0;
        while (first < samples.size() && !samples[first].bright)
            ++first;
        if (first + 2 >= samples.size()) return false;
        // The last change that follows the first letter by less than 0.8 s of stillness.
        size_t last = first;
        for (size_t i = first + 1; i < samples.size(); ++i) {
            if (samples[i].hash == samples[i - 1].hash) continue;
            if (samples[i].wall - samples[last].wall > 0.8) break;
            last = i;
        }
        const Sample &a = samples[first], &b = samples[last];
        if (b.wall - a.wall < 0.3) return false;
        r["typing_pct"] = (b.cpu - a.cpu) / (b.wall - a.wall) * 100;
        r["typing_from_s"] = a.wall;
        r["typing_to_s"] = b.wall;
        // The line standing: the rest of the samples, at least a second.
        const Sample& end = samples.back();
        if (end.wall - b.wall > 1.0) r["standing_pct"] = (end.cpu - b.cpu) / (end.wall - b.wall) * 100;
        return true;
    });
    if (!ok) state.SkipWithError("the first line's typing was not seen in the window");
}
BENCHMARK(BM_WindowDialogueTyping)
    ->Arg(720)
    ->Arg(1440)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseRealTime();

// The village dragged back and forth with the real pointer on the real clock,
// as a player looks around: the extra CPU per displayed frame (1/60 s) over
// the same village left alone just before.
void BM_WindowVillageDrag(benchmark::State& state) {
    if (skipped(state, true)) return;
    const WindowSize size = windowFor(state.range(0));
    // The tutorial over: the village is free to look around, no story line over it.
    std::vector<std::string> args = {"--seconds", "14"};
    for (const char* v : {"StoryProgress=19", "DialogIndex=8", "Character0_Unlock=1", "HouseCnt=1",
                          "House0_nowFloor=1", "Building0_nowState=3"})
        args.insert(args.end(), {"--set", v});
    const bool ok = rounds(state, [&](const std::string& exe, Round& r) {
        WindowedGame w(exe, args, size);
        if (!w.window) return false;
        constexpr double kFrame = 1.0 / 60, kIdleFrom = 4.0, kSpan = 2.0;
        w.game.waitUntil(kIdleFrom);
        const double c0 = w.game.cpuNow(), t0 = w.game.wallNow();
        w.game.waitUntil(kIdleFrom + kSpan);
        const double c1 = w.game.cpuNow(), t1 = w.game.wallNow();
        int lx, ly, rx, ry;
        // A quarter and three quarters of the width, 70 % down the window.
        w.x.pointAt(w.window, 0.75, 0.7, rx, ry);
        w.x.pointAt(w.window, 0.25, 0.7, lx, ly);
        w.x.move(rx, ry);
        sleepFor(0.05);
        const double c2 = w.game.cpuNow(), t2 = w.game.wallNow();
        uint64_t before = 0, after = 0;
        bool bright = false;
        w.x.sample(w.window, 0.1, 0.3, 0.9, 0.6, before, bright);
        w.x.button(true);
        // Right to left, then back, each over kSpan seconds: a motion every 8 ms.
        for (int leg = 0; leg < 2; ++leg) {
            if (leg == 1) w.x.sample(w.window, 0.1, 0.3, 0.9, 0.6, after, bright);
            const double from = w.game.wallNow();
            for (double f = 0; f < 1; f = (w.game.wallNow() - from) / kSpan) {
                const double k = leg == 0 ? f : 1 - f;
                w.x.move(static_cast<int>(rx + (lx - rx) * k), ry);
                sleepFor(0.008);
            }
        }
        w.x.button(false);
        const double c3 = w.game.cpuNow(), t3 = w.game.wallNow();
        // The village must have moved under the pointer for the figure to mean anything.
        if (before == after) return false;
        const double idle = (c1 - c0) / (t1 - t0) * kFrame, dragged = (c3 - c2) / (t3 - t2) * kFrame;
        r["idle_frame_ms"] = idle * 1e3;
        r["dragged_frame_ms"] = dragged * 1e3;
        r["extra_ms"] = (dragged - idle) * 1e3;
        return true;
    });
    if (!ok)
        state.SkipWithError("the game's window did not open, or the village did not move under the pointer");
}
BENCHMARK(BM_WindowVillageDrag)
    ->Arg(720)
    ->Arg(1440)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseRealTime();

// Peak memory after each scene of a visit in one run: the village, a house
// with its editor open, the road west, a battle (the window's first size).
void BM_WindowSceneVisitMemory(benchmark::State& state) {
    if (skipped(state)) return;
    const std::vector<std::pair<std::string, std::vector<std::string>>> steps = {
        {"main_MB", {"frames 45", "wait 2"}},           {"house_MB", {"load-scene House", "wait 2"}},
        {"editor_MB", {"click btnDecorate", "wait 2"}}, {"mainleft_MB", {"load-scene MainLeft", "wait 2"}},
        {"battle_MB", {"load-scene Battle", "wait 3"}},
    };
    const bool ok = rounds(state, [&](const std::string& exe, Round& r) {
        Game g(exe, {});
        for (const auto& [name, lines] : steps) {
            for (const std::string& line : lines)
                if (!g.command(line)) return false;
            r[name] = g.peakMbNow();
        }
        g.end();
        r["peak_MB"] = g.peakMb();
        return true;
    });
    if (!ok) state.SkipWithError("the visit failed");
}
BENCHMARK(BM_WindowSceneVisitMemory)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Each scene on the real clock in a window of the asked size: its peak memory
// (the house's with the editor opened by a click on "Decorate").
void BM_WindowScenePeakMemory(benchmark::State& state) {
    if (skipped(state, true)) return;
    const WindowSize size = windowFor(state.range(0));
    const bool ok = rounds(state, [size](const std::string& exe, Round& r) {
        for (const char* scene : {"Main", "House", "MainLeft", "Battle"}) {
            WindowedGame w(exe, {"--scene", scene, "--seconds", "6"}, size);
            if (!w.window) return false;
            if (std::string(scene) == "House") {
                w.game.waitUntil(2.5);
                int x, y;
                w.x.pointAt(w.window, 0.9025, 0.891, x, y);
                w.x.move(x, y);
                sleepFor(0.05);
                w.x.button(true);
                sleepFor(0.05);
                w.x.button(false);
            }
            w.game.waitUntil(5);
            r[std::string(scene) + "_MB"] = w.game.peakMbNow();
        }
        return true;
    });
    if (!ok) state.SkipWithError("the game's window did not open");
}
BENCHMARK(BM_WindowScenePeakMemory)
    ->Arg(720)
    ->Arg(1440)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

// A battle left alone on the real clock: percent of one core.
void BM_WindowIdleBattle(benchmark::State& state) {
    if (skipped(state)) return;
    const bool ok = rounds(state, [](const std::string& exe, Round& r) {
        Game g(exe, {"--scene", "Battle", "--seconds", "8"}, false);
        g.waitUntil(3);
        const double c0 = g.cpuNow(), w0 = g.wallNow();
        g.waitUntil(6);
        r["core_pct"] = (g.cpuNow() - c0) / (g.wallNow() - w0) * 100;
        return true;
    });
    if (!ok) state.SkipWithError("the battle did not run");
}
BENCHMARK(BM_WindowIdleBattle)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace
