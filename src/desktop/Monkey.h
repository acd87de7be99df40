#pragma once
// A seed-repeatable stream of random player actions: taps (mostly on active
// buttons and colliders), drags, pinches, wheel steps, back keys, focus and
// pause changes and time jumps. Stops at the first uncaught error; a crash or
// sanitizer report prints the seed and the event number before the process dies.
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "desktop/FrontEnd.h"

namespace desktop {

class Monkey {
  public:
    Monkey(FrontEnd& front, int64_t events, uint64_t seed);
    ~Monkey();
    Monkey(const Monkey&) = delete;
    Monkey& operator=(const Monkey&) = delete;
    // 0 when every event ran without an uncaught error, 1 otherwise.
    int run();

    enum class Action { Tap, Drag, Pinch, Wheel, Back, Focus, Pause, TimeJump };
    // The weighted choice for a roll in [0, total weight).
    static Action actionFor(int roll);
    static int totalWeight();

  private:
    void act(Action a);
    engine::Vec2 anyPoint();
    engine::Vec2 aimedPoint();
    bool frames(int n);
    float uniform(float lo, float hi);
    int uniformInt(int lo, int hiInclusive);

    FrontEnd& front_;
    int64_t events_;
    uint64_t seed_;
    std::mt19937_64 rng_;
    std::vector<std::string> visited_;
    std::string firstError_;
    int sink_ = 0;
};

}  // namespace desktop
