#pragma once
// Reads the text of the save file: one JSON object from key to a 32-bit
// integer or a UTF-8 text. A value of any other kind spoils only its own key,
// so one bad value never costs the player the rest of the save; damage to the
// object itself (a file cut short, a missing brace) spoils the whole file.
// A leading UTF-8 byte-order mark is read past. One pass over the text: the
// time grows with the file's size only.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Prefs.h"

namespace engine {

struct SaveFileContents {
    std::unordered_map<std::string, PrefValue> values;
    // One line per refused key: "the value of 'key' is ...".
    std::vector<std::string> refused;
    // The refused keys as the file spells them, in the same order.
    std::vector<std::string> refusedKeys;
};

class SaveFileParser {
  public:
    // False with the reason when the text is not a readable JSON object.
    static bool parse(std::string_view text, SaveFileContents& out, std::string& reason);
};

}  // namespace engine
