// BattleManager: registration, the start, the back key, the set-up of each
// wave (party, enemies, carried hit and skill points), the turn order by
// speed, the turn bar and the choice of targets.
#include "battle/BattleManager.h"

#include <algorithm>
#include <string>

#include "battle/BattleChar.h"
#include "battle/BattleEnemy.h"
#include "battle/ChapterMng.h"
#include "battle/CharacterManager.h"
#include "battle/HpBar.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/world/Animator.h"
#include "engine/world/SpriteLibrary.h"
#include "engine/world/SpriteRenderer.h"
#include "foundation/SaveStore.h"

using engine::Log;

namespace {

void show(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (engine::GameObject* g = obj.get()) g->setActive(on);
}

void play(engine::GameObject* obj, const char* state) {
    if (!obj) return;
    if (auto* anim = obj->getComponent<engine::Animator>()) anim->play(state);
}

template <class T>
T* at(const std::vector<engine::Ref<T>>& list, size_t i) {
    // Null stands both for an index past the end and for a reference whose object is gone, so
    // callers need a single test.
    return i < list.size() ? list[i].get() : nullptr;
}

// Why the hand-over keys cannot make a battle, or empty when they can.
std::string partyProblem(int chapter, int stage, int count) {
    // The checks run in this order because each one makes the next lookup valid: the chapter is in
    // range before its stages are read, and the count is in range before the members are walked.
    ChapterMng* chapters = ChapterMng::instance();
    CharacterManager* stats = CharacterManager::instance();
    if (!chapters || !stats) return "the chapter or statistics tables are missing";
    if (chapter < 0 || chapter >= static_cast<int>(chapters->Chapters.size()))
        return "chapter " + std::to_string(chapter) + " does not exist";
    const auto& stages = chapters->Chapters[static_cast<size_t>(chapter)].stages;
    if (stage < 0 || stage >= static_cast<int>(stages.size()))
        return "stage " + std::to_string(stage) + " of chapter " + std::to_string(chapter) +
               " does not exist";
    if (count < 1 || count > 3) return "a party of " + std::to_string(count) + " (1 to 3 members fight)";
    for (int i = 0; i < count; ++i) {
        // The default id 2 must match the one SetBattleMember uses, or the check would pass a
        // different party from the one that fights.
        int id = SaveStore::fetchInt("BattleMemberID" + std::to_string(i), 2);
        if (stats->GetCharIndex(id) < 0)
            return "member id " + std::to_string(id) + " in party slot " + std::to_string(i) +
                   " has no statistics";
    }
    return {};
}

}  // namespace

// invoke finds these methods by name, so a renamed method needs its string changed here and in
// each invoke call.
BattleManager::BattleManager() {
    invokable("SetBattle", &BattleManager::SetBattle);
    invokable("StartAttack", &BattleManager::StartAttack);
    invokable("ActionAttack", &BattleManager::ActionAttack);
    invokable("ActionAttack2", &BattleManager::ActionAttack2);
    invokable("ClearHpGauge", &BattleManager::ClearHpGauge);
    invokable("HideHpBarUI", &BattleManager::HideHpBarUI);
    invokable("ShowHpBarUI", &BattleManager::ShowHpBarUI);
    invokable("ShowTransition", &BattleManager::ShowTransition);
    GameSpeed = 1;
}

BattleManager* BattleManager::instance() {
    // The search lets callers that run before awake still find the manager, and the result is kept
    // for the next call. Without an engine or a manager in the scene the answer is null.
    if (BattleManager* live = _instance.get()) return live;
    if (engine::Engine::currentOrNull())
        if (BattleManager* found = engine::findObjectOfType<BattleManager>()) {
            _instance = found;
            return found;
        }
    Log::info("no Singleton obj");
    return nullptr;
}

void BattleManager::awake() {
    // A second manager removes its own object and leaves the first registered. The comparison with
    // this is needed because instance() may have registered this very object before its awake ran.
    if (_instance && _instance.get() != this) {
        engine::destroy(gameObject());
        return;
    }
    _instance = this;
    registered_ = true;
}

void BattleManager::start() {
    langNum = 1;
    chapterNum = SaveStore::fetchInt("ChapterNum", 0);
    ChapterMng* chapters = ChapterMng::instance();
    if (chapters && chapterNum >= 0 && chapterNum < static_cast<int>(chapters->Chapters.size()))
        if (engine::Sprite* bg = chapters->Chapters[static_cast<size_t>(chapterNum)].BgImage.get())
            if (engine::SpriteRenderer* r = Bg.get()) r->setSprite(bg);
    // InitBattle adds one at the start of each wave, so the first wave becomes 0.
    waveNum = -1;
    for (size_t i = 0; i < 3; ++i)
        if (engine::GameObject* slot = at(CharObjects, i)) {
            // The places are recorded before the first wave because SetBattleMember returns the
            // slots to them at the start of every wave.
            engine::Vec3 p = slot->transform()->position();
            CharStartPos[i] = {p.x, p.y, 0};
        }

    // Saved keys that cannot make a battle (a party id without statistics, a
    // stage that does not exist) send the player back instead of fighting
    // with empty records.
    std::string problem = partyProblem(chapterNum, SaveStore::fetchInt("StageNum", 0),
                                       SaveStore::fetchInt("BattleMemberCnt", 1));
    // This has to come before SetBattle, which indexes the chapter and stage tables without checks
    // of its own.
    if (!problem.empty()) {
        Log::error("The battle cannot start: " + problem + "; back to the village");
        BackToMain();
        return;
    }
    SetBattle();
}

void BattleManager::update() {
    if (engine::Input::getKeyDown(engine::Key::Escape)) engine::Engine::current().requestQuit();
}

void BattleManager::lateUpdate() {
    // Marks over the combatant under attack: the party's target while a member
    // has the turn, the enemies' target while an enemy has it.
    bool playing = WaveReady && !isOpenPopup && !nowTurnSet.empty();
    // playing already rules out an empty queue, so front() is valid here. At most one of the two
    // marks gets a target, and place hides the other.
    bool enemyTurn = playing && nowTurnSet.front()->isEnemy;
    engine::GameObject* enemyTarget = playing && !enemyTurn ? enemyFigure(EnemyTargetObjNum) : nullptr;
    // The component needs no null test, since enemyFigure returns only objects that have a
    // BattleEnemy.
    if (enemyTarget && !enemyTarget->getComponent<BattleEnemy>()->isAlive) enemyTarget = nullptr;
    engine::GameObject* charTarget = nullptr;
    if (enemyTurn && CharTargetObjNum >= 0 && CharTargetObjNum < static_cast<int>(CharIsAlive.size()) &&
        CharIsAlive[static_cast<size_t>(CharTargetObjNum)])
        charTarget = at(CharObjects, static_cast<size_t>(CharTargetObjNum));
    auto place = [](const engine::Ref<engine::GameObject>& mark, engine::GameObject* over) {
        engine::GameObject* m = mark.get();
        if (!m) return;
        m->setActive(over != nullptr);
        if (over) {
            engine::Vec3 p = over->transform()->position();
            m->transform()->setPosition({p.x, p.y, p.z - 0.1f});
        }
    };
    place(enemyTargetMark, enemyTarget);
    place(charTargetMark, charTarget);
}

// ---------------------------------------------------------------- wave set-up

void BattleManager::SetBattle() {
    // Each step feeds the next: InitBattle sets the stage and wave, SetBattleMember reads them to
    // fill the party and enemy records, and SortTurnOrder builds the queue from those records.
    // SetTurn and SetTarget further down need that queue.
    InitBattle();
    SetBattleMember();
    SortTurnOrder();

    // Each figure is told its place in the full speed order, fallen members included. The index
    // refers to firstTurnSet, not to nowTurnSet, which EndTurn shortens.
    for (size_t p = 0; p < firstTurnSet.size(); ++p) {
        const Turn& t = *firstTurnSet[p];
        if (t.isEnemy) {
            // The match is by entryNumber because, with three enemies, slot and entry differ.
            // Slots 0 to EnemyCnt - 1 are still enough, as enemySlot only reorders within that
            // range.
            for (int s = 0; s < EnemyCnt && s < 3; ++s)
                if (engine::GameObject* fig = enemyFigure(s))
                    if (auto* be = fig->getComponent<BattleEnemy>(); be && be->entryNumber == t.entryNumber)
                        be->turnSetIdx = static_cast<int>(p);
        } else {
            for (int s = 0; s < CharCnt && s < 3; ++s)
                if (engine::GameObject* slot = at(CharObjects, static_cast<size_t>(s)))
                    if (auto* bc = slot->getComponent<BattleChar>(); bc && bc->entryNumber == t.entryNumber)
                        bc->turnSetIdx = static_cast<int>(p);
        }
    }

    // All places go dark first, so those beyond the number of combatants cannot stay lit from an
    // earlier wave.
    for (auto& thumb : turnThumbs)
        if (engine::Image* img = thumb.get()) img->gameObject()->setActive(false);
    SetTurnThumbnail();

    // Only waves after the first follow a transition, so only they lift it and bring the bars
    // back.
    if (waveNum >= 1) {
        HideTransition();
        invoke("ShowHpBarUI", 0.8f);
    }
    SetTurn();
    SetTarget();
    isPlayable = true;
    // Set last, because lateUpdate starts reading the queue and the targets once this is true.
    WaveReady = true;

    // A time scale of 0 is accepted only while a popup is open. Otherwise normal speed is restored
    // before the first attack is scheduled.
    if (engine::Time::timeScale() == 0 && !isOpenPopup) {
        Log::warning("비정상적인 timeScale 발견! 1로 복구");
        engine::Time::setTimeScale(1);
    }
    // StartAttack adds its own delay of 1 second for a member or 2 for an enemy. In the first wave
    // a member therefore acts after 2 seconds and an enemy after 3; in later waves after 3 and 4.
    invoke("StartAttack", waveNum == 0 ? 1.0f : 2.0f);
}

void BattleManager::InitBattle() {
    Log::info("InitBattle()");
    stageNum = SaveStore::fetchInt("StageNum", 0);
    waveNum += 1;
    // Stage and wave count from 0 but are shown from 1: stage 0, wave 1 reads "WAVE 1-2".
    if (engine::Text* t = txtWaveInfo.get())
        t->setText("WAVE " + std::to_string(stageNum + 1) + "-" + std::to_string(waveNum + 1));
}

void BattleManager::SetBattleMember() {
    Log::info("SetBattleMember()");
    CharacterManager* stats = CharacterManager::instance();
    ChapterMng* chapters = ChapterMng::instance();
    CharCnt = std::clamp(SaveStore::fetchInt("BattleMemberCnt", 1), 0, 3);
    // No index is checked here. start has verified the chapter and stage, and whoever begins
    // another wave must make sure that the stage has a phase for it.
    const ChapterMng::Phase& phase = chapters->Chapters[static_cast<size_t>(chapterNum)]
                                         .stages[static_cast<size_t>(stageNum)]
                                         .phases[static_cast<size_t>(waveNum)];
    // There are three enemy slots, so monsters after the third in a phase are left out.
    EnemyCnt = std::min(static_cast<int>(phase.monters.size()), 3);
    Characters.assign(static_cast<size_t>(CharCnt), {});
    Enemys.assign(static_cast<size_t>(EnemyCnt), {});

    for (size_t i = 0; i < 3; ++i)
        if (engine::GameObject* slot = at(CharObjects, i)) {
            // Every slot is reset and hidden, including those of absent or fallen members. Only
            // members who can fight are switched on again below.
            slot->transform()->setPosition(CharStartPos[i]);
            slot->setActive(false);
            play(slot, "Idle");
        }

    charHeadUpGauge.assign(static_cast<size_t>(CharCnt), {});
    for (int i = 0; i < CharCnt; ++i) {
        auto pos = static_cast<size_t>(i);
        std::string n = std::to_string(i);
        Character& c = Characters[pos];
        // Index holds the saved member id, which the statistics are looked up by; objArrayNum
        // holds the position in the party.
        c.Index = SaveStore::fetchInt("BattleMemberID" + n, 2);
        c.objArrayNum = i;
        if (auto* name = stats->getCharName(c.Index)) c.name = *name;
        c.Alive = SaveStore::fetchInt("BattleMemberAlive" + n, 0);
        int full = stats->getCharHp(c.Index);
        float hpFraction = 1;
        // The first wave starts with full hit points and no skill points. Later waves read back
        // what the member had left from the saved keys.
        if (waveNum == 0) {
            c.Hp = full;
        } else {
            c.Hp = SaveStore::fetchInt("BattleMemberHP" + n, 10);
            hpFraction = battle::fraction(c.Hp, full);
        }
        if (engine::Slider* g = at(charHpGauge, pos)) g->setValue(hpFraction);
        c.Attack = stats->getCharAttack(c.Index);
        c.Defense = stats->getCharDefense(c.Index);
        c.Speed = stats->getCharSpeed(c.Index);
        if (waveNum == 0) {
            c.Skill = 0;
            if (engine::Slider* g = at(charSpGauge, pos)) g->setValue(0);
        } else {
            c.Skill = SaveStore::fetchInt("BattleMemberSP" + n, 0);
            // Skill points run to 100 and the gauge from 0 to 1, so 45 points show as 0.45. CharSp
            // is filled as well because refreshSkillPanel reads the points from there.
            CharSp[pos] = c.Skill;
            if (engine::Slider* g = at(charSpGauge, pos))
                g->setValue(static_cast<float>(CharSp[pos]) / 100.0f);
        }
        c.Attack2 = stats->getCharAttack2(c.Index);

        // A member who fell in an earlier wave of this stage (its slot is gone,
        // or it was carried with no hit points) stays out of the fight.
        engine::GameObject* slot = at(CharObjects, pos);
        // The record and the panel gauges are filled by now, so a fallen member still appears in
        // the party panel, but gets no head-up bar and its slot stays hidden.
        if (!slot || c.Hp <= 0) continue;
        if (auto* bc = slot->getComponent<BattleChar>()) {
            bc->ID = c.Index;
            // Hit points go in before setHpBar, which works out the bar's first value from them.
            bc->fullHP = full;
            bc->nowHP = c.Hp;
            bc->setHpBar();
            if (engine::RectTransform* bar = bc->hpBar.get()) charHeadUpGauge[pos] = bar->gameObject();
        }
        slot->setActive(true);
    }

    CharID.assign(static_cast<size_t>(CharCnt), 0);
    // Copies the zeroed array into the others so that all have one element per member; the loop
    // below fills in the values.
    CharObjArrayNum = CharFullHp = CharNowHp = CharSpeed = CharAtt = CharDef = CharID;
    CharIsAlive.assign(static_cast<size_t>(CharCnt), true);
    imgThumbSkillOff.assign(static_cast<size_t>(CharCnt), {});
    imgThumbSkillOn.assign(static_cast<size_t>(CharCnt), {});
    for (size_t j = 0; j < Characters.size(); ++j) {
        Character& c = Characters[j];
        c.entryNumber = static_cast<int>(j);
        CharID[j] = c.Index;
        CharFullHp[j] = stats->getCharHp(c.Index);
        CharNowHp[j] = c.Hp;
        CharObjArrayNum[j] = static_cast<int>(j);
        CharSpeed[j] = c.Speed;
        CharAtt[j] = c.Attack;
        CharDef[j] = c.Defense;
        // The same two conditions as for switching the slot on above. SortTurnOrder relies on this
        // to keep a fallen member out of the queue, so the two must stay in step.
        CharIsAlive[j] = c.Hp > 0 && at(CharObjects, j) != nullptr;
    }
    for (size_t j = 0; j < Characters.size(); ++j) {
        const CharacterManager::Character* entry = stats->charEntry(Characters[j].Index);
        if (!entry) continue;
        // The first picture is for a skill that is not ready, the second for one that is. A
        // missing picture leaves its reference empty.
        if (entry->uiImg.size() > 0) imgThumbSkillOff[j] = entry->uiImg[0];
        if (entry->uiImg.size() > 1) imgThumbSkillOn[j] = entry->uiImg[1];
        // A slot belongs to a party position, not to one character, so it has to take on the
        // sprites of whoever stands there in this battle.
        if (engine::GameObject* slot = at(CharObjects, j))
            if (auto* lib = slot->getComponent<engine::SpriteLibrary>(); lib && !entry->sprLib.empty())
                lib->setSpriteLibraryAsset(entry->sprLib[0].get());
    }

    // Clears the figures of the previous wave; the first child of a slot is taken to be its
    // figure.
    for (size_t s = 0; s < 3; ++s)
        if (engine::GameObject* slot = at(EnemyObjects, s))
            if (!slot->transform()->children().empty())
                engine::destroy(slot->transform()->children()[0]->gameObject());

    enemyHeadUpGauge.assign(static_cast<size_t>(EnemyCnt), {});
    for (int k = 0; k < EnemyCnt; ++k) {
        auto pos = static_cast<size_t>(k);
        Character& e = Enemys[pos];
        e.entryNumber = k;
        e.Index = phase.monters[pos];
        if (auto* name = stats->getEnemyName(e.Index)) e.name = *name;
        e.Alive = 0;
        e.Hp = stats->getEnemyHp(e.Index);
        e.Attack = stats->getEnemyAttack(e.Index);
        e.Defense = stats->getEnemyDefense(e.Index);
        e.Speed = stats->getEnemySpeed(e.Index);
        e.Skill = 0;
        e.Attack2 = stats->getEnemyAttack2(e.Index);
    }
    for (int k = 0; k < EnemyCnt; ++k) {
        auto pos = static_cast<size_t>(k);
        Character& e = Enemys[pos];
        if (const engine::Prefab* pref = stats->getEnemyPref(e.Index)) e.EmenyPref = *pref;
        // Records stay in entry order while figures stand where enemySlot puts them. Arrays of
        // enemy records use k, and EnemyObjects uses the slot.
        engine::GameObject* slot = at(EnemyObjects, static_cast<size_t>(enemySlot(k, EnemyCnt)));
        if (!slot || !e.EmenyPref) continue;
        engine::GameObject* fig = engine::instantiate(e.EmenyPref, slot->transform());
        if (!fig) continue;
        // enemyFigure and the clearing loop above both take child 0 as the figure, so the new one
        // must come first even if the slot has other children.
        fig->transform()->setSiblingIndex(0);
        fig->transform()->setLocalPosition({0, 0, 0});
        if (auto* be = fig->getComponent<BattleEnemy>()) {
            be->entryNumber = k;
            be->fullHP = be->nowHP = e.Hp;
            be->setHpBar();
            be->isEnemy = true;
            if (engine::RectTransform* bar = be->hpBar.get()) enemyHeadUpGauge[pos] = bar->gameObject();
        }
    }

    EnemyID.assign(static_cast<size_t>(EnemyCnt), 0);
    // As for the party, this gives every enemy array the same length before the loop fills them.
    EnemyObjArrayNum = EnemyFullHp = EnemyNowHp = EnemySpeed = EnemyAtt = EnemyDef = EnemyID;
    EnemyIsAlive.assign(static_cast<size_t>(EnemyCnt), true);
    for (size_t k = 0; k < Enemys.size(); ++k) {
        const Character& e = Enemys[k];
        EnemyFullHp[k] = EnemyNowHp[k] = e.Hp;
        EnemyObjArrayNum[k] = e.objArrayNum;
        EnemySpeed[k] = e.Speed;
        EnemyAtt[k] = e.Attack;
        EnemyDef[k] = e.Defense;
    }

    // All panels are hidden first, then one is shown per member, so a party of two leaves the
    // third panel dark.
    for (auto& entry : charState)
        show(entry, false);
    for (size_t j = 0; j < Characters.size(); ++j) {
        refreshSkillPanel(j);
        if (j < charState.size()) show(charState[j], true);
    }
}

void BattleManager::refreshSkillPanel(size_t j) {
    // The skill is ready from 100 points: 99 shows the dim picture and no button, 100 the lit
    // picture and the button. A position without points recorded counts as not ready.
    bool ready = j < CharSp.size() && CharSp[j] >= 100;
    if (engine::Image* thumb = at(charUiThumbs, j)) {
        const auto& pics = ready ? imgThumbSkillOn : imgThumbSkillOff;
        if (j < pics.size()) thumb->setSprite(pics[j].get());
    }
    if (j < skillBtns.size()) show(skillBtns[j], ready);
}

int BattleManager::enemySlot(int entry, int count) {
    static constexpr int kThree[] = {2, 0, 1};
    // With three enemies, entry 0 stands in slot 2, entry 1 in slot 0 and entry 2 in slot 1; with
    // one or two, the slot equals the entry. The -1 for a bad entry turns into a huge index when
    // cast to size_t, for which at() returns null.
    if (entry < 0 || entry >= count || count > 3) return -1;
    return count == 3 ? kThree[entry] : entry;
}

engine::GameObject* BattleManager::enemyFigure(int slot) const {
    // Null covers a negative slot, an empty one and a first child that is no enemy, so callers can
    // use the figure's BattleEnemy without testing it.
    if (slot < 0) return nullptr;
    engine::GameObject* s = at(EnemyObjects, static_cast<size_t>(slot));
    if (!s || s->transform()->children().empty()) return nullptr;
    engine::GameObject* fig = s->transform()->children()[0]->gameObject();
    return fig->getComponent<BattleEnemy>() ? fig : nullptr;
}

// ---------------------------------------------------------------- turn order

void BattleManager::SortTurnOrder() {
    Log::info("SortTurnOrder()");
    firstTurnSet.clear();
    nowTurnSet.clear();
    enemyTargetOrder.clear();
    charTargetOrder.clear();
    auto entry = [](const Character& c, bool enemy) {
        // Turns are shared objects: firstTurnSet, nowTurnSet and the target lists point to the
        // same ones, so a change made through one list shows in the others.
        auto t = std::make_shared<Turn>();
        t->isEnemy = enemy;
        t->entryNumber = c.entryNumber;
        t->ID = c.Index;
        t->FullHp = t->NowHp = c.Hp;
        t->Sp = c.Skill;
        t->Speed = c.Speed;
        t->Att = c.Attack;
        t->Def = c.Defense;
        t->Att2 = c.Attack2;
        return t;
    };
    for (size_t j = 0; j < Characters.size(); ++j) {
        firstTurnSet.push_back(entry(Characters[j], false));
        firstTurnSet.back()->isAlive = CharIsAlive[j];
    }
    for (const Character& e : Enemys)
        firstTurnSet.push_back(entry(e, true));
    // Faster combatants come first. The sort is stable, so on equal speed members go before
    // enemies and lower entries before higher ones: members of speed 10 and 20 with an enemy of 20
    // give member 20, enemy 20, member 10.
    std::stable_sort(firstTurnSet.begin(), firstTurnSet.end(),
                     [](const TurnRef& a, const TurnRef& b) { return a->Speed > b->Speed; });
    for (size_t i = 0; i < firstTurnSet.size(); ++i) {
        const Turn& t = *firstTurnSet[i];
        Log::info("정렬후 firstTurnSet[" + std::to_string(i) + "].isEnemy:" + (t.isEnemy ? "True" : "False") +
                  " / ID:" + std::to_string(t.ID) + " / Speed:" + std::to_string(t.Speed));
        // firstTurnSet keeps everyone as the master order, from which ChangeTurn refills;
        // nowTurnSet is the queue that gets used up and starts with the living only.
        if (t.isAlive) nowTurnSet.push_back(firstTurnSet[i]);
    }
}

void BattleManager::SetTurnThumbnail() {
    Log::info("SetTurnThumbnail()");
    // One place is lit for each turn still queued. With three members, two enemies and four turns
    // left, places 0 to 3 are on and place 4 is off.
    for (size_t i = 0; i < static_cast<size_t>(CharCnt + EnemyCnt) && i < turnThumbs.size(); ++i)
        if (engine::Image* img = turnThumbs[i].get()) img->gameObject()->setActive(i < nowTurnSet.size());
}

void BattleManager::SetTurn() {
    Log::info("SetTurn()");
    for (auto& mark : turnMark)
        show(mark, false);
    CharacterManager* stats = CharacterManager::instance();
    // The party strikes in slot order, whichever member's entry holds its
    // turn: the party's places in the bar show the members in that order,
    // from the one who strikes next.
    std::vector<int> strikers;
    // This test is what lets the search below end: with no living member, the while loop would
    // circle for ever.
    if (anyMemberAlive()) {
        // An attacker number outside the party falls back to the first slot.
        int k = CharAttackObjNum >= 0 && CharAttackObjNum < CharCnt ? CharAttackObjNum : 0;
        for (size_t p = 0; p < nowTurnSet.size(); ++p) {
            if (nowTurnSet[p]->isEnemy) continue;
            // Skips the fallen and wraps round. If members 0 and 2 live, 2 strikes next and two
            // party turns are queued, the list becomes 2, then 0.
            while (!CharIsAlive[static_cast<size_t>(k)])
                k = (k + 1) % CharCnt;
            strikers.push_back(static_cast<size_t>(k) < Characters.size()
                                   ? Characters[static_cast<size_t>(k)].Index
                                   : nowTurnSet[p]->ID);
            k = (k + 1) % CharCnt;
        }
    }
    size_t nextStriker = 0;
    for (size_t p = 0; p < nowTurnSet.size() && p < turnThumbs.size(); ++p) {
        const Turn& t = *nowTurnSet[p];
        engine::Image* thumb = turnThumbs[p].get();
        if (!thumb) continue;
        int id = t.ID;
        // Only party places use up a striker, so enemies in between do not shift the order.
        if (!t.isEnemy && nextStriker < strikers.size()) id = strikers[nextStriker++];
        const CharacterManager::Character* entry =
            stats ? (t.isEnemy ? stats->enemyEntry(id) : stats->charEntry(id)) : nullptr;
        // Without a table entry the picture is cleared, so that the previous combatant's face does
        // not remain.
        thumb->setSprite(entry ? entry->turnImg.get() : nullptr);
        if (!t.isEnemy) {
            // refreshSkillPanel wants a party position, so the turn's member id is looked up among
            // the characters. The first match counts, and 0 is used if there is none.
            size_t j = 0;
            for (size_t k = 0; k < Characters.size(); ++k)
                if (Characters[k].Index == t.ID) {
                    j = k;
                    break;
                }
            refreshSkillPanel(j);
        }
        auto* rect = static_cast<engine::RectTransform*>(thumb->transform());
        rect->setAnchoredPosition({rect->position().x, 0});
        // Every place returns to normal size here; the end of the method then raises and enlarges
        // the first one alone.
        rect->setLocalScale({1, 1, 1});
        thumb->gameObject()->setActive(true);
    }
    for (size_t p = nowTurnSet.size(); p < turnThumbs.size(); ++p)
        if (engine::Image* img = turnThumbs[p].get()) img->gameObject()->setActive(false);
    // The bar is already cleared at this point; everything below needs a turn at the front of the
    // queue.
    if (nowTurnSet.empty()) return;
    const Turn& head = *nowTurnSet.front();
    if (!head.isEnemy && anyMemberAlive()) {
        // The mark stands over the member who will strike: the party acts in
        // slot order, whichever member's entry leads the queue.
        int k = CharAttackObjNum >= 0 && CharAttackObjNum < CharCnt ? CharAttackObjNum : 0;
        // The same search as for the strikers above, so the mark and the first party picture agree
        // on who strikes. The check for a living member again guarantees that it ends.
        while (!CharIsAlive[static_cast<size_t>(k)])
            k = (k + 1) % CharCnt;
        if (static_cast<size_t>(k) < turnMark.size()) show(turnMark[static_cast<size_t>(k)], true);
    }
    if (engine::Image* first = at(turnThumbs, 0)) {
        auto* rect = static_cast<engine::RectTransform*>(first->transform());
        rect->setAnchoredPosition({rect->anchoredPosition().x, 10});
        rect->setLocalScale({1.42f, 1.44f, 1});
    }
}

bool BattleManager::anyMemberAlive() const {
    // False for an empty party too. Any search that wraps round the party slots has to ask this
    // first.
    for (bool alive : CharIsAlive)
        if (alive) return true;
    return false;
}

// ---------------------------------------------------------------- targets

void BattleManager::SetTarget() {
    Log::info("SetTarget()");
    tmpTargetOrder.clear();
    // Only enemies that still have a turn in this cycle are compared; those that have already
    // acted are no longer in nowTurnSet.
    for (const TurnRef& t : nowTurnSet)
        if (t->isEnemy) tmpTargetOrder.push_back(t);
    enemyTargetOrder = tmpTargetOrder;
    std::stable_sort(enemyTargetOrder.begin(), enemyTargetOrder.end(),
                     [](const TurnRef& a, const TurnRef& b) { return a->NowHp < b->NowHp; });
    // Gives the enemy in a slot only while it is alive, so the searches below need no separate
    // test for empty slots or fallen figures.
    auto living = [this](int s) -> BattleEnemy* {
        engine::GameObject* fig = enemyFigure(s);
        BattleEnemy* be = fig ? fig->getComponent<BattleEnemy>() : nullptr;
        return be && be->isAlive ? be : nullptr;
    };
    int target = -1;
    if (!enemyTargetOrder.empty()) {
        // The lowest value comes from the queue, and the number of turns that share it decides
        // which slot search is used.
        int lowest = enemyTargetOrder.front()->NowHp;
        int n = static_cast<int>(std::count_if(enemyTargetOrder.begin(), enemyTargetOrder.end(),
                                               [lowest](const TurnRef& t) { return t->NowHp == lowest; }));
        Log::info("firstTargetCnt : " + std::to_string(n));
        if (n == 1) {
            for (int s = 0; s < 3 && s < EnemyCnt && target < 0; ++s)
                if (BattleEnemy* be = living(s)) {
                    Log::info("i : " + std::to_string(s) +
                              " / enemyTargetOrder[0].NowHp : " + std::to_string(lowest));
                    // Takes the first slot at or below the lowest queued value. With 40 lowest,
                    // slot 0 at 55 and slot 1 at 40, the target is slot 1; an enemy that has
                    // already acted and has fewer than 40 also qualifies.
                    if (lowest >= be->nowHP) target = s;
                }
        } else {
            // On a tie the slots are tried in the order of the entries when three enemies stand.
            // If slots 0 and 1 both have 50 and slot 2 is empty, slot 0 is chosen.
            for (int s : {2, 0, 1})
                if (BattleEnemy* be = living(s); be && be->nowHP == lowest) {
                    target = s;
                    break;
                }
        }
    }
    // Every living enemy has acted in this cycle (nothing queued to compare
    // with): the first slot with a living enemy.
    for (int s = 0; s < 3 && target < 0; ++s)
        if (living(s)) target = s;
    // With no living enemy the previous target number is kept.
    if (target >= 0) EnemyTargetObjNum = target;
    Log::info("EnemyTargetObjNum : " + std::to_string(EnemyTargetObjNum));
}

void BattleManager::SetTarget2() {
    // Enemies aim at the first living member in slot order, whatever its hit points. If nobody
    // lives, the target stays as it was.
    for (size_t i = 0; i < Characters.size(); ++i)
        if (i < CharIsAlive.size() && CharIsAlive[i]) {
            CharTargetObjNum = static_cast<int>(i);
            return;
        }
}

// ---------------------------------------------------------------- turns

void BattleManager::StartAttack() {
    // Starts the first action of a wave only; after that, ChangeTurn schedules each action. An
    // empty queue is treated as the party's turn.
    bool enemyFirst = !nowTurnSet.empty() && nowTurnSet.front()->isEnemy;
    if (enemyFirst)
        invoke("ActionAttack2", 2);
    else
        invoke("ActionAttack", 1);
}

void BattleManager::ChangeTurn() {
    // An empty queue means that the cycle is over, so the living are queued again in the same
    // speed order. This comes before SetTurn so that the bar shows the new cycle and not an empty
    // one.
    if (nowTurnSet.empty())
        for (const TurnRef& t : firstTurnSet)
            if (t->isAlive) nowTurnSet.push_back(t);
    SetTurn();
    // Still empty after the refill means that nobody is alive, and no further action is scheduled.
    if (nowTurnSet.empty()) return;
    const Turn& head = *nowTurnSet.front();
    Log::info(std::string(head.isEnemy ? "적군 " : "아군 ") + std::to_string(head.ID) + "(이)가 공격할차례.");
    // The target is picked before the action is scheduled, which also gives lateUpdate a current
    // target to mark during the one-second wait.
    if (head.isEnemy) {
        SetTarget2();
        invoke("ActionAttack2", 1);
    } else {
        SetTarget();
        invoke("ActionAttack", 1);
    }
}

void BattleManager::EndTurn() {
    // The combatant that has just acted must still be at the front, since the front entry is
    // removed whoever it is. Only the current cycle loses it; firstTurnSet keeps the turn for the
    // next refill. Then ChangeTurn redraws the bar and schedules the next action.
    if (!nowTurnSet.empty()) nowTurnSet.erase(nowTurnSet.begin());
    SetTurnThumbnail();
    ChangeTurn();
}
