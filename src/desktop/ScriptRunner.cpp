/*
 * Plays script commands against the front end, from a prepared list in run() or line by line in
 * runInteractive(). Both hand each command to execute(), a switch that sends gestures and frame
 * runs through the front end, changes engine state directly, or compares that state with what the
 * script expects. A command that does not hold returns false and puts its reason in a string the
 * caller prints. Both modes stop taking commands once quit_ is set and call finish() on the front
 * end before they return their exit code.
 */
#include "desktop/ScriptRunner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>

#include "desktop/Gestures.h"
#include "desktop/ObjectQueries.h"
#include "desktop/RenderLayout.h"
#include "engine/Text.h"
#include "engine/ui/EventSystem.h"
#include "engine/world/Camera.h"
#include "story/DialogueSystem.h"
#include "story/GuideFrame.h"

namespace desktop {

using engine::Vec2;

namespace {

// Puts the text in quotes and writes a line feed as the two characters \n, so that a failure
// naming a multi-line text stays readable on one line: a"b becomes "a\"b".
std::string show(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '\n')
            out += "\\n";
        else if (c == '"')
            out += "\\\"";
        else
            out += c;
    }
    return out + "\"";
}

}  // namespace

// The sink holds a pointer to this object, which is why the class cannot be copied and why the
// destructor has to remove the sink.
LogWatch::LogWatch()
    : sink_(engine::Log::addSink([this](engine::LogLevel l, const std::string& t) {
          lines_.push_back({l, t});
      })) {}

LogWatch::~LogWatch() {
    engine::Log::removeSink(sink_);
}

bool LogWatch::sawSinceMark(const std::string& text) {
    bool found = false;
    for (size_t i = mark_; i < lines_.size() && !found; ++i)
        found = lines_[i].text.find(text) != std::string::npos;
    mark_ = lines_.size();
    return found;
}

ScriptRunner::ScriptRunner(FrontEnd& front, std::string fileName, std::vector<ScriptCommand> commands)
    : front_(front), file_(std::move(fileName)), commands_(std::move(commands)) {}

// Stops at the first command that fails, since later ones usually build on the state it should
// have left. Answers go to stdout, while failures and the closing summary go to stderr, so the two
// can be separated.
int ScriptRunner::run() {
    for (const ScriptCommand& c : commands_) {
        // Commands after a quit are skipped, not failed: the run still goes on to finish() and can
        // return 0.
        if (quit_) break;
        std::string failure, answer;
        if (!execute(c, failure, answer)) {
            // The game quits first, so that the reason is the last thing said.
            std::string ignored;
            // An error from finish() is dropped here because the command's own failure is the one
            // to report.
            front_.finish(ignored);
            std::fprintf(stderr, "%s:%lld: %s: %s\n", file_.c_str(), static_cast<long long>(c.line),
                         c.name.c_str(), failure.c_str());
            return 1;
        }
        if (!answer.empty()) std::printf("%s\n", answer.c_str());
    }
    std::string error;
    // Even when each command held, an error while finishing makes the run fail with 1.
    if (!front_.finish(error)) {
        std::fprintf(stderr, "%s: %s\n", file_.c_str(), error.c_str());
        return 1;
    }
    std::fprintf(stderr, "%s: every command held\n", file_.c_str());
    return 0;
}

// Unlike run(), a failed command does not end the session: it is answered with an error,
// remembered in allHeld, and the next line is read.
int ScriptRunner::runInteractive(std::istream& in, std::ostream& out) {
    bool allHeld = true;
    std::string line;
    int64_t lineNo = 0;
    bool tooLong = false;
    // quit_ is tested before reading, so after a quit the loop does not block waiting for another
    // line.
    while (!quit_ && readScriptLine(in, line, tooLong)) {
        // Blank and comment lines count too, so the numbers match the lines as they were sent.
        ++lineNo;
        ParsedLine parsed = parseLine(line, lineNo);
        std::string failure, answer;
        if (parsed.error.empty() && !parsed.command) continue;  // blank or a comment: no answer
        // The && matters: a line with a parse error may have no command to dereference, and
        // execute() must not run for it.
        bool held = parsed.error.empty() && execute(*parsed.command, failure, answer);
        if (!parsed.error.empty()) failure = parsed.error;
        if (held)
            out << "ok" << (answer.empty() ? "" : " ") << answer << "\n";
        else
            out << "error: " << engine::replaceAll(failure, "\n", " ") << "\n";
        // Without the flush an answer could sit in the buffer while the program at the other end
        // of a pipe waits for it before sending its next command.
        out.flush();
        allHeld = allHeld && held;
    }
    if (tooLong) {
        // The rest of such a line may never come: the run ends here.
        const std::string said = "line " + std::to_string(lineNo + 1) + " is longer than the " +
                                 std::to_string(kMaxScriptLineBytes) + " bytes a script line may hold";
        out << "error: " << said << "\n";
        out.flush();
        std::fprintf(stderr, "%s: %s\n", file_.c_str(), said.c_str());
        allHeld = false;
    }
    std::string error;
    if (!front_.finish(error)) {
        std::fprintf(stderr, "%s: %s\n", file_.c_str(), error.c_str());
        return 1;
    }
    return allHeld ? 0 : 1;
}

// Finds and checks both ends before the gesture starts, so a bad second object fails the command
// without a pointer press having been sent. numbers[0] gives the duration.
bool ScriptRunner::dragBetween(const ScriptCommand& c, std::string& failure) {
    engine::Vec2 ends[2];
    const std::string* names[2] = {&c.text, &c.value};
    Vec2 screen = front_.screenSize();
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* go = front_.engine().find(*names[i]);
        if (!go) {
            failure = "no active object " + show(*names[i]);
            return false;
        }
        auto p = screenCentreOf(go, failure);
        if (!p) return false;
        // The upper edges are exclusive: on a screen 800 wide, x = 799.5 passes and x = 800 does
        // not. Written as a negated "inside" test so that a NaN coordinate, for which each
        // comparison is false, is refused as well.
        if (!(p->x >= 0 && p->y >= 0 && p->x < screen.x && p->y < screen.y)) {
            failure = show(pathOf(go)) + " is off screen (its centre is at " + engine::toText(*p) + ")";
            return false;
        }
        ends[i] = *p;
    }
    // At least one step, so that a duration of zero frames still moves from one end to the other.
    int64_t steps = std::max<int64_t>(1, framesFor(c.numbers[0], front_.dt()));
    return held(dragGesture(front_, ends[0], ends[1], steps), failure);
}

namespace {

// Walks up the parents from t; an object counts as within itself, and a null t is within nothing.
bool within(const engine::Transform* t, const engine::Transform* root) {
    for (; t; t = t->parent())
        if (t == root) return true;
    return false;
}

// Whether something else is over the guide's point and takes the tap there: any
// UI over a world guide (the UI takes a tap before the world), and over a guide
// on a panel anything that is neither that panel's nor holds it.
bool coveredAt(const engine::GameObject* guide, Vec2 at) {
    // No UI object at the point means nothing can take the tap first.
    engine::GameObject* top = engine::EventSystem::objectAt(at);
    if (!top) return false;
    auto* frame = guide->getComponent<GuideFrame>();
    const engine::Transform* owner = guide->transform()->parent();
    // A guide without a parent has no panel to compare with, so it is treated like a world guide:
    // whatever UI is at the point covers it.
    if ((frame && frame->kind == GuideFrame::Kind::World) || !owner) return true;
    // For a guide under Canvas/Panel, a hit on Panel/Button or on Canvas itself does not cover it,
    // but a hit on Canvas/Popup does, being neither inside Panel nor above it.
    return !within(top->transform(), owner) && !within(owner, top->transform());
}

}  // namespace

std::string ScriptRunner::guideAnswer() {
    // A popup's guide first (a popup takes every tap while it is open), then
    // the guide the story keeps as its current one, else any guide on the
    // screen; of these the first a player can see and tap, else the first,
    // said to be covered.
    std::vector<engine::GameObject*> guides;
    // Skips null, inactive and already listed objects. The list keeps the order of the calls, so
    // that order is the priority among the guides.
    auto consider = [&guides](engine::GameObject* g) {
        if (g && g->activeInHierarchy() && std::find(guides.begin(), guides.end(), g) == guides.end())
            guides.push_back(g);
    };
    std::vector<GuideFrame*> frames = front_.engine().findAll<GuideFrame>();
    // Goes backwards, so that among several such frames the one findAll() returned last is
    // considered first.
    for (auto it = frames.rbegin(); it != frames.rend(); ++it)
        if ((*it)->dropWhenHidden) consider((*it)->gameObject());
    for (DialogueSystem* story : front_.engine().findAll<DialogueSystem>())
        consider(story->nowGuideObj.get());
    for (const char* name : {"ClickGuide", "TouchGuide"})
        consider(front_.engine().find(name));
    std::string covered;
    for (engine::GameObject* guide : guides) {
        // Where the player taps to follow it: the centre of what its frame marks.
        std::optional<Vec2> at;
        std::string ignored;
        if (auto* frame = guide->getComponent<GuideFrame>())
            at = frame->targetScreenPoint();
        else
            at = screenCentreOf(guide, ignored);
        // A guide with no point on the screen is passed over entirely; it is not reported as
        // covered.
        if (!at) continue;
        char point[64];
        // Rounds to a tenth of a pixel, and %g leaves out trailing zeros: 412.26 is printed as
        // 412.3 and 412.04 as 412.
        std::snprintf(point, sizeof point, "%g %g", std::round(at->x * 10) / 10, std::round(at->y * 10) / 10);
        const std::string answer = std::string(point) + " " + pathOf(guide);
        if (!coveredAt(guide, *at)) return answer;
        // Only the first covered guide is kept, and it is used only if no later guide turns out to
        // be tappable.
        if (covered.empty()) covered = "covered " + answer;
    }
    return covered.empty() ? "none" : covered;
}

bool ScriptRunner::frames(int64_t n, std::string& failure) {
    // Headless, nothing looks at the frames between screenshots, which draw their own.
    return held(front_.runFrames(n, false), failure);
}

// Turns the result of a frame run or gesture into a command result. On false the run was cut
// short, and interrupted() tells which of the two reasons applies; on true failure is left
// untouched.
bool ScriptRunner::held(bool ranOn, std::string& failure) {
    if (ranOn) return true;
    failure = interrupted() ? "interrupted" : "the window was closed";
    return false;
}

bool ScriptRunner::tapAt(Vec2 p, std::string& failure) {
    return held(tapGesture(front_, p), failure);
}

// The arguments are not counted here: c.numbers must already hold as many entries as the case
// reads, up to n[4] for a drag or pinch. A false return comes with failure filled in, and answer
// is set only by guide and "dump -".
bool ScriptRunner::execute(const ScriptCommand& c, std::string& failure, std::string& answer) {
    const auto& n = c.numbers;
    const double dt = front_.dt();
    switch (c.kind) {
        // Wait takes a duration, which framesFor() turns into frames using the front end's time
        // step; Frames takes the count itself.
        case CommandKind::Wait:
            return frames(framesFor(n[0], dt), failure);
        case CommandKind::Frames:
            return frames(static_cast<int64_t>(n[0]), failure);
        case CommandKind::Tap:
            return tapAt({static_cast<float>(n[0]), static_cast<float>(n[1])}, failure);
        case CommandKind::TapWorld: {
            engine::Camera* cam = engine::Camera::main();
            if (!cam) {
                failure = "there is no main camera";
                return false;
            }
            // The script gives only x and y; the point is taken at z = 0 in the world and turned
            // into screen coordinates by the main camera.
            engine::Vec3 s = cam->worldToScreenPoint({static_cast<float>(n[0]), static_cast<float>(n[1]), 0});
            return tapAt({s.x, s.y}, failure);
        }
        // The two kinds differ only in how the centre is found. Both end in an ordinary tap at
        // that point, so whatever lies on top there may receive it instead of the named object.
        case CommandKind::TapObject:
        case CommandKind::Click: {
            engine::GameObject* go = front_.engine().find(c.text);
            if (!go) {
                failure = "no active object " + show(c.text);
                return false;
            }
            auto p = c.kind == CommandKind::Click ? rectCentreOf(go, failure) : screenCentreOf(go, failure);
            // The centre function was given failure to fill in, so there is no message to add
            // here.
            if (!p) return false;
            Vec2 screen = front_.screenSize();
            if (!(p->x >= 0 && p->y >= 0 && p->x < screen.x && p->y < screen.y)) {
                failure = show(pathOf(go)) + " is off screen (its centre is at " + engine::toText(*p) + ")";
                return false;
            }
            return tapAt(*p, failure);
        }
        case CommandKind::Drag: {
            Vec2 a{static_cast<float>(n[0]), static_cast<float>(n[1])};
            Vec2 b{static_cast<float>(n[2]), static_cast<float>(n[3])};
            return held(dragGesture(front_, a, b, std::max<int64_t>(1, framesFor(n[4], dt))), failure);
        }
        case CommandKind::Pinch: {
            Vec2 centre{static_cast<float>(n[0]), static_cast<float>(n[1])};
            float d1 = static_cast<float>(n[2]), d2 = static_cast<float>(n[3]);
            return held(pinchGesture(front_, centre, d1, d2, std::max<int64_t>(1, framesFor(n[4], dt))),
                        failure);
        }
        case CommandKind::Scroll:
            return held(scrollGesture(front_, static_cast<float>(n[0])), failure);
        case CommandKind::Key:
            return held(keyGesture(front_, c.key), failure);
        case CommandKind::Focus:
            front_.setFocus(c.flag);
            return true;
        case CommandKind::Pause:
            front_.setPause(c.flag);
            return true;
        case CommandKind::DragObject:
            return dragBetween(c, failure);
        case CommandKind::Clock: {
            // Dates stay within the years 1 to 9999, which every saved time can hold.
            engine::DateTime now = front_.engine().device().now();
            constexpr double kTicks = engine::DateTime::kTicksPerSecond;
            // Added up as doubles, so that a huge number of seconds becomes a large value the
            // range test refuses, where a sum in 64-bit integers could overflow first. An n[0] of
            // 3600 tests the time one hour from now, before the clock is touched.
            double ticks = static_cast<double>(now.ticks) + n[0] * kTicks;
            double last = static_cast<double>(engine::DateTime::fromParts(9999, 12, 31, 23, 59, 59).ticks);
            if (ticks < 0 || ticks > last) {
                failure = "the clock would leave the years 1 to 9999 (it shows " +
                          now.format("yyyy-MM-dd HH:mm:ss") + ")";
                return false;
            }
            front_.advanceClock(n[0]);
            return true;
        }
        case CommandKind::Restart:
            front_.restart();
            return true;
        case CommandKind::Quit:
            front_.quitGame();
            // Setting the flag is what ends the loops in run() and runInteractive(); this command
            // itself still counts as held.
            quit_ = true;
            return true;
        case CommandKind::LoadScene: {
            engine::Engine& e = front_.engine();
            // Checked up front so that a misspelt name fails on this line, with the list of valid
            // names.
            if (!e.hasScene(c.text)) {
                std::string names;
                for (const std::string& s : e.sceneNames())
                    names += (names.empty() ? "" : ", ") + s;
                failure = "no scene " + show(c.text) + " (the scenes are " + names + ")";
                return false;
            }
            // As the game's own loads: the change happens at the end of the frame.
            e.loadScene(c.text);
            // Running one frame lets the change take effect, so that the next command already
            // meets the new scene.
            return frames(1, failure);
        }
        case CommandKind::Set:
        case CommandKind::SetText: {
            engine::PreferenceStore& p = front_.engine().prefs();
            // Set stores a number, cut to a 32-bit integer, and SetText stores a string;
            // ExpectPref reads back whichever type the key holds.
            if (c.kind == CommandKind::Set)
                p.setInt(c.text, static_cast<int32_t>(n[0]));
            else
                p.setString(c.text, c.value);
            // Written at once, so that a restart on the next line keeps it.
            p.flush();
            p.writeNow();
            front_.checkSaveFolder();
            return true;
        }
        case CommandKind::Guide:
            answer = guideAnswer();
            return true;
        case CommandKind::Screenshot:
            return front_.saveScreenshot(c.text, failure);
        case CommandKind::Dump: {
            // runInteractive() writes an answer out as it is and promises one line per command, so
            // this branch uses dump() and not the pretty form written to files.
            if (c.text == "-") {
                answer = dumpTree(front_.engine(), &front_.fonts()).dump();
                return true;
            }
            std::ofstream out(c.text, std::ios::binary | std::ios::trunc);
            if (out) out << engine::toPrettyJson(dumpTree(front_.engine(), &front_.fonts())) << "\n";
            // One test covers both cases: a file that did not open skips the write above and is
            // still in a failed state here.
            if (!out) {
                failure = "cannot write " + c.text;
                return false;
            }
            return true;
        }
        // The expect commands run no frames of their own. They compare the state as it is now, so
        // a script has to wait first for anything that takes time.
        case CommandKind::ExpectScene: {
            const std::string& now = front_.engine().activeSceneName();
            if (now == c.text) return true;
            failure = "the active scene is " + show(now) + ", not " + show(c.text);
            return false;
        }
        case CommandKind::ExpectActive: {
            // Looks among inactive objects too, which the engine's find() would miss. An object
            // that does not exist fails the command even when "inactive" was expected.
            engine::GameObject* go = findAnyObject(front_.engine(), c.text);
            if (!go) {
                failure = "no object " + show(c.text);
                return false;
            }
            if (go->activeInHierarchy() == c.flag) return true;
            failure = show(pathOf(go)) + " is " + (go->activeInHierarchy() ? "active" : "inactive");
            return false;
        }
        case CommandKind::ExpectText: {
            engine::GameObject* go = findAnyObject(front_.engine(), c.text);
            if (!go) {
                failure = "no object " + show(c.text);
                return false;
            }
            auto text = textOf(go);
            // Having no text to show differs from showing an empty one: an empty text goes on to
            // the comparison and matches an empty expected value.
            if (!text) {
                failure = show(pathOf(go)) + " shows no text";
                return false;
            }
            // The whole text must match exactly, line feeds included; a partial match is not
            // enough.
            if (*text == c.value) return true;
            failure = show(pathOf(go)) + " shows " + show(*text) + ", not " + show(c.value);
            return false;
        }
        case CommandKind::ExpectLog:
            // Each check uses up the lines logged so far, so two checks in a row cannot both match
            // lines from the same burst.
            if (log_.sawSinceMark(c.text)) return true;
            failure = "no log line containing " + show(c.text) + " since the last expect-log";
            return false;
        case CommandKind::ExpectPref: {
            engine::PreferenceStore& p = front_.engine().prefs();
            // Tested first because the getters below would return their default for a missing key,
            // making it look like a stored 0 or empty text.
            if (!p.hasKey(c.text)) {
                failure = "the key " + show(c.text) + " is not set";
                return false;
            }
            // Numbers are compared as text: a stored 5 matches "5" but not "05" or "5.0".
            std::string actual =
                p.holdsText(c.text) ? p.getString(c.text, "") : std::to_string(p.getInt(c.text, 0));
            if (actual == c.value) return true;
            failure = show(c.text) + " is " + show(actual) + ", not " + show(c.value);
            return false;
        }
    }
    // Each enumerator returns inside the switch, so this is reached only by a value outside the
    // enum. A new kind needs its own case, or it ends here.
    failure = "not a command";
    return false;
}

}  // namespace desktop
