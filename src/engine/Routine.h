#pragma once
// Resumable timed code as C++20 coroutines. A function returning Routine may
// co_await nextFrame(), seconds(s), realSeconds(s), endOfFrame(), until(pred),
// another Routine (runs it inline and waits for it), or a RoutineHandle (waits
// for a routine started elsewhere to end).
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class Behaviour;
class Engine;
struct RoutineRecord;

enum class WaitKind { None, NextFrame, Seconds, RealSeconds, EndOfFrame, Until, Handle };

class Routine {
  public:
    struct promise_type {
        RoutineRecord* record = nullptr;
        std::coroutine_handle<> parent;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(h_); }
    Handle release() {
        Handle h = h_;
        h_ = {};
        return h;
    }

    // co_await on a Routine runs it inline as a child step and resumes the
    // caller when it ends.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> caller);
    void await_resume();

  private:
    Handle h_;
};

// A started routine. Empty until assigned; stopping an ended or empty handle
// does nothing.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    explicit operator bool() const { return static_cast<bool>(rec_.lock()) || set_; }
    bool empty() const { return !set_; }
    bool running() const;
    bool operator==(const RoutineHandle& o) const { return rec_.lock() == o.rec_.lock() && set_ == o.set_; }

    // Awaiting a handle waits until that routine has ended.
    bool await_ready() const noexcept { return !running(); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> caller) const;
    void await_resume() const noexcept {}

  private:
    friend class Engine;
    friend class Scheduler;
    std::weak_ptr<RoutineRecord> rec_;
    bool set_ = false;
};

struct WaitAwaiter {
    WaitKind kind;
    double amount = 0;
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h);
    void await_resume() const noexcept {}
};

inline WaitAwaiter nextFrame() {
    return {WaitKind::NextFrame};
}
inline WaitAwaiter seconds(double s) {
    return {WaitKind::Seconds, s};
}
inline WaitAwaiter realSeconds(double s) {
    return {WaitKind::RealSeconds, s};
}
inline WaitAwaiter endOfFrame() {
    return {WaitKind::EndOfFrame};
}
inline WaitAwaiter until(std::function<bool()> pred) {
    return {WaitKind::Until, 0, std::move(pred)};
}

}  // namespace engine
