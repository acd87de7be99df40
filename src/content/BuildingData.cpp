/*
 * Reads the village's building list record by record and refuses it with a ContentError when a
 * value, or the number of buildings, breaks a rule. Values are checked per record, the count once
 * all records have passed.
 */
#include "content/BuildingData.h"

#include "content/Content.h"

namespace content {

std::vector<BuildingSpec> parseBuildings(const engine::Json& root, const std::string& file) {
    std::vector<BuildingSpec> out;
    for (const Record& r : records(root, file, "buildings")) {
        BuildingSpec b;
        b.Name = r.texts("Name");
        if (b.Name.empty() || b.Name[0].empty()) r.fail("Name", "needs at least the English name");
        b.buildTime = r.integer("buildTime");
        if (b.buildTime < 1) r.fail("buildTime", "must be at least 1 second");
        b.costCoin = r.integer("costCoin");
        b.costWood = r.integer("costWood");
        b.costMagicStone = r.integer("costMagicStone");
        if (b.costCoin < 0) r.fail("costCoin", "must not be negative");
        if (b.costWood < 0) r.fail("costWood", "must not be negative");
        if (b.costMagicStone < 0) r.fail("costMagicStone", "must not be negative");
        b.x = r.number("x");
        b.width = r.number("width", 4);
        // The negated comparison also refuses a NaN, which width <= 0 would let through.
        if (!(b.width > 0)) r.fail("width", "must be positive");
        out.push_back(std::move(b));
    }
    // Building 0 is the one the story offers.
    if (out.empty()) throw ContentError(file + ": the village needs building 0");
    // Ten buildings pass and an eleventh is refused, since the hub would have no countdown slot
    // for it.
    if (out.size() > kMaxBuildings)
        throw ContentError(file + ": at most " + std::to_string(kMaxBuildings) + " buildings, found " +
                           std::to_string(out.size()));
    return out;
}

std::vector<BuildingSpec> loadBuildings(const std::string& file) {
    return parseBuildings(loadFile(file), file);
}

}  // namespace content
