/*
 * Turns two parsed JSON documents into the battle's tables and throws a ContentError at the first
 * broken rule. Members are checked against the roster, then enemies are read, then chapters,
 * because a stage's waves are checked against the finished enemy list. Nothing is returned until
 * all three tables have passed, so a caller gets complete content or an exception.
 */
#include "content/BattleData.h"

#include <set>

#include "content/Content.h"

namespace content {

namespace {

// Shared by members and enemies, so the index is only read here and each caller applies its own
// rule to it. The first name must have text; later languages may be empty.
Combatant parseCombatant(const Record& r) {
    Combatant c;
    c.index = r.integer("index");
    c.name = r.texts("name");
    if (c.name.empty() || c.name[0].empty()) r.fail("name", "needs a first-language name");
    c.hp = r.integer("hp");
    if (c.hp < 1) r.fail("hp", "must be 1 or more");
    // These statistics may be left out and then count as 0, unlike hp, which must be given and be
    // at least 1.
    auto stat = [&r](const char* field) {
        int v = r.integer(field, 0);
        if (v < 0) r.fail(field, "must not be negative");
        return v;
    };
    c.attack = stat("attack");
    c.defense = stat("defense");
    c.speed = stat("speed");
    c.attack2 = stat("attack2");
    c.color = r.color("color");
    return c;
}

}  // namespace

BattleContent parseBattleContent(const engine::Json& combatants, const std::string& combatantsFile,
                                 const engine::Json& chapters, const std::string& chaptersFile,
                                 const std::vector<DialogueSystem::Character>& roster) {
    BattleContent out;
    // Serves twice: a failed insert reveals a duplicate, and the finished set shows which roster
    // numbers have statistics.
    std::set<int> memberIds;
    for (const Record& r : records(combatants, combatantsFile, "members")) {
        Combatant c = parseCombatant(r);
        if (c.index < 0 || c.index >= static_cast<int>(roster.size()))
            r.fail("index", std::to_string(c.index) + " is not a member of the roster");
        if (!memberIds.insert(c.index).second) r.fail("index", std::to_string(c.index) + " is listed twice");
        out.members.push_back(std::move(c));
    }
    // Members may come in any order, so gaps show only after the whole list is read. Statistics
    // are demanded for each roster entry of type 1 and for number 2 whatever its type; others may
    // be absent. A missing entry has no record to blame, hence the plain ContentError.
    for (size_t m = 0; m < roster.size(); ++m) {
        bool needed = roster[m].type == 1 || static_cast<int>(m) == kDefaultBattleMember;
        if (needed && !memberIds.count(static_cast<int>(m)))
            throw ContentError(combatantsFile + ": roster member " + std::to_string(m) + " (" +
                               roster[m].name[0] + ") can join a battle but has no entry in 'members'");
    }
    std::vector<Record> enemyRows = records(combatants, combatantsFile, "enemies");
    if (enemyRows.empty()) throw ContentError(combatantsFile + ": the member 'enemies' lists no enemy");
    for (size_t i = 0; i < enemyRows.size(); ++i) {
        Combatant c = parseCombatant(enemyRows[i]);
        // The stage view takes an enemy's picture by using its id as a position.
        if (c.index != static_cast<int>(i))
            enemyRows[i].fail("index", "must be " + std::to_string(i) + ", its position in the list");
        out.enemies.push_back(std::move(c));
    }

    std::vector<Record> chapterRows = records(chapters, chaptersFile, "chapters");
    if (chapterRows.empty()) throw ContentError(chaptersFile + ": the member 'chapters' lists no chapter");
    for (const Record& cr : chapterRows) {
        ChapterSpec ch;
        ch.index = cr.integer("index");
        ch.name = cr.text("name");
        ch.background = cr.color("background");
        std::vector<Record> stageRows = cr.records("stages");
        if (stageRows.empty()) cr.fail("stages", "lists no stage");
        for (const Record& sr : stageRows) {
            StageSpec st;
            st.index = sr.integer("index");
            st.name = sr.text("name");
            // Rewards have no default: a stage that gives nothing must say 0.
            auto reward = [&sr](const char* field) {
                int v = sr.integer(field);
                if (v < 0) sr.fail(field, "must not be negative");
                return v;
            };
            st.rewardCoin = reward("rewardCoin");
            st.rewardPowerStone = reward("rewardPowerStone");
            st.rewardReputation = reward("rewardReputation");
            // A missing list becomes a default JSON value, which is not an array, so absence and a
            // wrong type end in the same message. The reference keeps the temporary alive for the
            // rest of the stage.
            const engine::Json& waves = sr.json().contains("waves") ? sr.json()["waves"] : engine::Json();
            if (!waves.is_array()) sr.fail("waves", "must be a list of waves");
            // The stage view shows the enemies of the first two waves.
            if (waves.size() < 2) sr.fail("waves", "needs at least two waves");
            for (size_t w = 0; w < waves.size(); ++w) {
                std::string field = "waves[" + std::to_string(w) + "]";
                if (!waves[w].is_array()) sr.fail(field, "must be a list of enemy ids");
                std::vector<int> ids;
                for (size_t k = 0; k < waves[w].size(); ++k) {
                    if (!waves[w][k].is_number_integer())
                        sr.fail(field + "[" + std::to_string(k) + "]", "must be an enemy id");
                    ids.push_back(waves[w][k].get<int>());
                }
                if (ids.empty() || ids.size() > 3)
                    sr.fail(field, "has " + std::to_string(ids.size()) + " enemies; a wave has 1 to 3");
                // With four enemies the ids 0 to 3 pass; a 4 as the second entry of the first wave
                // is reported as waves[0][1].
                for (size_t k = 0; k < ids.size(); ++k)
                    if (ids[k] < 0 || ids[k] >= static_cast<int>(out.enemies.size()))
                        sr.fail(
                            field + "[" + std::to_string(k) + "]",
                            "enemy id " + std::to_string(ids[k]) + " does not exist in " + combatantsFile);
                st.waves.push_back(std::move(ids));
            }
            ch.stages.push_back(std::move(st));
        }
        out.chapters.push_back(std::move(ch));
    }
    return out;
}

// C++ does not fix the order in which arguments are evaluated, so if both files are damaged either
// may be the one reported.
BattleContent loadBattleContent(const std::vector<DialogueSystem::Character>& roster,
                                const std::string& combatantsFile, const std::string& chaptersFile) {
    return parseBattleContent(loadFile(combatantsFile), combatantsFile, loadFile(chaptersFile), chaptersFile,
                              roster);
}

}  // namespace content
