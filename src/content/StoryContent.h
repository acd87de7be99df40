#pragma once
// The story's content files: the story missions (assets/data/missions.json)
// and the dialogue resource "Data/DialogueData".
#include <string>
#include <vector>

#include "engine/Json.h"
#include "story/QuestMng.h"

namespace content {

// The story opens missions 0, 1 and 2, so fewer is a damaged file.
inline constexpr size_t kStoryMissionCount = 3;

// Reads the story missions; throws ContentError naming file, record and field.
std::vector<QuestMng::Mission> loadMissions(const std::string& file = "missions.json");
// The story's lines must be there: a missing, empty or garbled dialogue
// resource stops the game with its reason, as any damaged content does.
void checkDialogueData(const std::string& resource = "Data/DialogueData");
// The same from an already parsed document (tests).
std::vector<QuestMng::Mission> parseMissions(const engine::Json& root, const std::string& file);

}  // namespace content
