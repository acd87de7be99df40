#pragma once
// Keeps running countdowns on disk so that a kill (no focus loss, no quit)
// costs one at most a second or two and never skips it.
//
// How a countdown uses it:
//  - At every step of its routine, and with force = true when it starts,
//    the owner calls keep(key, remaining). The remainder goes under `key` and
//    the moment under stampKey(key) at once, in memory; the store is flushed at
//    most once a second for all countdowns together (forced calls flush at
//    once), and the store coalesces the flushes of a frame into one write.
//  - A focus-loss or quit saver that stores a remainder itself stores
//    stampNow() under stampKey(key) with it, so the pair stays consistent.
//  - Its catch-up subtracts secondsSinceKept(key, fallback): the seconds since
//    the remainder was stored, or `fallback` (the time since "AppQuitTime")
//    for a remainder saved before it carried a moment.
// Each remainder has its own moment, so one countdown's saves never shift
// another's catch-up.
#include <cstdint>
#include <string>

class CountdownKeeper {
  public:
    static void keep(const std::string& key, int remaining, bool force = false);
    static std::string stampKey(const std::string& key) { return key + "SavedAt"; }
    // Whole seconds of the universal clock since 2020-01-01 (a change of time
    // zone does not move it).
    static int32_t stampNow();
    // Saturated to 32 bits; 0 or less when the clock went back.
    static int32_t secondsSinceKept(const std::string& key, int32_t fallback);
};
