#pragma once
// The mission-table copy of the dialogue reader: same file rules, resource
// "Data/QuestData". Missions are scene data, so its only caller
// (QuestMng::LoadQuestFromCSV) is never called.
#include <string>
#include <vector>

class QuestCSVLoader {
  public:
    // One parsed row, with the same eight fields as a dialogue row.
    struct QuestCSVData {
        int dialogueID = 0;
        bool isBreak = false;
        int eventNum = 0;
        int charIndex = -1;
        int position = 0;
        int faceNum = 0;
        std::string Kor;
        std::string Eng;
    };

    static std::vector<QuestCSVData> LoadQuestData(const std::string& fileName);
};
