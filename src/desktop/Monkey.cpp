/*
 * Plays random actions drawn from one seeded generator, each followed by some frames in which the
 * game can react. Trouble reaches it in three ways: errors the engine logs, exceptions caught
 * around an action, and fatal signals or sanitizer reports. The first two end up in firstError_,
 * which run checks after each event; the last is printed straight from the handler, which reads
 * the event number and seed from globals because it has no object to ask. The log sink and the
 * scene hook capture the monkey, so the destructor takes both away.
 */
#include "desktop/Monkey.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "desktop/Gestures.h"
#include "desktop/ObjectQueries.h"
#include "desktop/RenderLayout.h"
#include "engine/Log.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#define HAMLET_HAVE_SANITIZER 1
#endif

namespace desktop {

using engine::Vec2;

namespace {

// Written before each event so that a dying process can say where it was.
volatile std::sig_atomic_t g_event = 0;
// Set by the first report, so a signal raised after a sanitizer report does not print a second
// line.
volatile std::sig_atomic_t g_reported = 0;
// Formatted ahead of time because snprintf may not be called in a signal handler. The largest
// 64-bit seed has 20 digits, so it fits.
char g_seedText[32] = "";

// write may take only part of the text, so the rest is sent again until none is left or a call
// fails.
void writeAll(const char* s) {
    size_t n = std::strlen(s);
    while (n > 0) {
        ssize_t w = ::write(STDERR_FILENO, s, n);
        if (w <= 0) return;
        s += w;
        n -= static_cast<size_t>(w);
    }
}

// Async-signal-safe: no allocation, no stdio.
void reportDeath(const char* what) {
    if (g_reported) return;
    g_reported = 1;
    char num[24];
    long v = static_cast<long>(g_event);
    int i = 0;
    char rev[24];
    // Digits come out lowest first: 120 is stored as '0', '2', '1' and turned round below. The
    // do-while lets event 0 print as "0", and the limit of 23 leaves room for the terminator.
    do {
        rev[i++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v > 0 && i < 23);
    for (int k = 0; k < i; ++k)
        num[k] = rev[i - 1 - k];
    num[i] = '\0';
    writeAll("monkey: ");
    writeAll(what);
    writeAll(" at event ");
    writeAll(num);
    writeAll(" (seed ");
    writeAll(g_seedText);
    writeAll(")\n");
}

// With the default action restored, raising the signal again lets the process die of the same
// signal, so its parent still sees a crash.
extern "C" void onFatalSignal(int sig) {
    reportDeath("crashed");
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

#ifdef HAMLET_HAVE_SANITIZER
extern "C" void onSanitizerDeath() {
    reportDeath("sanitizer report");
}
#endif

// The order must follow the Action enum, since actionFor turns the index into the action. The
// weights add up to 100, so each one reads as a percentage.
constexpr std::array<int, 8> kWeights{
    50,  // Tap
    14,  // Drag
    8,   // Pinch
    8,   // Wheel
    5,   // Back
    5,   // Focus
    4,   // Pause
    6,   // TimeJump
};
constexpr float kAimedShare = 0.8f;  // taps aimed at something that reacts

}  // namespace

int Monkey::totalWeight() {
    int t = 0;
    for (int w : kWeights)
        t += w;
    return t;
}

// Walks the table, taking off each weight it passes. A roll of 70 leaves 20 after Tap and 6 after
// Drag, and 6 is below 8, so it is a Pinch.
Monkey::Action Monkey::actionFor(int roll) {
    for (size_t i = 0; i < kWeights.size(); ++i) {
        if (roll < kWeights[i]) return static_cast<Action>(i);
        roll -= kWeights[i];
    }
    // Reached only by a roll at or above the total weight, which run does not draw.
    return Action::Tap;
}

Monkey::Monkey(FrontEnd& front, int64_t events, uint64_t seed)
    : front_(front), events_(events), seed_(seed), rng_(seed) {
    // The seed text is filled before the handlers go in, so a crash report has it from the start.
    std::snprintf(g_seedText, sizeof g_seedText, "%llu", static_cast<unsigned long long>(seed));
    for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS})
        std::signal(sig, onFatalSignal);
#ifdef HAMLET_HAVE_SANITIZER
    __sanitizer_set_death_callback(onSanitizerDeath);
#endif
    // An exception that escaped game code is logged by the engine with this prefix.
    sink_ = engine::Log::addSink([this](engine::LogLevel level, const std::string& text) {
        // Only the first match is kept, since later errors may just follow from it. rfind with
        // position 0 tests the start of the text alone.
        if (level == engine::LogLevel::Error && firstError_.empty() && text.rfind("Exception in ", 0) == 0)
            firstError_ = text;
    });
}

Monkey::~Monkey() {
    engine::Log::removeSink(sink_);
    // The front end outlives the monkey; its hook must not call into a dead one.
    front_.setSceneHook({});
}

float Monkey::uniform(float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(rng_);
}
int Monkey::uniformInt(int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(rng_);
}

Vec2 Monkey::anyPoint() {
    Vec2 s = front_.screenSize();
    // Braces fix the order of the draws, x before y. As plain function arguments the order would
    // be up to the compiler, and one seed could give different points.
    return {uniform(0, s.x - 1), uniform(0, s.y - 1)};
}

// The targets are collected afresh for every tap, as the scene may have changed. With none on
// screen the tap goes anywhere.
Vec2 Monkey::aimedPoint() {
    std::vector<Vec2> targets = tapTargets(front_.engine());
    if (targets.empty()) return anyPoint();
    return targets[static_cast<size_t>(uniformInt(0, static_cast<int>(targets.size()) - 1))];
}

// Nothing is looked at while the monkey plays: frames are not drawn.
bool Monkey::frames(int n) {
    return front_.runFrames(n, false);
}

void Monkey::act(Action a) {
    const double dt = front_.dt();
    switch (a) {
        case Action::Tap:
            tapGesture(front_, uniform(0, 1) < kAimedShare ? aimedPoint() : anyPoint());
            break;
        case Action::Drag: {
            Vec2 from = anyPoint(), to = anyPoint();
            dragGesture(front_, from, to, uniformInt(2, 30));
            break;
        }
        case Action::Pinch: {
            Vec2 c = anyPoint();
            float d1 = uniform(40, 600), d2 = uniform(40, 600);
            pinchGesture(front_, c, d1, d2, uniformInt(2, 30));
            break;
        }
        case Action::Wheel:
            scrollGesture(front_, uniform(0, 1) < 0.5f ? 1.f : -1.f);
            break;
        case Action::Back:
            keyGesture(front_, engine::Key::Escape);
            break;
        case Action::Focus:
            front_.setFocus(false);
            // May be zero frames, so focus can also come back before the game has run at all.
            frames(uniformInt(0, 3));
            front_.setFocus(true);
            break;
        case Action::Pause:
            // Pause and focus loss overlap, and no frame runs between the four calls.
            front_.setPause(true);
            front_.setFocus(false);
            front_.setPause(false);
            front_.setFocus(true);
            break;
        case Action::TimeJump:
            // From one second up to three hours, passed in one step; the frames below are the
            // first to run at the new time.
            front_.advanceClock(uniform(1, 3 * 3600));
            break;
    }
    // Let the game react before the next action.
    frames(static_cast<int>(framesFor(uniform(0, 1.5f), dt)));
}

int Monkey::run() {
    auto noteScene = [this] {
        const std::string& s = front_.engine().activeSceneName();
        if (!s.empty() && std::find(visited_.begin(), visited_.end(), s) == visited_.end())
            visited_.push_back(s);
    };
    // The hook set next hears only of later loads, so the scene already active is noted by hand.
    noteScene();
    front_.setSceneHook([this](const std::string& s) {
        // Catches scenes that are loaded and left again within one action, which noteScene,
        // looking only after the event, would miss.
        if (std::find(visited_.begin(), visited_.end(), s) == visited_.end()) visited_.push_back(s);
    });
    // The game is quit through finish before the error is printed. A failure of finish itself is
    // dropped here, because the run already counts as failed.
    auto stoppedAt = [this](int64_t event) {
        if (firstError_.empty()) return false;
        std::string ignored;
        front_.finish(ignored);
        std::fprintf(stderr, "monkey: uncaught error at event %lld (seed %llu): %s\n",
                     static_cast<long long>(event), static_cast<unsigned long long>(seed_),
                     firstError_.c_str());
        return true;
    };
    // An error while the start scene was built is event 0.
    if (stoppedAt(0)) return 1;
    int64_t ran = 0;
    for (int64_t i = 1; i <= events_; ++i) {
        if (interrupted()) break;
        // Set before the action, so a crash inside it is reported under its own number.
        g_event = static_cast<std::sig_atomic_t>(i);
        try {
            act(actionFor(uniformInt(0, totalWeight() - 1)));
        } catch (const std::exception& e) {
            // An error logged earlier in the same event keeps its place as the first one.
            if (firstError_.empty()) firstError_ = std::string("uncaught exception: ") + e.what();
        }
        ran = i;
        noteScene();
        if (stoppedAt(i)) return 1;
    }
    std::string error;
    bool finished = front_.finish(error);
    std::string scenes;
    for (const std::string& s : visited_)
        scenes += (scenes.empty() ? "" : ", ") + s;
    std::fprintf(stderr, "monkey: %lld events ran (seed %llu); scenes visited: %s\n",
                 static_cast<long long>(ran), static_cast<unsigned long long>(seed_), scenes.c_str());
    // A run without errors still returns 1 when finish fails.
    if (!finished) {
        std::fprintf(stderr, "monkey: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

}  // namespace desktop
