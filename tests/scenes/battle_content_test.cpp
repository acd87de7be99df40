// The battle's content files: the chapters with their stages and waves, and
// the statistics of members and enemies. A damaged or inconsistent file is
// refused naming its file, record and field; the shipped files hold what the
// map and the battle rely on.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/BattleData.h"
#include "content/Content.h"
#include "content/RosterData.h"
#include "engine/Json.h"

namespace {

using engine::Json;

// Builds a small, valid pair of battle files in memory, breaks them in one place at a time and
// checks that the parser refuses each with the expected text. fighter() makes the records that
// Files joins into the two documents, and parse() hands these to content::parseBattleContent
// together with the roster and the file names that the messages must repeat. A second test parses
// the unbroken pair, so a refusal can be put down to the damage alone. The last test leaves the
// samples aside and loads the shipped files.
Json fighter(int index, int hp = 50) {
    return {{"index", index}, {"name", {"F" + std::to_string(index)}},
            {"hp", hp},       {"attack", 10},
            {"defense", 2},   {"speed", 5},
            {"attack2", 0},   {"color", "#336699"}};
}

// Enemy ids 0 and 1 are the only ones a wave may name here, and the one stage has two waves, the
// fewest the parser accepts.
struct Files {
    Json combatants{{"members", {fighter(0), fighter(1), fighter(2)}}, {"enemies", {fighter(0), fighter(1)}}};
    Json chapters{{"chapters",
                   {{{"index", 0},
                     {"name", "C"},
                     {"background", "#224422"},
                     {"stages",
                      {{{"index", 0},
                        {"name", "S"},
                        {"rewardCoin", 10},
                        {"rewardPowerStone", 0},
                        {"rewardReputation", 1},
                        {"waves", {{0, 1}, {1}}}}}}}}}};
};

// Members 0 and 1 have type 1, members 2 and 3 type 0. Files has no statistics for member 3 and
// still parses, while leaving out member 1 or member 2 is refused: type 0 alone does not demand an
// entry, but the default member, 2, needs one.
std::vector<DialogueSystem::Character> roster() {
    std::vector<DialogueSystem::Character> r(4);
    const char* names[] = {"A", "B", "C", "D"};
    for (size_t i = 0; i < r.size(); ++i) {
        r[i].name = {names[i]};
        r[i].type = i < 2 ? 1 : 0;
    }
    return r;
}

content::BattleContent parse(const Files& f) {
    return content::parseBattleContent(f.combatants, "combatants.json", f.chapters, "chapters.json",
                                       roster());
}

TEST(BattleContent, DamagedOrInconsistentFilesAreRefusedWithFileRecordAndField) {
    struct Case {
        const char* what;
        std::function<void(Files&)> damage;
        const char* message;
    } cases[] = {
        {"a wave with no enemy",
         [](Files& f) { f.chapters["chapters"][0]["stages"][0]["waves"][1] = Json::array(); },
         "chapters.json: record 0 stages[0], field 'waves[1]': has 0 enemies; a wave has 1 to 3"},
        {"a wave of four",
         [](Files& f) {
             // Both ids exist, so the refusal must come from the count of four and not from an
             // unknown enemy.
             f.chapters["chapters"][0]["stages"][0]["waves"][0] = {0, 1, 0, 1};
         },
         "chapters.json: record 0 stages[0], field 'waves[0]': has 4 enemies; a wave has 1 to 3"},
        {"an enemy that does not exist",
         [](Files& f) {
             // The first id is valid, so the message has to point at the second place,
             // waves[1][1].
             f.chapters["chapters"][0]["stages"][0]["waves"][1] = {1, 5};
         },
         "chapters.json: record 0 stages[0], field 'waves[1][1]': enemy id 5 does not exist in "
         "combatants.json"},
        {"one wave only", [](Files& f) { f.chapters["chapters"][0]["stages"][0]["waves"] = {{0}}; },
         "field 'waves': needs at least two waves"},
        {"a negative statistic", [](Files& f) { f.combatants["enemies"][1]["defense"] = -3; },
         "combatants.json: record 1, field 'defense': must not be negative"},
        {"no hit points", [](Files& f) { f.combatants["members"][0]["hp"] = 0; },
         "combatants.json: record 0, field 'hp': must be 1 or more"},
        {"a negative reward", [](Files& f) { f.chapters["chapters"][0]["stages"][0]["rewardCoin"] = -1; },
         "field 'rewardCoin': must not be negative"},
        {"an enemy out of its place", [](Files& f) { f.combatants["enemies"][1]["index"] = 3; },
         "combatants.json: record 1, field 'index': must be 1, its position in the list"},
        {"a member not in the roster", [](Files& f) { f.combatants["members"][2]["index"] = 9; },
         "combatants.json: record 2, field 'index': 9 is not a member of the roster"},
        {"a member listed twice", [](Files& f) { f.combatants["members"][2]["index"] = 1; },
         "combatants.json: record 2, field 'index': 1 is listed twice"},
        {"a fighter without statistics", [](Files& f) { f.combatants["members"].erase(1); },
         "combatants.json: roster member 1 (B) can join a battle but has no entry in 'members'"},
        {"the default member without statistics", [](Files& f) { f.combatants["members"].erase(2); },
         "roster member 2 (C)"},
        {"a text for a statistic", [](Files& f) { f.combatants["members"][0]["speed"] = "fast"; },
         "field 'speed': must be an integer"},
        {"no chapters", [](Files& f) { f.chapters["chapters"] = Json::array(); }, "lists no chapter"},
    };
    for (const Case& c : cases) {
        // Each case damages its own copy; damage left over from an earlier case could be reported
        // in place of the one under test.
        Files f;
        c.damage(f);
        try {
            parse(f);
            // Reached only when parse() returns normally. The failure is not fatal, so the
            // remaining cases still run.
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const content::ContentError& e) {
            // A case may give just part of the message, such as "lists no chapter", because the
            // text is searched for and not compared whole.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

TEST(BattleContent, AGoodFileGivesItsTablesInOrder) {
    content::BattleContent b = parse(Files{});
    // Fatal checks on the sizes come before the indexing below, which would otherwise read past an
    // empty list.
    ASSERT_EQ(b.chapters.size(), 1u);
    ASSERT_EQ(b.chapters[0].stages[0].waves.size(), 2u);
    EXPECT_EQ(b.chapters[0].stages[0].waves[0], (std::vector<int>{0, 1}));
    EXPECT_EQ(b.chapters[0].stages[0].rewardReputation, 1);
    ASSERT_EQ(b.enemies.size(), 2u);
    EXPECT_EQ(b.members[2].hp, 50);
}

TEST(BattleContent, TheShippedFilesHoldEveryFighterOfTheRosterAndAChapterOfThreeStagesOrMore) {
    std::vector<DialogueSystem::Character> shipped = content::loadRoster();
    content::BattleContent b = content::loadBattleContent(shipped);
    ASSERT_FALSE(b.chapters.empty());
    EXPECT_GE(b.chapters[0].stages.size(), 3u);
    // Only the first chapter is held to two or three waves a stage; later chapters are loaded but
    // not looked at here.
    for (const content::StageSpec& s : b.chapters[0].stages) {
        EXPECT_GE(s.waves.size(), 2u) << s.name;
        EXPECT_LE(s.waves.size(), 3u) << s.name;
    }
}

}  // namespace
