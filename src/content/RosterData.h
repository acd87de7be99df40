#pragma once
// The party roster (assets/data/roster.json): names per language, combat
// type, portraits and thumbnails of each member. A member's number is its
// position in the file.
#include <string>
#include <vector>

#include "engine/Json.h"
#include "story/DialogueSystem.h"

namespace content {

// The story and the second village reach members 0 to 3 by position.
inline constexpr size_t kRosterMinimum = 4;

// Reads the roster; throws ContentError naming file, record and field.
std::vector<DialogueSystem::Character> loadRoster(const std::string& file = "roster.json");
// The same from an already parsed document (tests).
std::vector<DialogueSystem::Character> parseRoster(const engine::Json& root, const std::string& file);

}  // namespace content
