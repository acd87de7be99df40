#pragma once
// Reads the story's dialogue lines from the comma-separated text resource
// "Data/<name>": one row per line, rows with the same id form one block.
// Stateless: everything belongs to the class.
#include <string>
#include <vector>

#include "story/DialogueSystem.h"

class DialogueCSVLoader {
  public:
    // One parsed row, in column order.
    struct DialogueCSVData {
        int dialogueID = 0;
        bool isBreak = false;
        int eventNum = 0;
        int charIndex = -1;
        int position = 0;
        int faceNum = 0;
        std::string Kor;
        std::string Eng;
    };

    // Loads "Data/" + fileName; empty when the resource is missing or holds no valid row.
    static std::vector<DialogueCSVData> LoadDialogueData(const std::string& fileName);
    // The fields of one record; quotes toggle quoting and are dropped, fields are not trimmed.
    static std::vector<std::string> ParseCSVLine(const std::string& csvLine);
    static int ParseInt(const std::string& value, int defaultValue);
    static bool ParseBool(const std::string& value, bool defaultValue);
    // The blocks, sorted by id; rows keep their file order inside a block.
    static std::vector<DialogueSystem::Dialogue> ConvertToDialogueFormat(
        const std::vector<DialogueCSVData>& csvDataList);

    // The rows of a whole text that would load (records after the header with
    // seven fields or more), without a log: the scene build's check of the story.
    static size_t CountDialogueRows(const std::string& text);

    // Logs the first rows of "DialogueData" (a developer check; nothing calls it).
    void TestLoadCSV();

    // Splits a whole text into records: lines joined with one space while a
    // quoted cell is open; blank records dropped.
    static std::vector<std::string> SplitRecords(const std::string& text);

  private:
    // A text cell as shown: trimmed, quotes removed, backslash-n as a line break.
    static std::string CleanText(const std::string& cell);
};
