// MainManager: registration, the start-up that rebuilds the village from the
// saved keys, the story gating of the menus, and the focus and quit handling
// with the offline catch-up of constructions and shop timers.
#include "hub/MainManager.h"

#include <algorithm>

#include <exception>
#include <stdexcept>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/world/Animator.h"
#include "foundation/AppQuitTime.h"
#include "foundation/CountdownKeeper.h"
#include "foundation/Saturating.h"
#include "foundation/SaveStore.h"
#include "foundation/SoundManager.h"
#include "hub/CamCtrl.h"
#include "hub/DecoItemDataMng.h"
#include "hub/DispatchMng.h"
#include "hub/MainManagerHelpers.h"
#include "story/DialogueSystem.h"
#include "story/StoryWaits.h"

using engine::Log;

namespace {
constexpr int kTimerSlots = 10;
constexpr int kMallOpensAtStep = 19;
}  // namespace

MainManager::MainManager() : m_ConstructingTimer(kTimerSlots), m_workingTimer(kTimerSlots), choosenMember(3) {
    // Always replaced before use; the epoch keeps an unloaded value obvious.
    if (engine::Engine* e = engine::Engine::currentOrNull()) m_AppQuitTime = e->device().unixEpochLocal();

    // Operations that delayed calls and scene bindings reach by name.
    invokable("UiModeEnable", &MainManager::UiModeEnable);
    invokable("UiModeDisable", &MainManager::UiModeDisable);
    invokable("ClosePopup", &MainManager::ClosePopup);
    invokable("ClosePopup2", &MainManager::ClosePopup2);
    invokable("HideAlert", &MainManager::HideAlert);
    invokable("guideDispatchTutorial", &MainManager::guideDispatchTutorial);
    invokable("HideDispatchAlert", &MainManager::HideDispatchAlert);
    invokable("HideToast", &MainManager::HideToast);
    invokable("HideToast2", &MainManager::HideToast2);
    invokable("GetReward", &MainManager::GetReward);
    invokable("SetMoneyState", &MainManager::SetMoneyState);
    invokable("PlayClickAC", &MainManager::PlayClickAC);
    invokable("NextDialog", &MainManager::NextDialog);
    invokable("NextDialogAtWoodStorage", &MainManager::NextDialogAtWoodStorage);
    invokable("OpenQuest", &MainManager::OpenQuest);
    invokable("CloseQuest", &MainManager::CloseQuest);
    invokable("AcceptQuest", &MainManager::AcceptQuest);
    invokable("Story", &MainManager::Story);
    invokable("GoLeft", &MainManager::GoLeft);
    invokable("GoRight", &MainManager::GoRight);
    invokable("DailyItem", &MainManager::DailyItem);
    invokable("ApprovalSubscription", &MainManager::ApprovalSubscription);
    invokable("OpenMap", &MainManager::OpenMap);
    villageInvokables();
}

// One hub stays registered at a time. A second copy destroys its own object and leaves the
// registration alone; the self-check lets a repeated call by the registered hub pass.
void MainManager::awake() {
    Log::info("MainManager Awake()");
    if (Instance && Instance.get() != this) {
        engine::destroy(gameObject());
        return;
    }
    Instance = this;
}

// ---------------------------------------------------------------- start-up

void MainManager::start() {
    Log::info("MainManager Start()");
    DialogueSystem* story = DialogueSystem::instance();
    int dialogIndex = SaveStore::fetchInt("DialogIndex", 0);
    if (story) story->DialogIndex = dialogIndex;
    currentProgressNum = SaveStore::fetchInt("StoryProgress", 0);
    currentHouseCnt = SaveStore::fetchInt("HouseCnt", 0);
    // The lodging list makes a row per lodging counted: a damaged count is
    // held to the lodgings the village has.
    const int lodgings = static_cast<int>(Houses.size());
    if (currentHouseCnt < 0 || currentHouseCnt > lodgings) {
        const int bounded = std::clamp(currentHouseCnt, 0, lodgings);
        Log::warning("The saved \"HouseCnt\" " + std::to_string(currentHouseCnt) + " is outside 0 to " +
                     std::to_string(lodgings) + ", the lodgings of the village; " + std::to_string(bounded) +
                     " is used");
        currentHouseCnt = bounded;
    }

    // The roster's saved states; the joined members are counted from zero.
    currentMemberCnt = 0;
    if (story) {
        for (size_t c = 0; c < story->characters.size(); ++c) {
            auto& member = story->characters[c];
            std::string n = std::to_string(c);
            member.state = SaveStore::fetchInt("Character" + n + "_State", 0);
            member.unlock = SaveStore::fetchInt("Character" + n + "_Unlock", 0) != 0;
            member.haveRoom = SaveStore::fetchInt("haveRoom_Char" + n, 0) != 0;
            if (member.unlock) ++currentMemberCnt;
        }
    }

    InitMain();
    // The shop opens with the end of the tutorial; nothing in the story unlocks it.
    if (currentProgressNum >= kMallOpensAtStep) hub::lockPair(btnMall, false);
    unlockMapButton();

    playLang = SaveStore::fetchText("Language", "");
    Log::info("playLang : " + playLang);
    if (playLang.empty()) {
        engine::Language device = gameObject()->engine().device().language();
        Log::info(engine::languageName(device));
        if (device == engine::Language::Korean) {
            Log::info("한국");
            playLang = "kr";
        } else {
            Log::info("기타");
            playLang = "en";
        }
    }
    langNum = 0;

    SetBuildings();
    SetHouse();
    levelsFollowFloors();
    resumeMallTimersAtStart();

    std::string mode = SaveStore::fetchText("Mode", "");
    Log::info("모드 : " + mode);
    if (mode == "Battle") {
        // Back from a battle: consume the mark and reopen the map on its chapter.
        SaveStore::storeText("Mode", "");
        SaveStore::flush();
        OpenMap();
        SelectChapter(SaveStore::fetchInt("ChapterNum", 0));
    }

    if (SaveStore::fetchInt("GameStarted", 0) == 0) {
        SaveStore::storeInt("GameStarted", 1);
        SaveStore::flush();
    }

    SetMoneyState();
    SetLanguage(langNum);

    if (SoundManager* sound = SoundManager::instance()) sound->PlayMusic(sound->MainBGM.get(), 0.5f);
}

void MainManager::InitMain() {
    Log::info("InitMain()");
    hub::show(moneyState, true);
    hub::show(UImenu, true);
    hub::show(btnQuest, false);
    hub::show(missionState, false);
    for (ButtonPair* pair :
         {&btnMall, &btnShop, &btnInterior, &btnCharacter, &btnInventory, &btnStory, &btnDispatch})
        hub::lockPair(*pair, true);

    DialogueSystem* story = DialogueSystem::instance();
    auto block = [&] { return story ? story->DialogIndex : SaveStore::fetchInt("DialogIndex", 0); };
    int progress = currentProgressNum;

    if (block() < 2) return;
    if (!HousePoints.empty()) hub::show(HousePoints[0], false);
    if (!Houses.empty()) {
        hub::show(Houses[0].HouseObj, true);
        if (!Houses[0].Dummys.empty()) hub::show(Houses[0].Dummys[0], true);
    }

    // Members 0 and 1 by lodging 0, as the story left them at these steps.
    auto placePair = [this] {
        placeMember(0, {-22, -9, 0}, "idleRight");
        placeMember(1, {-20, -8.8f, 0}, "idleLeft");
    };
    if (progress == 5) placePair();
    if (progress < 6) return;

    hub::lockPair(btnInterior, false);
    if (progress == 7) placePair();
    if (progress == 6 && !Buildings.empty()) hub::show(Buildings[0].BuildingPoints, true);
    if (progress == 8) {
        if (!Houses.empty() && !Houses[0].Dummys.empty()) hub::show(Houses[0].Dummys[0], false);
        placePair();
        if (story) story->StartDialog(3);
    }
    if (progress == 9) placeMember(1, {-20, -8.8f, 0}, "idleLeft");
    if (progress >= 10) {
        if (!Buildings.empty()) hub::show(Buildings[0].BuildingPoints, true);
        if (CamCtrl* cam = CamCtrl::instance.get()) cam->controlable = true;
        if (DispatchMng* dispatch = DispatchMng::instance(); dispatch && dispatch->CategoryLock.size() > 1)
            dispatch->CategoryLock[1] = false;
        hub::show(lockCover2, false);
    }

    // Back from the first decoration, whose save-and-exit comes after block 5's
    // first lines, or back home before the shop is rebuilt: the road west is
    // guided when the story waits on it, unless a start-up block is being read
    // (its event 17 guides it).
    if (story && story->restingBreakEvent() >= 0) {
        story::SavedStory saved = story::SavedStory::read();
        saved.block = block();
        if (story::wayBackAt(saved, story->restingBreakEvent()) == story::WayBack::RoadWest)
            story->guideWest(17);
    }

    // Read again: the step-8 dialogue above has just moved the story to block 3.
    if (block() < 3) return;
    hub::lockPair(btnDispatch, false);
}

// ---------------------------------------------------------------- focus and quit

void MainManager::onApplicationFocus(bool hasFocus) {
    Log::info(std::string("OnApplicationFocus : ") + engine::boolText(hasFocus));
    if (!hasFocus) {
        for (size_t i = 0; i < m_workingTimer.size(); ++i) {
            if (m_workingTimer[i].empty()) continue;
            stopRoutine(m_workingTimer[i]);
            Log::info("종료시킬 번호 : " + std::to_string(i));
            // The handle must be emptied as well as stopped: catchUpShop restarts a countdown only
            // in an empty slot.
            m_workingTimer[i] = {};
        }
        SaveBuildTimeInfo();
        SaveMallTimeInfo();
        // Saved along with the remaining times because the catch-up subtracts from those the span
        // since this moment.
        SaveAppQuitTime();
        return;
    }
    catchUpConstructions();
    catchUpShop();
}

void MainManager::onApplicationQuit() {
    SaveBuildTimeInfo();
    SaveMallTimeInfo();
    SaveAppQuitTime();
}

int MainManager::secondsAway() {
    int64_t d = gameObject()->engine().device().now().secondsSince(m_AppQuitTime);
    if (d > INT32_MAX) d = INT32_MAX;
    if (d < INT32_MIN) d = INT32_MIN;
    Log::info("TimeDifference In Sec :" + std::to_string(d) + "s");
    // No time away (the hub built again after a battle) is no fault; only a clock set back is.
    if (d < 0) Log::error("오류: 마지막 종료시간보다 현재시간이 더 과거임");
    return static_cast<int>(d);
}

void MainManager::catchUpConstructions() {
    if (!LoadBuildTimeInfo() || !LoadAppQuitTime()) return;
    // A store failure below stops only this section; the shop's still runs.
    try {
        int d = secondsAway();
        for (size_t b = 0; b < Buildings.size(); ++b) {
            if (SaveStore::fetchInt("Building" + std::to_string(b) + "_nowState", 0) != 2) continue;
            Building& bd = Buildings[b];
            // Counted from when this remainder was stored (each second while it
            // ran, so a kill costs a second at most), else from the departure.
            std::string key = "Building" + std::to_string(b) + "_leftTime";
            int away = CountdownKeeper::secondsSinceKept(key, d);
            if (away != d)
                Log::info("Building" + std::to_string(b) + " stored " + std::to_string(away) + "s ago");
            // Saturating: a damaged remainder minus a long absence must not wrap.
            if (away > 0) bd.leftTime = foundation::saturatingSub(bd.leftTime, away);
            if (bd.leftTime <= 0) {
                hub::show(bd.BuildingPoints, true);
                hub::show(bd.BuildingPointSigns, false);
                hub::show(bd.BuildingFrames, true);
                hub::show(bd.BuildingTimer, false);
                hub::show(bd.BuildCompleteObjs, true);
                hub::show(bd.BuildingObj, false);
                SaveStore::storeInt("Building" + std::to_string(b) + "_nowState", 3);
                SaveStore::flush();
            } else if (b < m_ConstructingTimer.size() && m_ConstructingTimer[b].empty()) {
                m_ConstructingTimer[b] = startRoutine(Build(static_cast<int>(b), bd.leftTime));
            }
            // A countdown still running goes on with the corrected leftTime.
        }
    } catch (const std::exception& e) {
        Log::error(std::string("Construction catch-up Failed (") + e.what() + ")");
    }
}

bool MainManager::LoadAppQuitTime() {
    return foundation::loadAppQuitTime(gameObject()->engine().device(), m_AppQuitTime);
}

bool MainManager::SaveAppQuitTime() {
    return foundation::saveAppQuitTime(gameObject()->engine().device());
}

// Puts a roster member's figure at a spot and plays the named animation state. It does nothing
// without a story player, for a number outside the roster or for a member without names.
void MainManager::placeMember(int member, engine::Vec3 pos, const char* state) {
    DialogueSystem* story = DialogueSystem::instance();
    if (!story || member < 0 || member >= static_cast<int>(story->characters.size())) return;
    const auto& names = story->characters[member].name;
    if (names.empty()) return;
    // Members 0 to 2 have their own slots; any higher number uses Zeroze.
    engine::Ref<engine::GameObject>* slot = member == 0   ? &Zoda
                                            : member == 1 ? &Diduzod
                                            : member == 2 ? &Duviz
                                                          : &Zeroze;
    // Name 0 is passed whatever the current language, so the figure does not depend on the
    // language setting. The slot's present figure goes in, and the returned one takes its place.
    engine::GameObject* figure = SetCharObj(names[0], slot->get(), pos.x, pos.y, pos.z);
    // When no figure comes back, the slot keeps what it held and no animation is started.
    if (!figure) return;
    *slot = figure;
    if (auto* anim = figure->getComponentInChildren<engine::Animator>(true)) anim->play(state);
}
