/*
 * Checks the story's dialogue text and reads its missions, throwing ContentError at the first
 * problem. The dialogue check keeps nothing: it loads the resource, runs it through the CSV
 * loader's own splitting and discards the result. Its steps go from coarse to fine, from presence
 * through encoding and row count to the length of each field. Missions are built record by record
 * and counted at the end.
 */
#include "content/StoryContent.h"

#include "content/Content.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "story/DialogueCSVLoader.h"

namespace content {

namespace {

// Where the text stops being UTF-8, or npos.
size_t firstNonUtf8(const std::string& t) {
    // Moves by whole characters, so i stays on the start of one. "ab" followed by a stray 0xFF
    // byte gives 2.
    for (size_t i = 0; i < t.size();) {
        size_t n = engine::utf8::charLength(t, i);
        if (n == 0) return i;
        i += n;
    }
    return std::string::npos;
}

}  // namespace

void checkDialogueData(const std::string& resource) {
    const std::string name = "Resources/" + resource;
    std::optional<std::string> text = engine::Resources::loadText(resource);
    if (!text) throw ContentError(name + ": the story's dialogue file is missing or cannot be read");
    // This has to precede the length check below, which counts characters and needs well-formed
    // text.
    if (size_t at = firstNonUtf8(*text); at != std::string::npos)
        throw ContentError(name + ": garbled, byte " + std::to_string(at) + " is not UTF-8 text");
    if (DialogueCSVLoader::CountDialogueRows(*text) == 0)
        throw ContentError(name + ": holds no dialogue line (a header and rows of at least 7 fields)");
    // The limits of the other content: a line is a text, the file a list of them.
    const std::vector<std::string> records = DialogueCSVLoader::SplitRecords(*text);
    // The extra one is the header: 10001 records are 10000 rows and pass, 10002 are refused.
    if (records.size() > kMaxListEntries + 1)
        throw ContentError(name + ": " + std::to_string(records.size() - 1) + " rows, more than the " +
                           std::to_string(kMaxListEntries) + " a content list may hold");
    // Record 0 is the header, so r is also the row number shown to the reader, with the first data
    // row as 1. Fields are shown from 1 as well, hence the f + 1.
    for (size_t r = 1; r < records.size(); ++r) {
        const std::vector<std::string> fields = DialogueCSVLoader::ParseCSVLine(records[r]);
        // The limit counts characters, not bytes: a Hangul syllable takes three bytes but counts
        // once.
        for (size_t f = 0; f < fields.size(); ++f)
            if (size_t chars = engine::utf8::length(fields[f]); chars > kMaxTextCharacters)
                throw ContentError(name + ": row " + std::to_string(r) + ", field " + std::to_string(f + 1) +
                                   ": a text of " + std::to_string(chars) + " characters, more than the " +
                                   std::to_string(kMaxTextCharacters) + " a content text may hold");
    }
}

std::vector<QuestMng::Mission> parseMissions(const engine::Json& root, const std::string& file) {
    std::vector<QuestMng::Mission> out;
    for (const Record& r : records(root, file, "missions")) {
        QuestMng::Mission m;
        m.index = r.integer("index");
        m.Title = r.texts("Title");
        m.Content = r.texts("Content");
        // Element 0 is what the popup shows.
        if (m.Title.empty()) r.fail("Title", "needs at least the English text");
        if (m.Content.empty()) r.fail("Content", "needs at least the English text");
        m.nowCount = r.integer("nowCount");
        m.targetCount = r.integer("targetCount");
        if (m.nowCount < 0) r.fail("nowCount", "must not be negative");
        if (m.targetCount < 1) r.fail("targetCount", "must be at least 1");
        // Rewards may be left out and are then 0, unlike the two counts above, which have no
        // default.
        m.coin = r.integer("coin", 0);
        m.wood = r.integer("wood", 0);
        m.magicstone = r.integer("magicstone", 0);
        if (m.coin < 0) r.fail("coin", "must not be negative");
        if (m.wood < 0) r.fail("wood", "must not be negative");
        if (m.magicstone < 0) r.fail("magicstone", "must not be negative");
        m.isLock = r.boolean("isLock", false);
        out.push_back(std::move(m));
    }
    // Counted after the loop, so a bad record is reported before a shortage of missions.
    if (out.size() < kStoryMissionCount)
        throw ContentError(file + ": the story needs " + std::to_string(kStoryMissionCount) +
                           " missions, found " + std::to_string(out.size()));
    return out;
}

std::vector<QuestMng::Mission> loadMissions(const std::string& file) {
    return parseMissions(loadFile(file), file);
}

}  // namespace content
