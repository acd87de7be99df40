/*
 * Reads dialogue tables in CSV form and turns them into dialogue blocks. Text is cut into lines,
 * lines are joined into records while a quote is open, and each record is cut into cells that are
 * converted one by one. LoadDialogueData() runs these steps and returns flat rows;
 * ConvertToDialogueFormat() is a separate step that groups them by id. A row with too few cells is
 * skipped, and an unreadable number falls back to a default.
 */
#include "story/DialogueCSVLoader.h"

#include <algorithm>
#include <exception>
#include <map>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Text.h"

namespace {

bool isBlank(const std::string& s) {
    return std::all_of(s.begin(), s.end(),
                       [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

// Lines split at CR LF, CR or LF; empty lines are kept.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string cur;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(std::move(cur));
            cur.clear();
            // CR LF is one break, so the LF is stepped over; otherwise an empty line would follow
            // each such line.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            cur += c;
        }
    }
    lines.push_back(std::move(cur));
    return lines;
}

}  // namespace

std::vector<std::string> DialogueCSVLoader::SplitRecords(const std::string& text) {
    std::vector<std::string> records;
    bool open = false;
    std::string record;
    auto finish = [&] {
        if (!isBlank(record)) records.push_back(record);
        record.clear();
    };
    for (const std::string& line : splitLines(text)) {
        if (open && !record.empty()) record += ' ';
        record += line;
        if (std::count(line.begin(), line.end(), '"') % 2 == 1) open = !open;
        if (!open) finish();
    }
    // A quoted cell that never closed still yields its record.
    finish();
    return records;
}

// The two characters \n typed in a cell become a real line break; SplitRecords() has already
// turned the file's own breaks inside cells into spaces.
std::string DialogueCSVLoader::CleanText(const std::string& cell) {
    std::string s = engine::trim(cell);
    std::erase(s, '"');
    return engine::replaceAll(std::move(s), "\\n", "\n");
}

std::vector<DialogueCSVLoader::DialogueCSVData> DialogueCSVLoader::LoadDialogueData(
    const std::string& fileName) {
    std::vector<DialogueCSVData> rows;
    auto text = engine::Resources::loadText("Data/" + fileName);
    if (!text) {
        engine::Log::error("CSV 파일을 찾을 수 없습니다: Data/" + fileName);
        return rows;
    }
    std::vector<std::string> records = SplitRecords(*text);
    engine::Log::info(engine::format("📊 완전한 행 수: {0}", records.size()));

    // Record 0 is taken as the header row and skipped, though the count logged above includes it.
    for (size_t r = 1; r < records.size(); ++r) {
        // Caught per row, so one failing row is logged and the others still load.
        try {
            std::vector<std::string> f = ParseCSVLine(records[r]);
            if (f.size() < 7) {
                engine::Log::warning(engine::format("Row {0}: 필드 개수 부족 ({1}/7)", r, f.size()));
                continue;
            }
            DialogueCSVData row;
            row.dialogueID = ParseInt(f[0], 0);
            row.isBreak = ParseBool(f[1], false);
            row.eventNum = ParseInt(f[2], 0);
            // A blank or unreadable value becomes -1 here, unlike the 0 of the other numbers.
            row.charIndex = ParseInt(f[3], -1);
            row.position = ParseInt(f[4], 0);
            row.faceNum = ParseInt(f[5], 0);
            row.Kor = CleanText(f[6]);
            // The eighth cell is optional; without it the English text is empty.
            row.Eng = f.size() >= 8 ? CleanText(f[7]) : std::string();
            rows.push_back(std::move(row));
        } catch (const std::exception& e) {
            engine::Log::error(engine::format("Row {0} 파싱 오류: {1}", r, e.what()));
        }
    }

    engine::Log::info(engine::format("📊 총 {0}개의 대화 데이터 로드 완료!", rows.size()));
    if (!rows.empty()) {
        engine::Log::info(
            engine::format("첫 번째: ID={0}, Text={1}", rows.front().dialogueID, rows.front().Kor));
        engine::Log::info(
            engine::format("마지막: ID={0}, Text={1}", rows.back().dialogueID, rows.back().Kor));
    }
    return rows;
}

// Uses the same header skip and seven-cell minimum as LoadDialogueData(), so the two must change
// together.
size_t DialogueCSVLoader::CountDialogueRows(const std::string& text) {
    std::vector<std::string> records = SplitRecords(text);
    size_t rows = 0;
    for (size_t r = 1; r < records.size(); ++r)
        if (ParseCSVLine(records[r]).size() >= 7) ++rows;
    return rows;
}

// Commas split only outside quotes, and quote marks are not kept: 1,"a,b",2 gives 1, then a,b,
// then 2. The last cell is pushed after the loop, so even an empty line gives one field.
std::vector<std::string> DialogueCSVLoader::ParseCSVLine(const std::string& csvLine) {
    std::vector<std::string> fields;
    std::string cur;
    bool inQuotes = false;
    for (char c : csvLine) {
        if (c == '"') {
            inQuotes = !inQuotes;
        } else if (c == ',' && !inQuotes) {
            fields.push_back(std::move(cur));
            cur.clear();
        } else {
            cur += c;
        }
    }
    fields.push_back(std::move(cur));
    return fields;
}

int DialogueCSVLoader::ParseInt(const std::string& value, int defaultValue) {
    if (isBlank(value)) return defaultValue;
    std::string v = engine::trim(value);
    // One sign at most: "+-5" is not a number.
    if (v.size() > 1 && v[0] == '+' && v[1] == '-') return defaultValue;
    int32_t out = 0;
    return engine::parseInt32(v, out) ? out : defaultValue;
}

// The default applies only to a blank cell. Other text is true when it reads true, 1 or yes in any
// letter case, and false otherwise, even if the default is true.
bool DialogueCSVLoader::ParseBool(const std::string& value, bool defaultValue) {
    if (isBlank(value)) return defaultValue;
    std::string v = engine::toLowerAscii(engine::trim(value));
    return v == "true" || v == "1" || v == "yes";
}

std::vector<DialogueSystem::Dialogue> DialogueCSVLoader::ConvertToDialogueFormat(
    const std::vector<DialogueCSVData>& csvDataList) {
    // The map sorts blocks by id, while rows keep their list order inside a block, adjacent or
    // not: ids 20, 10, 20 give block 10 with one line, then block 20 with two.
    std::map<int, std::vector<const DialogueCSVData*>> groups;  // ordered by id
    for (const auto& row : csvDataList)
        groups[row.dialogueID].push_back(&row);

    std::vector<DialogueSystem::Dialogue> blocks;
    blocks.reserve(groups.size());
    for (const auto& [id, rows] : groups) {
        DialogueSystem::Dialogue block;
        block.index = id;
        for (const DialogueCSVData* row : rows) {
            DialogueSystem::DialogData line;
            line.isBreakDialog = row->isBreak;
            line.dialogEventNum = row->eventNum;
            line.position = row->position;
            line.charIndex = row->charIndex;
            line.faceNum = row->faceNum;
            // Three slots are filled: English first, then the Korean text in both the second and
            // the third.
            line.dialog = {row->Eng, row->Kor, row->Kor};
            block.dialogs.push_back(std::move(line));
        }
        blocks.push_back(std::move(block));
    }
    return blocks;
}

// Logs at most the first five rows, and adds nothing of its own when no row was loaded.
void DialogueCSVLoader::TestLoadCSV() {
    std::vector<DialogueCSVData> rows = LoadDialogueData("DialogueData");
    if (rows.empty()) return;
    engine::Log::info("=== CSV 로드 테스트 성공 ===");
    for (size_t i = 0; i < rows.size() && i < 5; ++i)
        engine::Log::info(engine::format("ID:{0}, Char:{1}, Dialog:{2}", rows[i].dialogueID,
                                         rows[i].charIndex, rows[i].Kor));
}
