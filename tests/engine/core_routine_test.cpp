/*
 * Checks how coroutine routines and invokes by name run on a behaviour, with the frame time fixed
 * at 0.05 s so that waits can be counted in frames. Host supplies small coroutines that leave
 * traces in its log and its tick counter, and the fixture puts one Host in the world before a test
 * body starts. A test starts a routine, advances frames with step or runFor, then reads those
 * traces, the returned handle or the engine's counts of running routines and pending invokes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "support/GameTest.h"

using namespace engine;

namespace {

struct Host : Behaviour {
    std::vector<std::string> log;
    int ticks = 0;
    // Filled in only after startRoutine has returned, when the first step of SelfStop has already
    // run. SelfStop therefore waits a frame before it reads this.
    RoutineHandle self;
    // Ties the names to the methods, so that invoke("Ping") and startRoutine("Count", 3) can find
    // them. A name that is not registered ends in an error log.
    Host() {
        invokable("Ping", &Host::Ping);
        routineNamed("Count", &Host::Count);
    }
    void Ping() { log.push_back("ping@" + std::to_string(Time::frameCount())); }
    // Waits before it counts, so starting it leaves ticks unchanged until s seconds of scaled time
    // have passed.
    Routine Tick(double s, int n) {
        for (int i = 0; i < n; ++i) {
            co_await seconds(s);
            ++ticks;
        }
    }
    Routine RealTick(double s) {
        co_await realSeconds(s);
        log.push_back("real");
    }
    Routine Count(int n) {
        for (int i = 0; i < n; ++i) {
            log.push_back("count" + std::to_string(i));
            co_await nextFrame();
        }
    }
    Routine SelfStop() {
        co_await nextFrame();
        log.push_back("first");
        // The stop does not cut the body short here: it runs on to the next co_await and ends
        // there, so "after stop" is logged and "never" is not.
        stopRoutine(self);
        log.push_back("after stop");
        co_await nextFrame();
        log.push_back("never");
    }
    Routine Child() {
        co_await seconds(0.5);
        log.push_back("child done");
    }
    Routine Parent() {
        log.push_back("parent start");
        // Awaiting a routine runs it as part of this one; the parent goes on once the child has
        // finished.
        co_await Child();
        log.push_back("parent done");
    }
    Routine Fails() {
        co_await nextFrame();
        throw std::runtime_error("bad step");
    }
    Routine EndFrame() {
        co_await endOfFrame();
        log.push_back("eof@" + std::to_string(Time::frameCount()));
    }
};

class Routines : public testing_support::EngineTest {
  protected:
    Host* host = nullptr;
    Routines() {
        setDt(0.05);
        host = GameObject::create("Host")->addComponent<Host>();
        // One frame has passed before a test begins, so tests take the frame count as a base f and
        // compare against f + n.
        step();
    }
};

// realSeconds is the unscaled time to run. At scale 2, 3 real seconds make 6 scaled ones, which
// complete six waits of 1 s.
struct ScaleCase {
    double scale;
    double realSeconds;
    int expectedTicks;
};

TEST_F(Routines, ScaledWaitsFollowTheTimeScale) {
    for (ScaleCase c : {ScaleCase{1, 3, 3}, ScaleCase{2, 3, 6}, ScaleCase{0, 3, 0}, ScaleCase{0.5, 4, 2}}) {
        host->ticks = 0;
        engine().setTimeScale(c.scale);
        host->startRoutine(host->Tick(1, 100));
        runFor(c.realSeconds);
        EXPECT_EQ(host->ticks, c.expectedTicks) << "scale " << c.scale;
        // Tick(1, 100) is far from finished here. Left running, it would add its ticks to those of
        // the next case.
        host->stopAllRoutines();
    }
    engine().setTimeScale(1);
}

TEST_F(Routines, AWaitEndsOnTheFirstFrameThatCoversIt) {
    host->startRoutine(host->Tick(1, 1));
    // 19 frames of 0.05 s make 0.95 s, short of the 1 s wait; the 20th reaches it.
    step(19);
    EXPECT_EQ(host->ticks, 0);
    step();
    EXPECT_EQ(host->ticks, 1);
}

TEST_F(Routines, RealTimeWaitsIgnoreTheScale) {
    engine().setTimeScale(0);
    host->startRoutine(host->RealTick(0.5));
    runFor(0.5);
    EXPECT_EQ(host->log, (std::vector<std::string>{"real"}));
    engine().setTimeScale(1);
}

TEST_F(Routines, FirstStepRunsSynchronouslyAndByName) {
    host->startRoutine("Count", 3);
    EXPECT_EQ(host->log, (std::vector<std::string>{"count0"}));
    // Two frames log count1 and count2. The third resumes the body only to leave the loop, which
    // is what brings the running count to 0.
    step(3);
    EXPECT_EQ(host->log.size(), 3u);
    EXPECT_EQ(engine().runningRoutineCount(), 0u);
    host->startRoutine("Nope");
    EXPECT_TRUE(log().contains(LogLevel::Error, "'Nope'"));
}

TEST_F(Routines, StoppingItselfTakesEffectAtTheNextWait) {
    host->self = host->startRoutine(host->SelfStop());
    // The first frame runs up to the stop, the second shows that nothing resumes afterwards.
    step(2);
    EXPECT_EQ(host->log, (std::vector<std::string>{"first", "after stop"}));
    host->stopRoutine(host->self);  // ended: harmless
    host->stopRoutine(RoutineHandle{});
}

TEST_F(Routines, RoutinesEndWithTheirHostDeactivatedOrDestroyed) {
    host->startRoutine(host->Tick(0.1, 100));
    host->gameObject()->setActive(false);
    // Read without a step in between: deactivating the object ends its routines at once.
    EXPECT_EQ(engine().runningRoutineCount(), 0u);
    host->gameObject()->setActive(true);
    auto h = host->startRoutine(host->Tick(0.1, 100));
    EXPECT_TRUE(h.running());
    destroy(host->gameObject());
    EXPECT_FALSE(h.running());
    step();
}

TEST_F(Routines, AnotherBehaviourCanHostARoutineOfAnyClass) {
    auto* other = GameObject::create("Other")->addComponent<Host>();
    // The coroutine body belongs to host and would raise host->ticks, but its lifetime follows
    // other, which started it. One second would have been enough for several 0.1 s waits.
    other->startRoutine(host->Tick(0.1, 100));
    destroy(other->gameObject());
    runFor(1);
    EXPECT_EQ(host->ticks, 0);  // died with its host, not with the writer
}

TEST_F(Routines, NestedRoutineAndAwaitingAHandle) {
    host->startRoutine(host->Parent());
    EXPECT_EQ(host->log, (std::vector<std::string>{"parent start"}));
    // The child's 0.5 s wait ends within these ten frames, and the parent's last line follows
    // without a further frame.
    runFor(0.5);
    EXPECT_EQ(host->log, (std::vector<std::string>{"parent start", "child done", "parent done"}));
}

TEST_F(Routines, ExceptionsEndTheRoutineWithAnErrorLog) {
    host->startRoutine(host->Fails());
    step(2);
    EXPECT_TRUE(log().contains(LogLevel::Error, "bad step"));
    EXPECT_EQ(engine().runningRoutineCount(), 0u);
}

TEST_F(Routines, EndOfFrameResumesInTheSameFrame) {
    uint64_t f = engine().frameCount();
    host->startRoutine(host->EndFrame());
    step();
    EXPECT_EQ(host->log, (std::vector<std::string>{"eof@" + std::to_string(f + 1)}));
}

TEST_F(Routines, InvokeByNameIsScaledFiresWhileInactiveAndDiesWithTheHost) {
    uint64_t f = engine().frameCount();
    host->invoke("Ping", 0.1f);
    EXPECT_TRUE(host->isInvoking("Ping"));
    host->gameObject()->setActive(false);
    // 0.1 s takes two frames of 0.05 s, so the first step must leave the log empty and the second
    // one fires in frame f + 2.
    step(1);
    EXPECT_TRUE(host->log.empty());
    step(1);
    EXPECT_EQ(host->log, (std::vector<std::string>{"ping@" + std::to_string(f + 2)}));
    host->invoke("Ping", 0.1f);
    host->cancelInvoke("Ping");
    runFor(1);
    EXPECT_EQ(host->log.size(), 1u);
    engine().setTimeScale(0);
    // With scale 0 no scaled time passes, so this call stays pending until its host is destroyed
    // below.
    host->invoke("Ping", 0.1f);
    runFor(1);
    EXPECT_EQ(host->log.size(), 1u);
    engine().setTimeScale(1);
    destroy(host->gameObject());
    runFor(1);
    EXPECT_EQ(engine().pendingInvokeCount(), 0u);
}

TEST_F(Routines, UnknownInvokeNameLogsAnError) {
    host->invoke("Missing", 0.1f);
    EXPECT_TRUE(log().contains(LogLevel::Error, "'Missing'"));
    EXPECT_EQ(engine().pendingInvokeCount(), 0u);
}

TEST_F(Routines, StartingOnAnInactiveHostIsRefused) {
    host->gameObject()->setActive(false);
    auto h = host->startRoutine(host->Tick(1, 1));
    // A refused start gives back an empty handle and logs an error.
    EXPECT_TRUE(h.empty());
    EXPECT_TRUE(log().contains(LogLevel::Error, "inactive"));
}

}  // namespace
