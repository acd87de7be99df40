/*
 * Builds the party members from the parsed roster, each with its names, type, face pictures and
 * two thumbnails. The first-language name acts as the member's identity: it must be unique, must
 * not clash with names the village looks up, and prefixes the names of the member's pictures.
 * Checks on a record come before its pictures are made, so a refused record creates none.
 */
#include "content/RosterData.h"

#include <set>

#include "engine/Text.h"
#include "engine/world/Sprite.h"
#include "content/Content.h"

namespace content {

namespace {

// Village tap targets and the markers the game finds by name; a figure named
// like one of them would take its taps.
const std::set<std::string> kReservedNames = {
    "House0Point",   "House1Point",     "btnReduceConstruction", "btnRepairComplete", "Occupation",
    "Decoration",    "WoodStorageSign", "BuildCompleteOK_0",     "FurnitureShopSign", "FurnitureShopComplete",
    "FurnitureShop", "HousePointSign",  "btnBuildComplete"};

// Pictures have no art: a named, coloured shape, made once per run.
engine::Sprite* picture(const std::string& name, float size, engine::Color color) {
    // An existing picture wins, whatever size and colour are asked for now.
    if (engine::Sprite* s = engine::Sprite::find(name)) return s;
    return engine::Sprite::make(name, size, size, color);
}

}  // namespace

std::vector<DialogueSystem::Character> parseRoster(const engine::Json& root, const std::string& file) {
    std::vector<Record> rows = records(root, file, "members");
    if (rows.size() < kRosterMinimum)
        throw ContentError(file + ": the roster needs at least " + std::to_string(kRosterMinimum) +
                           " members, found " + std::to_string(rows.size()));
    std::vector<DialogueSystem::Character> out;
    // Holds first-language names only; translations may repeat between members.
    std::set<std::string> seen;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Record& r = rows[i];
        DialogueSystem::Character c;
        c.name = r.texts("name");
        if (c.name.empty() || c.name[0].empty()) r.fail("name", "needs a first-language name");
        // Refers into c, so it must not be used once c has been moved into the list.
        const std::string& id = c.name[0];
        // The two prefixes refuse whole families: "Pos1" fails, and so does a name such as "Posy".
        if (engine::startsWith(id, "Dummy") || engine::startsWith(id, "Pos") || kReservedNames.count(id))
            r.fail("name", "'" + id + "' is the name of a village tap target");
        if (!seen.insert(id).second) r.fail("name", "'" + id + "' is used by an earlier member");
        if (i == 3 && id != "Zeroze")
            r.fail("name", "member 3 must be \"Zeroze\" (the second village looks for it)");
        c.type = r.integer("type");
        if (c.type < 0 || c.type > 2)
            r.fail("type", "must be 0 (non-combat), 1 (combat) or 2 (never lodged)");
        int faces = r.integer("faces");
        if (faces < 1 || faces > 16) r.fail("faces", "must be from 1 to 16");
        engine::Color color = r.color("color");
        // With 3 faces the pictures are named _face0, _face1 and _face2 after the member, so a
        // face number is also its place in sprite.
        for (int f = 0; f < faces; ++f)
            c.sprite.emplace_back(picture(id + "_face" + std::to_string(f), 2.56f, color));
        // The order matters to readers of thumb: element 0 is the larger thumbnail, element 1 the
        // small tag.
        c.thumb.emplace_back(picture(id + "_thumb", 1.28f, color));
        c.thumb.emplace_back(picture(id + "_tag", 0.64f, color));
        out.push_back(std::move(c));
    }
    return out;
}

std::vector<DialogueSystem::Character> loadRoster(const std::string& file) {
    return parseRoster(loadFile(file), file);
}

}  // namespace content
