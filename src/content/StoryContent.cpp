#include "content/StoryContent.h"

#include "engine/Resources.h"
#include "engine/Text.h"
#include "content/Content.h"
#include "story/DialogueCSVLoader.h"

namespace content {

namespace {

// Where the text stops being UTF-8, or npos.
size_t firstNonUtf8(const std::string& t) {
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
    if (size_t at = firstNonUtf8(*text); at != std::string::npos)
        throw ContentError(name + ": garbled, byte " + std::to_string(at) + " is not UTF-8 text");
    if (DialogueCSVLoader::CountDialogueRows(*text) == 0)
        throw ContentError(name + ": holds no dialogue line (a header and rows of at least 7 fields)");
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
        m.coin = r.integer("coin", 0);
        m.wood = r.integer("wood", 0);
        m.magicstone = r.integer("magicstone", 0);
        if (m.coin < 0) r.fail("coin", "must not be negative");
        if (m.wood < 0) r.fail("wood", "must not be negative");
        if (m.magicstone < 0) r.fail("magicstone", "must not be negative");
        m.isLock = r.boolean("isLock", false);
        out.push_back(std::move(m));
    }
    if (out.size() < kStoryMissionCount)
        throw ContentError(file + ": the story needs " + std::to_string(kStoryMissionCount) +
                           " missions, found " + std::to_string(out.size()));
    return out;
}

std::vector<QuestMng::Mission> loadMissions(const std::string& file) {
    return parseMissions(loadFile(file), file);
}

}  // namespace content
