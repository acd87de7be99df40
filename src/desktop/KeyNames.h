#pragma once
// Names of keys as scripts and the monkey write them ("Escape", "Space", "P", "5").
#include <optional>
#include <string_view>

#include "engine/input/Input.h"

namespace desktop {

// Case-insensitive; "Back" is the back key (Escape) and "0".."9" the digit row.
std::optional<engine::Key> keyFromName(std::string_view name);
const char* keyName(engine::Key key);

}  // namespace desktop
