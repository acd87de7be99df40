#include "story/QuestCSVLoader.h"

#include "story/DialogueCSVLoader.h"

std::vector<QuestCSVLoader::QuestCSVData> QuestCSVLoader::LoadQuestData(const std::string& fileName) {
    // Same rules as the dialogue file; only the record type differs.
    std::vector<QuestCSVData> out;
    for (const auto& r : DialogueCSVLoader::LoadDialogueData(fileName))
        out.push_back(
            {r.dialogueID, r.isBreak, r.eventNum, r.charIndex, r.position, r.faceNum, r.Kor, r.Eng});
    return out;
}
