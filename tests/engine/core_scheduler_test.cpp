// The scheduler's queues: what is due resumes in start order whatever the
// kind of wait, stopped and cancelled entries never fire, time scale 0
// freezes scaled waits however short, NaN and infinite delays are refused
// without upsetting the queues, and starts waiting on inactive objects run
// once their objects are activated.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "support/GameTest.h"

using namespace engine;

namespace {

// Steps the engine by hand in frames of 0.1 s and checks the order in which routines, delayed
// calls, delayed destroys and first starts take effect. Small behaviours push a tag or their name
// into a list of strings, so a test compares whole sequences instead of single flags. A behaviour
// gets a pointer to that list right after it is created, because it writes through it without a
// null check. The table tests put the same requests to several queues through one helper and begin
// a new game for each case.
struct Host : Behaviour {
    std::vector<std::string>* out = nullptr;
    Host() {
        invokable("A", &Host::A);
        invokable("B", &Host::B);
        invokable("Tag", &Host::Tag);
    }
    void A() { out->push_back("A"); }
    void B() { out->push_back("B"); }
    // Notes the host's own name.
    void Tag() { out->push_back(name()); }
    // The tag is taken by value so that the coroutine frame owns a copy: the callers pass
    // temporaries that are gone when the wait ends. NextFrame takes the default branch, where the
    // amount is ignored.
    Routine Wait(std::string tag, WaitKind kind, double amount) {
        switch (kind) {
            case WaitKind::Seconds:
                co_await seconds(amount);
                break;
            case WaitKind::RealSeconds:
                co_await realSeconds(amount);
                break;
            default:
                co_await nextFrame();
                break;
        }
        out->push_back(tag);
    }
};

class SchedulerTest : public testing_support::EngineTest {
  protected:
    // The expected results count frames of this length: a wait of 0.2 is over on the second step,
    // one of 0.5 on the fifth.
    SchedulerTest() { setDt(0.1); }
    Host* host(const std::string& name = "Host") {
        auto* h = GameObject::create(name)->addComponent<Host>();
        h->out = &out;
        return h;
    }
    std::vector<std::string> out;
};

TEST_F(SchedulerTest, ReadyRoutinesResumeInStartOrderWhateverTheirWait) {
    Host* h = host();
    // All of them are due on the first frame.
    h->startRoutine(h->Wait("real", WaitKind::RealSeconds, 0.05));
    h->startRoutine(h->Wait("next", WaitKind::NextFrame, 0));
    h->startRoutine(h->Wait("scaled", WaitKind::Seconds, 0.1));
    // Start order decides among routines due on one frame, not length: this wait is the shortest
    // timed one, yet it resumes last because it was started last.
    h->startRoutine(h->Wait("scaled-sooner", WaitKind::Seconds, 0.01));
    step();
    EXPECT_EQ(out, (std::vector<std::string>{"real", "next", "scaled", "scaled-sooner"}));
}

// The start order 0.5, 0.2, 0.3 differs from the due order, so a queue going by start order alone
// would fail. The clock stands at 0.2, 0.3 and 0.5 at the three checks.
TEST_F(SchedulerTest, TimedWaitsEndInTimeOrderFrameByFrame) {
    Host* h = host();
    h->startRoutine(h->Wait("0.5", WaitKind::Seconds, 0.5));
    h->startRoutine(h->Wait("0.2", WaitKind::Seconds, 0.2));
    h->startRoutine(h->Wait("0.3", WaitKind::Seconds, 0.3));
    step(2);
    EXPECT_EQ(out, (std::vector<std::string>{"0.2"}));
    step();
    EXPECT_EQ(out, (std::vector<std::string>{"0.2", "0.3"}));
    step(2);
    EXPECT_EQ(out, (std::vector<std::string>{"0.2", "0.3", "0.5"}));
}

TEST_F(SchedulerTest, StoppedWaitsNeverResumeAndTheQueueStaysUsable) {
    Host* h = host();
    std::vector<RoutineHandle> handles;
    for (int i = 0; i < 500; ++i)
        handles.push_back(h->startRoutine(h->Wait("stopped", WaitKind::Seconds, 0.2)));
    for (auto& handle : handles)
        h->stopRoutine(handle);
    // Due at the same moment as the 500 stopped ones, so any of those still live would show up in
    // out beside it.
    h->startRoutine(h->Wait("kept", WaitKind::Seconds, 0.2));
    // Stopping takes effect at once: no frame has passed since the calls above.
    EXPECT_EQ(engine().runningRoutineCount(), 1u);
    step(3);
    EXPECT_EQ(out, (std::vector<std::string>{"kept"}));
    EXPECT_EQ(engine().runningRoutineCount(), 0u);
}

TEST_F(SchedulerTest, TimeScaleZeroFreezesScaledWaitsCallsAndDestroysOnly) {
    Host* h = host();
    auto* doomed = GameObject::create("Doomed");
    h->startRoutine(h->Wait("scaled", WaitKind::Seconds, 0.2));
    h->startRoutine(h->Wait("real", WaitKind::RealSeconds, 0.2));
    h->invoke("A", 0.2f);
    engine::destroy(doomed, 0.2);
    // Set after the requests, so it has to hold back entries already queued. Five frames then give
    // 0.5 s of real time, enough for the real wait of 0.2, and no scaled time at all.
    Time::setTimeScale(0);
    step(5);
    EXPECT_EQ(out, (std::vector<std::string>{"real"}));
    EXPECT_NE(findObject("Doomed"), nullptr);
    Time::setTimeScale(1);
    // The frozen entries have used up none of their 0.2 s, so they need two full frames from here.
    step(2);
    EXPECT_EQ(out, (std::vector<std::string>{"real", "scaled", "A"}));
    EXPECT_EQ(findObject("Doomed"), nullptr);
}

// What the three queues are asked for in the tables below: a routine's
// scaled or real-time wait, a delayed call (once or repeating), a delayed destroy.
enum class Queue { Seconds, RealSeconds, Invoke, InvokeRepeating, Destroy };

// Labels the failing case in SCOPED_TRACE. There is no default case, so a compiler that warns
// about unhandled enumerators points here when Queue grows.
const char* queueName(Queue q) {
    switch (q) {
        case Queue::Seconds:
            return "seconds";
        case Queue::RealSeconds:
            return "realSeconds";
        case Queue::Invoke:
            return "invoke";
        case Queue::InvokeRepeating:
            return "invokeRepeating";
        case Queue::Destroy:
            return "destroy";
    }
    return "?";
}

class QueueTest : public SchedulerTest {
  protected:
    // Makes a destroy visible in out, as the other queues' entries are through Host.
    struct Noter : Behaviour {
        std::vector<std::string>* out = nullptr;
        void onDestroy() override { out->push_back(name()); }
    };
    // Asks `q` for something tagged `tag` after `delay`; what comes due adds `tag` to out.
    void ask(Queue q, const std::string& tag, double delay) {
        if (q == Queue::Destroy) {
            auto* n = GameObject::create(tag)->addComponent<Noter>();
            n->out = &out;
            engine::destroy(n->gameObject(), delay);
            return;
        }
        Host* h = host(tag);
        if (q == Queue::Seconds) h->startRoutine(h->Wait(tag, WaitKind::Seconds, delay));
        if (q == Queue::RealSeconds) h->startRoutine(h->Wait(tag, WaitKind::RealSeconds, delay));
        // NaN and infinity survive the narrowing to float, so bad delays reach invoke() as they
        // are.
        if (q == Queue::Invoke) h->invoke("Tag", static_cast<float>(delay));
        // The interval of 100 s lies far beyond the few seconds a test runs, so the tag is added
        // once, as with the other queues.
        if (q == Queue::InvokeRepeating) h->invokeRepeating("Tag", static_cast<float>(delay), 100.f);
    }
};

TEST_F(QueueTest, ANaNOrInfiniteDelayIsRefusedByNameAndTheQueueKeepsItsOrder) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (Queue q :
         {Queue::Seconds, Queue::RealSeconds, Queue::Invoke, Queue::InvokeRepeating, Queue::Destroy})
        for (double bad : {nan, inf, -inf}) {
            SCOPED_TRACE(std::string(queueName(q)) + " " + std::to_string(bad));
            // The cases reuse the same object names, which findObject() looks up, so each needs
            // its own game. Clearing out comes second, to drop also what old objects might note as
            // they go.
            newGame();
            out.clear();
            setDt(0.1);
            ask(q, "Later", 0.5);
            ask(q, "Soon", 0.3);
            // Emptied just before the bad request, so the errors found below belong to it.
            log().clear();
            ask(q, "Broken", bad);
            EXPECT_TRUE(log().contains(LogLevel::Error, "'Broken'")) << testing::PrintToString(log().texts());
            EXPECT_TRUE(log().contains(LogLevel::Error, std::isnan(bad) ? "NaN delay" : "infinite delay"));
            ask(q, "Sooner", 0.2);
            step();
            EXPECT_TRUE(out.empty());
            step();
            EXPECT_EQ(out, (std::vector<std::string>{"Sooner"}));
            step();
            EXPECT_EQ(out, (std::vector<std::string>{"Sooner", "Soon"}));
            step(2);
            EXPECT_EQ(out, (std::vector<std::string>{"Sooner", "Soon", "Later"}));
            // Another 2 s, in which a late or repeated firing would show as a fourth entry.
            step(20);
            EXPECT_EQ(out.size(), 3u);
            // Nothing of the refused one is left waiting.
            EXPECT_NE(findObject("Broken"), nullptr);
            EXPECT_EQ(engine().runningRoutineCount(), 0u);
            // Null for Queue::Destroy, whose object carries a Noter and no Host.
            if (auto* h = findObject("Broken")->getComponent<Host>()) {
                EXPECT_FALSE(h->isInvoking("Tag"));
            }
        }
}

// At scale 0 no scaled time passes, so even 1e-9 s must not be rounded down to being due. At scale
// 1 a single frame of 0.1 outlasts each of the four delays.
TEST_F(QueueTest, TimeScaleZeroFreezesEvenTheShortestScaledWait) {
    for (Queue q : {Queue::Seconds, Queue::Invoke, Queue::Destroy})
        for (double delay : {1e-6, 5e-7, 1e-9, 1e-3}) {
            SCOPED_TRACE(std::string(queueName(q)) + " " + std::to_string(delay));
            newGame();
            out.clear();
            setDt(0.1);
            Time::setTimeScale(0);
            ask(q, "Short", delay);
            step(10);
            EXPECT_TRUE(out.empty());
            Time::setTimeScale(1);
            step();
            EXPECT_EQ(out, (std::vector<std::string>{"Short"}));
        }
    // Real-time waits go on meanwhile.
    Time::setTimeScale(0);
    // No new game is begun here, so out still holds "Short" from the last case and the real-time
    // tag comes second.
    ask(Queue::RealSeconds, "Real", 1e-6);
    step();
    EXPECT_EQ(out, (std::vector<std::string>{"Short", "Real"}));
}

// At scale 0.5 a frame adds 0.05, so two frames bring the clock to 0.1, where the wait ends. A NaN
// that got into the clock would stay there, as adding to NaN gives NaN.
TEST_F(QueueTest, ANaNOrInfiniteTimeScaleIsRefusedAndTheOldOneKept) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (double bad : {nan, inf, -inf}) {
        SCOPED_TRACE(bad);
        newGame();
        out.clear();
        setDt(0.1);
        Time::setTimeScale(0.5);
        ask(Queue::Seconds, "Scaled", 0.1);
        log().clear();
        Time::setTimeScale(bad);
        EXPECT_TRUE(
            log().contains(LogLevel::Error, std::isnan(bad) ? "NaN time scale" : "infinite time scale"));
        EXPECT_EQ(Time::timeScale(), 0.5);
        step(2);
        EXPECT_DOUBLE_EQ(Time::time(), 0.1);
        EXPECT_DOUBLE_EQ(Time::deltaTime(), 0.05);
        EXPECT_EQ(out, (std::vector<std::string>{"Scaled"}));
    }
}

// A routine waiting on another is made ready when that one ends: in the pass
// it ends in, the waiter waits for the next pass, whichever was started first.
TEST_F(SchedulerTest, AWaiterOnARoutineResumesOnTheSameFrameWhicheverStartedFirst) {
    struct Waits : Behaviour {
        std::vector<std::string>* out = nullptr;
        RoutineHandle awaited;
        Routine Awaited() {
            co_await nextFrame();
            co_await nextFrame();
            out->push_back("awaited ended@" + std::to_string(Time::frameCount()));
        }
        // The first nextFrame() puts off reading the handle: when the waiter is started first,
        // awaited is assigned only afterwards.
        Routine Waiter() {
            co_await nextFrame();
            co_await awaited;
            out->push_back("waiter resumed@" + std::to_string(Time::frameCount()));
        }
    };
    // Awaited() needs two frames and ends on frame 2. Waiter() has been waiting on it since frame
    // 1 and resumes on frame 3 in both start orders.
    const std::vector<std::string> expected{"awaited ended@2", "waiter resumed@3"};
    for (bool waiterFirst : {true, false}) {
        SCOPED_TRACE(waiterFirst ? "the waiter started first" : "the awaited one started first");
        newGame();
        out.clear();
        auto* w = GameObject::create("Host")->addComponent<Waits>();
        w->out = &out;
        if (waiterFirst) {
            w->startRoutine(w->Waiter());
            w->awaited = w->startRoutine(w->Awaited());
        } else {
            w->awaited = w->startRoutine(w->Awaited());
            w->startRoutine(w->Waiter());
        }
        step(4);
        EXPECT_EQ(out, expected);
    }
}

TEST_F(SchedulerTest, DelayedCallsFireInTheOrderAskedAndRepeatWithoutDrift) {
    Host* h = host();
    // Asked for first but due second: the due time counts before the order of asking.
    h->invoke("B", 0.2f);
    h->invoke("A", 0.1f);
    step(2);
    EXPECT_EQ(out, (std::vector<std::string>{"A", "B"}));
    out.clear();
    // Calls fall 0.1, 0.3 and 0.5 s from here, which makes three in five frames.
    h->invokeRepeating("A", 0.1f, 0.2f);
    step(5);
    EXPECT_EQ(out, (std::vector<std::string>{"A", "A", "A"}));
    h->cancelInvoke("A");
    step(5);
    EXPECT_EQ(out.size(), 3u);
    // Cancelling ends the repetition too, or the next call would still be queued.
    EXPECT_EQ(engine().pendingInvokeCount(), 0u);
}

TEST_F(SchedulerTest, ManyCancelledCallsLeaveTheLiveOnesFiring) {
    Host* h = host();
    for (int i = 0; i < 300; ++i)
        h->invoke("B", 1.f);
    // One cancel by name removes all 300 pending calls, not just one.
    h->cancelInvoke("B");
    h->invoke("A", 0.1f);
    EXPECT_TRUE(h->isInvoking("A"));
    EXPECT_FALSE(h->isInvoking("B"));
    // Reaches 1.2 s, past the 1.0 at which the cancelled calls were due.
    step(12);
    EXPECT_EQ(out, (std::vector<std::string>{"A"}));
}

TEST_F(SchedulerTest, DelayedDestroysGoInTheOrderAsked) {
    // A local list is enough: all three objects are gone by the third frame, so none is left to
    // write through its pointer after the test returns.
    std::vector<std::string> gone;
    struct Noter : Behaviour {
        std::vector<std::string>* gone = nullptr;
        void onDestroy() override { gone->push_back(name()); }
    };
    for (const char* name : {"Late", "Early", "Same"}) {
        auto* n = GameObject::create(name)->addComponent<Noter>();
        n->gone = &gone;
    }
    engine::destroy(findObject("Late"), 0.3);
    engine::destroy(findObject("Early"), 0.1);
    // Shares its delay with Early, so the order of asking decides between them.
    engine::destroy(findObject("Same"), 0.1);
    step();
    EXPECT_EQ(gone, (std::vector<std::string>{"Early", "Same"}));
    step(2);
    EXPECT_EQ(gone, (std::vector<std::string>{"Early", "Same", "Late"}));
}

struct Starter : Behaviour {
    std::vector<std::string>* out = nullptr;
    void start() override { out->push_back(name()); }
};

TEST_F(SchedulerTest, StartsWaitingOnInactiveObjectsRunOnceActivatedInCreationOrder) {
    std::vector<GameObject*> sleepers;
    for (const char* name : {"First", "Second", "Third"}) {
        auto* go = GameObject::create(name);
        go->addComponent<Starter>()->out = &out;
        // Done before any frame has run, so start() is still owed when the object goes inactive.
        go->setActive(false);
        sleepers.push_back(go);
    }
    auto* disabled = GameObject::create("Disabled")->addComponent<Starter>();
    disabled->out = &out;
    disabled->setEnabled(false);
    step(3);
    EXPECT_TRUE(out.empty());
    // Third is woken before First within one frame, yet the starts go by creation.
    sleepers[2]->setActive(true);
    sleepers[0]->setActive(true);
    step();
    EXPECT_EQ(out, (std::vector<std::string>{"First", "Third"}));
    // Off and on again before its first frame: still one start.
    sleepers[1]->setActive(true);
    sleepers[1]->setActive(false);
    sleepers[1]->setActive(true);
    disabled->setEnabled(true);
    // A second frame would reveal a start queued twice by the switching off and on.
    step(2);
    EXPECT_EQ(out, (std::vector<std::string>{"First", "Third", "Second", "Disabled"}));
}

TEST_F(SchedulerTest, AStartQueuedThenDestroyedNeverRuns) {
    auto* s = GameObject::create("Gone")->addComponent<Starter>();
    s->out = &out;
    // Here the whole object goes, further down only the component; the owed start is dropped
    // either way.
    engine::destroy(s->gameObject());
    step(2);
    auto* t = GameObject::create("Kept")->addComponent<Starter>();
    t->out = &out;
    engine::destroy(t);
    step();
    EXPECT_TRUE(out.empty());
}

}  // namespace
