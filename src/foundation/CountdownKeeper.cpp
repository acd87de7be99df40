#include "foundation/CountdownKeeper.h"

#include <exception>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "foundation/Saturating.h"
#include "foundation/SaveStore.h"

namespace {

const engine::DateTime kStampEpoch = engine::DateTime::fromParts(2020, 1, 1);

// The last flush for a countdown, shared by all of them; a new engine (a
// relaunch) starts over.
struct LastFlush {
    const engine::Engine* engine = nullptr;
    double at = 0;
};
LastFlush& lastFlush() {
    static LastFlush f;
    return f;
}

}  // namespace

int32_t CountdownKeeper::stampNow() {
    const engine::Device& device = engine::Engine::current().device();
    return foundation::saturate(device.utcNow().secondsSince(kStampEpoch));
}

void CountdownKeeper::keep(const std::string& key, int remaining, bool force) {
    engine::Engine& e = engine::Engine::current();
    try {
        SaveStore::storeInt(key, remaining);
        SaveStore::storeInt(stampKey(key), stampNow());
        LastFlush& last = lastFlush();
        double now = e.unscaledTime();
        bool due = force || last.engine != &e || now < last.at || now - last.at >= 1.0;
        if (!due) return;
        SaveStore::flush();
        last = {&e, now};
    } catch (const std::exception& ex) {
        // The countdown goes on in memory; the next step or a departure saves it.
        engine::Log::error(std::string("Countdown save Failed (") + ex.what() + ")");
    }
}

int32_t CountdownKeeper::secondsSinceKept(const std::string& key, int32_t fallback) {
    std::string stamp = stampKey(key);
    if (!SaveStore::contains(stamp)) return fallback;
    return foundation::saturatingSub(stampNow(), SaveStore::fetchInt(stamp, 0));
}
