// The loading screen: creation from "CanvasLoadingUI", the progress texts of a
// background load, the fades in real time and the scene-loaded hand-off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Animator.h"
#include "foundation/IntroManager.h"
#include "foundation/LoadingSceneController.h"
#include "support/GameTest.h"

namespace {

// Drives the loading screen frame by frame and checks what it shows on the way from one scene to
// another. The fixture registers a prefab under the name the screen is created from, plus three
// scenes, and starts in "Start". A test asks for the screen, requests a scene with LoadScnee, then
// calls run, which samples text, alpha, visibility and active scene once per drawn frame. The
// expected path is fade in, count up, show 99%, swap the scene, fade out, hide.
class LoadingScreenTest : public testing_support::EngineTest {
  protected:
    LoadingScreenTest() {
        engine().registerPrefab({"CanvasLoadingUI", [](engine::Transform* parent) {
                                     auto* root =
                                         engine::GameObject::create<engine::RectTransform>("Loading", parent);
                                     auto* screen = root->addComponent<LoadingSceneController>();
                                     screen->fadeGroup = root->addComponent<engine::CanvasGroup>();
                                     // Starts fully transparent, so the fade-in has the whole way
                                     // from 0 to 1 to go.
                                     screen->fadeGroup->setAlpha(0);
                                     auto* text = engine::GameObject::create<engine::RectTransform>(
                                         "progressTxt", root->transform());
                                     screen->progressTxt = text->addComponent<engine::Text>();
                                     screen->anim = root->addComponent<engine::Animator>();
                                     return root;
                                 }});
        engine().registerScene("Start", [] {});
        // Unlike the other scenes this one creates an object, so loading it leaves something
        // behind.
        engine().registerScene("Next", [] { engine::GameObject::create("NextMarker"); });
        engine().registerScene("Other", [] {});
        engine().loadSceneNow("Start");
    }

    // One row per frame, taken when the frame is drawn: what the player sees.
    struct Frame {
        std::string text;
        float alpha;
        bool shown;
        std::string scene;
        double t;
    };
    // Steps the engine and returns one row for each frame in which the screen still exists. The
    // sampling sits in the render hook, so a row holds the values as they stand when that frame is
    // drawn, after its updates.
    std::vector<Frame> run(LoadingSceneController* screen, int frames) {
        std::vector<Frame> out;
        engine::Ref<LoadingSceneController> s(screen);
        engine().setRenderHook([&] {
            if (!s) return;
            out.push_back({s->progressTxt->text(), s->fadeGroup->alpha(), s->gameObject()->activeSelf(),
                           engine().activeSceneName(), engine().unscaledTime()});
        });
        step(frames);
        // The hook refers to the locals out and s, so it has to be removed before they go out of
        // scope; a later step would otherwise write into a dead vector.
        engine().setRenderHook({});
        return out;
    }
};

TEST_F(LoadingScreenTest, TheFirstRequestCreatesTheScreenAndLaterOnesReturnIt) {
    LoadingSceneController* first = LoadingSceneController::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(engine::findObjectsOfType<LoadingSceneController>(true).size(), 1u);
    first->LoadScnee("Next");
    run(first, 120);
    EXPECT_EQ(engine().activeSceneName(), "Next");
    EXPECT_FALSE(first->gameObject()->activeSelf());  // hidden between scene changes
    EXPECT_EQ(LoadingSceneController::Instance(), first);
    // Passing true counts inactive objects too. The screen is hidden by now and would be missed
    // without it.
    EXPECT_EQ(engine::findObjectsOfType<LoadingSceneController>(true).size(), 1u);
}

TEST_F(LoadingScreenTest, FadesInFullyThenCountsAndShows99BeforeTheSceneTakesOver) {
    LoadingSceneController* screen = LoadingSceneController::Instance();
    screen->LoadScnee("Next");
    // Read before any step: the request itself resets the text and shows the object.
    EXPECT_EQ(screen->progressTxt->text(), "Loading...\n0%");
    EXPECT_TRUE(screen->gameObject()->activeSelf());
    std::vector<Frame> frames = run(screen, 120);

    // Zero doubles as "not found". The assertions below demand strictly growing indexes above
    // zero, so a stage that never came fails there, and firstCount - 1 is a valid index.
    size_t firstCount = 0, ninetyNine = 0, swapped = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
        if (!firstCount && frames[i].text != "Loading...\n0%") firstCount = i;
        if (!ninetyNine && frames[i].text == "Loading...\n99%") ninetyNine = i;
        if (!swapped && frames[i].scene == "Next") swapped = i;
    }
    ASSERT_GT(firstCount, 0u);
    EXPECT_FLOAT_EQ(frames[firstCount - 1].alpha, 1);  // the fade-in ended before the load began
    EXPECT_GT(frames[firstCount - 1].t, 0.3);
    // rfind with start position 0 can match only at the beginning, so this is a prefix test that
    // leaves the percentage open.
    EXPECT_EQ(frames[firstCount].text.rfind("Loading...\n", 0), 0u);
    ASSERT_GT(ninetyNine, firstCount);
    ASSERT_GT(swapped, ninetyNine);  // "99%" is on screen before the new scene
    EXPECT_TRUE(frames[swapped].shown);
    // Then it fades out in about a third of a second and hides.
    size_t hidden = swapped;
    while (hidden < frames.size() && frames[hidden].shown)
        ++hidden;
    ASSERT_LT(hidden, frames.size());
    // The tolerance of 0.06 s is a little over three frames of 1/60 s, room for the frames on
    // which the fade starts and ends.
    EXPECT_NEAR(frames[hidden].t - frames[swapped].t, 1.0 / 3.0, 0.06);
}

TEST_F(LoadingScreenTest, TheFadesRunOnRealTimeWhenTheGameIsPaused) {
    // With scale 0 the scaled clock stands still, so a fade that used it would never reach alpha 1
    // and the search below would run off the end.
    engine().setTimeScale(0);
    LoadingSceneController* screen = LoadingSceneController::Instance();
    double start = engine().unscaledTime();
    screen->LoadScnee("Next");
    std::vector<Frame> frames = run(screen, 120);
    size_t full = 0;
    while (full < frames.size() && frames[full].alpha < 1)
        ++full;
    ASSERT_LT(full, frames.size());
    EXPECT_NEAR(frames[full].t - start, 1.0 / 3.0, 0.06);
    EXPECT_EQ(engine().activeSceneName(), "Next");
    EXPECT_FALSE(screen->gameObject()->activeSelf());
}

TEST_F(LoadingScreenTest, ASceneLoadedUnderAnotherNameDoesNotEndTheScreen) {
    LoadingSceneController* screen = LoadingSceneController::Instance();
    screen->LoadScnee("Next");
    engine::SceneManager::loadScene("Other");  // loaded directly by other code meanwhile
    // 25 frames are about 0.42 s, longer than the fade-in of a third of a second. The alpha is
    // therefore full, and a fade-out wrongly started by "Other" would show as a value below 1.
    std::vector<Frame> frames = run(screen, 25);
    EXPECT_EQ(frames.back().scene, "Other");
    EXPECT_TRUE(frames.back().shown);
    EXPECT_FLOAT_EQ(frames.back().alpha, 1);
    // The requested load is still under way and must finish normally, fade-out included.
    run(screen, 100);
    EXPECT_EQ(engine().activeSceneName(), "Next");
    EXPECT_FALSE(screen->gameObject()->activeSelf());
}

TEST_F(LoadingScreenTest, AnUnknownSceneGivesTheScreenBack) {
    LoadingSceneController* screen = LoadingSceneController::Instance();
    screen->LoadScnee("Nowhere");
    // A failed load must not leave the screen covering the game: it hides again, the old scene
    // stays active and the error names the scene asked for.
    run(screen, 60);
    EXPECT_EQ(engine().activeSceneName(), "Start");
    EXPECT_FALSE(screen->gameObject()->activeSelf());
    EXPECT_TRUE(log().contains(engine::LogLevel::Error, "Nowhere"));
}

TEST_F(LoadingScreenTest, RandomAnimationStates) {
    LoadingSceneController* screen = LoadingSceneController::Instance();
    struct Case {
        int count, draw;
        const char* state;
    };
    // The state number is the draw plus one, so draw 2 gives "Loading3". Draws 5 and 6 both give
    // plain "Loading", and the numbered states end at "Loading5".
    for (Case c : {Case{3, 0, "Loading1"}, Case{3, 2, "Loading3"}, Case{7, 4, "Loading5"},
                   Case{7, 5, "Loading"}, Case{7, 6, "Loading"}}) {
        // Scripts the next random number, so that the chosen state is known in advance.
        engine().random().script({c.draw});
        screen->PlayRandomAnim(c.count);
        EXPECT_EQ(screen->anim->currentState(), c.state) << c.count << " " << c.draw;
    }
}

TEST_F(LoadingScreenTest, IntroHandsOverBeforeItsFirstFrame) {
    engine().registerScene("Main", [] {});
    engine::GameObject::create("Intro")->addComponent<IntroManager>();
    step();
    // Reads the stored pointer and not Instance(), which would create a screen itself and hide a
    // hand-over that never happened.
    LoadingSceneController* screen = LoadingSceneController::instance.get();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->loadSceneName, "Main");
    EXPECT_TRUE(screen->gameObject()->activeSelf());
    run(screen, 120);
    EXPECT_EQ(engine().activeSceneName(), "Main");
}

}  // namespace
