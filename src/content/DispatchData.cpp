/*
 * Turns a parsed dispatch document into missions ready for the board, giving up with an error at
 * the first value out of range. The tab count is read before the missions because each mission's
 * Type is checked against it. Loading from disk only fetches the JSON and passes it on, so both
 * entry points apply the same checks. Missions keep the order of their records, and the story's
 * demands on the first one are checked last, once it has been built.
 */
#include "content/DispatchData.h"

#include <cstdint>
#include <limits>

#include "content/Content.h"
#include "engine/world/Sprite.h"

namespace content {

namespace {

constexpr int kMaxTabs = 3;
// 2147483647 / 60 rounds down to 35791394 minutes, which is 2147483640 seconds; one minute more
// would no longer fit.
constexpr int kMaxMinutes = std::numeric_limits<int32_t>::max() / 60;

// fail() does not return, so a value handed back is at least min.
int atLeast(const Record& r, const char* field, int min, const std::string& problem) {
    int v = r.integer(field);
    if (v < min) r.fail(field, problem);
    return v;
}

}  // namespace

DispatchContent parseDispatch(const engine::Json& root, const std::string& file) {
    DispatchContent out;
    if (!root.is_object()) throw ContentError(file + ": expected an object with \"tabs\" and \"missions\"");
    Record top(root, file, "the file");
    int tabs = top.integer("tabs");
    if (tabs < 1 || tabs > kMaxTabs) top.fail("tabs", "must be from 1 to 3");
    out.tabs = static_cast<size_t>(tabs);

    std::vector<Record> rows = records(root, file, "missions");
    for (size_t i = 0; i < rows.size(); ++i) {
        const Record& r = rows[i];
        DispatchMng::Mission m;
        // A record without an index takes its position, so the third one becomes "2".
        m.index = r.text("index", std::to_string(i));
        m.Title = r.texts("Title");
        if (m.Title.empty() || m.Title[0].empty()) r.fail("Title", "needs at least the English title");
        m.Subtitle = r.texts("Subtitle");
        m.Type = r.integer("Type");
        // With 2 tabs, Types 0 and 1 pass and 2 is refused.
        if (m.Type < 0 || m.Type >= tabs)
            r.fail("Type", "must be a tab from 0 to " + std::to_string(tabs - 1));
        m.TimeRequired = atLeast(r, "TimeRequired", 1, "must be at least 1 minute");
        // The countdown runs in 32-bit seconds.
        if (m.TimeRequired > kMaxMinutes)
            r.fail("TimeRequired", "must be at most " + std::to_string(kMaxMinutes) +
                                       " minutes, whose seconds fit in 32 bits");
        m.Qualification = r.integer("Qualification");
        if (m.Qualification < 0 || m.Qualification > 2)
            r.fail("Qualification", "must be 0 (everyone), 1 (combat members) or 2 (non-combat members)");
        m.MaxChar = r.integer("MaxChar");
        if (m.MaxChar < 1 || m.MaxChar > 3) r.fail("MaxChar", "must be from 1 to 3");
        m.RewardCoin = atLeast(r, "RewardCoin", 0, "must not be negative");
        m.RewardWood = atLeast(r, "RewardWood", 0, "must not be negative");
        m.RewardManaStone = atLeast(r, "RewardManaStone", 0, "must not be negative");
        m.RewardGem = atLeast(r, "RewardGem", 0, "must not be negative");
        m.isRepetition = r.boolean("isRepetition", false);
        // Missions 0 and 1 are opened by every load; the others only when authored open.
        m.isLock = r.boolean("isLock", true);
        m.isNew = true;
        // No art: the list icon is a coloured shape, made once per run.
        engine::Color color = r.color("color");
        std::string thumb = "DispatchThumb" + std::to_string(i);
        // A later parse in the same run finds the shape by its position and keeps its first
        // colour.
        m.Thumb = engine::Sprite::find(thumb);
        if (!m.Thumb) m.Thumb = engine::Sprite::make(thumb, 0.9f, 0.9f, color);
        m.RemainingTime = DispatchMng::fullSeconds(m);
        out.missions.push_back(std::move(m));
    }
    // The story sends one of its first two members on mission 0 from the first tab.
    if (out.missions.empty()) throw ContentError(file + ": the story needs mission 0");
    const DispatchMng::Mission& first = out.missions[0];
    // Qualification 0 and 1 both admit combat members, so only 2 is refused. rows[0] is the record
    // behind missions[0], since a row either adds one mission or throws.
    if (first.Type != 0 || first.MaxChar != 1 || first.Qualification == 2)
        rows[0].fail("", "mission 0 must be on tab 0, for one member, open to combat members (the story's)");
    return out;
}

DispatchContent loadDispatch(const std::string& file) {
    return parseDispatch(loadFile(file), file);
}

}  // namespace content
