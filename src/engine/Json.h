#pragma once
// JSON for records: members keep their declaration order; pretty printing uses
// four spaces.
#include <nlohmann/json.hpp>
#include <string>

namespace engine {
using Json = nlohmann::ordered_json;
inline std::string toPrettyJson(const Json& j) {
    return j.dump(4);
}
}  // namespace engine
