#pragma once
// The engine's scheduler of routines, delayed calls and delayed destroys.
// Timed waits sit in time-ordered queues, so a frame touches only what is
// due; next-frame, end-of-frame, condition and handle waits have lists of
// their own. What callers may rely on (the frame's order is the engine's):
// - a wait ends on the first frame at which its time has fully elapsed
//   (no carry-over); a time scale of 0 freezes scaled waits, delayed calls
//   and delayed destroys, however short;
// - a NaN or infinite delay is refused in every queue with an error naming
//   the object (a routine waiting so ends);
// - within one pass, ready routines resume in the order they were started,
//   delayed calls fire in the order they were asked for, delayed destroys in
//   the order they were asked for;
// - a routine started or made ready during a pass waits for the next one (one
//   waiting on another routine is made ready when that one ends).
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {

class Behaviour;
class Engine;
class GameObject;

struct RoutineRecord {
    std::coroutine_handle<Routine::promise_type> root;
    std::coroutine_handle<Routine::promise_type> leaf;
    Ref<Behaviour> host;
    const Behaviour* hostKey = nullptr;  // the host's list in the scheduler
    std::string name;                    // when started by name
    WaitKind wait = WaitKind::None;
    double waitStart = 0, waitAmount = 0;
    uint64_t waitFrame = 0;
    std::function<bool()> predicate;
    std::weak_ptr<RoutineRecord> awaited;
    bool stopped = false;
    bool done = false;
    int executing = 0;
    // Start order, and the wait a queue entry was made for (older entries are stale).
    uint64_t sequence = 0;
    uint32_t waitToken = 0;
    bool inTimedQueue = false;
    size_t hostSlot = 0;  // position in the host's list
    // Who started it, for the error log of a routine that outlived its host.
    const std::type_info* hostType = nullptr;
    std::string hostName;
};

class Scheduler {
  public:
    explicit Scheduler(Engine& engine) : engine_(engine) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    // Ends everything without running it (the engine goes away).
    void clear();

    // --- routines ---
    RoutineHandle start(Behaviour* host, Routine routine, std::string name);
    void stop(const RoutineHandle& h);
    // Every routine of `host` (only those started as `name` when given).
    void stopAll(const Behaviour* host, const std::string* name = nullptr);
    size_t runningCount() const { return running_; }
    // Step 5: next-frame, timed, condition and handle waits that are ready.
    void resumeDue();
    // Step 8: end-of-frame waits.
    void resumeEndOfFrame();

    // --- delayed calls by name ---
    void invoke(Behaviour* host, const std::string& name, double delay, double repeat);
    void cancelInvoke(const Behaviour* host, const std::string* name);
    bool isInvoking(const Behaviour* host, const std::string& name) const;
    size_t pendingInvokeCount() const { return pendingInvokes_; }
    void fireInvokes();

    // --- delayed destroys ---
    void destroyLater(GameObject* go, double delay);
    void fireDestroys();

    // Logs the refusal of a NaN or infinite delay asked for `what`.
    static void refuseDelay(double delay, const std::string& what);

  private:
    using RecordPtr = std::shared_ptr<RoutineRecord>;
    struct TimedEntry {
        double due;  // waitStart + waitAmount: the queue's order
        uint64_t sequence;
        uint32_t token;
        RecordPtr record;
    };
    struct TimedQueue {
        std::vector<TimedEntry> heap;  // min-heap on due, then sequence
        size_t stale = 0;
    };
    struct InvokeRecord {
        Ref<Behaviour> host;
        const Behaviour* hostKey;
        std::string name;
        double at;           // start + span: the queue's order
        double start, span;  // the wait now running, to tell when it has passed
        double repeat;
        uint64_t frame;
        uint64_t sequence;
        bool live = true;
    };
    using InvokePtr = std::shared_ptr<InvokeRecord>;
    struct InvokeEntry {
        double at;
        uint64_t sequence;
        InvokePtr record;
    };
    struct DestroyEntry {
        double at;  // start + span: the queue's order
        double start, span;
        uint64_t sequence;
        Ref<GameObject> target;
    };

    void resume(const RecordPtr& rec);
    bool ready(RoutineRecord* rec);
    static bool awaitedEnded(const RoutineRecord& rec);
    void finish(RoutineRecord* rec);
    // Files a record that just suspended under the list or queue of its wait.
    void enqueue(const RecordPtr& rec);
    void popDue(TimedQueue& q, double now, uint64_t frame, std::vector<RecordPtr>& out);
    static void compact(TimedQueue& q);
    void compactInvokes();

    Engine& engine_;
    // Every unfinished routine by host (the owning list).
    std::unordered_map<const Behaviour*, std::vector<RecordPtr>> byHost_;
    size_t running_ = 0;
    uint64_t nextSequence_ = 1;
    std::vector<RecordPtr> nextFrame_, endOfFrame_, polled_;
    TimedQueue scaled_, unscaled_;

    std::vector<InvokeEntry> invokes_;  // min-heap on at, then sequence
    std::unordered_map<const Behaviour*, std::vector<InvokePtr>> invokesByHost_;
    size_t pendingInvokes_ = 0;
    size_t staleInvokes_ = 0;
    uint64_t nextInvoke_ = 1;
    std::vector<DestroyEntry> destroys_;  // min-heap on at, then sequence
    uint64_t nextDestroy_ = 1;
};

}  // namespace engine
