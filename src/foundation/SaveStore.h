#pragma once
// The game's only persistent state: integers and texts under text keys, kept
// in the engine's preference store. A write is visible to reads at once and
// reaches the device on flush. Failures of the store surface as exceptions
// carrying a message, so callers can log them under their own label.
#include <cstdint>
#include <string>

class SaveStore {
  public:
    static int32_t fetchInt(const std::string& key, int32_t def);
    static void storeInt(const std::string& key, int32_t value);
    static std::string fetchText(const std::string& key, const std::string& def);
    static void storeText(const std::string& key, const std::string& value);
    static bool contains(const std::string& key);
    static void flush();
};
