/*
 * Turns a combatant id into its entry in one of two tables and reads a single value from it. The
 * value getters go through charEntry or enemyEntry, and those through firstPosition, so the search
 * and the handling of an unknown id each have one place to change. Nothing here fills, sorts or
 * caches the tables: each lookup is a fresh linear scan.
 */
#include "battle/CharacterManager.h"

#include "foundation/Persistent.h"

namespace {
// The first match wins when an id occurs twice: with Index values 4, 7, 7, id 7 gives 1 and id 5
// gives -1.
int firstPosition(const std::vector<CharacterManager::Character>& list, int id) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].Index == id) return static_cast<int>(i);
    return -1;
}
}  // namespace

CharacterManager* CharacterManager::instance() {
    return foundation::persistentInstance(_instance);
}

void CharacterManager::awake() {
    if (!foundation::registerPersistent(_instance, this)) return;
    isLoaded = false;
}

void CharacterManager::start() {
    langNum = 1;
}

int CharacterManager::GetCharIndex(int id) const {
    return firstPosition(Characters, id);
}
int CharacterManager::GetEnemyIndex(int id) const {
    return firstPosition(Enemys, id);
}

// The pointer leads into the vector itself, so it must not be kept across a change to the table's
// size. The sign is tested before the cast, since -1 would become a huge index.
const CharacterManager::Character* CharacterManager::charEntry(int id) const {
    int i = GetCharIndex(id);
    return i < 0 ? nullptr : &Characters[static_cast<size_t>(i)];
}
const CharacterManager::Character* CharacterManager::enemyEntry(int id) const {
    int i = GetEnemyIndex(id);
    return i < 0 ? nullptr : &Enemys[static_cast<size_t>(i)];
}

const std::vector<std::string>* CharacterManager::getCharName(int id) const {
    const Character* c = charEntry(id);
    return c ? &c->name : nullptr;
}
// A result of 0 can mean an unknown id or a stored 0; charEntry tells the two apart.
int CharacterManager::getCharHp(int id) const {
    const Character* c = charEntry(id);
    return c ? c->Hp : 0;
}
int CharacterManager::getCharAttack(int id) const {
    const Character* c = charEntry(id);
    return c ? c->Attack : 0;
}
int CharacterManager::getCharDefense(int id) const {
    const Character* c = charEntry(id);
    return c ? c->Defense : 0;
}
int CharacterManager::getCharSpeed(int id) const {
    const Character* c = charEntry(id);
    return c ? c->Speed : 0;
}
int CharacterManager::getCharAttack2(int id) const {
    const Character* c = charEntry(id);
    return c ? c->Attack2 : 0;
}
const std::vector<std::string>* CharacterManager::getEnemyName(int id) const {
    const Character* c = enemyEntry(id);
    return c ? &c->name : nullptr;
}
int CharacterManager::getEnemyHp(int id) const {
    const Character* c = enemyEntry(id);
    return c ? c->Hp : 0;
}
int CharacterManager::getEnemyAttack(int id) const {
    const Character* c = enemyEntry(id);
    return c ? c->Attack : 0;
}
int CharacterManager::getEnemyDefense(int id) const {
    const Character* c = enemyEntry(id);
    return c ? c->Defense : 0;
}
int CharacterManager::getEnemySpeed(int id) const {
    const Character* c = enemyEntry(id);
    return c ? c->Speed : 0;
}
int CharacterManager::getEnemyAttack2(int id) const {
    const Character* c = enemyEntry(id);
    return c ? c->Attack2 : 0;
}
// Null also when the enemy exists but its entry holds no prefab.
const engine::Prefab* CharacterManager::getEnemyPref(int id) const {
    const Character* c = enemyEntry(id);
    return c && c->EmenyPref ? &c->EmenyPref : nullptr;
}
