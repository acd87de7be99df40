/*
 * Links nested coroutines through the RoutineRecord they share. Awaiting a Routine moves the
 * record's leaf down to the child, and the child's end moves it back to the caller. Awaiting a
 * time, a condition or a handle suspends the leaf and notes in the record what ends the wait.
 */
#include "engine/Routine.h"

#include "engine/Engine.h"

namespace engine {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    // The parent handle is type-erased, so the typed leaf is rebuilt from its address.
    if (p.parent) {
        // A nested routine ended: its caller goes on in the same step.
        if (p.record) p.record->leaf = std::coroutine_handle<promise_type>::from_address(p.parent.address());
        return p.parent;
    }
    return std::noop_coroutine();
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<promise_type> caller) {
    auto& p = h_.promise();
    // Must be set before the child runs, because its own waits find the record through its
    // promise.
    p.record = caller.promise().record;
    p.parent = caller;
    if (p.record) p.record->leaf = h_;
    return h_;
}

void Routine::await_resume() {
    // An exception kept in the child's promise surfaces in the caller here.
    if (h_ && h_.promise().error) std::rethrow_exception(h_.promise().error);
}

bool RoutineHandle::running() const {
    auto r = rec_.lock();
    // A record that is already gone counts as ended.
    return r && !r->done;
}

void RoutineHandle::await_suspend(std::coroutine_handle<Routine::promise_type> caller) const {
    RoutineRecord* rec = caller.promise().record;
    if (!rec) return;
    Engine& e = Engine::current();
    rec->wait = WaitKind::Handle;
    rec->awaited = rec_;
    rec->waitFrame = e.frameCount();
    rec->leaf = caller;
}

void WaitAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    RoutineRecord* rec = h.promise().record;
    if (!rec) return;
    Engine& e = Engine::current();
    rec->wait = kind;
    rec->waitAmount = amount;
    rec->waitStart = kind == WaitKind::RealSeconds ? e.unscaledTime() : e.time();
    rec->waitFrame = e.frameCount();
    rec->predicate = std::move(predicate);
    rec->leaf = h;
}

}  // namespace engine
