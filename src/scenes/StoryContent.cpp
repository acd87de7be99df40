/*
 * Turns the missions document into the mission list for the quest code. loadMissions reads the
 * file and parseMissions checks and copies one record at a time, keeping file order.
 */
#include "scenes/StoryContent.h"

#include "scenes/Content.h"

namespace content {

std::vector<QuestMng::Mission> parseMissions(const engine::Json& root, const std::string& file) {
    std::vector<QuestMng::Mission> out;
    for (const Record& r : records(root, file, "missions")) {
        QuestMng::Mission m;
        m.index = r.integer("index");
        m.Title = r.texts("Title");
        m.Content = r.texts("Content");
        // Element 0 is what the popup shows.
        if (m.Title.empty()) r.fail("Title", "needs at least the English text");
        // Only the presence of a first element is checked here; an empty string in it is let
        // through.
        if (m.Content.empty()) r.fail("Content", "needs at least the English text");
        m.nowCount = r.integer("nowCount");
        m.targetCount = r.integer("targetCount");
        if (m.nowCount < 0) r.fail("nowCount", "must not be negative");
        if (m.targetCount < 1) r.fail("targetCount", "must be at least 1");
        // These three amounts and isLock may be left out of a record, while the fields above have
        // no default.
        m.coin = r.integer("coin", 0);
        m.wood = r.integer("wood", 0);
        m.magicstone = r.integer("magicstone", 0);
        if (m.coin < 0) r.fail("coin", "must not be negative");
        if (m.wood < 0) r.fail("wood", "must not be negative");
        if (m.magicstone < 0) r.fail("magicstone", "must not be negative");
        m.isLock = r.boolean("isLock", false);
        out.push_back(std::move(m));
    }
    // Counted after the loop, so a bad field is reported before a short list; more missions than
    // the minimum are accepted.
    if (out.size() < kStoryMissionCount)
        throw ContentError(file + ": the story needs " + std::to_string(kStoryMissionCount) +
                           " missions, found " + std::to_string(out.size()));
    return out;
}

std::vector<QuestMng::Mission> loadMissions(const std::string& file) {
    return parseMissions(loadFile(file), file);
}

}  // namespace content
