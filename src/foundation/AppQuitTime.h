#pragma once
// "AppQuitTime": the local moment the player last left the game, stored as the
// device's binary form of a local time. The hub and the dispatch board both
// count their catch-ups from it.
#include "engine/Device.h"

namespace foundation {

// Stores the device's current local time and flushes; logs
// "SaveAppQuitTime Failed (...)" and returns false when the store fails.
bool saveAppQuitTime(engine::Device& device);

// The stored moment in `out` (now when none is stored yet, after logging
// "AppQuitTime exists" when one is); logs "LoadAppQuitTime Failed (...)"
// and returns false, leaving `out` alone, when it is damaged or unreadable.
bool loadAppQuitTime(engine::Device& device, engine::DateTime& out);

}  // namespace foundation
