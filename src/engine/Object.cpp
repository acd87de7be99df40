/*
 * Gives each object its creation number and RefBlock, which is cleared and released at
 * destruction.
 */
#include "engine/Object.h"

#include "engine/Ref.h"

namespace engine {

static uint64_t g_nextSequence = 1;

Object::Object() : block_(new RefBlock{this, 1}), seq_(g_nextSequence++) {}
Object::Object(const Object&) : Object() {}
Object::~Object() {
    block_->target = nullptr;
    detail::releaseBlock(block_);
}

}  // namespace engine
