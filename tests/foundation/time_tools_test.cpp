// The developer time-scale tools: the simple keyboard controller and the
// shared manager with presets, glides, history and events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/AdvancedTimeManager.h"
#include "foundation/TimeController.h"
#include "support/GameTest.h"

using engine::Key;

namespace {

// Keys are pressed through the simulated input, frames are run, and the engine's global time scale
// is compared with the expected value. Two fixtures build on this one: the first creates a
// TimeController with or without its text and slider, the second takes the shared
// AdvancedTimeManager and records its events. Both components change the same engine-wide scale,
// so tests that loop over cases start a new game for each. Timed effects are checked just before
// and just after they should end.
class TimeToolsTest : public testing_support::EngineTest {
  protected:
    double scale() { return engine().timeScale(); }
    // One press takes two frames, one with the key down and one after its release. A glide started
    // by the key is therefore already moving when this returns.
    void press(Key k) {
        engine().input().keyDown(k);
        step();
        engine().input().keyUp(k);
        step();
    }
    void pressAll(std::initializer_list<Key> keys) {
        for (Key k : keys)
            press(k);
    }
};

// ---------------------------------------------------------------- TimeController

class TimeControllerTest : public TimeToolsTest {
  protected:
    // The text and slider are assigned before step(), so the controller finds them when it starts.
    // With withUi false they stay unset, and status() must not be called because it reads the
    // text.
    TimeController* make(bool withUi = true) {
        auto* go = engine::GameObject::create<engine::RectTransform>("TimeControl");
        ctl = go->addComponent<TimeController>();
        if (withUi) {
            ctl->timeScaleText = engine::GameObject::create<engine::RectTransform>("Status", go->transform())
                                     ->addComponent<engine::Text>();
            ctl->timeScaleSlider =
                engine::GameObject::create<engine::RectTransform>("Slider", go->transform())
                    ->addComponent<engine::Slider>();
        }
        step();
        return ctl;
    }
    std::string status() { return ctl->timeScaleText->text(); }
    TimeController* ctl = nullptr;
};

TEST_F(TimeControllerTest, StartsAtNormalSpeedWithTheSliderOverZeroToThree) {
    // Starts from a scale other than 1, so the check shows that the controller resets it.
    engine().setTimeScale(0.7);
    make();
    EXPECT_DOUBLE_EQ(scale(), 1);
    EXPECT_FLOAT_EQ(ctl->timeScaleSlider->minValue(), 0);
    EXPECT_FLOAT_EQ(ctl->timeScaleSlider->maxValue(), 3);
    EXPECT_FLOAT_EQ(ctl->timeScaleSlider->value(), 1);
    EXPECT_EQ(status(), "Time Scale: 1.00x");
}

TEST_F(TimeControllerTest, KeysSetClampedScalesAndTheStatusFollows) {
    struct Case {
        std::vector<Key> keys;
        double expected;
        const char* shown;
    };
    // Alpha3 sets 2, Alpha2 sets 0.5, Alpha1 sets 1, and plus or minus moves by 0.25. Pressing
    // Alpha3 twice still gives 2, so one plus ends at 2.25. Five pluses from 2 would reach 3.25
    // and stop at 3; three minuses from 0.5 would reach -0.25 and stop at 0.
    const Case cases[] = {
        {{Key::Alpha3, Key::Alpha3, Key::Plus}, 2.25, "Time Scale: 2.25x"},
        {{Key::Alpha2}, 0.5, "Time Scale: 0.50x"},
        {{Key::Alpha3, Key::Plus, Key::KeypadPlus, Key::Plus, Key::Plus, Key::Plus}, 3, "Time Scale: 3.00x"},
        {{Key::Alpha2, Key::Minus, Key::KeypadMinus, Key::Minus}, 0, "Time Scale: 0.00x"},
        {{Key::Alpha3, Key::Alpha1}, 1, "Time Scale: 1.00x"},
    };
    for (const Case& c : cases) {
        newGame();
        make();
        for (Key k : c.keys)
            press(k);
        EXPECT_DOUBLE_EQ(scale(), c.expected);
        EXPECT_EQ(status(), c.shown);
        EXPECT_FLOAT_EQ(ctl->timeScaleSlider->value(), static_cast<float>(c.expected));
    }
}

TEST_F(TimeControllerTest, WhilePausedKeysAndSliderChangeNothingAndSpaceResumesAtTheRememberedScale) {
    make();
    press(Key::Alpha3);
    press(Key::Space);
    EXPECT_TRUE(log().contains("Game Paused"));
    EXPECT_DOUBLE_EQ(scale(), 0);
    EXPECT_EQ(status(), "PAUSED");
    pressAll({Key::Alpha1, Key::Alpha2, Key::Alpha3, Key::Plus, Key::Minus});
    // Moving the slider during a pause must not alter the remembered scale either: the game
    // resumes at 2, not at 2.5.
    ctl->timeScaleSlider->setValue(2.5f);
    step();
    EXPECT_DOUBLE_EQ(scale(), 0);
    press(Key::Space);
    EXPECT_TRUE(log().contains("Game Resumed"));
    EXPECT_DOUBLE_EQ(scale(), 2);
    EXPECT_EQ(status(), "Time Scale: 2.00x");
}

TEST_F(TimeControllerTest, TheSliderSetsTheScaleUnclamped) {
    make();
    ctl->timeScaleSlider->setValue(1.75f);
    step();
    EXPECT_DOUBLE_EQ(scale(), 1.75);
    EXPECT_EQ(status(), "Time Scale: 1.75x");
}

TEST_F(TimeControllerTest, ANegativeScaleBecomesZeroAndMoreThanThreeBecomesThree) {
    // Without text and slider the controller must still set the scale, so these calls also cover
    // the missing references.
    make(false);
    ctl->SetTimeScale(-1);
    EXPECT_DOUBLE_EQ(scale(), 0);
    ctl->SetTimeScale(7);
    EXPECT_DOUBLE_EQ(scale(), 3);
}

TEST_F(TimeControllerTest, SlowMotionLastsRealSecondsAndRestoresTheScale) {
    make(false);
    press(Key::Alpha3);
    ctl->StartSlowMotion(1);
    EXPECT_DOUBLE_EQ(scale(), 0.5);
    runFor(0.9);
    EXPECT_DOUBLE_EQ(scale(), 0.5);
    // 1.1 real seconds have now passed, but at half speed only 0.55 seconds of game time. The
    // scale is back at 2, so the duration is counted in real time.
    runFor(0.2);
    EXPECT_DOUBLE_EQ(scale(), 2);
}

TEST_F(TimeControllerTest, DestroyingItPutsTheScaleBackToOne) {
    make(false);
    press(Key::Alpha2);
    // The scale belongs to the engine and would stay at 0.5 after the controller is gone, so the
    // controller has to reset it as it is destroyed.
    engine::destroy(ctl->gameObject());
    step();
    EXPECT_DOUBLE_EQ(scale(), 1);
}

// ---------------------------------------------------------------- AdvancedTimeManager

class AdvancedTimeManagerTest : public TimeToolsTest {
  protected:
    // Listeners are attached before the first step() so that events from the start are recorded
    // too. Call it once in a test: Instance() returns the same object again, and a second set of
    // listeners would record each event twice.
    AdvancedTimeManager* manager() {
        AdvancedTimeManager* m = AdvancedTimeManager::Instance();
        m->OnPaused.addListener([this] { events.push_back("paused"); });
        m->OnResumed.addListener([this] { events.push_back("resumed"); });
        m->OnTimeScaleChanged.addListener([this](float s) { changes.push_back(s); });
        step();
        return m;
    }
    std::vector<std::string> events;
    std::vector<float> changes;
};

TEST_F(AdvancedTimeManagerTest, InstanceMakesOneTimeManagerThatSurvivesSceneChangesWithTheFivePresets) {
    // The scenes build nothing, so a manager found after the change to B must be the one made in
    // A.
    engine().registerScene("A", [] {});
    engine().registerScene("B", [] {});
    engine().loadSceneNow("A");
    AdvancedTimeManager* m = AdvancedTimeManager::Instance();
    EXPECT_EQ(m->gameObject()->name(), "TimeManager");
    EXPECT_EQ(AdvancedTimeManager::Instance(), m);
    ASSERT_EQ(m->timePresets.size(), 5u);
    const char* names[] = {"Pause", "Slow", "Normal", "Fast", "Ultra Fast"};
    const float scales[] = {0, 0.25f, 1, 2, 4};
    const Key keys[] = {Key::P, Key::Alpha1, Key::Alpha2, Key::Alpha3, Key::Alpha4};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(m->timePresets[i].name, names[i]);
        EXPECT_FLOAT_EQ(m->timePresets[i].timeScale, scales[i]);
        EXPECT_EQ(m->timePresets[i].hotkey, keys[i]);
    }
    engine().loadSceneNow("B");
    EXPECT_EQ(AdvancedTimeManager::Instance(), m);
}

TEST_F(AdvancedTimeManagerTest, ASceneCopyIsFoundAndALaterCopyRemovesItself) {
    auto* first = engine::GameObject::create("Tools")->addComponent<AdvancedTimeManager>();
    // Presets given before the first step() are kept; the five defaults are filled in only when
    // there are none.
    first->timePresets = {{"Half", 0.5f, Key::H}};
    // A Ref turns false once its object is destroyed, which a plain pointer could not show.
    engine::Ref<engine::GameObject> second = engine::GameObject::create("MoreTools");
    second->addComponent<AdvancedTimeManager>();
    step();
    EXPECT_FALSE(second);
    EXPECT_EQ(AdvancedTimeManager::Instance(), first);
    ASSERT_EQ(first->timePresets.size(), 1u);  // the scene's presets stay
    EXPECT_EQ(first->timePresets[0].name, "Half");
}

TEST_F(AdvancedTimeManagerTest, PauseKeyRaisesOnPausedAtOnceAndGlidesToZeroThenSnaps) {
    AdvancedTimeManager* m = manager();
    press(Key::P);
    ASSERT_EQ(events, std::vector<std::string>{"paused"});
    // The paused event has already been raised although the scale is still on its way down, so
    // listeners cannot take the event to mean that time stands still.
    EXPECT_GT(scale(), 0);
    EXPECT_LT(scale(), 1);
    // Each frame closes (1/60 * 2) of the gap; it snaps once within 0.01.
    runFor(5);
    // Each frame leaves 29/30 of the gap, so from 1 it takes about 136 frames, or 2.3 seconds, to
    // come within 0.01. Five seconds leave ample room.
    EXPECT_DOUBLE_EQ(scale(), 0);
    EXPECT_FALSE(m->isTransitioning);
    EXPECT_TRUE(m->IsPaused());
    ASSERT_FALSE(changes.empty());
    EXPECT_FLOAT_EQ(changes.back(), 0);
    // Each reported value must be strictly lower than the last: no repeats and no overshoot.
    for (size_t i = 1; i < changes.size(); ++i)
        EXPECT_LT(changes[i], changes[i - 1]);
    EXPECT_NEAR(engine().fixedDeltaTime(), 0, 1e-9);

    press(Key::Alpha2);
    EXPECT_EQ(events, (std::vector<std::string>{"paused", "resumed"}));
    runFor(5);
    EXPECT_DOUBLE_EQ(scale(), 1);
    // The physics step is 0.02 times the scale, so it was 0 during the pause and is 0.02 again at
    // normal speed.
    EXPECT_NEAR(engine().fixedDeltaTime(), 0.02, 1e-9);
}

TEST_F(AdvancedTimeManagerTest, EscapeRestoresThePreviousScaleButPushesTheOneItLeaves) {
    AdvancedTimeManager* m = manager();
    m->SetTimeScaleInstant(2);
    // The history now holds 1 and 2, the scales that were left. The first Escape takes the 2 and
    // pushes 4, the second takes the 4 and pushes 2. Repeated presses thus switch between the last
    // two scales, the size stays at 2 and the 1 is not reached.
    m->SetTimeScaleInstant(4);
    ASSERT_EQ(m->timeScaleHistory.size(), 2u);
    press(Key::Escape);
    EXPECT_DOUBLE_EQ(scale(), 2);
    EXPECT_EQ(m->timeScaleHistory.size(), 2u);
    press(Key::Escape);
    EXPECT_DOUBLE_EQ(scale(), 4);
    EXPECT_EQ(m->timeScaleHistory.size(), 2u);
}

TEST_F(AdvancedTimeManagerTest, EscapeWithAnEmptyHistoryDoesNothing) {
    AdvancedTimeManager* m = manager();
    press(Key::Escape);
    EXPECT_DOUBLE_EQ(scale(), 1);
    EXPECT_TRUE(m->timeScaleHistory.empty());
    EXPECT_TRUE(changes.empty());
}

TEST_F(AdvancedTimeManagerTest, InstantChangesRaiseTheirEventsInOrder) {
    AdvancedTimeManager* m = manager();
    m->SetTimeScaleInstant(-1);  // becomes 0, no lower bound beyond it
    EXPECT_DOUBLE_EQ(scale(), 0);
    m->SetTimeScaleInstant(10);  // no upper bound
    EXPECT_DOUBLE_EQ(scale(), 10);
    EXPECT_EQ(changes, (std::vector<float>{0, 10}));
    // Paused is raised on reaching 0 and resumed on leaving it. The scale passes from 0 straight
    // to 10 here, so each comes once.
    EXPECT_EQ(events, (std::vector<std::string>{"paused", "resumed"}));
    EXPECT_NEAR(engine().fixedDeltaTime(), 0.2, 1e-9);
}

TEST_F(AdvancedTimeManagerTest, ScaleForADurationComesBackAfterRealSeconds) {
    AdvancedTimeManager* m = manager();
    m->SetTimeScaleInstant(2);
    // At scale 0 game time does not advance, so only a timer on real time can end this pause. It
    // returns to 2, the scale in force at the call, not to 1.
    m->SetTimeScaleForDuration(0, 1);
    EXPECT_DOUBLE_EQ(scale(), 0);
    runFor(0.9);
    EXPECT_DOUBLE_EQ(scale(), 0);
    runFor(0.2);
    EXPECT_DOUBLE_EQ(scale(), 2);
    // A temporary scale raises the same events as a lasting one. The earlier change from 1 to 2
    // adds none, since neither value is 0.
    EXPECT_EQ(events, (std::vector<std::string>{"paused", "resumed"}));
}

TEST_F(AdvancedTimeManagerTest, ASmoothTargetBelowZeroGlidesToZero) {
    AdvancedTimeManager* m = manager();
    m->SetTimeScaleSmooth(-1);
    // The target is limited to 0 when it is set, and the paused event follows from the limited
    // value. No step() runs in between, so both happen inside the call.
    EXPECT_FLOAT_EQ(m->targetTimeScale, 0);
    EXPECT_EQ(events, std::vector<std::string>{"paused"});
}

}  // namespace
