#pragma once
// Ref<T>: a weak handle to an Object. It reads as empty once the object is
// destroyed (also while the destruction is pending at the end of the frame).
// Refs copied while a live subtree is being cloned are remapped into the copy.
#include <cstddef>
#include <type_traits>

#include "engine/Object.h"

namespace engine {

namespace detail {
inline void releaseBlock(RefBlock* b) {
    if (b && --b->count == 0) delete b;
}
// Set while instantiate() copies a live subtree: every Ref constructed then
// is tracked so it can be pointed at the copy afterwards.
struct CloneTracker {
    virtual void track(RefBlock** slot) = 0;
    virtual void untrack(RefBlock** slot) = 0;
    virtual ~CloneTracker() = default;
};
extern CloneTracker* g_cloneTracker;
}  // namespace detail

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT
    Ref(T* p) {             // NOLINT: a Ref is made from a plain pointer everywhere
        if (p) acquire(static_cast<const Object*>(p)->refBlock());
        trackIfCloning();
    }
    Ref(const Ref& o) {
        acquire(o.b_);
        trackIfCloning();
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o) {  // NOLINT
        acquire(o.block());
        trackIfCloning();
    }
    Ref(Ref&& o) noexcept : b_(o.b_) {
        o.b_ = nullptr;
        trackIfCloning();
    }
    Ref& operator=(const Ref& o) {
        if (o.b_ != b_) {
            RefBlock* old = b_;
            acquire(o.b_);
            detail::releaseBlock(old);
        }
        return *this;
    }
    Ref& operator=(Ref&& o) noexcept {
        if (this != &o) {
            detail::releaseBlock(b_);
            b_ = o.b_;
            o.b_ = nullptr;
        }
        return *this;
    }
    Ref& operator=(T* p) { return *this = Ref(p); }
    ~Ref() {
        if (detail::g_cloneTracker) detail::g_cloneTracker->untrack(&b_);
        detail::releaseBlock(b_);
    }

    T* get() const { return b_ && b_->target ? static_cast<T*>(b_->target) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    // Whether this Ref was ever set (a destroyed target still counts).
    bool wasSet() const { return b_ != nullptr; }
    RefBlock* block() const { return b_; }
    void reset() {
        detail::releaseBlock(b_);
        b_ = nullptr;
    }

  private:
    template <class>
    friend class Ref;
    void acquire(RefBlock* b) {
        b_ = b;
        if (b_) ++b_->count;
    }
    void trackIfCloning() {
        if (detail::g_cloneTracker) detail::g_cloneTracker->track(&b_);
    }
    RefBlock* b_ = nullptr;
};

template <class T>
Ref(T*) -> Ref<T>;

}  // namespace engine
