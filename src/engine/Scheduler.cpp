/*
 * Runs coroutine routines, delayed calls by name and delayed destroys against the engine's clocks
 * and frame count. start runs a routine to its first wait; enqueue then files it by the kind of
 * wait, and resumeDue or resumeEndOfFrame picks it up again in start order. Timed work sits in
 * heaps where cancelled entries stay behind as stale until they are popped or compacted. Code run
 * from here may start, stop or cancel other work, so a pass first moves what is due into local
 * lists and checks each entry again just before using it.
 */
#include "engine/Scheduler.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

namespace {

// Frame times add up with rounding, so a wait counts as over a hair before
// its sum: at most a micro-second, and never more than a small part of the
// wait itself, so that no wait ends while no time at all has passed (a time
// scale of 0 freezes even the shortest one).
constexpr double kEps = 1e-6;
constexpr double kRelativeEps = 1e-6;

bool elapsedCovers(double elapsed, double amount) {
    // A wait of zero or less is over at once; the frame checks in the callers still hold it back
    // to a later frame.
    if (!(amount > 0)) return true;
    // For a wait of 2 s the tolerance is min(1e-6, 2e-6) = 1e-6 s, for one of 0.01 s it is 1e-8 s.
    return elapsed >= amount - std::min(kEps, amount * kRelativeEps);
}
// A queue is rebuilt without its stale entries once they outnumber the live ones.
constexpr size_t kCompactFloor = 64;

// The standard heap functions keep the largest element in front. Comparing by "later" turns that
// round: the earliest time comes first, and on a tie the lower sequence.
template <class E>
bool later(const E& a, const E& b) {
    return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
}
template <class E>
bool laterAt(const E& a, const E& b) {
    return a.at != b.at ? a.at > b.at : a.sequence > b.sequence;
}

bool bySequence(const std::shared_ptr<RoutineRecord>& a, const std::shared_ptr<RoutineRecord>& b) {
    return a->sequence < b->sequence;
}

void logRoutineError(const RoutineRecord& rec, const char* what, const std::exception_ptr& e) {
    if (Behaviour* host = rec.host.get()) {
        Engine::logException(host, what, e);
        return;
    }
    // The routine destroyed its own host before it failed: name it as it was started.
    std::string where = (rec.hostType ? detail::demangledName(*rec.hostType) : std::string("?")) + "." +
                        what + " on '" + rec.hostName + "'";
    try {
        // Rethrowing is the way to reach the message inside an exception_ptr.
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        Log::error("Exception in " + where + ": " + ex.what());
    } catch (...) {
        Log::error("Exception in " + where + ": unknown error");
    }
}

}  // namespace

void Scheduler::refuseDelay(double delay, const std::string& what) {
    // A NaN among the queue's keys would break its order, and an endless delay
    // is a mistake rather than a wish: say whose it was and schedule nothing.
    Log::error(std::string("Refused ") + (std::isnan(delay) ? "a NaN" : "an infinite") + " delay for " +
               what + ": a delay must be a finite number of seconds");
}

Scheduler::~Scheduler() {
    clear();
}

void Scheduler::clear() {
    // Coroutine frames first: they may hold refs into objects.
    auto hosts = std::move(byHost_);
    // The map was moved aside, so code run by the destructors below finds no routines listed here.
    byHost_.clear();
    for (auto& [host, list] : hosts)
        for (auto& r : list)
            if (r->root) {
                auto h = r->root;
                // Both marks are set before the frame is destroyed: if a destructor in it stops
                // this same routine, the call sees it as done and does not destroy the frame
                // twice.
                r->root = {};
                r->done = true;
                h.destroy();
            }
    hosts.clear();
    nextFrame_.clear();
    endOfFrame_.clear();
    polled_.clear();
    scaled_ = {};
    unscaled_ = {};
    running_ = 0;
    invokes_.clear();
    invokesByHost_.clear();
    pendingInvokes_ = staleInvokes_ = 0;
    destroys_.clear();
}

// ---------------------------------------------------------------- routines

RoutineHandle Scheduler::start(Behaviour* host, Routine routine, std::string name) {
    RoutineHandle h;
    if (!routine.valid()) return h;
    if (!host || !host->alive() || !host->gameObject() || !host->gameObject()->activeInHierarchy()) {
        Log::error("Routine couldn't be started because the object '" +
                   (host ? host->name() : std::string("?")) + "' is inactive or gone");
        return h;
    }
    auto rec = std::make_shared<RoutineRecord>();
    rec->root = routine.release();
    rec->leaf = rec->root;
    rec->host = host;
    // The plain pointer serves as a map key. The Ref beside it reads as empty once the host is
    // destroyed, yet finish must still find the host's list.
    rec->hostKey = host;
    rec->name = std::move(name);
    rec->sequence = nextSequence_++;
    // Type and name are copied now so that an error can still be attributed after the host is
    // gone.
    rec->hostType = &typeid(*host);
    rec->hostName = host->name();
    rec->root.promise().record = rec.get();
    auto& list = byHost_[host];
    // The record knows its place in the list, so finish can remove it without a search.
    rec->hostSlot = list.size();
    list.push_back(rec);
    ++running_;
    h.rec_ = rec;
    h.set_ = true;
    // Runs the routine up to its first wait before returning. A short one may already have ended,
    // and the caller then gets a handle that is set but not running.
    resume(rec);
    return h;
}

void Scheduler::resume(const RecordPtr& rec) {
    if (!rec->root || rec->done) return;
    // Cleared so that enqueue acts on what this step asks for and not on the previous wait.
    rec->wait = WaitKind::None;
    rec->predicate = nullptr;
    // While this count is above zero, finish only marks the routine as stopped, because destroying
    // a coroutine that is not suspended is undefined behaviour.
    rec->executing++;
    rec->leaf.resume();
    rec->executing--;
    // An inner resume of the same routine leaves the decision to the outermost one.
    if (rec->executing > 0) return;
    if (rec->root.done()) {
        // The exception lives in the promise, so it must be logged before finish destroys the
        // frame.
        if (rec->root.promise().error) logRoutineError(*rec, "routine", rec->root.promise().error);
        finish(rec.get());
    } else if (rec->stopped) {
        finish(rec.get());
    } else {
        enqueue(rec);
    }
}

void Scheduler::enqueue(const RecordPtr& rec) {
    // A new token for each wait makes any heap entry left from an earlier wait of this record
    // recognisable as stale.
    ++rec->waitToken;
    switch (rec->wait) {
        case WaitKind::NextFrame:
            nextFrame_.push_back(rec);
            break;
        case WaitKind::EndOfFrame:
            endOfFrame_.push_back(rec);
            break;
        case WaitKind::Seconds:
        case WaitKind::RealSeconds: {
            if (!std::isfinite(rec->waitAmount)) {
                refuseDelay(rec->waitAmount,
                            std::string(rec->wait == WaitKind::Seconds ? "seconds" : "realSeconds") +
                                "() in a routine of " +
                                (rec->hostType ? detail::demangledName(*rec->hostType) : "?") + " on '" +
                                rec->hostName + "'");
                // The routine cannot go on from a wait that never ends sensibly.
                finish(rec.get());
                break;
            }
            TimedQueue& q = rec->wait == WaitKind::Seconds ? scaled_ : unscaled_;
            // The sum only orders the heap. Whether the wait is over is decided in popDue from its
            // start and length, which the tolerance needs separately.
            q.heap.push_back({rec->waitStart + rec->waitAmount, rec->sequence, rec->waitToken, rec});
            std::push_heap(q.heap.begin(), q.heap.end(), later<TimedEntry>);
            rec->inTimedQueue = true;
            break;
        }
        case WaitKind::Until:
        case WaitKind::Handle:
            polled_.push_back(rec);
            break;
        case WaitKind::None:
            break;
    }
}

void Scheduler::finish(RoutineRecord* rec) {
    // The routine is on the call stack, for instance because it stopped itself. resume calls
    // finish again once the step has returned.
    if (rec->executing > 0) {
        rec->stopped = true;
        return;
    }
    if (rec->done) return;
    rec->done = true;
    --running_;
    if (rec->inTimedQueue) {
        rec->inTimedQueue = false;
        // wait still names the queue the entry went into: resume resets it, and by then popDue has
        // cleared inTimedQueue.
        TimedQueue& q = rec->wait == WaitKind::RealSeconds ? unscaled_ : scaled_;
        // Taking an entry out of the middle of a heap would need a search, so it stays there and
        // is counted.
        ++q.stale;
    }
    if (rec->root) {
        auto r = rec->root;
        rec->root = {};
        // Destructors in the frame may start or stop routines and change the map, so the host's
        // list is looked up only after this.
        r.destroy();
    }
    // Out of the host's list; a queue may hold the last reference, so keep the record alive meanwhile.
    auto it = byHost_.find(rec->hostKey);
    if (it == byHost_.end()) return;
    auto& list = it->second;
    size_t slot = rec->hostSlot;
    if (slot >= list.size() || list[slot].get() != rec) return;
    RecordPtr keep = std::move(list[slot]);
    // The last record fills the gap: removing slot 0 from [A, B, C] leaves [C, B], and C's slot
    // becomes 0. The list is thus not in start order, which is why the passes sort by sequence.
    if (slot + 1 != list.size()) {
        list[slot] = std::move(list.back());
        list[slot]->hostSlot = slot;
    }
    list.pop_back();
    if (list.empty()) byHost_.erase(it);
    // With 65 stale entries a heap of 129 is rebuilt (130 > 129) and one of 130 is not yet.
    // Rebuilding this rarely keeps the cost per finished routine small.
    if (scaled_.stale > kCompactFloor && scaled_.stale * 2 > scaled_.heap.size()) compact(scaled_);
    if (unscaled_.stale > kCompactFloor && unscaled_.stale * 2 > unscaled_.heap.size()) compact(unscaled_);
}

void Scheduler::compact(TimedQueue& q) {
    std::erase_if(q.heap,
                  [](const TimedEntry& e) { return e.record->done || e.token != e.record->waitToken; });
    // Erasing entries breaks the heap order, so it has to be built anew.
    std::make_heap(q.heap.begin(), q.heap.end(), later<TimedEntry>);
    q.stale = 0;
}

void Scheduler::stop(const RoutineHandle& h) {
    // The locked pointer also keeps the record alive while finish removes it from the list.
    auto rec = h.rec_.lock();
    if (!rec || rec->done) return;
    rec->stopped = true;
    finish(rec.get());
}

void Scheduler::stopAll(const Behaviour* host, const std::string* name) {
    auto it = byHost_.find(host);
    if (it == byHost_.end()) return;
    // finish() edits the list: work on a copy.
    std::vector<RecordPtr> list = it->second;
    for (auto& rec : list) {
        // Ending one routine can end another in the copy through destructors in its frame.
        if (rec->done) continue;
        // A null name stops all the routines of this host.
        if (name && rec->name != *name) continue;
        rec->stopped = true;
        finish(rec.get());
    }
}

void Scheduler::popDue(TimedQueue& q, double now, uint64_t frame, std::vector<RecordPtr>& out) {
    std::vector<TimedEntry> keep;
    while (!q.heap.empty()) {
        TimedEntry& top = q.heap.front();
        RoutineRecord* rec = top.record.get();
        bool stale = rec->done || top.token != rec->waitToken;
        // The earliest live entry is not over yet, so the search ends here. Stale entries are
        // popped whatever their time.
        if (!stale && !elapsedCovers(now - rec->waitStart, rec->waitAmount)) break;
        std::pop_heap(q.heap.begin(), q.heap.end(), later<TimedEntry>);
        TimedEntry e = std::move(q.heap.back());
        q.heap.pop_back();
        if (stale) {
            if (q.stale > 0) --q.stale;
            continue;
        }
        // A wait that began this frame ends in a later one at the earliest.
        if (rec->waitFrame >= frame) {
            keep.push_back(std::move(e));
            continue;
        }
        // The entry has left the heap, so if the routine is finished before it resumes, no stale
        // entry may be counted for it.
        rec->inTimedQueue = false;
        out.push_back(std::move(e.record));
    }
    // Put back only after the loop: a wait of zero seconds begun this frame would otherwise return
    // to the front again and again.
    for (auto& e : keep) {
        q.heap.push_back(std::move(e));
        std::push_heap(q.heap.begin(), q.heap.end(), later<TimedEntry>);
    }
}

bool Scheduler::awaitedEnded(const RoutineRecord& rec) {
    auto other = rec.awaited.lock();
    // An expired pointer means the awaited record no longer exists, which counts as ended.
    return !other || other->done;
}

bool Scheduler::ready(RoutineRecord* rec) {
    switch (rec->wait) {
        case WaitKind::Until:
            // The condition is not asked in the frame where the wait began, so even one that is
            // already true costs a frame.
            if (engine_.frameCount() <= rec->waitFrame) return false;
            return !rec->predicate || rec->predicate();
        default:
            // A handle wait was found ready when the pass began.
            return true;
    }
}

void Scheduler::resumeDue() {
    const uint64_t frame = engine_.frameCount();
    std::vector<RecordPtr> due;
    if (!nextFrame_.empty()) {
        auto list = std::move(nextFrame_);
        nextFrame_.clear();
        for (auto& r : list) {
            if (r->done) continue;
            if (r->waitFrame >= frame)
                nextFrame_.push_back(std::move(r));
            else
                due.push_back(std::move(r));
        }
    }
    popDue(scaled_, engine_.time(), frame, due);
    popDue(unscaled_, engine_.unscaledTime(), frame, due);
    if (!polled_.empty()) {
        auto list = std::move(polled_);
        polled_.clear();
        for (auto& r : list) {
            if (r->done) continue;
            // Whether the awaited routine has ended is read before the pass:
            // one that ends during it makes its waiter ready for the next
            // pass, whichever of the two was started first.
            if (r->wait == WaitKind::Handle && !awaitedEnded(*r))
                polled_.push_back(std::move(r));
            else
                due.push_back(std::move(r));
        }
    }
    if (due.empty()) return;
    // Merges the queues into start order: a routine started first resumes first, whatever kind of
    // wait each was in.
    std::sort(due.begin(), due.end(), bySequence);
    for (auto& rec : due) {
        // A routine resumed earlier in this pass may have stopped this one.
        if (rec->done) continue;
        Behaviour* host = rec->host.get();
        if (!host || !host->gameObject() || !host->alive()) {
            finish(rec.get());
            continue;
        }
        bool go = false;
        try {
            // The condition is the caller's own code and may throw; that ends the routine after a
            // log line and leaves the rest of the pass to run.
            go = ready(rec.get());
        } catch (...) {
            logRoutineError(*rec, "routine condition", std::current_exception());
            finish(rec.get());
            continue;
        }
        // If the condition stopped its own routine, resume returns at once, and a record queued
        // again is dropped by the next pass.
        if (go)
            resume(rec);
        else
            polled_.push_back(rec);
    }
}

void Scheduler::resumeEndOfFrame() {
    if (endOfFrame_.empty()) return;
    // Moved aside first, so a routine that waits for the end of the frame again lands in the
    // emptied queue and runs at the next call, not in this loop.
    auto due = std::move(endOfFrame_);
    endOfFrame_.clear();
    std::sort(due.begin(), due.end(), bySequence);
    for (auto& rec : due) {
        if (rec->done) continue;
        Behaviour* host = rec->host.get();
        if (!host || !host->gameObject() || !host->alive()) {
            finish(rec.get());
            continue;
        }
        resume(rec);
    }
}

// ---------------------------------------------------------------- delayed calls

void Scheduler::invoke(Behaviour* host, const std::string& name, double delay, double repeat) {
    if (!host || !host->alive()) return;
    if (!std::isfinite(delay) || !std::isfinite(repeat)) {
        refuseDelay(std::isfinite(delay) ? repeat : delay,
                    "invoke('" + name + "') of " + host->typeName() + " on '" + host->name() + "'");
        return;
    }
    auto rec = std::make_shared<InvokeRecord>();
    rec->host = host;
    rec->hostKey = host;
    rec->name = name;
    rec->start = engine_.time();
    // A negative delay counts as zero.
    rec->span = std::max(0.0, delay);
    rec->at = rec->start + rec->span;
    rec->repeat = repeat;
    rec->frame = engine_.frameCount();
    rec->sequence = nextInvoke_++;
    // The record is held twice: in the host's list, for cancelling and asking by name, and in the
    // heap, for its time. The live flag keeps the two in step.
    invokesByHost_[host].push_back(rec);
    ++pendingInvokes_;
    invokes_.push_back({rec->at, rec->sequence, rec});
    std::push_heap(invokes_.begin(), invokes_.end(), laterAt<InvokeEntry>);
}

void Scheduler::cancelInvoke(const Behaviour* host, const std::string* name) {
    auto it = invokesByHost_.find(host);
    if (it == invokesByHost_.end()) return;
    auto& list = it->second;
    for (auto& r : list)
        if (r->live && (!name || r->name == *name)) {
            r->live = false;
            --pendingInvokes_;
            // The heap entry stays where it is, marked dead, until it is popped or compacted.
            ++staleInvokes_;
        }
    std::erase_if(list, [](const InvokePtr& r) { return !r->live; });
    if (list.empty()) invokesByHost_.erase(it);
    compactInvokes();
}

bool Scheduler::isInvoking(const Behaviour* host, const std::string& name) const {
    auto it = invokesByHost_.find(host);
    if (it == invokesByHost_.end()) return false;
    for (auto& r : it->second)
        if (r->live && r->name == name) return true;
    return false;
}

void Scheduler::compactInvokes() {
    if (staleInvokes_ <= kCompactFloor || staleInvokes_ * 2 <= invokes_.size()) return;
    std::erase_if(invokes_, [](const InvokeEntry& e) { return !e.record->live; });
    std::make_heap(invokes_.begin(), invokes_.end(), laterAt<InvokeEntry>);
    staleInvokes_ = 0;
}

void Scheduler::fireInvokes() {
    if (invokes_.empty()) return;
    const uint64_t frame = engine_.frameCount();
    const double now = engine_.time();
    std::vector<InvokeEntry> due, keep;
    while (!invokes_.empty()) {
        const InvokeEntry& top = invokes_.front();
        if (top.record->live && !elapsedCovers(now - top.record->start, top.record->span)) break;
        std::pop_heap(invokes_.begin(), invokes_.end(), laterAt<InvokeEntry>);
        InvokeEntry e = std::move(invokes_.back());
        invokes_.pop_back();
        if (!e.record->live) {
            if (staleInvokes_ > 0) --staleInvokes_;
            continue;
        }
        // Asked for this frame: fires in a later one at the earliest.
        if (e.record->frame >= frame)
            keep.push_back(std::move(e));
        else
            due.push_back(std::move(e));
    }
    // Calls due in the same pass fire in the order they were asked for, not by due time: a 0.02 s
    // call asked for first goes before a later 0.01 s one.
    std::sort(due.begin(), due.end(), [](const InvokeEntry& a, const InvokeEntry& b) {
        return a.record->sequence < b.record->sequence;
    });
    for (auto& e : due) {
        InvokeRecord& r = *e.record;
        if (!r.live) continue;
        Behaviour* host = r.host.get();
        if (!host) {
            // The host is gone, so all its calls are dropped, found through the plain pointer
            // because the Ref reads as empty.
            cancelInvoke(r.hostKey, nullptr);
            continue;
        }
        std::string name = r.name;
        if (r.repeat > 0) {
            // The next time counts from the planned one, so lateness does not add up: a call
            // planned for 1.5 s and repeating every 0.5 s that fires at 1.62 s is next due at 2.0
            // s.
            r.start = r.at;
            r.span = r.repeat;
            r.at = r.start + r.span;
            // Waits in keep until the pass is over, so a call several periods behind fires once
            // per pass and not in a burst.
            keep.push_back({r.at, r.sequence, e.record});
        } else {
            // Retired before the call is made, so inside it isInvoking no longer counts this call
            // and the host may ask for the same name again.
            r.live = false;
            --pendingInvokes_;
            if (auto it = invokesByHost_.find(r.hostKey); it != invokesByHost_.end()) {
                std::erase_if(it->second, [](const InvokePtr& p) { return !p->live; });
                if (it->second.empty()) invokesByHost_.erase(it);
            }
        }
        engine_.guarded(host, name.c_str(), [&] { host->callByName(name); });
    }
    for (auto& e : keep) {
        // A call cancelled by one of those just fired is dropped here instead of going back into
        // the heap.
        if (!e.record->live) continue;
        invokes_.push_back(std::move(e));
        std::push_heap(invokes_.begin(), invokes_.end(), laterAt<InvokeEntry>);
    }
}

// ---------------------------------------------------------------- delayed destroys

// Engine::destroy has already refused a missing object and a delay that is not finite.
void Scheduler::destroyLater(GameObject* go, double delay) {
    double now = engine_.time();
    // The Ref does not keep the object alive; if something else destroys it first, the entry reads
    // as empty.
    destroys_.push_back({now + delay, now, delay, nextDestroy_++, Ref<GameObject>(go)});
    std::push_heap(destroys_.begin(), destroys_.end(), laterAt<DestroyEntry>);
}

void Scheduler::fireDestroys() {
    if (destroys_.empty()) return;
    const double now = engine_.time();
    std::vector<DestroyEntry> due;
    while (!destroys_.empty()) {
        const DestroyEntry& top = destroys_.front();
        // An entry whose target is already gone is popped whatever its time, as soon as it reaches
        // the front.
        if (top.target && !elapsedCovers(now - top.start, top.span)) break;
        std::pop_heap(destroys_.begin(), destroys_.end(), laterAt<DestroyEntry>);
        if (destroys_.back().target) due.push_back(std::move(destroys_.back()));
        destroys_.pop_back();
    }
    std::sort(due.begin(), due.end(),
              [](const DestroyEntry& a, const DestroyEntry& b) { return a.sequence < b.sequence; });
    for (auto& d : due)
        if (GameObject* go = d.target.get()) engine_.destroy(go);
}

}  // namespace engine
