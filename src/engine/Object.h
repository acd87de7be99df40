#pragma once
// Base of everything a Ref can point at: game objects and components.
#include <cstdint>
#include <string>

namespace engine {

class Object;

// Shared between an object and the Refs that point at it; outlives the object
// so that a Ref to a destroyed object reads as empty.
struct RefBlock {
    Object* target = nullptr;
    uint32_t count = 0;
};

class Object {
  public:
    Object();
    // A copy is a new object with an identity of its own.
    Object(const Object&);
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    // False once destroyed, also while the memory waits for the end of the frame.
    bool alive() const { return block_->target != nullptr; }
    RefBlock* refBlock() const { return block_; }
    // Creation sequence number: the deterministic order of every look-up.
    uint64_t sequence() const { return seq_; }

  protected:
    friend class Engine;
    // Makes every Ref to this object read as empty.
    void markDestroyed() { block_->target = nullptr; }

  private:
    RefBlock* block_;
    uint64_t seq_;
};

}  // namespace engine
