#pragma once
// Events with two kinds of handlers: scene bindings (a target object and one of
// its operations, kept by clones and by removeAllListeners) and listeners added
// by code at run time.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Object.h"
#include "engine/Ref.h"

namespace engine {

template <class... Args>
class Event {
  public:
    Event() = default;
    // A copy (a cloned object's button) keeps the scene bindings only: run-time
    // listeners belong to the code that added them to the original.
    Event(const Event& o) : bindings_(o.bindings_) {}
    Event& operator=(const Event& o) {
        bindings_ = o.bindings_;
        listeners_.clear();
        return *this;
    }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;
    // Binds `method` of `target`, with fixed leading arguments if any, the way
    // scene data binds a button to a handler. A binding whose target is gone
    // is skipped.
    template <class C, class... M, class... Fixed>
    void bind(C* target, void (C::*method)(M...), Fixed... fixed) {
        Binding b;
        b.target = target;
        b.call = [method, fixed...](Object& o, Args... args) {
            (static_cast<C&>(o).*method)(fixed..., args...);
        };
        b.label = "";
        bindings_.push_back(std::move(b));
    }
    int addListener(std::function<void(Args...)> fn) {
        listeners_.push_back({nextId_, std::move(fn)});
        return nextId_++;
    }
    void removeListener(int id) {
        std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
    }
    // Removes the run-time listeners; the scene bindings stay.
    void removeAllListeners() { listeners_.clear(); }
    void clearBindings() { bindings_.clear(); }
    size_t bindingCount() const { return bindings_.size(); }
    size_t listenerCount() const { return listeners_.size(); }

    void invoke(Args... args) {
        // Copies so that a handler may change the lists while they run.
        auto bindings = bindings_;
        for (auto& b : bindings)
            if (Object* o = b.target.get()) b.call(*o, args...);
        auto listeners = listeners_;
        for (auto& l : listeners)
            l.second(args...);
    }

  private:
    struct Binding {
        Ref<Object> target;
        std::function<void(Object&, Args...)> call;
        std::string label;
    };
    std::vector<Binding> bindings_;
    std::vector<std::pair<int, std::function<void(Args...)>>> listeners_;
    int nextId_ = 1;
};

// A plain multicast notification (subscribe returns a token).
template <class... Args>
class Signal {
  public:
    int subscribe(std::function<void(Args...)> fn) {
        subs_.push_back({next_, std::move(fn)});
        return next_++;
    }
    void unsubscribe(int token) {
        std::erase_if(subs_, [token](const auto& s) { return s.first == token; });
    }
    size_t count() const { return subs_.size(); }
    void emit(Args... args) {
        auto subs = subs_;
        for (auto& s : subs)
            s.second(args...);
    }
    // The same with each subscriber run through guard(call), so one that
    // throws neither stops the others nor escapes.
    template <class Guard>
    void emitGuarded(Guard&& guard, Args... args) {
        auto subs = subs_;
        for (auto& s : subs)
            guard([&] { s.second(args...); });
    }
    void clear() { subs_.clear(); }

  private:
    std::vector<std::pair<int, std::function<void(Args...)>>> subs_;
    int next_ = 1;
};

}  // namespace engine
