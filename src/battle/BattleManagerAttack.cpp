// BattleManager: the two attack sequences with their delays, animation
// states and effects, the damage rule, damage numbers, skill points and the
// skill, and the fall of a combatant with its removal from the turn queue.
#include <algorithm>
#include <cmath>
#include <string>

#include "battle/BattleChar.h"
#include "battle/BattleEnemy.h"
#include "battle/BattleManager.h"
#include "battle/HpBar.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/world/Animator.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/WorldText.h"

using engine::Log;

namespace {

// A null object or one without an Animator is skipped, so the sequences can pass a figure that is
// already gone without testing it first.
void play(engine::GameObject* obj, const char* state) {
    if (!obj) return;
    if (auto* anim = obj->getComponent<engine::Animator>()) anim->play(state);
}

// An index past the end and an empty Ref both come back as null, so callers need one test. A
// negative number cast to size_t becomes huge and also gives null.
template <class T>
T* at(const std::vector<engine::Ref<T>>& list, size_t i) {
    return i < list.size() ? list[i].get() : nullptr;
}

// The next living position after `from` (wrapping), or `from` when none other lives.
int nextLiving(const std::vector<bool>& alive, int from) {
    // The last step, n, lands on the start itself, so a sole survivor is found again. With {true,
    // false, true}, starting at 0 skips 1 and returns 2, and starting at 2 wraps to 0. An empty
    // list skips the loop, so the modulo by zero is never reached.
    int n = static_cast<int>(alive.size());
    for (int step = 1; step <= n; ++step) {
        int p = (from + step) % n;
        if (alive[static_cast<size_t>(p)]) return p;
    }
    return from;
}

bool anyAlive(const std::vector<bool>& alive) {
    return std::find(alive.begin(), alive.end(), true) != alive.end();
}

// How far short of the target the acting figure stops.
constexpr float kStrikeGap = 1.3f;
// Must stay below the 1.1 seconds Attack() waits before the hit, so that the figure has arrived
// when the blow lands.
constexpr double kLungeSeconds = 0.35;
// How far above the hit point a damage number stands: less than half the
// height between two slots, so in a stacked wave it is over the one it hit.
constexpr float kDamageTextRise = 0.45f;

}  // namespace

// ---------------------------------------------------------------- damage

int BattleManager::damage(int attack, int defense) {
    // The second value is a minimum of a tenth of the attack, cut to a whole number. Attack 55
    // against defense 20 gives 35; against defense 53 the difference is 2, so the minimum of 5
    // counts. An attack below 10 has a minimum of 0, so a strong defense can absorb it entirely.
    int d = attack - defense;
    int floor = static_cast<int>(std::trunc(static_cast<double>(attack) * 0.1));
    return std::max(d, floor);
}

int BattleManager::GetPower(int attacker, int defender) const {
    // Negative positions turn into huge values in the cast, so the single comparison below rejects
    // both ends of the range. The result is then 0, and the hit still runs and shows "-0".
    auto a = static_cast<size_t>(attacker), d = static_cast<size_t>(defender);
    if (a >= CharAtt.size() || d >= EnemyDef.size()) return 0;
    return damage(CharAtt[a], EnemyDef[d]);
}

int BattleManager::GetPower2(int attacker, int defender) const {
    auto a = static_cast<size_t>(attacker), d = static_cast<size_t>(defender);
    if (a >= EnemyAtt.size() || d >= CharDef.size()) return 0;
    return damage(EnemyAtt[a], CharDef[d]);
}

// ---------------------------------------------------------------- numbers and effects

engine::Transform* BattleManager::CreateDamageText(engine::Vec3 position, const std::string& text) {
    // The new object is not timed here: the caller gets the transform and has to schedule its
    // destruction, or the number stays on the screen. The text is set on the prefab's first child;
    // without children the number keeps the prefab's own text.
    engine::GameObject* t = engine::instantiate(DamageText, DamageTextParent.get());
    if (!t) return nullptr;
    t->setName("TextDamages");
    t->transform()->setPosition({position.x, position.y + kDamageTextRise, -1});
    if (!t->transform()->children().empty())
        if (auto* w = t->transform()->children()[0]->gameObject()->getComponent<engine::WorldText>())
            w->setText(text);
    return t->transform();
}

engine::Transform* BattleManager::CreateDamageEffect(engine::Vec3 position, const engine::Prefab& effect) {
    engine::GameObject* e = engine::instantiate(effect, DamageTextParent.get());
    if (!e) return nullptr;
    e->setName("DamageEffect");
    // Sets a different depth from the damage number, which stands at z -1. As with the number,
    // ending the effect is up to the caller.
    e->transform()->setPosition({position.x, position.y, -3});
    // Stage 2 shows its effects a fifth larger, relative to the prefab's own scale: 1.5 becomes
    // 1.8.
    if (stageNum == 2) {
        engine::Vec3 s = e->transform()->localScale();
        e->transform()->setLocalScale({s.x * 1.2f, s.y * 1.2f, s.z * 1.2f});
    }
    return e->transform();
}

engine::Routine BattleManager::Lunge(engine::Ref<engine::GameObject> obj, engine::Vec3 from, engine::Vec3 to,
                                     double duration) {
    double t = 0;
    while (t < duration) {
        // The figure may be destroyed between two frames, so it is fetched from the Ref again
        // after each wait. The parameters are taken by value because the routine outlives the call
        // that started it.
        co_await engine::nextFrame();
        engine::GameObject* go = obj.get();
        if (!go) co_return;
        t += engine::Time::deltaTime();
        // Capping the share at 1 makes the last step end exactly on the target, even when a long
        // frame overshoots the duration. With a duration of 0.35, a frame ending at t = 0.40 gives
        // 1, not 1.14.
        float k = static_cast<float>(std::min(1.0, t / duration));
        go->transform()->setPosition({from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k, from.z});
    }
}

void BattleManager::dropTurn(size_t firstTurnIdx) {
    if (firstTurnIdx >= firstTurnSet.size()) return;
    // The entry stays in firstTurnSet, because the turnSetIdx kept by each combatant is a position
    // in that list and erasing would shift the later ones. Only nowTurnSet loses it. Both lists
    // share the same object, so the search compares pointers, and an entry no longer queued is
    // simply not found.
    TurnRef entry = firstTurnSet[firstTurnIdx];
    entry->isAlive = false;
    auto it = std::find(nowTurnSet.begin(), nowTurnSet.end(), entry);
    if (it != nowTurnSet.end()) nowTurnSet.erase(it);
}

// ---------------------------------------------------------------- skills

void BattleManager::ActionSkill_A() {
    // Only records the request for this party slot. Attack() reads the flag when the member's next
    // attack begins and clears it once the skill has landed.
    isSkillTime[0] = true;
}
void BattleManager::ActionSkill_B() {
    isSkillTime[1] = true;
}
void BattleManager::ActionSkill_C() {
    isSkillTime[2] = true;
}

// ---------------------------------------------------------------- the party's attack

void BattleManager::ActionAttack() {
    Log::info("ActionAttack()");
    // The search below would never end without a living member, so this test has to come first.
    if (!anyAlive(CharIsAlive)) return;
    if (CharAttackObjNum < 0 || CharAttackObjNum >= CharCnt) CharAttackObjNum = 0;
    // Moves on to the first living member from the current one, wrapping at CharCnt: with {false,
    // false, true} and position 0 it stops at 2.
    while (!CharIsAlive[static_cast<size_t>(CharAttackObjNum)])
        CharAttackObjNum = (CharAttackObjNum + 1) % CharCnt;
    fromObj = at(CharObjects, static_cast<size_t>(CharAttackObjNum));
    toObj = EnemyTargetObjNum >= 0 ? at(EnemyObjects, static_cast<size_t>(EnemyTargetObjNum)) : nullptr;
    startRoutine(Attack());
}

engine::Routine BattleManager::Attack() {
    Log::info("Attack()");
    engine::GameObject* from = fromObj.get();
    engine::GameObject* fig = enemyFigure(EnemyTargetObjNum);
    auto acting = static_cast<size_t>(CharAttackObjNum);
    if (!from || !fig) {
        // Nothing to strike (scene data without the slot): the turn passes.
        EndTurn();
        co_return;
    }
    // startPos and original_order are single fields shared by both sides and read again by
    // Return() or Return2(), so only one attack sequence may run at a time.
    startPos = from->transform()->position();
    auto* renderer = from->getComponent<engine::SpriteRenderer>();
    original_order = renderer ? renderer->sortingOrder() : 0;
    if (renderer) renderer->setSortingOrder(10);
    engine::Vec3 targetPoint = fig->transform()->position();
    // Decided once, before the wait, so a skill requested while the figure is already striking
    // does not change this attack halfway.
    bool skill = acting < isSkillTime.size() && isSkillTime[acting];
    play(from, skill ? "Skill" : "Attack");
    charAnim = from->getComponent<engine::Animator>();
    enemyAnim = fig->getComponent<engine::Animator>();
    startRoutine(
        Lunge(from, startPos, {targetPoint.x - kStrikeGap, targetPoint.y, startPos.z}, kLungeSeconds));
    // Keeps the figure as a Ref across the wait, since the raw pointer could refer to a destroyed
    // object afterwards.
    engine::Ref<engine::GameObject> target = fig;
    co_await engine::seconds(1.1);

    fig = target.get();
    if (!fig) {
        // Even without a hit the sequence goes through Return(), which puts the acting figure back
        // and passes the turn; stopping here would leave the battle waiting.
        startRoutine(Return(toObj));
        co_return;
    }
    play(fig, "Hit");
    // The strike's effects, so a fall takes them away with the figure.
    std::vector<engine::Ref<engine::GameObject>> effects;
    if (engine::Transform* fx = CreateDamageEffect(targetPoint, normalEffect)) {
        engine::destroy(fx->gameObject(), 2);
        effects.emplace_back(fx->gameObject());
    }
    if (skill) {
        // Position 0 has its own skill list and the other positions share the second. A list with
        // fewer than two elements gives an empty prefab.
        const auto& skills = acting == 0 ? CharacterSkill_1 : CharacterSkill_2;
        nowSkill = skills.size() > 1 ? skills[1] : engine::Prefab{};
        bonusPower = 10;
        if (engine::Transform* fx = CreateDamageEffect(targetPoint, nowSkill)) {
            engine::destroy(fx->gameObject(), 2);
            effects.emplace_back(fx->gameObject());
        }
    }

    auto* be = fig->getComponent<BattleEnemy>();
    // EnemyTargetObjNum names a slot on the field, while the stat lists go by the enemy's position
    // in the wave. The two can differ, so the index is taken from the figure itself.
    auto k = static_cast<size_t>(be->entryNumber);
    int dmg = GetPower(CharAttackObjNum, be->entryNumber);
    // Nothing stops at zero here: 5 hit points less 12 leaves -7, which is why the fall is tested
    // with <= 0.
    EnemyNowHp[k] -= dmg;
    if (static_cast<size_t>(be->turnSetIdx) < firstTurnSet.size())
        firstTurnSet[static_cast<size_t>(be->turnSetIdx)]->NowHp = EnemyNowHp[k];
    if (engine::Transform* txt = CreateDamageText(targetPoint, "-" + std::to_string(dmg)))
        engine::destroy(txt->gameObject(), 1);
    be->nowHP = EnemyNowHp[k];

    if (EnemyNowHp[k] <= 0) {
        if (!skill) {
            Log::info("사망시 EnemyTargetObjNum : " + std::to_string(EnemyTargetObjNum) +
                      " / toObj.name : " + (toObj ? toObj->name() : std::string()));
            Enemys[k].Alive = 2;
        }
        // Has to be cleared before Return() runs, which reads this list to choose between the next
        // turn and the won wave.
        EnemyIsAlive[k] = false;
        if (auto* anim = fig->getComponent<engine::Animator>()) anim->setBool("isDie", true);
        be->isAlive = false;
        // Goes slightly before the figure, which follows at 1 second, so that no gauge hangs over
        // an empty place.
        if (k < enemyHeadUpGauge.size()) engine::destroy(enemyHeadUpGauge[k].get(), 0.9);
        engine::destroy(fig, 1);
        // A fallen enemy's hit star goes with it, not on to the victory popup.
        for (const engine::Ref<engine::GameObject>& fx : effects)
            engine::destroy(fx.get(), 1);
        if (!skill) {
            Log::info("nowTurnSet.Count : " + std::to_string(nowTurnSet.size()));
            Log::info("제거될 적의 firstTurnSet 번지  : " + std::to_string(be->turnSetIdx));
        }
        // Done before Return() can end the turn, so the fallen enemy is no longer in the queue
        // when the next turn is chosen.
        dropTurn(static_cast<size_t>(be->turnSetIdx));
    }

    if (!skill) {
        // Five plain attacks fill an empty gauge; a start at 90 would reach 110 and is cut to 100.
        // A skill spends the whole amount, whatever it was.
        CharSp[acting] += ChargeRateA;
        if (CharSp[acting] >= 100) CharSp[acting] = 100;
    } else {
        isSkillTime[acting] = false;
        CharSp[acting] = 0;
        bonusPower = 0;
    }
    refreshSkillPanel(acting);
    if (engine::Slider* g = at(charSpGauge, acting)) g->setValue(static_cast<float>(CharSp[acting]) / 100.0f);

    startRoutine(Return(toObj));
}

engine::Routine BattleManager::Return(engine::Ref<engine::GameObject> target) {
    Log::info("Return(" + (target ? target->name() : std::string()) + ")");
    // Counted from the hit, so a party attack takes about 2.7 seconds in all. Fallen enemies,
    // destroyed after 1 second, are gone by then.
    co_await engine::seconds(1.6);
    auto acting = static_cast<size_t>(CharAttackObjNum);
    if (engine::GameObject* from = fromObj.get()) {
        from->transform()->setPosition(startPos);
        if (auto* r = from->getComponent<engine::SpriteRenderer>()) r->setSortingOrder(original_order);
        play(from, "Idle");
    }
    if (engine::GameObject* mark = at(turnMark, acting)) mark->setActive(false);
    if (engine::GameObject* fig = enemyFigure(EnemyTargetObjNum))
        if (fig->getComponent<BattleEnemy>()->isAlive) play(fig, "Idle");
    // The next search starts after the member who just acted, so attacks pass round the party.
    CharAttackObjNum = nextLiving(CharIsAlive, CharAttackObjNum);
    // Exactly one of the two calls follows, and it is what carries the battle on after the attack.
    if (anyAlive(EnemyIsAlive))
        EndTurn();
    else
        waveWon();
}

// ---------------------------------------------------------------- the enemies' attack

void BattleManager::ActionAttack2() {
    // front() on an empty queue is undefined, so this test must come before the next line. The
    // acting enemy is the head of the queue, unlike the party, which keeps its own running
    // position.
    if (nowTurnSet.empty() || !anyAlive(CharIsAlive)) return;
    EnemyAttackObjNum = nowTurnSet.front()->entryNumber;
    Log::info("EnemyAttackObjNum : " + std::to_string(EnemyAttackObjNum));
    // The member recorded last may have fallen in an earlier wave.
    if (CharTargetObjNum < 0 || CharTargetObjNum >= CharCnt ||
        !CharIsAlive[static_cast<size_t>(CharTargetObjNum)])
        SetTarget2();
    // An entry without a slot gives -1 and so a null fromObj, on which Attack2() passes the turn.
    int slot = enemySlot(EnemyAttackObjNum, EnemyCnt);
    fromObj = slot >= 0 ? at(EnemyObjects, static_cast<size_t>(slot)) : nullptr;
    toObj = at(CharObjects, static_cast<size_t>(CharTargetObjNum));
    startRoutine(Attack2());
}

engine::Routine BattleManager::Attack2() {
    Log::info("Attack2())");
    engine::GameObject* from = fromObj.get();
    engine::GameObject* member = toObj.get();
    engine::GameObject* fig = enemyFigure(enemySlot(EnemyAttackObjNum, EnemyCnt));
    if (!from || !member || !fig) {
        EndTurn();
        co_return;
    }
    startPos = from->transform()->position();
    // On this side two objects are involved: the slot is moved, while sorting and animation belong
    // to the enemy figure standing in it.
    auto* renderer = fig->getComponent<engine::SpriteRenderer>();
    original_order = renderer ? renderer->sortingOrder() : 0;
    if (renderer) renderer->setSortingOrder(10);
    engine::Vec3 targetPoint = member->transform()->position();
    play(fig, "Attack");
    enemyAnim = fig->getComponent<engine::Animator>();
    charAnim = member->getComponent<engine::Animator>();
    // The enemy stops to the right of its target, the party to the left: with a target at x 2.0
    // the enemy halts at 3.3. The lunge lasts as long as the wait below it, so the blow falls as
    // the figure arrives.
    startRoutine(Lunge(from, startPos, {targetPoint.x + kStrikeGap, targetPoint.y, startPos.z}, 0.1));
    co_await engine::seconds(0.1);

    member = toObj.get();
    if (!member) {
        startRoutine(Return2(toObj));
        co_return;
    }
    play(member, "Hit");
    if (engine::Transform* fx = CreateDamageEffect(targetPoint, normalEffect))
        engine::destroy(fx->gameObject(), 2);

    auto t = static_cast<size_t>(CharTargetObjNum);
    auto* bc = member->getComponent<BattleChar>();
    int dmg = GetPower2(EnemyAttackObjNum, CharTargetObjNum);
    CharNowHp[t] -= dmg;
    for (const TurnRef& entry : firstTurnSet)
        if (!entry->isEnemy && bc && entry->entryNumber == bc->entryNumber) {
            entry->NowHp = CharNowHp[t];
            break;
        }
    engine::Vec3 hitPoint = bc && bc->tfHitPoint ? bc->tfHitPoint->position() : targetPoint;
    if (engine::Transform* txt = CreateDamageText(hitPoint, "-" + std::to_string(dmg)))
        engine::destroy(txt->gameObject(), 1);
    if (bc) bc->ChangeHp(dmg);

    float gauge = 0;
    // A member falls in two steps. Here the hit points are held at 0 and the turn entry is
    // dropped; CharIsAlive still says true until Return2() finds less than 1 point left and clears
    // it.
    if (CharNowHp[t] <= 0) {
        CharNowHp[t] = 0;
        Characters[t].Alive = 2;
        int idx = bc ? bc->turnSetIdx : -1;
        Log::info("nowTurnSet.Count : " + std::to_string(nowTurnSet.size()));
        Log::info("제거될 캐릭터의 firstTurnSet 번지  : " + std::to_string(idx));
        if (idx >= 0) dropTurn(static_cast<size_t>(idx));
    } else {
        Log::info("CharNowHp[" + std::to_string(t) + "] : " + std::to_string(CharNowHp[t]));
        Log::info("CharFullHp[" + std::to_string(t) + "] : " + std::to_string(CharFullHp[t]));
        gauge = battle::fraction(CharNowHp[t], CharFullHp[t]);
    }
    if (engine::Slider* g = at(charHpGauge, t)) {
        g->setValue(gauge);
        // Turns low and stays low for the rest of the battle.
        if (static_cast<double>(gauge) <= 0.2)
            if (engine::Image* fill = battle::barFill(g->gameObject())) fill->setColor(BattleChar::kLow);
    }
    startRoutine(Return2(toObj));
}

engine::Routine BattleManager::Return2(engine::Ref<engine::GameObject> target) {
    co_await engine::seconds(0.5);
    if (engine::GameObject* from = fromObj.get()) from->transform()->setPosition(startPos);
    if (engine::GameObject* fig = enemyFigure(enemySlot(EnemyAttackObjNum, EnemyCnt))) {
        if (auto* r = fig->getComponent<engine::SpriteRenderer>()) r->setSortingOrder(original_order);
        play(fig, "Idle");
    }
    auto t = static_cast<size_t>(CharTargetObjNum);
    if (CharNowHp[t] < 1) {
        // Must precede the checks at the end, which use this list to tell a lost wave from a
        // continuing one and to pick the next target.
        CharIsAlive[t] = false;
        if (engine::GameObject* member = target.get()) {
            play(member, "Die");
            if (auto* bc = member->getComponent<BattleChar>()) bc->isAlive = false;
            engine::destroy(member, 1);
        }
        if (t < charHeadUpGauge.size()) engine::destroy(charHeadUpGauge[t].get(), 0.9);
        SetTurn();
    } else if (engine::GameObject* member = target.get()) {
        play(member, "Idle");
    }
    if (anyAlive(CharIsAlive)) {
        // Enemies move their aim to the next living member after each attack. In a party of three,
        // a fall at position 2 sends the aim back to 0 if that member stands.
        CharTargetObjNum = nextLiving(CharIsAlive, CharTargetObjNum);
        EndTurn();
    } else {
        waveLost();
    }
}

engine::Routine BattleManager::DeadObj(engine::Ref<engine::GameObject> obj) {
    // The Ref is resolved only after the second has passed, so an object removed in the meantime
    // is not reached through an old pointer.
    co_await engine::seconds(1);
    engine::destroy(obj.get());
}
