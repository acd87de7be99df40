// DispatchMng: registration, the saved mission flags, starting, counting down,
// completing and paying missions, and the focus and quit handling with the
// catch-up of the time spent away.
#include "hub/DispatchMng.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <stdexcept>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/AppQuitTime.h"
#include "foundation/CountdownKeeper.h"
#include "foundation/Persistent.h"
#include "foundation/SaveStore.h"
#include "foundation/Util.h"
#include "hub/DispatchItem.h"
#include "hub/DispatchMemberSlot.h"
#include "hub/MainManager.h"
#include "hub/MainManagerHelpers.h"
#include "story/DialogueSystem.h"

using engine::Log;

namespace {

std::string key(int i, const char* field) {
    return "Dispatch" + std::to_string(i) + field;
}

constexpr int kTutorialStep = 9;
// The break the story rests at while the tutorial mission runs.
constexpr int kTutorialEvent = 9;
constexpr int kRewardStep = 10;
constexpr int kTutorialSeconds = 3;

int storyStep() {
    return SaveStore::fetchInt("StoryProgress", 0);
}

// Member numbers of "1,3," in order; pieces that are not numbers are dropped.
std::vector<int> parseMembers(const std::string& text) {
    std::vector<int> out;
    for (const std::string& piece : engine::split(text, ',')) {
        if (piece.empty()) continue;
        int32_t n = 0;
        if (engine::parseInt32(piece, n))
            out.push_back(n);
        else
            Log::warning("Dispatch: member '" + piece + "' in the save is not a number");
    }
    return out;
}

DialogueSystem::Character* member(int n) {
    DialogueSystem* story = DialogueSystem::instance();
    if (!story || n < 0 || n >= static_cast<int>(story->characters.size())) return nullptr;
    return &story->characters[static_cast<size_t>(n)];
}

std::string timeText(int seconds) {
    MainManager* hub = MainManager::Instance.get();
    return hub && hub->langNum == 1 ? Util::secToTimeTextKor(seconds) : Util::secToTimeText(seconds);
}

}  // namespace

DispatchMng::DispatchMng() {
    // Always replaced before use; the epoch keeps an unloaded value obvious.
    if (engine::Engine* e = engine::Engine::currentOrNull()) m_AppQuitTime = e->device().unixEpochLocal();
    invokable("ShowGuideMemberListItem", &DispatchMng::ShowGuideMemberListItem);
}

DispatchMng* DispatchMng::instance() {
    return foundation::persistentInstance(_instance);
}

MainManager* DispatchMng::hub() {
    return MainManager::Instance.get();
}

void DispatchMng::awake() {
    if (!foundation::registerPersistent(_instance, this)) return;
    Log::info("DispatchMng Awake()");
    langNum = 0;
    LoadMissionData();
}

void DispatchMng::start() {
    Log::info("DispatchMng Start()");
    try {
        SaveStore::storeInt("Dispatch_Category0_isLock", 1);
        SaveStore::flush();
        for (size_t t = 0; t < CategoryLock.size(); ++t)
            CategoryLock[t] =
                SaveStore::fetchInt("Dispatch_Category" + std::to_string(t) + "_isLock", 0) == 0;
    } catch (const std::exception& e) {
        Log::error(std::string("DispatchMng Start Failed (") + e.what() + ")");
    }
    SetLanguage(langNum);
    if (MainManager* h = hub(); h && h->currentProgressNum >= kRewardStep) {
        if (CategoryLock.size() > 1) CategoryLock[1] = false;
        hub::show(h->lockCover2, false);
    }
    // The launch's focus came before this manager existed: catch up now.
    if (needsCatchUp_) catchUp();
}

// ---------------------------------------------------------------- saved flags

bool DispatchMng::LoadMissionData() {
    Log::info("LoadMissionData()");
    try {
        SaveStore::storeInt(key(0, "_isLock"), 0);
        SaveStore::storeInt(key(1, "_isLock"), 0);
        SaveStore::storeInt(key(0, "_isNew"), 0);
        SaveStore::storeInt(key(1, "_isNew"), 1);
        SaveStore::flush();
    } catch (const std::exception& e) {
        Log::error(std::string("LoadMissionData Failed (") + e.what() + ")");
    }
    if (m_workingTimer.empty()) m_workingTimer.resize(Dispatch.size());

    for (int& c : itemCnt)
        c = 0;
    for (size_t n = 0; n < Dispatch.size(); ++n) {
        const int i = static_cast<int>(n);
        Mission& m = Dispatch[n];
        try {
            // Missions authored open need no key; the others wait for theirs.
            m.isLock = SaveStore::fetchInt(key(i, "_isLock"), m.isLock ? 1 : 0) == 1;
            m.DispatchingCharID.assign(static_cast<size_t>(std::max(m.MaxChar, 0)), 0);
            m.Level = SaveStore::fetchInt(key(i, "_Level"), 0);
            if (m.Level < 0 || m.Level > 3) {
                Log::warning("Dispatch" + std::to_string(i) + "_Level " + std::to_string(m.Level) +
                             " is not a level; the mission is open");
                m.Level = 0;
            }
            if (m.Level == 1) {
                std::vector<int> ids = parseMembers(SaveStore::fetchText(key(i, "_DispatchingCharIDs"), ""));
                for (size_t k = 0; k < ids.size() && k < m.DispatchingCharID.size(); ++k)
                    m.DispatchingCharID[k] = ids[k];
            }
            if (m.Type >= 0 && m.Type < 3) ++itemCnt[m.Type];
            m.isNew = SaveStore::fetchInt(key(i, "_isNew"), 1) == 1;
        } catch (const std::exception& e) {
            Log::error(std::string("LoadMissionData Failed (") + e.what() + ")");
        }
    }
    isLoaded = true;
    return true;
}

// ---------------------------------------------------------------- a mission's run

void DispatchMng::DispatchAction() {
    Log::info("파견 메서드 실행");
    const int s = selectedIndex;
    if (!validMission(s)) return;
    Mission& m = Dispatch[static_cast<size_t>(s)];
    if (m.MaxChar != choosenMemberCnt) {
        if (MainManager* h = hub()) h->ShowDispatchAlart(strCountShortage);
        return;
    }
    if (DialogueSystem* story = DialogueSystem::instance()) story->DeleteObject(story->nowGuideObj.get());

    m.Level = 1;
    SaveStore::storeInt(key(s, "_Level"), 1);
    m.DispatchingCharID.assign(static_cast<size_t>(m.MaxChar), 0);
    std::string ids;
    for (int k = 0; k < choosenMemberCnt && k < 3; ++k) {
        const int who = choosenMember[k];
        m.DispatchingCharID[static_cast<size_t>(k)] = who;
        ids += std::to_string(who) + ",";
        if (DialogueSystem::Character* c = member(who)) c->state = 1;
        SaveStore::storeInt("Character" + std::to_string(who) + "_State", 1);
    }
    Log::info("strChoosenMember : " + ids);
    SaveStore::storeText(key(s, "_DispatchingCharIDs"), ids);

    m.RemainingTime = fullSeconds(m);
    if (storyStep() == kTutorialStep) {
        m.TimeRequired = kTutorialSeconds;
        m.RemainingTime = kTutorialSeconds;
    }
    // On disk at once: a kill in the first second keeps the run.
    SaveStore::flush();
    CountdownKeeper::keep(key(s, "_Time"), m.RemainingTime, true);

    ChangeDispatchState(1, s);
    if (MainManager* h = hub()) {
        hub::show(h->btnSend, false);
        hub::show(h->btnImmediately, true);
        hub::show(h->btnGetReward, false);
        // The slots of a running mission no longer open the chooser.
        if (engine::Transform* slots = h->memberSlotParent.get())
            for (engine::Transform* child : slots->children())
                if (auto* slot = child->gameObject()->getComponent<DispatchMemberSlot>())
                    slot->isSelectAble = false;
    }
    startRoutineFor(s);
}

void DispatchMng::startRoutineFor(int index) {
    if (!validMission(index)) return;
    if (m_workingTimer.size() < Dispatch.size()) m_workingTimer.resize(Dispatch.size());
    engine::RoutineHandle& slot = m_workingTimer[static_cast<size_t>(index)];
    // A mission never has two routines.
    if (slot.running()) stopRoutine(slot);
    slot = startRoutine(Dispatching(index));
}

engine::Routine DispatchMng::Dispatching(int DispatchNum) {
    const int n = DispatchNum;
    if (!validMission(n)) co_return;
    Log::info(std::to_string(n) + "번 임무 실행");
    Dispatch[static_cast<size_t>(n)].cumulativeCnt += 1;
    Log::info(std::to_string(n) +
              "번 임무의 누적 실행 횟수 : " + std::to_string(Dispatch[static_cast<size_t>(n)].cumulativeCnt));
    while (true) {
        Mission& m = Dispatch[static_cast<size_t>(n)];
        if (m.RemainingTime <= 0) {
            m_workingTimer[static_cast<size_t>(n)] = {};
            finishRun(n);
            co_return;
        }
        showRunning(n);
        m.RemainingTime -= 1;
        // A killed process gets no focus loss: the seconds go to disk as they
        // are counted (flushed about once a second for every countdown).
        CountdownKeeper::keep(key(n, "_Time"), m.RemainingTime);
        // Real seconds: a battle's speed button or paused popups never move a
        // mission, so it ends at the same moment whether the game was killed or not.
        co_await engine::realSeconds(1);
    }
}

void DispatchMng::showRunning(int index) {
    MainManager* h = hub();
    if (!h || engine::SceneManager::activeSceneName() != "Main") return;
    if (!h->DispatchPanel || !h->DispatchPanel->activeInHierarchy()) return;
    const Mission& m = Dispatch[static_cast<size_t>(index)];
    if (m.Type != selectedCategory) return;
    DispatchItem* row = rowOf(index);
    if (!row) return;
    hub::setText(row->txtRemainingTime, timeText(m.RemainingTime));
    // The tutorial's run lasts three seconds, also after a new start (which reads
    // the mission's own TimeRequired again).
    const int whole = storyStep() == kTutorialStep ? kTutorialSeconds : fullSeconds(m);
    if (engine::Slider* slider = row->slider.get())
        slider->setValue(whole > 0 ? static_cast<float>(m.RemainingTime) / static_cast<float>(whole) : 0.0f);
}

void DispatchMng::DispatchComplete(int index) {
    if (!validMission(index)) return;
    Mission& m = Dispatch[static_cast<size_t>(index)];
    MainManager* h = hub();
    if (h && engine::SceneManager::activeSceneName() == "Main") {
        if (m.Type == selectedCategory) ChangeDispatchState(2, index);
        if (selectedIndex == index) {
            hub::show(h->btnSend, false);
            hub::show(h->btnImmediately, false);
            hub::show(h->btnGetReward, true);
        }
    }
    m.Level = 2;
    try {
        SaveStore::storeInt(key(index, "_Level"), 2);
        const std::string prefix = "Dispatch[" + std::to_string(index) + "].DispatchingCharID";
        Log::info(prefix + ".Length : " + std::to_string(m.DispatchingCharID.size()));
        for (size_t k = 0; k < m.DispatchingCharID.size(); ++k) {
            const int who = m.DispatchingCharID[k];
            Log::info(prefix + "[" + std::to_string(k) + "] : " + std::to_string(who));
            if (who != kEmpty && isAwayElsewhere(who, index)) {
                // An older save may have sent her twice: the other mission still holds her.
                Log::warning("Dispatch" + std::to_string(index) + ": member " + std::to_string(who) +
                             " stays away on another mission");
            } else if (DialogueSystem::Character* c = member(who)) {
                c->state = 0;
                SaveStore::storeInt("Character" + std::to_string(who) + "_State", 0);
            } else if (who != kEmpty) {
                // A damaged save: no such member to bring back.
                Log::warning("Dispatch" + std::to_string(index) + ": no member " + std::to_string(who));
            }
            m.DispatchingCharID[k] = kEmpty;
        }
        SaveStore::flush();
    } catch (const std::exception& e) {
        Log::error(std::string("DispatchComplete Failed (") + e.what() + ")");
    }
}

void DispatchMng::GetRewardDispatch() {
    const int s = selectedIndex;
    if (!validMission(s)) return;
    Mission& m = Dispatch[static_cast<size_t>(s)];
    // The reward is paid through the hub's popup; without the hub nothing changes.
    MainManager* h = hub();
    if (!h) return;
    h->ShowReward(0, m.RewardManaStone, m.RewardCoin, m.RewardGem, 0, m.RewardWood);

    m.Level = m.isRepetition ? 0 : 3;
    if (m.Type == selectedCategory) ChangeDispatchState(m.Level, s);
    if (m.isRepetition) {
        // The row goes back to the open look; the detail view is drawn again.
        if (DispatchItem* row = rowOf(s)) {
            row->Level = 0;
            hub::show(row->ObjSubtitle, true);
            hub::show(row->objComplete, false);
            if (engine::Transform* p = row->memberlistParent.get()) hub::show(p->gameObject(), false);
            if (engine::Slider* slider = row->slider.get()) slider->gameObject()->setActive(false);
        }
    } else {
        hub::show(h->DispatchView, false);
    }
    SaveStore::storeInt(key(s, "_Level"), m.Level);
    SaveStore::storeText(key(s, "_DispatchingCharIDs"), "");
    SaveStore::flush();
    if (m.isRepetition) SetDetailView(s);

    if (storyStep() == kRewardStep) {
        if (DialogueSystem* story = DialogueSystem::instance()) story->DeleteObject(story->nowGuideObj.get());
        if (CategoryLock.size() > 1) CategoryLock[1] = false;
        hub::show(h->lockCover2, false);
    }
}

bool DispatchMng::canFinishNow() const {
    if (!validMission(selectedIndex)) return false;
    const Mission& m = Dispatch[static_cast<size_t>(selectedIndex)];
    return m.Level == 1 && m.RemainingTime > 0;
}

void DispatchMng::DispatchQuickComplete() {
    if (!canFinishNow()) {
        Log::info("DispatchQuickComplete: the mission has no wait left");
        return;
    }
    // Ended here and now rather than at the routine's next step, so the board
    // shows it at once and the finished state goes to disk in the same frame's
    // write as the payment for it.
    const int n = selectedIndex;
    if (static_cast<size_t>(n) < m_workingTimer.size()) {
        stopRoutine(m_workingTimer[static_cast<size_t>(n)]);
        m_workingTimer[static_cast<size_t>(n)] = {};
    }
    finishRun(n);
}

void DispatchMng::finishRun(int index) {
    Dispatch[static_cast<size_t>(index)].RemainingTime = 0;
    DispatchComplete(index);
    // The tutorial's run leads the story on when the story rests at its break,
    // also for a run sent before a restart (the story, played again, waits
    // there while the saved run goes on).
    if (storyStep() == kTutorialStep)
        if (DialogueSystem* story = DialogueSystem::instance();
            story && story->restingBreakEvent() == kTutorialEvent)
            story->GoNext();
}

bool DispatchMng::isAwayElsewhere(int who, int index) const {
    for (size_t n = 0; n < Dispatch.size(); ++n) {
        if (static_cast<int>(n) == index || Dispatch[n].Level != 1) continue;
        const std::vector<int>& ids = Dispatch[n].DispatchingCharID;
        if (std::find(ids.begin(), ids.end(), who) != ids.end()) return true;
    }
    return false;
}

void DispatchMng::ReduceDispatchTime() {
    if (!validMission(selectedIndex)) return;
    Mission& m = Dispatch[static_cast<size_t>(selectedIndex)];
    // Never below zero: zero already ends the run at the next step.
    m.RemainingTime = std::max(0, m.RemainingTime - 1800);
}

// ---------------------------------------------------------------- times and quit time

bool DispatchMng::SaveDispatchTimeInfo() {
    Log::info("SaveDispatchTimeInfo");
    try {
        for (size_t i = 0; i < Dispatch.size(); ++i) {
            if (Dispatch[i].Level != 1) continue;
            const std::string k = key(static_cast<int>(i), "_Time");
            SaveStore::storeInt(k, std::max(0, Dispatch[i].RemainingTime));
            // With its moment, so the catch-up takes off the time since this save.
            SaveStore::storeInt(CountdownKeeper::stampKey(k), CountdownKeeper::stampNow());
            SaveStore::flush();
        }
        return true;
    } catch (const std::exception& e) {
        Log::error(std::string("SaveDispatchTimeInfo Failed (") + e.what() + ")");
        return false;
    }
}

bool DispatchMng::LoadDispatchTimeInfo() {
    Log::info("LoadDispatchTimeInfo");
    try {
        for (size_t n = 0; n < Dispatch.size(); ++n) {
            Mission& m = Dispatch[n];
            m.Level = SaveStore::fetchInt(key(static_cast<int>(n), "_Level"), 0);
            if (m.Level < 0 || m.Level > 3) m.Level = 0;
            if (m.Level != 1) continue;
            // A damaged value never gives more than a whole run, nor less than nothing.
            const int saved = SaveStore::fetchInt(key(static_cast<int>(n), "_Time"), fullSeconds(m));
            m.RemainingTime = std::clamp(saved, 0, std::max(fullSeconds(m), kTutorialSeconds));
        }
        return true;
    } catch (const std::exception& e) {
        Log::error(std::string("LoadDispatchTimeInfo Failed (") + e.what() + ")");
        return false;
    }
}

bool DispatchMng::SaveAppQuitTime() {
    return foundation::saveAppQuitTime(gameObject()->engine().device());
}

bool DispatchMng::LoadAppQuitTime() {
    return foundation::loadAppQuitTime(gameObject()->engine().device(), m_AppQuitTime);
}

// ---------------------------------------------------------------- focus and quit

void DispatchMng::onApplicationFocus(bool hasFocus) {
    Log::info(std::string("OnApplicationFocus : ") + (hasFocus ? "True" : "False"));
    if (!hasFocus) {
        for (size_t i = 0; i < m_workingTimer.size(); ++i) {
            if (m_workingTimer[i].empty()) continue;
            Log::info("종료시킬 번호 : " + std::to_string(i));
            stopRoutine(m_workingTimer[i]);
            m_workingTimer[i] = {};
        }
        SaveDispatchTimeInfo();
        SaveAppQuitTime();
        needsCatchUp_ = true;
        return;
    }
    // A regain with no loss before it (the launch's, once start has caught
    // up) would wind the running missions back to their last saved seconds.
    if (!needsCatchUp_) return;
    catchUp();
}

void DispatchMng::onApplicationQuit() {
    SaveDispatchTimeInfo();
    SaveAppQuitTime();
}

void DispatchMng::catchUp() {
    needsCatchUp_ = false;
    LoadMissionData();
    if (!LoadDispatchTimeInfo()) return;
    LoadAppQuitTime();
    engine::Device& device = gameObject()->engine().device();
    const int64_t sinceQuit = std::clamp<int64_t>(device.now().secondsSince(m_AppQuitTime), INT_MIN, INT_MAX);
    for (size_t n = 0; n < Dispatch.size(); ++n) {
        const int i = static_cast<int>(n);
        Mission& m = Dispatch[n];
        if (m.Level != 1) continue;
        // The seconds saved go with the moment they were saved; a save without
        // one counts from the last departure.
        int64_t d = 0;
        try {
            d = CountdownKeeper::secondsSinceKept(key(i, "_Time"), static_cast<int32_t>(sinceQuit));
        } catch (const std::exception& e) {
            Log::error(std::string("LoadDispatchTimeInfo Failed (") + e.what() + ")");
        }
        Log::info("TimeDifference In Sec :" + std::to_string(d) + "s");
        // No time away (a return from another scene) is no fault; only a clock set back is.
        if (d < 0)
            Log::error("오류: 마지막 종료시간보다 현재시간이 더 과거임");
        else if (d > 0)
            m.RemainingTime = static_cast<int>(std::max<int64_t>(0, m.RemainingTime - d));
        if (m.RemainingTime <= 0) {
            finishRun(i);
        } else if (n >= m_workingTimer.size() || !m_workingTimer[n].running()) {
            startRoutineFor(i);
            ChangeDispatchState(1, i);
        }
    }
}
