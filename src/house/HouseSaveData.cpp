/*
 * Turns a house's saved layout into JSON text and back. Writing copies the fields into one JSON
 * object, list by list. Reading parses the text, then takes each member through checked lookups
 * that throw std::runtime_error with the member's name, and fills a local record that is returned
 * only once complete. InventoryChangeData uses the integer reader for its own members too.
 */
#include "house/HouseSaveData.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "engine/Engine.h"

namespace {

// The result refers into j, so it is usable only while the parsed document lives. A member holding
// null is found here and left for the caller's type check to refuse.
const nlohmann::json& member(const nlohmann::json& j, const char* name) {
    if (!j.is_object()) throw std::runtime_error("expected an object holding '" + std::string(name) + "'");
    auto it = j.find(name);
    if (it == j.end()) throw std::runtime_error("member '" + std::string(name) + "' is missing");
    return *it;
}

const nlohmann::json& array(const nlohmann::json& j, const char* name) {
    const nlohmann::json& v = member(j, name);
    if (!v.is_array()) throw std::runtime_error("member '" + std::string(name) + "' must be an array");
    return v;
}

}  // namespace

// Without a running engine saveTime stays empty. fromJsonText also passes through here, then
// replaces the stamp with the saved one.
HouseSaveData::HouseSaveData() {
    if (engine::Engine* e = engine::Engine::currentOrNull())
        saveTime = e->device().now().format("yyyy-MM-dd HH:mm:ss");
}

int HouseSaveData::readInt(const nlohmann::json& j, const char* name) {
    const nlohmann::json& v = member(j, name);
    // A whole number written with a fraction, such as 3.0, is parsed as floating point and
    // refused. 2147483647 passes the range check below and 2147483648 does not.
    if (!v.is_number_integer())
        throw std::runtime_error("member '" + std::string(name) + "' must be an integer");
    // Read as unsigned, 18446744073709551615 would come out as -1.
    const bool inRange = v.is_number_unsigned()
                             ? v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                             : v.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                   v.get<int64_t>() <= std::numeric_limits<int32_t>::max();
    if (!inRange) throw std::runtime_error("member '" + std::string(name) + "' is outside the 32-bit range");
    return static_cast<int>(v.get<int64_t>());
}

float HouseSaveData::readFloat(const nlohmann::json& j, const char* name) {
    const nlohmann::json& v = member(j, name);
    // Integers count as numbers here, so 3 reads as 3.0f. 1e39 is a finite double but exceeds a
    // float's maximum of about 3.4e38, so it throws.
    if (!v.is_number()) throw std::runtime_error("member '" + std::string(name) + "' must be a number");
    // Beyond a float's range the value would read as infinity, which the
    // writer writes as null: a record it could not read back.
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        throw std::runtime_error("member '" + std::string(name) + "' is beyond the range of a 32-bit number");
    return static_cast<float>(d);
}

std::string HouseSaveData::toJsonText() const {
    engine::Json j;
    j["houseNumber"] = houseNumber;
    j["houseLevel"] = houseLevel;
    // Each list starts as an empty array: with no elements to push, the member would otherwise be
    // absent and fromJsonText would refuse the record.
    j["placedItems"] = engine::Json::array();
    for (const auto& p : placedItems)
        j["placedItems"].push_back(p.toJson());
    j["inventoryChanges"] = engine::Json::array();
    for (const auto& c : inventoryChanges)
        j["inventoryChanges"].push_back(c.toJson());
    j["floorItemCounts"] = engine::Json::array();
    for (const auto& f : floorItemCounts)
        j["floorItemCounts"].push_back(engine::Json{{"floor", f.floor}, {"itemCount", f.itemCount}});
    j["saveTime"] = saveTime;
    return engine::toPrettyJson(j);
}

HouseSaveData HouseSaveData::fromJsonText(const std::string& text) {
    // Read unordered: members are taken by name, and it parses much faster.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    // With exceptions turned off in the parse, bad text yields a discarded value, which is turned
    // into std::runtime_error here.
    if (j.is_discarded()) throw std::runtime_error("the text is not JSON");
    if (!j.is_object()) throw std::runtime_error("the record is not a JSON object");
    HouseSaveData d;
    d.houseNumber = readInt(j, "houseNumber");
    d.houseLevel = readInt(j, "houseLevel");
    const nlohmann::json& placed = array(j, "placedItems");
    for (size_t i = 0; i < placed.size(); ++i) {
        try {
            d.placedItems.push_back(PlacedItemSaveData::fromJson(placed[i]));
        } catch (const std::runtime_error& e) {
            throw std::runtime_error("placedItems[" + std::to_string(i) + "]: " + e.what());
        }
    }
    const nlohmann::json& changes = array(j, "inventoryChanges");
    for (size_t i = 0; i < changes.size(); ++i) {
        // The element's position is put in front of its error, as in "inventoryChanges[2]: member
        // 'newCount' is missing" for the third entry.
        try {
            d.inventoryChanges.push_back(InventoryChangeData::fromJson(changes[i]));
        } catch (const std::runtime_error& e) {
            throw std::runtime_error("inventoryChanges[" + std::to_string(i) + "]: " + e.what());
        }
    }
    const nlohmann::json& floors = array(j, "floorItemCounts");
    for (const auto& f : floors)
        d.floorItemCounts.emplace_back(readInt(f, "floor"), readInt(f, "itemCount"));
    const nlohmann::json& time = member(j, "saveTime");
    if (!time.is_string()) throw std::runtime_error("member 'saveTime' must be a text");
    d.saveTime = time.get<std::string>();
    return d;
}
