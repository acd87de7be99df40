#pragma once
// The village's buildings (assets/data/buildings.json): names, construction
// time, costs and where each stands along the village street. A building's
// number is its position in the file.
#include <string>
#include <vector>

#include "engine/Json.h"

namespace content {

struct BuildingSpec {
    std::vector<std::string> Name;  // per language
    int buildTime = 0;              // seconds
    int costCoin = 0;
    int costWood = 0;
    int costMagicStone = 0;
    float x = 0;      // centre of the site on the village street
    float width = 4;  // of the site and the building, world units
};

// The hub keeps one countdown slot per building.
inline constexpr size_t kMaxBuildings = 10;

// Throw ContentError naming file, record and field.
std::vector<BuildingSpec> loadBuildings(const std::string& file = "buildings.json");
std::vector<BuildingSpec> parseBuildings(const engine::Json& root, const std::string& file);

}  // namespace content
