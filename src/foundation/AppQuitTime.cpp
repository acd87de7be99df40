/*
 * Turns a local time into decimal text in SaveStore and back again. Both directions share one key
 * and catch standard exceptions, so a failed store reaches the caller as false plus a log line.
 * Loading assigns `out` only once the text has passed its checks.
 */
#include "foundation/AppQuitTime.h"

#include <charconv>
#include <exception>
#include <stdexcept>
#include <string>

#include "engine/Log.h"
#include "foundation/SaveStore.h"

namespace foundation {

namespace {
const char* const kKey = "AppQuitTime";
}

bool saveAppQuitTime(engine::Device& device) {
    try {
        SaveStore::storeText(kKey, std::to_string(device.toBinaryLocal(device.now())));
        SaveStore::flush();
        return true;
    } catch (const std::exception& e) {
        engine::Log::error(std::string("SaveAppQuitTime Failed (") + e.what() + ")");
        return false;
    }
}

bool loadAppQuitTime(engine::Device& device, engine::DateTime& out) {
    try {
        if (!SaveStore::contains(kKey)) {
            out = device.now();
            return true;
        }
        engine::Log::info("AppQuitTime exists");
        std::string text = SaveStore::fetchText(kKey, "");
        int64_t binary = 0;
        auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), binary);
        // from_chars stops at the first character that does not belong to the number, so "123abc"
        // yields 123 without an error; comparing `end` with the end of the text rejects it.
        if (text.empty() || err != std::errc() || end != text.data() + text.size())
            throw std::invalid_argument(std::string(kKey) + " is not a timestamp: '" + text + "'");
        out = device.fromBinary(binary);
        return true;
    } catch (const std::exception& e) {
        engine::Log::error(std::string("LoadAppQuitTime Failed (") + e.what() + ")");
        return false;
    }
}

}  // namespace foundation
