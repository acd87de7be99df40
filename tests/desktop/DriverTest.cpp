// The front end and the script driver against a small scene of their own:
// what a script does reaches the game as a player's input would, what the
// game shows lands where it should on the picture, and launches keep or drop
// saves as a real process would.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "desktop/FrontEnd.h"
#include "desktop/Monkey.h"
#include "desktop/ScriptRunner.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"
#include "engine/world/Collider2D.h"
#include "engine/world/Sprite.h"
#include "engine/world/SpriteRenderer.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;
using engine::Vec2;

// Everything the game saw, frame by frame.
struct Seen {
    // Positions are screen pixels with the origin at the bottom left, in the order the events
    // arrived, so front() is the test's first and back() its latest.
    std::vector<Vec2> downs, ups, moves;
    // One entry for each update that sees exactly two touches, so the first is the spread at the
    // press and later ones follow the movement.
    std::vector<float> pinchDistances;
    int backKeys = 0;
    float scroll = 0;
    int clicks = 0;
    int quits = 0;
    // Switches a test sets before or between launches; start() leaves them alone.
    bool quitOnBack = false;
    int quitAfterFrames = 0;  // when positive, the game quits itself after that many updates
};
// Global because Recorder objects come and go with their scene: the counts have to outlive a
// restart or a scene load within one test.
Seen g_seen;

// Put into the scene by buildScene, this copies the engine's input into g_seen at each update, so
// the tests judge what a running game would read rather than what the driver meant to send.
class Recorder : public engine::Behaviour {
  public:
    void update() override {
        const engine::InputState& in = engine::Engine::current().input();
        for (const engine::PointerEvent& e : in.pointerEvents()) {
            if (e.type == engine::PointerEvent::Down) g_seen.downs.push_back(e.position);
            if (e.type == engine::PointerEvent::Up) g_seen.ups.push_back(e.position);
            if (e.type == engine::PointerEvent::Move) g_seen.moves.push_back(e.position);
        }
        if (in.touches().size() == 2)
            g_seen.pinchDistances.push_back(
                Vec2::distance(in.touches()[0].position, in.touches()[1].position));
        // A script's "key Back" reaches the game as Escape.
        if (in.keyPressed(engine::Key::Escape)) {
            ++g_seen.backKeys;
            if (g_seen.quitOnBack) engine::Engine::current().requestQuit();
        }
        g_seen.scroll += in.scroll();
        // The first test keeps the counter from going below zero, so the quit is asked for once:
        // 20 counts down over twenty updates, the twentieth asks, and from then on 0 means off,
        // also for a later launch.
        if (g_seen.quitAfterFrames > 0 && --g_seen.quitAfterFrames == 0)
            engine::Engine::current().requestQuit();
    }
    void onApplicationQuit() override { ++g_seen.quits; }
};

const engine::Color kButtonRed{1, 0, 0, 1}, kBoxGreen{0, 1, 0, 1}, kCoverBlue{0, 0, 1, 1};

// Camera at the origin (128 pixels a unit), a green box with a collider at
// (2, 1), a red button "Ok" 300 pixels below the centre, and optionally a blue
// full-screen cover over everything.
void buildScene(engine::Engine& e, bool cover) {
    // The builder runs whenever the scene is loaded, long after this function has returned, hence
    // the capture of cover by value.
    e.registerScene("Intro", [cover] {
        auto* rec = engine::GameObject::create("Recorder");
        rec->addComponent<Recorder>();

        auto* cam = engine::GameObject::create("Main Camera");
        // The size is half the visible height: 10 units fill the 1080 rows of the picture, which
        // is where the tests' world coordinates get their scale.
        cam->addComponent<engine::Camera>()->setOrthographicSize(5);
        cam->transform()->setPosition({0, 0, -10});

        auto* box = engine::GameObject::create("Box");
        box->transform()->setPosition({2, 1, 0});
        box->addComponent<engine::BoxCollider2D>()->setSize({1, 1});
        box->addComponent<engine::SpriteRenderer>()->setSprite(
            engine::Sprite::make("BoxSprite", 1, 1, kBoxGreen));

        auto* canvas = engine::GameObject::create<engine::RectTransform>("Canvas");
        canvas->addComponent<engine::Canvas>();
        canvas->addComponent<engine::GraphicRaycaster>();
        auto* ok = engine::GameObject::create<engine::RectTransform>("Ok", canvas->transform());
        // The offset counts from the canvas centre with y upwards, so on a 1920 by 1080 picture
        // the middle of the button is at (960, 540 - 300) = (960, 240).
        static_cast<engine::RectTransform*>(ok->transform())->setCentered({200, 100}, {0, -300});
        ok->addComponent<engine::Image>()->setColor(kButtonRed);
        auto* button = ok->addComponent<engine::Button>();
        // With no transition the button does not recolour its image, so a screenshot can be
        // compared with the exact red.
        button->setTransition(engine::Selectable::Transition::None);
        button->onClick.addListener([] { ++g_seen.clicks; });
        // Created after the button under the same canvas, so it lies above it both when drawn and
        // when hit. It exists without the cover too, only inactive, which lets a script ask for
        // its state.
        auto* c = engine::GameObject::create<engine::RectTransform>("Cover", canvas->transform());
        static_cast<engine::RectTransform*>(c->transform())->setStretch();
        c->addComponent<engine::Image>()->setColor(kCoverBlue);
        c->setActive(cover);
    });
}

// Gives each test a folder, options and recording of its own. Tests adjust options_ first, then
// call start(), then drive the game through run() or the returned front end.
class DriverTest : public ::testing::Test {
  protected:
    DriverTest() {
        // The process id keeps test programs running side by side apart, the counter keeps the
        // fixtures within one process apart.
        static std::atomic<int> n{0};
        dir_ = fs::temp_directory_path() /
               ("hamlet-driver-" + std::to_string(::getpid()) + "-" + std::to_string(++n));
        fs::create_directories(dir_);
        options_.headless = true;
        options_.seed = 1;
        // Only the path is set here; a test that wants files in the save folder before the launch
        // has to create the folder itself.
        options_.saveDir = (dir_ / "save").string();
        // Cleared once per test and not in start(), so counts add up over several launches of one
        // test.
        g_seen = Seen{};
        engine::Log::setConsole(false);
    }
    ~DriverTest() override {
        // The front end goes first, while its save folder still exists; deleting the folder under
        // a live game would mix its closing work with the removal.
        front_.reset();
        engine::Log::setConsole(true);
        std::error_code ec;
        // The overload with an error code does not throw, and an exception leaving a destructor
        // would end the whole test program.
        fs::remove_all(dir_, ec);
    }

    // Launches a fresh front end on the same save folder, with options_ as they are now. A second
    // call destroys the previous front end, so references returned earlier must not be used
    // afterwards.
    FrontEnd& start(bool cover = false) {
        // The new object is constructed while the old one still lives, but the assignment destroys
        // the old one before init() runs below, so the two are not started on the folder together.
        front_ = std::make_unique<FrontEnd>(options_);
        // The registrar is kept by the front end beyond this call, so it holds its own copy of
        // cover.
        front_->setSceneRegistrar([cover](engine::Engine& e) { buildScene(e, cover); });
        std::string error;
        EXPECT_TRUE(front_->init(error)) << error;
        front_->launch();
        return *front_;
    }
    int run(const std::string& script) {
        ParsedScript p = parseScript(script);
        // The message is only evaluated when the expectation fails, that is when there is an error
        // to dereference.
        EXPECT_FALSE(p.error) << p.error->message;
        // The result is the script's exit code: 0 when the commands went through, 1 when one
        // failed. "test.script" is the name that error messages put before the line number.
        return ScriptRunner(*front_, "test.script", p.commands).run();
    }
    // The colour at a screen point (origin bottom left) of a saved screenshot.
    uint32_t pixelAt(const fs::path& png, Vec2 screen) {
        SDL_Surface* raw = IMG_Load(png.string().c_str());
        EXPECT_NE(raw, nullptr) << IMG_GetError();
        // Zero is fully transparent black, which equals none of the opaque colours the tests look
        // for.
        if (!raw) return 0;
        // Whatever layout the PNG was loaded in, a pixel now reads as 0xAARRGGBB, so opaque red is
        // 0xFFFF0000.
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(raw);
        // Surface rows count from the top, screen points from the bottom: in a picture 1080 high,
        // y 240 is row 1080 - 1 - 240 = 839. The point must lie inside the picture.
        int x = static_cast<int>(screen.x), y = s->h - 1 - static_cast<int>(screen.y);
        // The pitch is a row's length in bytes and may include padding, so the row is found by
        // byte arithmetic before the cast to whole pixels.
        uint32_t v = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x];
        SDL_FreeSurface(s);
        return v;
    }

    fs::path dir_;
    Options options_;
    std::unique_ptr<FrontEnd> front_;
};

TEST_F(DriverTest, ClickPressesTheButtonAtItsCentre) {
    start();
    // The bare name and the path from the canvas name the same object, and both have to hit it.
    EXPECT_EQ(run("frames 1\nclick Ok\nclick Canvas/Ok\n"), 0);
    EXPECT_EQ(g_seen.clicks, 2);
    ASSERT_EQ(g_seen.downs.size(), 2u);
    EXPECT_EQ(g_seen.downs[0], Vec2(960, 240));
    EXPECT_EQ(g_seen.ups[0], Vec2(960, 240));
}

TEST_F(DriverTest, AnOverlayOnTopBlocksTheClick) {
    start(true);
    // The script still succeeds: the command finds its object and presses at its centre, and which
    // object receives the press is up to the game's own raycast.
    EXPECT_EQ(run("frames 1\nclick Ok\n"), 0);
    EXPECT_EQ(g_seen.downs.size(), 1u);  // the press happened...
    EXPECT_EQ(g_seen.clicks, 0);         // ...on the cover
}

TEST_F(DriverTest, WorldTapsGoThroughTheMainCamera) {
    start();
    // Aiming at the object and at its world position must give the same pixel: 960 + 2 * 108 =
    // 1176 and 540 + 1 * 108 = 648. World (0, 0) is the centre of the picture.
    EXPECT_EQ(run("tap-object Box\ntapworld 2 1\ntapworld 0 0\n"), 0);
    ASSERT_EQ(g_seen.downs.size(), 3u);
    // Orthographic size 5 over 1080 pixels: 108 pixels a unit from the centre.
    EXPECT_EQ(g_seen.downs[0], Vec2(1176, 648));
    EXPECT_EQ(g_seen.downs[1], Vec2(1176, 648));
    EXPECT_EQ(g_seen.downs[2], Vec2(960, 540));
}

TEST_F(DriverTest, DragsAndPinchesMoveStepByStep) {
    start();
    // 0.05 s at 1/60 s: three steps after the press.
    EXPECT_EQ(run("drag 0 100 300 100 0.05\npinch 960 540 100 400 0.05\n"), 0);
    // The pinch's first finger is the primary pointer too.
    ASSERT_EQ(g_seen.downs.size(), 2u);
    // The pinch starts with its fingers 100 apart around x 960, so the first is at 960 - 50 = 910.
    // The second finger adds a touch but no pointer press, which leaves two presses in all.
    EXPECT_EQ(g_seen.downs[0], Vec2(0, 100));
    EXPECT_EQ(g_seen.downs[1], Vec2(910, 540));
    ASSERT_GE(g_seen.moves.size(), 3u);
    // Three steps over 300 pixels are 100 each, so the moves stop at x 100, 200 and 300, the last
    // one on the target itself.
    EXPECT_EQ(g_seen.moves[0], Vec2(100, 100));
    EXPECT_EQ(g_seen.moves[2], Vec2(300, 100));
    EXPECT_EQ(g_seen.ups.front(), Vec2(300, 100));
    ASSERT_GE(g_seen.pinchDistances.size(), 4u);
    EXPECT_FLOAT_EQ(g_seen.pinchDistances.front(), 100);
    // The press records 100, then the three steps record 200, 300 and 400, so index 3 is the final
    // spread.
    EXPECT_FLOAT_EQ(g_seen.pinchDistances[3], 400);
}

TEST_F(DriverTest, KeysAndTheWheelArriveOnce) {
    start();
    EXPECT_EQ(run("key Back\nscroll 2\nscroll -0.5\n"), 0);
    EXPECT_EQ(g_seen.backKeys, 1);
    // The two commands add up to (2 - 0.5) * 0.1 = 0.15. An input that stayed set for a second
    // frame would make the sum larger.
    EXPECT_FLOAT_EQ(g_seen.scroll, 0.15f);  // 0.1 a notch
}

TEST_F(DriverTest, FailingCommandsStopTheScriptWithExitOne) {
    // Each script fails for a reason of its own, such as a wrong scene name, an object that does
    // not exist, a button without that text or an inactive object, so one broken check cannot hide
    // behind another.
    for (const char* s :
         {"expect-scene Main\n", "click Nowhere\n", "tap-object Recorder\n", "expect-text Ok x\n",
          "expect-active Cover true\n", "expect-pref Missing 1\n", "expect-log never-logged\n"}) {
        start();
        EXPECT_EQ(run(s), 1) << s;
    }
    // The same kinds of command succeed when the state matches, which shows that the failures
    // above come from the state and not from the commands.
    start();
    EXPECT_EQ(run("expect-active Cover false\nexpect-active Ok true\nexpect-scene Intro\n"), 0);
}

TEST_F(DriverTest, ScreenshotShowsTheWorldAndTheCanvasInPlace) {
    start();
    fs::path shot = dir_ / "shot.png";
    EXPECT_EQ(run("frames 2\nscreenshot " + shot.string() + "\n"), 0);
    EXPECT_EQ(pixelAt(shot, {960, 240}), 0xFFFF0000u);   // the button
    EXPECT_EQ(pixelAt(shot, {1176, 648}), 0xFF00FF00u);  // the box's centre
    // A point near the top left, away from the button: the red must not have spread over the
    // picture.
    EXPECT_NE(pixelAt(shot, {100, 1000}), 0xFFFF0000u);

    start(true);
    fs::path covered = dir_ / "covered.png";
    EXPECT_EQ(run("frames 1\nscreenshot " + covered.string() + "\n"), 0);
    EXPECT_EQ(pixelAt(covered, {960, 240}), 0xFF0000FFu);
    // The canvas is drawn after the world, so the cover hides the box as well as the button.
    EXPECT_EQ(pixelAt(covered, {1176, 648}), 0xFF0000FFu);
}

TEST_F(DriverTest, RestartDropsWhatWasNotWrittenAndKeepsWhatWas) {
    FrontEnd& f = start();
    f.engine().prefs().setInt("Flushed", 1);
    // flush() only asks for the write; without the frame that follows, the value would still be in
    // memory alone.
    f.engine().prefs().flush();
    f.runFrames(1);  // the end of the frame writes it
    f.engine().prefs().setInt("Unflushed", 2);
    // Stands for a killed process: the prefs are read back from disk, so the value set without a
    // flush is lost.
    f.restart();
    EXPECT_EQ(f.engine().prefs().getInt("Flushed", 0), 1);
    EXPECT_FALSE(f.engine().prefs().hasKey("Unflushed"));
    EXPECT_EQ(g_seen.quits, 0);  // a killed process hears nothing
    EXPECT_EQ(f.engine().activeSceneName(), "Intro");
}

TEST_F(DriverTest, PresetsAreWrittenAtTheFirstLaunchOnly) {
    // The explicit types choose between the integer and the text form a preset value can take.
    options_.presets = {{"Story", int32_t{10}}, {"Mode", std::string("Battle")}};
    FrontEnd& f = start();
    EXPECT_EQ(f.engine().prefs().getInt("Story", 0), 10);
    EXPECT_EQ(f.engine().prefs().getString("Mode", ""), "Battle");
    EXPECT_TRUE(fs::exists(fs::path(options_.saveDir) / "prefs.json"));  // flushed to disk at once
    // The saved value now differs from the preset, so a preset applied again at the second launch
    // would show as 10 instead of 11.
    f.engine().prefs().setInt("Story", 11);
    f.engine().prefs().flush();
    f.runFrames(1);
    f.restart();
    EXPECT_EQ(f.engine().prefs().getInt("Story", 0), 11);
}

TEST_F(DriverTest, TheClockRunsWithTheFramesAndCarriesOverARestart) {
    options_.clock = engine::DateTime::fromParts(2024, 1, 1, 12, 0, 0);
    // Half a second a frame makes the arithmetic easy to follow: four frames move the clock by 2
    // seconds.
    options_.dt = 0.5;
    FrontEnd& f = start();
    EXPECT_EQ(f.engine().device().now().format("yyyy-MM-dd HH:mm:ss"), "2024-01-01 12:00:00");
    f.runFrames(4);
    EXPECT_EQ(f.engine().device().now().format("HH:mm:ss"), "12:00:02");
    f.advanceClock(3600);
    EXPECT_EQ(f.engine().device().now().format("HH:mm:ss"), "13:00:02");
    f.restart();
    // The restart neither goes back to the start time in the options nor adds time of its own.
    EXPECT_EQ(f.engine().device().now().format("HH:mm:ss"), "13:00:02");
    f.advanceClock(-7200);  // clocks may go back
    EXPECT_EQ(f.engine().device().now().format("HH:mm:ss"), "11:00:02");
}

TEST_F(DriverTest, TheGameQuittingItselfIsAQuitThenANewLaunch) {
    // Set after the fixture cleared the recording and before the launch; it stays on after the
    // relaunch, but the script presses Back only once.
    g_seen.quitOnBack = true;
    FrontEnd& f = start();
    EXPECT_EQ(run("frames 1\nkey Back\nexpect-scene Intro\nexpect-log \"launching it again\"\n"), 0);
    // The commands after the key run against the new launch, which is why the script can go on and
    // still finds its scene.
    EXPECT_EQ(f.relaunches(), 1);
    EXPECT_EQ(g_seen.quits, 2);  // the game's own quit, then the end of the script
}

TEST_F(DriverTest, HeadlessRunsDrawOnlyThePicturesAScreenshotNeeds) {
    FrontEnd& f = start();
    EXPECT_EQ(run("tap 10 10\ndrag 0 100 300 100 0.2\nkey Back\nwait 0.5\n"), 0);
    // A tap, a drag, a key and a wait run many frames, and none of them is drawn.
    EXPECT_EQ(f.picturesDrawn(), 0);
    start();
    EXPECT_EQ(run("frames 3\nscreenshot " + (dir_ / "one.png").string() + "\n"), 0);
    // Read through front_ because the second start() destroyed the front end f refers to. Three
    // frames and a screenshot cost one picture, not four.
    EXPECT_EQ(front_->picturesDrawn(), 1);

    // Open-ended: the game quits itself after some frames; --screenshot draws the last one.
    options_.screenshot = (dir_ / "end.png").string();
    // Set before start() so that the countdown covers the updates of this launch; it is what ends
    // runHeadless(), which has no script to finish.
    g_seen.quitAfterFrames = 20;
    FrontEnd& open = start();
    EXPECT_EQ(open.runHeadless(), 0);
    EXPECT_TRUE(fs::exists(dir_ / "end.png"));
    EXPECT_EQ(open.picturesDrawn(), 1);
}

// Fails inside the scene builder, before the game has had a frame, which is the earliest error of
// its own a scene can cause.
class Thrower : public engine::Behaviour {
  public:
    void awake() override { throw std::runtime_error("broken while the scene is built"); }
};

TEST_F(DriverTest, TheMonkeyCountsAnErrorOfTheLaunchAndLeavesNoHookBehind) {
    // Made before the launch, as the executable does: the start scene's own error stops it at once.
    front_ = std::make_unique<FrontEnd>(options_);
    front_->setSceneRegistrar([](engine::Engine& e) {
        e.registerScene("Intro", [] { engine::GameObject::create("Broken")->addComponent<Thrower>(); });
    });
    std::string error;
    ASSERT_TRUE(front_->init(error)) << error;
    {
        // The monkey refers to the front end, so this block ends its life before start() below
        // replaces that front end. Its last argument is the seed that the error message repeats.
        Monkey monkey(*front_, 5, 1);
        front_->launch();
        // Capturing begins after launch(), so the text checked below is what run() itself reports:
        // the error was kept until then, and it is counted before the first of the 5 events.
        testing::internal::CaptureStderr();
        EXPECT_EQ(monkey.run(), 1);
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("uncaught error at event 0 (seed 1)"), std::string::npos) << said;
        EXPECT_NE(said.find("broken while the scene is built"), std::string::npos) << said;
    }

    // A monkey that is gone hears no more scene loads of the front end it played on.
    FrontEnd& f = start();
    // With no events to play, the run has only the launch to judge and returns 0 for a sound
    // scene.
    auto monkey = std::make_unique<Monkey>(f, 0, 1);
    testing::internal::CaptureStderr();
    EXPECT_EQ(monkey->run(), 0);
    testing::internal::GetCapturedStderr();
    monkey.reset();
    // Loads the scene once more with the monkey destroyed; a hook left registered would be called
    // on an object that no longer exists.
    f.restart();
    EXPECT_EQ(f.engine().activeSceneName(), "Intro");
}

}  // namespace
}  // namespace desktop

namespace desktop {
namespace {

TEST_F(DriverTest, SetValuesAreOnDiskAtOnceAndLoadSceneRebuildsTheScene) {
    FrontEnd& f = start();
    // No frame between the writes and the restart: they must be on disk already.
    EXPECT_EQ(run("set Probe -7\nset-text Note \"two words\"\nset-text Empty \"\"\nrestart\n"
                  "expect-pref Probe -7\nexpect-pref Note \"two words\"\n"),
              0);
    // An empty text is a stored value and not an absent key.
    EXPECT_TRUE(f.engine().prefs().hasKey("Empty"));
    // Kept for its address alone; once the scene is loaded again the object must not be used
    // through this pointer.
    engine::GameObject* before = f.engine().find("Box");
    EXPECT_EQ(run("load-scene Intro\nexpect-scene Intro\n"), 0);
    EXPECT_NE(f.engine().find("Box"), nullptr);
    EXPECT_NE(f.engine().find("Box"), before);  // a fresh copy of the scene

    testing::internal::CaptureStderr();
    // The failing command is on the second line, so the message has to carry the 2, and it lists
    // the scenes that could have been loaded.
    EXPECT_EQ(run("frames 1\nload-scene Nowhere\n"), 1);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("test.script:2: load-scene: no scene \"Nowhere\" (the scenes are Intro)"),
              std::string::npos)
        << said;
}

TEST_F(DriverTest, TheClockStaysWithinTheYearsASaveCanHold) {
    options_.clock = engine::DateTime::fromParts(9990, 1, 1);
    start();
    testing::internal::CaptureStderr();
    // The first step is one day and allowed. The second is about 285 years and would pass 9999, so
    // it is refused, and the message still shows the 9990-01-02 reached by the first.
    EXPECT_EQ(run("clock +86400\nclock +9000000000\n"), 1);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(
        said.find("test.script:2: clock: the clock would leave the years 1 to 9999 (it shows 9990-01-02"),
        std::string::npos)
        << said;
    // The lower bound: 285 years back from year 2 would fall before year 1.
    options_.clock = engine::DateTime::fromParts(2, 1, 1);
    start();
    testing::internal::CaptureStderr();
    EXPECT_EQ(run("clock -9000000000\n"), 1);
    testing::internal::GetCapturedStderr();
}

TEST_F(DriverTest, TheInteractiveModeAnswersEachLineAsItComes) {
    start();
    std::istringstream in(
        "frames 1\n"
        "# a comment gets no answer\n"
        "\n"
        "expect-scene Nowhere\n"
        "tap 1 2 3\n"
        "drag-object Ok Box 0.05\n"
        "guide\n"
        "dump -\n"
        "quit\n"
        "frames 1\n");
    std::ostringstream out;
    // A refused line does not end this mode as it ends a script file: the later lines are still
    // answered, but the result is 1.
    EXPECT_EQ(ScriptRunner(*front_, "stdin", {}).runInteractive(in, out), 1);
    std::vector<std::string> lines = engine::split(out.str(), '\n');
    // Ten lines go in. The comment, the blank line and the line after quit get no answer, which
    // leaves seven answers and the empty piece behind the last newline. A dump spread over several
    // lines would break this count.
    ASSERT_EQ(lines.size(), 8u) << out.str();  // the last is empty: every answer ends its line
    EXPECT_EQ(lines[0], "ok");
    EXPECT_EQ(lines[1], "error: the active scene is \"Intro\", not \"Nowhere\"");
    EXPECT_EQ(lines[2], "error: tap takes 2 arguments (tap X Y), got 3");
    EXPECT_EQ(lines[3], "ok");
    EXPECT_EQ(lines[4], "ok none");
    EXPECT_EQ(lines[5].substr(0, 4), "ok {");
    // Dropping the three characters of "ok " leaves the JSON by itself.
    EXPECT_TRUE(engine::Json::accept(lines[5].substr(3)));
    EXPECT_EQ(lines[6], "ok");  // quit; nothing after it runs
    // The drag went from the button's centre to the box's.
    ASSERT_FALSE(g_seen.downs.empty());
    // The tap with three arguments was refused before it pressed anything, so the last press and
    // release belong to the drag.
    EXPECT_EQ(g_seen.downs.back(), Vec2(960, 240));
    EXPECT_EQ(g_seen.ups.back(), Vec2(1176, 648));
}

}  // namespace
}  // namespace desktop

namespace desktop {
namespace {

// An input line that never ends is refused once it passes the limit, and the run ends.
TEST_F(DriverTest, TheInteractiveModeRefusesALineBeyondTheLimitAndEnds) {
    start();
    // One byte over the limit is the shortest line to be refused; the valid line after it shows
    // that nothing more is answered.
    std::istringstream in("frames 1\n" + std::string(kMaxScriptLineBytes + 1, 'x') + "\nframes 1\n");
    std::ostringstream out;
    testing::internal::CaptureStderr();
    EXPECT_EQ(ScriptRunner(*front_, "stdin", {}).runInteractive(in, out), 1);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(out.str(), "ok\nerror: line 2 is longer than the 4096 bytes a script line may hold\n");
}

// A damaged save is said on screen once a run, not only in the terminal and the log.
TEST_F(DriverTest, ADamagedSaveIsSaidOnScreenOnceARun) {
    const fs::path save = options_.saveDir;
    fs::create_directories(save);
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the front end reads it. One value has the wrong type, the other is fine.
    std::ofstream(save / "prefs.json") << "{\"CoinAmount\": 1.5, \"Language\": \"en\"}";
    std::vector<std::string> said;
    front_ = std::make_unique<FrontEnd>(options_);
    front_->setSceneRegistrar([](engine::Engine& e) { buildScene(e, false); });
    // Set before init() and launch(), so that a notice raised by either of them is heard.
    front_->setNoticeHook([&](const std::string& text) { said.push_back(text); });
    std::string error;
    ASSERT_TRUE(front_->init(error)) << error;
    front_->launch();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("The saved game in " + save.string() + " was damaged"), std::string::npos)
        << said[0];
    EXPECT_NE(said[0].find("the value of 'CoinAmount' is not an integer"), std::string::npos) << said[0];
    // Damages the file again so that the restart has something to complain about; the count
    // staying at 1 shows that a restart belongs to the same run.
    std::ofstream(save / "prefs.json") << "{\"CoinAmount\": 1.5}";
    front_->restart();
    EXPECT_EQ(said.size(), 1u);

    // A sound save says nothing.
    front_.reset();
    fs::remove_all(save);
    said.clear();
    front_ = std::make_unique<FrontEnd>(options_);
    front_->setSceneRegistrar([](engine::Engine& e) { buildScene(e, false); });
    front_->setNoticeHook([&](const std::string& text) { said.push_back(text); });
    ASSERT_TRUE(front_->init(error)) << error;
    front_->launch();
    EXPECT_TRUE(said.empty());
}

// A lock file that cannot keep a second game out refuses the start, as a
// second game is refused, instead of running unguarded.
TEST_F(DriverTest, ALockFileThatCannotKeepAnotherGameOutRefusesTheStart) {
    const fs::path save = options_.saveDir, lock = save / SaveFolderLock::kFileName;
    // One way to occupy the lock file's place: make prepares it in an empty save folder, and said
    // is the reason the refusal has to give.
    struct Case {
        const char* what;
        std::function<bool()> make;  // false: it cannot be made here
        const char* said;
    };
    const Case cases[] = {
        {"a folder", [&] { return fs::create_directories(lock); }, "is a folder, not a regular file"},
        {"a link to a file",
         [&] {
             std::ofstream(dir_ / "elsewhere") << "1\n";
             fs::create_symlink(dir_ / "elsewhere", lock);
             return true;
         },
         "is a link, not a regular file"},
        {"a link to nothing",
         [&] {
             // A check that follows links would find nothing here and take the place for free, so
             // the link itself has to be noticed.
             fs::create_symlink(dir_ / "nothing", lock);
             return true;
         },
         "is a link, not a regular file"},
        {"a FIFO", [&] { return ::mkfifo(lock.c_str(), 0644) == 0; }, "is a FIFO, not a regular file"},
        {"another user's file",
         [&] {
             std::ofstream(lock) << "1\n";
             // Giving a file away normally needs root, so for an ordinary user this case is
             // skipped. A group of -1 leaves the group unchanged.
             return ::chown(lock.c_str(), ::geteuid() + 1, static_cast<gid_t>(-1)) == 0;
         },
         "belongs to another user (uid "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case from an empty folder. Removing a link does not touch its target, which
        // lies outside the save folder anyway.
        fs::remove_all(save);
        fs::create_directories(save);
        if (!c.make()) {
            std::printf("skipped: %s cannot be made here\n", c.what);
            continue;
        }
        // No scene registrar is needed, since init() has to refuse before anything is launched.
        FrontEnd f(options_);
        std::string error;
        EXPECT_FALSE(f.init(error));
        EXPECT_NE(
            error.find("cannot lock the save folder " + save.string() + ": " + lock.string() + " " + c.said),
            std::string::npos)
            << error;
        // A refused start must leave no save behind.
        EXPECT_FALSE(fs::exists(save / "prefs.json"));
    }
}

// Once the lock file is gone another game may be on the folder: nothing more
// is written, and the run stops saying why.
TEST_F(DriverTest, ALockFileRemovedOrReplacedWhileTheGameRunsStopsItBeforeTheNextSave) {
    const fs::path save = options_.saveDir, lock = save / SaveFolderLock::kFileName;
    for (bool replaced : {false, true}) {
        SCOPED_TRACE(replaced ? "replaced" : "removed");
        // The front end of the previous round has to end before its folder is cleared.
        front_.reset();
        fs::remove_all(save);
        FrontEnd& f = start();
        EXPECT_EQ(run("set Probe 1\nframes 1\n"), 0);
        // The whole file is kept as text, so the comparison at the end catches a change to
        // anything in it and not only to Probe.
        const std::string saved = [&] {
            std::ifstream in(save / "prefs.json");
            return std::string(std::istreambuf_iterator<char>(in), {});
        }();
        ASSERT_NE(saved.find("\"Probe\": 1"), std::string::npos);
        fs::remove(lock);
        // A new file under the same path: checking merely that a lock file exists would not notice
        // the exchange.
        if (replaced) std::ofstream(lock) << "4242\n";
        const std::string why = std::string("the lock file ") + lock.string() +
                                (replaced ? " was replaced" : " was removed") + " while the game ran";
        try {
            // The same steps that save a value in an undisturbed game; one of them has to throw
            // before the file is written.
            f.engine().prefs().setInt("Probe", 2);
            f.engine().prefs().flush();
            f.runFrames(1);
            ADD_FAILURE() << "the game went on";
        } catch (const GameCannotRun& e) {
            EXPECT_NE(std::string(e.what()).find(why), std::string::npos) << e.what();
        }
        front_.reset();  // the quit writes nothing either
        std::ifstream in(save / "prefs.json");
        // Probe is still 1 on disk although the game had set it to 2.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), saved);
    }
}

}  // namespace
}  // namespace desktop
