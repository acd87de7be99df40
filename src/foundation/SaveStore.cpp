/*
 * Passes reads, writes, key tests and flushes straight to the engine's preference store and keeps
 * no copy, so a caller that wants its writes on the device must call flush itself.
 */
#include "foundation/SaveStore.h"

#include "engine/Engine.h"

int32_t SaveStore::fetchInt(const std::string& key, int32_t def) {
    return engine::prefs().getInt(key, def);
}

void SaveStore::storeInt(const std::string& key, int32_t value) {
    engine::prefs().setInt(key, value);
}

std::string SaveStore::fetchText(const std::string& key, const std::string& def) {
    return engine::prefs().getString(key, def);
}

void SaveStore::storeText(const std::string& key, const std::string& value) {
    engine::prefs().setString(key, value);
}

bool SaveStore::contains(const std::string& key) {
    return engine::prefs().hasKey(key);
}

void SaveStore::flush() {
    engine::prefs().flush();
}
