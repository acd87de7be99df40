#pragma once
// 32-bit sums that stop at the ends of the range instead of wrapping: a total
// or a remaining time never turns from huge to negative or back.
#include <algorithm>
#include <cstdint>

namespace foundation {

inline int32_t saturate(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}
inline int32_t saturatingAdd(int32_t a, int64_t b) {
    return saturate(int64_t{a} + std::clamp<int64_t>(b, INT64_MIN / 2, INT64_MAX / 2));
}
inline int32_t saturatingSub(int32_t a, int64_t b) {
    return saturate(int64_t{a} - std::clamp<int64_t>(b, INT64_MIN / 2, INT64_MAX / 2));
}

}  // namespace foundation
