/*
 * Checks when scene changes take effect and how text is formatted and parsed. The Scenes fixture
 * registers two scenes, A and B, with one Marker object in each, and starts in A, so a change
 * shows both in the active scene's name and in which object can be found. Loader drives a
 * background load from a routine and keeps the text it would show in each frame. The formatting
 * test stands apart and needs no fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Text.h"
#include "support/GameTest.h"

using namespace engine;

namespace {

struct Marker : Behaviour {
    // Counts start calls, which shows whether a freshly loaded object has been through its first
    // frame yet.
    int starts = 0;
    void start() override { ++starts; }
};

// The loading screen's way of reading a background load: text per frame.
struct Loader : Behaviour {
    std::vector<std::string> texts;
    // Kept in a field so that progress and completion can still be read after the routine has
    // returned.
    std::shared_ptr<AsyncOperation> op;
    // Takes the name by value, so the coroutine frame owns its copy and does not depend on the
    // caller's temporary.
    Routine Load(std::string scene) {
        op = SceneManager::loadSceneAsync(scene);
        // Set before the first wait, so that the load holds at 0.9 until the routine lets it go
        // on.
        op->allowSceneActivation = false;
        co_await nextFrame();
        while (!op->isDone()) {
            float p = op->progress();
            // 0.9 is where the load stops while activation is withheld. Below it the figure is
            // rounded, so 0.09 reads "9%"; from there on the text jumps to 99% and the routine
            // ends without waiting for isDone.
            if (p < 0.9f) {
                texts.push_back("Loading...\n" + std::to_string(static_cast<int>(std::lround(p * 100))) +
                                "%");
            } else {
                texts.push_back("Loading...\n99%");
                op->allowSceneActivation = true;
                co_return;
            }
            co_await nextFrame();
        }
    }
};

class Scenes : public testing_support::EngineTest {
  protected:
    Scenes() {
        engine().registerScene("A", [] { GameObject::create("InA")->addComponent<Marker>(); });
        engine().registerScene("B", [] { GameObject::create("InB")->addComponent<Marker>(); });
        // Takes effect at once, unlike SceneManager::loadScene, which waits for the end of the
        // frame.
        engine().loadSceneNow("A");
    }
};

TEST_F(Scenes, DirectLoadHappensAtTheEndOfTheFrame) {
    step();
    auto* kept = GameObject::create("Kept");
    keepAcrossScenes(kept);
    SceneManager::loadScene("B");
    // The request alone changes nothing: A and its object are still there until the frame has run.
    EXPECT_EQ(SceneManager::activeSceneName(), "A");
    EXPECT_NE(findObject("InA"), nullptr);
    step();
    EXPECT_EQ(SceneManager::activeSceneName(), "B");
    EXPECT_EQ(findObject("InA"), nullptr);
    EXPECT_NE(findObject("InB"), nullptr);
    EXPECT_NE(findObject("Kept"), nullptr);
    EXPECT_EQ(findObjectOfType<Marker>()->starts, 0);  // starts follow in the next frame
    step();
    EXPECT_EQ(findObjectOfType<Marker>()->starts, 1);
}

TEST_F(Scenes, UnknownSceneLogsAndChangesNothing) {
    SceneManager::loadScene("Nowhere");
    step();
    EXPECT_EQ(SceneManager::activeSceneName(), "A");
    EXPECT_TRUE(log().contains(LogLevel::Error, "'Nowhere'"));
}

TEST_F(Scenes, BackgroundLoadReportsProgressAndWaitsForActivation) {
    auto* go = GameObject::create("Loader");
    // The loader must outlive scene A, as its texts and its operation are read after B has become
    // active.
    keepAcrossScenes(go);
    auto* l = go->addComponent<Loader>();
    std::vector<std::string> loaded;
    int token = SceneManager::sceneLoaded().subscribe([&](const std::string& n) { loaded.push_back(n); });
    step();
    l->startRoutine(l->Load("B"));
    // The routine reads progress before the frame end moves it on, so frame 1 shows 0% and frame 2
    // shows 9%. The tenth frame end brings it to 0.9, which the routine sees only in frame 11.
    step(10);
    EXPECT_EQ(SceneManager::activeSceneName(), "A");
    EXPECT_EQ(l->texts.front(), "Loading...\n0%");  // read before the first frame end
    EXPECT_EQ(l->texts[1], "Loading...\n9%");
    EXPECT_FLOAT_EQ(l->op->progress(), 0.9f);
    EXPECT_FALSE(l->op->isDone());
    step();
    EXPECT_EQ(l->texts.back(), "Loading...\n99%");
    EXPECT_EQ(SceneManager::activeSceneName(), "B");
    EXPECT_TRUE(l->op->isDone());
    EXPECT_EQ(loaded, (std::vector<std::string>{"B"}));
    // The handler refers to the local vector, so it has to be removed before the test returns.
    SceneManager::sceneLoaded().unsubscribe(token);
}

TEST_F(Scenes, TimeScaleSurvivesSceneChanges) {
    engine().setTimeScale(2);
    SceneManager::loadScene("B");
    step();
    EXPECT_DOUBLE_EQ(Time::timeScale(), 2);
}

TEST(TextFormat, CompositeFormattingAndNumberTexts) {
    struct Case {
        std::string got, want;
    };
    // F2 keeps two decimals, D3 pads with zeros to three digits, N0 groups thousands, and doubled
    // braces give single ones. 'a' - 'a' is the int 0, an argument like any other. An index with
    // no argument, as {2} here, stays in the text as written.
    for (auto [got, want] : std::vector<Case>{
             {format("Time Scale: {0:F2}x", 1.5), "Time Scale: 1.50x"},
             {format("{0} of {1}", 3, "5"), "3 of 5"},
             {format("isUImode : {0}", true), "isUImode : True"},
             {format("{1}{0}", 'a' - 'a', 7), "70"},
             {format("{{literal}} {0:D3}", 7), "{literal} 007"},
             {format("{0:N0}", 1234567), "1,234,567"},
             {format("{2}", 1), "{2}"},
             {floatText(-7.05f), "-7.05"},
             {floatText(1.0f), "1"},
             {utf8::prefix("안녕하세요", 2), "안녕"},
         })
        EXPECT_EQ(got, want);
    // Counts code points, not bytes: three Hangul syllables of three bytes each and three letters
    // are 12 bytes but 6 characters.
    EXPECT_EQ(utf8::length("가나다abc"), 6u);
    int32_t v = 0;
    EXPECT_TRUE(parseInt32("-12", v));
    EXPECT_EQ(v, -12);
    // The whole text has to be a number: trailing letters, a second sign and values beyond 32 bits
    // are refused, while one leading plus is accepted.
    EXPECT_FALSE(parseInt32("12x", v));
    EXPECT_FALSE(parseInt32("+-5", v));
    EXPECT_TRUE(parseInt32("+5", v));
    EXPECT_FALSE(parseInt32("99999999999", v));
}

}  // namespace
