// The window's frame cost: pictures drawn only when something visible
// changed, and the loop sleeping out a period the present did not wait for.
#include "desktop/FramePacing.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>

#include "desktop/FrontEnd.h"
#include "engine/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Animator.h"
#include "engine/world/Camera.h"
#include "engine/world/Sprite.h"
#include "engine/world/SpriteLibrary.h"
#include "engine/world/SpriteRenderer.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;

// The frame time already includes the blocked part, so the expected sleep is the period less the
// frame alone: 4 ms spent, 0.5 ms of it blocked, leaves 16.67 - 4 = 12.67 ms. Once the blocked
// part is a large enough share of the period, the display has set the pace, and a further sleep
// would delay the next frame.
TEST(FramePacing, SleepsTheRestOfThePeriodUnlessThePresentWaited) {
    const double period = 1.0 / 60;
    struct Case {
        const char* what;
        double frame, blocked, sleep;
    };
    // The fourth case sits exactly on the limit, blocked for period * kPresentPacedShare, so
    // reaching the share must count as having waited. Were it not counted, its 8 ms frame would be
    // given another 8.67 ms of sleep. The last case has overrun, and its rest is 0, not a negative
    // time.
    const Case cases[] = {
        {"nothing presented", 0.002, 0, period - 0.002},
        {"a present that returned at once", 0.004, 0.0005, period - 0.004},
        {"a present that waited for the display", period, period * 0.9, 0},
        {"a present that waited a quarter period", 0.008, period * kPresentPacedShare, 0},
        {"a frame longer than the period", 0.03, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(restOfPeriod(c.frame, c.blocked, period), c.sleep, 1e-9) << c.what;
    // Subtracting the frame from a period of zero would give -0.001, so an unknown period has to
    // yield exactly zero.
    EXPECT_EQ(restOfPeriod(0.001, 0, 0), 0) << "no period known";
}

// Asking does not record anything; only shown() does. A caller that draws a picture must report
// it, or the watch goes on asking for the same one.
TEST(FramePacing, RedrawWatchAsksForAPictureOnlyWhenItIsNotOnScreen) {
    RedrawWatch w;
    EXPECT_TRUE(w.needed(5)) << "nothing shown yet";
    w.shown(5);
    EXPECT_FALSE(w.needed(5));
    EXPECT_TRUE(w.needed(6));
    w.shown(6);
    // The number 6 was just shown, yet it is needed again after lose(), so a loss has to override
    // the comparison of equal numbers.
    w.lose();
    EXPECT_TRUE(w.needed(6)) << "the window lost its picture";
    w.shown(6);
    EXPECT_FALSE(w.needed(6));
}

// A window on SDL's dummy display: frames where nothing visible changes draw
// no picture, and each kind of visible change draws exactly one.
class WindowFrames : public ::testing::Test {
  protected:
    // The dummy drivers are set before init(), because SDL reads these variables when it starts
    // its video and audio. Where init() fails, the test body is skipped and launch() is not
    // reached, but gtest still runs TearDown().
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::Log::setConsole(false);
        // The process id keeps test programs running side by side apart, and the counter does the
        // same for the fixtures within one process, so no test finds another's saves.
        static std::atomic<int> n{0};
        dir_ = fs::temp_directory_path() /
               ("hamlet-window-" + std::to_string(::getpid()) + "-" + std::to_string(++n));
        Options o;
        o.seed = 1;
        o.saveDir = (dir_ / "save").string();
        o.script = "test";  // scripted: a simulated clock
        front_ = std::make_unique<FrontEnd>(o);
        front_->setSceneRegistrar([](engine::Engine& e) {
            e.registerScene("Intro", [] {
                auto* cam = engine::GameObject::create("Main Camera");
                cam->addComponent<engine::Camera>()->setOrthographicSize(5);
                cam->transform()->setPosition({0, 0, -10});
                auto* canvas = engine::GameObject::create<engine::RectTransform>("Canvas");
                canvas->addComponent<engine::Canvas>();
                auto* box = engine::GameObject::create<engine::RectTransform>("Box", canvas->transform());
                static_cast<engine::RectTransform*>(box->transform())->setCentered({200, 100}, {0, 0});
                box->addComponent<engine::Image>()->setColor({1, 0, 0, 1});
                auto* label = engine::GameObject::create<engine::RectTransform>("Label", canvas->transform());
                static_cast<engine::RectTransform*>(label->transform())->setCentered({300, 80}, {0, 200});
                label->addComponent<engine::Text>()->setText("1");
                // A figure whose picture follows its animation state.
                auto* figure = engine::GameObject::create("Figure");
                // The sprite names are also the animation states that the tests use: the figure
                // starts in "Idle" with a yellow picture, and play("Walk") turns it cyan. Renaming
                // one side alone would leave the state change with no visible effect.
                auto* asset = engine::SpriteLibraryAsset::make("FigureSprites");
                asset->setSprite("Idle", engine::Sprite::make("FigureIdle", 1, 1, {1, 1, 0, 1}));
                asset->setSprite("Walk", engine::Sprite::make("FigureWalk", 1, 1, {0, 1, 1, 1}));
                figure->addComponent<engine::SpriteRenderer>();
                figure->addComponent<engine::SpriteLibrary>()->setSpriteLibraryAsset(asset);
                figure->addComponent<engine::Animator>()->setDefaultState("Idle");
            });
        });
        std::string error;
        if (!front_->init(error)) GTEST_SKIP() << "no dummy display here: " << error;
        front_->launch();
    }
    // The front end is destroyed before its save directory is removed. The error_code overload
    // keeps a failed removal from throwing out of the teardown.
    void TearDown() override {
        front_.reset();
        engine::Log::setConsole(true);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    engine::GameObject* find(const char* name) { return engine::findObject(name); }
    // Pictures drawn by the next few frames.
    int64_t drawnOver(int frames) {
        // The count is taken as a difference, so pictures drawn by earlier steps of a test do not
        // matter.
        int64_t before = front_->picturesDrawn();
        EXPECT_TRUE(front_->runFrames(frames));
        return front_->picturesDrawn() - before;
    }

    fs::path dir_;
    std::unique_ptr<FrontEnd> front_;
};

TEST_F(WindowFrames, DrawsOnlyFramesWhereSomethingVisibleChanged) {
    EXPECT_GE(drawnOver(3), 1) << "the first frame is drawn";
    EXPECT_EQ(drawnOver(10), 0) << "a still scene";

    struct Change {
        const char* what;
        void (*apply)(engine::GameObject* box, engine::GameObject* label);
    };
    // The changes build on each other in this order. The box is recoloured and moved before it is
    // made inactive, and the later entries leave it alone, since a hidden box could show no
    // change.
    const Change changes[] = {
        {"a colour",
         [](auto* box, auto*) {
             box->template getComponent<engine::Image>()->setColor({0, 1, 0, 1});
         }},
        {"a text", [](auto*, auto* label) { label->template getComponent<engine::Text>()->setText("2"); }},
        {"a move",
         [](auto* box, auto*) {
             box->transform()->setLocalPosition({5, 0, 0});
         }},
        {"an active flag", [](auto* box, auto*) { box->setActive(false); }},
        {"an animation state",
         [](auto*, auto*) { engine::findObject("Figure")->getComponent<engine::Animator>()->play("Walk"); }},
        {"the camera",
         [](auto*, auto*) {
             engine::Camera::main()->setBackgroundColor({0.2f, 0.2f, 0.2f, 1});
         }},
    };
    for (const Change& c : changes) {
        c.apply(find("Box"), find("Label"));
        // Five frames with exactly one picture prove two things: the change was noticed, and the
        // four other frames drew nothing.
        EXPECT_EQ(drawnOver(5), 1) << c.what;
    }
    // The same values again change nothing on screen.
    engine::GameObject* label = find("Label");
    // Each value set here is already in place from the changes above, so a redraw triggered by the
    // mere call of a setter would show up as a picture drawn.
    label->getComponent<engine::Text>()->setText("2");
    engine::Camera::main()->setBackgroundColor({0.2f, 0.2f, 0.2f, 1});
    find("Figure")->getComponent<engine::Animator>()->play("Walk");
    EXPECT_EQ(drawnOver(5), 0);
}

TEST_F(WindowFrames, AScreenshotShowsTheLatestFrameWhileTheWindowKeepsItsPicture) {
    drawnOver(3);
    find("Box")->getComponent<engine::Image>()->setColor({0, 0, 1, 1});
    drawnOver(1);
    // These frames change nothing, so the window keeps the blue picture from the frame before. The
    // screenshot must still hold it, although no picture was drawn just before saving.
    drawnOver(5);
    std::string error;
    fs::path shot = dir_ / "shot.png";
    ASSERT_TRUE(front_->saveScreenshot(shot.string(), error)) << error;
    SDL_Surface* raw = IMG_Load(shot.string().c_str());
    ASSERT_NE(raw, nullptr) << IMG_GetError();
    // The loaded file may have another pixel layout. In ARGB8888 each pixel reads as one 32-bit
    // number with alpha in the top byte, then red, green and blue.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    // The box sits at the centre of the screen.
    uint32_t centre =
        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + (s->h / 2) * s->pitch)[s->w / 2];
    SDL_FreeSurface(s);
    // Opaque blue: alpha FF, red 00, green 00, blue FF, from the colour {0, 0, 1, 1} set above.
    EXPECT_EQ(centre, 0xFF0000FFu);
}

}  // namespace
}  // namespace desktop
