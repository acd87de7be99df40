#pragma once
// Seedable random numbers; tests can script the values drawn.
#include <cstdint>
#include <deque>
#include <random>

namespace engine {

class Random {
  public:
    explicit Random(uint64_t seed = 12345) : gen_(seed) {}
    void seed(uint64_t s) { gen_.seed(s); }
    // Integer in [min, maxExclusive); min when the range is empty.
    int range(int min, int maxExclusive);
    // Float in [min, max].
    float range(float min, float max);
    // The next int draws return these values (clamped into the asked range).
    void script(std::initializer_list<int> values) { scripted_.insert(scripted_.end(), values); }
    void clearScript() { scripted_.clear(); }

  private:
    std::mt19937_64 gen_;
    std::deque<int> scripted_;
};

}  // namespace engine
