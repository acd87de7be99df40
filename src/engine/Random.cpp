/*
 * Draws from one seeded generator; int draws use up scripted values first, float draws ignore
 * them.
 */
#include "engine/Random.h"

#include <algorithm>

namespace engine {

int Random::range(int min, int maxExclusive) {
    // Returns before the queue is read, so an empty range uses up no scripted value.
    if (maxExclusive <= min) return min;
    if (!scripted_.empty()) {
        int v = scripted_.front();
        scripted_.pop_front();
        return std::clamp(v, min, maxExclusive - 1);
    }
    std::uniform_int_distribution<int> d(min, maxExclusive - 1);
    return d(gen_);
}

float Random::range(float min, float max) {
    if (max <= min) return min;
    std::uniform_real_distribution<float> d(min, max);
    return d(gen_);
}

}  // namespace engine
