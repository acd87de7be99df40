/*
 * Runs a village scene whose state follows the saved StoryProgress step and the story player's
 * dialogue position. On arrival SetFigures waits for the player, then places the party at step 17
 * or picks up the shop's building at step 18. After that, update turns taps on named world objects
 * into popups or story advances, unless isUImode blocks them. A confirmed building runs through
 * startConstruction and Build to a completion marker, and completeShop turns a tap on it into the
 * built shop. The touch guide is one shared reference on the story player, so an old guide is
 * dropped before a new one takes its place.
 */
#include "hub/MainLeftManager.h"

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/world/Animator.h"
#include "engine/world/SpriteRenderer.h"
#include "foundation/CountdownKeeper.h"
#include "foundation/LoadingSceneController.h"
#include "foundation/SaveStore.h"
#include "foundation/SoundManager.h"
#include "foundation/WorldTap.h"
#include "hub/CamCtrl.h"
#include "hub/MainManagerHelpers.h"
#include "story/DialogueSystem.h"
#include "story/StoryLinks.h"

using engine::Log;
using engine::Vec3;

namespace {

constexpr Vec3 kCameraHome{14, -7, -10};
constexpr float kZoom = 7;
// Keep this at 10 or below: Build writes the count straight after "00:0" and starts one below this
// value, so 12 would first show "00:011".
constexpr int kShopSeconds = 10;  // the countdown shows 00:09 ... 00:00
// The shop's remaining seconds while it is rebuilt (-1 once built), kept on
// disk so that a kill costs the countdown a second or two instead of all of it.
constexpr const char* kShopLeftKey = "FurnitureShop_leftTime";

void loadBehindScreen(const char* scene) {
    // Without a loading controller the request is dropped and the current scene stays.
    if (LoadingSceneController* loading = LoadingSceneController::Instance()) loading->LoadScnee(scene);
}

void cameraHome() {
    if (CamCtrl* cam = CamCtrl::instance.get()) {
        cam->MovePos(kCameraHome);
        cam->AutoZoom(kZoom);
    }
}

void play(engine::GameObject* figure, const char* state) {
    // A null figure is accepted because create returns null when a template is missing, and its
    // result is passed straight in.
    if (!figure) return;
    if (auto* anim = figure->getComponent<engine::Animator>()) anim->play(state);
}

}  // namespace

// The strings must match the names given to invoke in this class, such as "HideToast" and
// "NextDialog", so a rename has to change both places. ShowToast and DelayMethod take an argument
// and are not registered.
MainLeftManager::MainLeftManager() {
    // Operations that delayed calls and scene bindings reach by name.
    invokable("UiModeEnable", &MainLeftManager::UiModeEnable);
    invokable("UiModeDisable", &MainLeftManager::UiModeDisable);
    invokable("GoLeft", &MainLeftManager::GoLeft);
    invokable("GoRight", &MainLeftManager::GoRight);
    invokable("Interior", &MainLeftManager::Interior);
    invokable("Story", &MainLeftManager::Story);
    invokable("Dispatch", &MainLeftManager::Dispatch);
    invokable("NextDialog", &MainLeftManager::NextDialog);
    invokable("BuildConditionCheck", &MainLeftManager::BuildConditionCheck);
    invokable("BuildConditionCheckClose", &MainLeftManager::BuildConditionCheckClose);
    invokable("ReduceBuildShop", &MainLeftManager::ReduceBuildShop);
    invokable("ClickNoticeLeft", &MainLeftManager::ClickNoticeLeft);
    invokable("OpenMap", &MainLeftManager::OpenMap);
    invokable("CloseMap", &MainLeftManager::CloseMap);
    invokable("HideToast", &MainLeftManager::HideToast);
    invokable("ShowAlert", &MainLeftManager::ShowAlert);
    invokable("HideAlert", &MainLeftManager::HideAlert);
}

void MainLeftManager::awake() {
    if (Instance && Instance.get() != this) {
        engine::destroy(gameObject());
        return;
    }
    Instance = this;
}

// ---------------------------------------------------------------- start-up

void MainLeftManager::start() {
    // The index is restored before SetFigures starts, since that routine compares it with 0 and 7
    // and resumeAtShopSign uses it to pick the dialogue block.
    if (DialogueSystem* story = DialogueSystem::instance())
        story->DialogIndex = SaveStore::fetchInt("DialogIndex", 0);
    // This also has to come before the routine, which branches on currentProgressNum.
    currentProgressNum = SaveStore::fetchInt("StoryProgress", 0);
    startRoutine(SetFigures());
    cameraHome();
}

engine::Routine MainLeftManager::SetFigures() {
    // The story player comes from "Main" and survives the change; wait for it.
    co_await engine::until([] {
        DialogueSystem* story = DialogueSystem::instance();
        return story && !story->characters.empty();
    });
    DialogueSystem* story = DialogueSystem::instance();
    if (!story) co_return;

    Log::info("InitMain()");
    Log::info("DialogIndex : " + std::to_string(story->DialogIndex));
    if (story->DialogIndex == 0)
        for (auto* part : {&moneyState, &missionState, &UIrightTop, &UIleftBottom, &btnStory})
            hub::show(*part, false);
    // From block 7 on the shop counts as built. This runs before the step 18 check below because
    // resumeAtShopSign gives up when the shop is already shown.
    if (story->DialogIndex >= 7 && !BuildingTransf.empty())
        if (engine::Transform* shop = BuildingTransf[0].get()) shop->gameObject()->setActive(true);

    Log::info("currentProgressNum : " + std::to_string(currentProgressNum));
    // Step 18 resumes the shop and then leaves at the next line; the figures further down are for
    // step 17 alone.
    if (currentProgressNum == 18) resumeAtShopSign(*story);
    if (currentProgressNum != 17) co_return;

    const auto& roster = story->characters;
    auto nameOf = [&roster](size_t member, int lang) -> std::string {
        if (member >= roster.size() || roster[member].name.empty()) return "Member" + std::to_string(member);
        const auto& names = roster[member].name;
        // A language without its own entry falls back to the first name: with one name stored,
        // language 1 gives index 0. A negative language becomes a huge size_t and ends there too.
        return names[static_cast<size_t>(lang) < names.size() ? static_cast<size_t>(lang) : 0];
    };
    auto create = [this](engine::Ref<engine::GameObject>& field, size_t member, const std::string& name,
                         Vec3 pos) -> engine::GameObject* {
        // A figure already in the field is reused, so none is created twice.
        if (engine::GameObject* existing = field.get()) return existing;
        if (member >= Characters.size()) {
            Log::warning("MainLeftManager: no figure template for member " + std::to_string(member));
            return nullptr;
        }
        engine::GameObject* figure = engine::instantiate(Characters[member], charParent.get());
        if (!figure) return nullptr;
        figure->setName(name);
        figure->transform()->setPosition(pos);
        field = figure;
        return figure;
    };
    play(create(Zoda, 0, nameOf(0, 0), {19, -9.5f, 0}), "idleLeft");
    play(create(Diduzod, 1, nameOf(1, langNum), {17, -9.5f, 0}), "idleLeft");
    // Unless the field is already filled, Characters needs at least four templates here, as the
    // member number is the index. With fewer, create logs a warning and neither the flip nor the
    // guide happens.
    if (engine::GameObject* zeroze = create(Zeroze, 3, nameOf(3, langNum), {13.5f, -9.2f, 0})) {
        if (auto* r = zeroze->getComponent<engine::SpriteRenderer>()) r->setFlipX(true);
        story->nowGuideObj = story->ShowTouchGuide(zeroze->transform(), zeroze->transform()->position());
    }
}

// ---------------------------------------------------------------- taps

void MainLeftManager::update() {
    // An active scene with "House" in its name, such as the one Interior loads, turns off the
    // village's taps.
    if (engine::SceneManager::activeSceneName().find("House") != std::string::npos) return;
    // The cheap checks come before the search under the pointer, and UI mode keeps a tap on a
    // popup from also reaching the world behind it.
    if (!WorldTap::released() || isUImode) return;
    engine::GameObject* hit = hub::worldObjectUnderPointer();
    if (!hit) return;

    const std::string name = hit->name();
    Log::info(std::string("isUImode : ") + engine::boolText(isUImode) + " / hit.collider.name: " + name);
    // The step is read afresh for each tap, because the story may have moved on since start stored
    // it.
    currentProgressNum = SaveStore::fetchInt("StoryProgress", 0);
    const int step = currentProgressNum;
    DialogueSystem* story = DialogueSystem::instance();

    if (step <= 17 && name == "Zeroze") {
        dropGuide();
        cameraHome();
        if (story) {
            // The position is set before GoNext, which would otherwise carry on from wherever the
            // dialogue last stood.
            story->currentDialogIndex = 3;
            story->GoNext();
        }
    } else if (step == 18 && name == "FurnitureShopSign") {
        // The popup's confirm button comes later without a building number, so BuildConditionCheck
        // takes it from this field.
        selectedBuildingNum = 0;
        dropGuide();
        hub::show(popupBuildCondition, true);
        UiModeEnable();
        story::guideConfirm(popupBuildCondition.get(), "Box/btnOK");
    } else if (name == "btnReduceConstruction") {
        hub::show(PopupReduceConstruction, true);
        UiModeEnable();
    } else if (name == "FurnitureShopComplete") {
        completeShop();
    } else if (name == "FurnitureShop") {
        // The built shop answers nothing yet.
    } else if (step == 6 && name == "HousePointSign") {
        dropGuide();
        hub::show(popupBuildCondition, true);
        UiModeEnable();
    } else if (name == "btnBuildComplete") {
        // With the shop already shown this tap must do nothing, or completeShop would call GoNext
        // and push the story on a second time.
        if (!shopShown()) completeShop();
    } else if (name == "Occupation") {
        hub::show(popupMoveIntoMember, true);
        UiModeEnable();
    }
}

void MainLeftManager::completeShop() {
    dropGuide();
    // -1 ends the record of the building: resumeAtShopSign treats 0 and above as a countdown
    // running or waiting for its tap.
    SaveStore::storeInt(kShopLeftKey, -1);
    SaveStore::flush();
    if (!BuildCompleteObjs.empty()) hub::show(BuildCompleteObjs[0], false);
    if (!BuildingPoints.empty()) hub::show(BuildingPoints[0], false);
    if (!BuildingTransf.empty())
        if (engine::Transform* shop = BuildingTransf[0].get()) shop->gameObject()->setActive(true);
    if (DialogueSystem* story = DialogueSystem::instance()) story->GoNext();
}

bool MainLeftManager::shopShown() const {
    // An empty list or a missing transform counts as not shown. The test reads the shop's own
    // active flag, whatever its parents' state.
    engine::Transform* shop = BuildingTransf.empty() ? nullptr : BuildingTransf[0].get();
    return shop && shop->gameObject()->activeSelf();
}

void MainLeftManager::dropGuide() {
    if (DialogueSystem* story = DialogueSystem::instance()) {
        if (engine::GameObject* guide = story->nowGuideObj.get()) engine::destroy(guide);
        // The reference is cleared along with the object, so later checks of nowGuideObj don't
        // meet a guide that is on its way out.
        story->nowGuideObj = nullptr;
    }
}

// ---------------------------------------------------------------- UI mode

void MainLeftManager::UiModeEnable() {
    isUImode = true;
    // The camera is locked together with the taps, so dragging over a popup does not move the
    // village behind it.
    if (CamCtrl* cam = CamCtrl::instance.get()) cam->controlable = false;
}

void MainLeftManager::UiModeDisable() {
    isUImode = false;
}

// ---------------------------------------------------------------- the furniture shop

void MainLeftManager::BuildConditionCheck() {
    hub::show(popupBuildCondition, false);
    startConstruction(selectedBuildingNum, kShopSeconds);
    isUImode = false;
}

void MainLeftManager::startConstruction(int buildingNum, int seconds) {
    // A negative number turns into a huge index and fails the size checks below, so those steps
    // are skipped instead of reading outside the lists.
    const size_t n = static_cast<size_t>(buildingNum);
    if (n < BuildingPointSigns.size()) hub::show(BuildingPointSigns[n], false);
    engine::GameObject* frame = n < BuildingFrames.size() ? BuildingFrames[n].get() : nullptr;
    if (frame) {
        frame->setActive(true);
        // The timer is switched on separately from its frame, because Build turns off just the
        // timer when the countdown ends and leaves the frame standing.
        if (engine::Transform* timer = frame->transform()->find("TimerConstruction"))
            timer->gameObject()->setActive(true);
    }
    startRoutine(Build(buildingNum, seconds));
    // The dust hangs under the frame, so it needs both the frame and a template; the countdown
    // runs without either.
    if (frame && BuildingDustPref) {
        if (engine::GameObject* dust = engine::instantiate(BuildingDustPref, frame->transform())) {
            dust->setName("Dust");
            dust->transform()->setPosition(frame->transform()->position());
        }
    }
}

void MainLeftManager::BuildConditionCheckClose() {
    hub::show(popupBuildCondition, false);
    // "Later" gives the village back: its taps, and at the shop's step the
    // guide on the sign the tap that opened the popup took away.
    UiModeDisable();
    DialogueSystem* story = DialogueSystem::instance();
    engine::GameObject* sign = BuildingPointSigns.empty() ? nullptr : BuildingPointSigns[0].get();
    // The guide returns only when the sign is really visible and the story is at step 18. In other
    // cases closing the popup is all that happens.
    if (!story || !sign || !sign->activeInHierarchy() || SaveStore::fetchInt("StoryProgress", 0) != 18)
        return;
    // A visible guide is kept. Overwriting the reference would leave the old guide on screen with
    // nothing here able to remove it.
    if (story->nowGuideObj && story->nowGuideObj->activeInHierarchy()) return;
    story->nowGuideObj = story->ShowTouchGuide(sign->transform(), sign->transform()->position());
}

engine::Routine MainLeftManager::Build(int buildingNum, int seconds) {
    Log::info("Build Num : " + std::to_string(buildingNum));
    const size_t n = static_cast<size_t>(buildingNum);
    // With 10 seconds the label runs from 00:09 to 00:00 with a one-second wait after each, ten in
    // all. A resumed countdown with 4 left starts at 00:03.
    for (int count = seconds - 1; count >= 0; --count) {
        if (n < textLeftTime.size()) hub::setText(textLeftTime[n], "00:0" + std::to_string(count));
        // One more than the label is kept, because the second being shown has not passed yet: 10
        // is kept while 00:09 is on screen.
        CountdownKeeper::keep(kShopLeftKey, count + 1, count == seconds - 1);
        co_await engine::seconds(1);
    }
    // 0 means finished but not yet tapped, unlike the -1 of completeShop, so a return to the scene
    // brings the marker back.
    CountdownKeeper::keep(kShopLeftKey, 0, true);
    if (n < BuildingFrames.size())
        if (engine::GameObject* frame = BuildingFrames[n].get())
            if (engine::Transform* timer = frame->transform()->find("TimerConstruction"))
                timer->gameObject()->setActive(false);
    if (n < BuildCompleteObjs.size()) hub::show(BuildCompleteObjs[n], true);
    // This has to follow the marker's activation, as guideCompletion ignores a marker that is not
    // visible.
    guideCompletion();
}

void MainLeftManager::resumeAtShopSign(DialogueSystem& story) {
    // Back here at step 18 (after a restart, or a walk home and back): the story
    // waits at the break of the shop's step again, so the meeting is not played
    // twice; a rebuilding under way goes on with the seconds it had left, else
    // the sign is guided.
    if (shopShown() || BuildingPointSigns.empty()) return;
    engine::GameObject* sign = BuildingPointSigns[0].get();
    if (!sign || !sign->activeInHierarchy()) return;
    const int block = story.DialogIndex;
    // DialogIndex comes from the save, so it is checked against the loaded blocks before it is
    // used as an index.
    if (block < 0 || block >= static_cast<int>(story.dialogParts.size())) return;
    const auto& lines = story.dialogParts[static_cast<size_t>(block)].dialogs;
    // The first break line with event 18 becomes the position. If the block has none,
    // currentDialogIndex stays as it was.
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].isBreakDialog && lines[i].dialogEventNum == 18) {
            story.currentDialogIndex = static_cast<int>(i);
            break;
        }
    dropGuide();
    const int kept = SaveStore::fetchInt(kShopLeftKey, -1);
    if (kept >= 0) {
        // Time spent away counts: with 7 kept and 3 seconds gone, 4 remain and the building goes
        // on; with 20 gone the result is -13 and the marker appears at once.
        const int64_t left = int64_t{kept} - CountdownKeeper::secondsSinceKept(kShopLeftKey, 0);
        if (left > 0) {
            // The cap keeps the label to one digit and makes the narrowing to int harmless,
            // whatever the subtraction gave.
            startConstruction(0, static_cast<int>(std::min<int64_t>(left, kShopSeconds)));
        } else {
            // The sign is hidden here because startConstruction, which does it on the other path,
            // is not run.
            hub::show(sign, false);
            if (!BuildCompleteObjs.empty()) hub::show(BuildCompleteObjs[0], true);
            guideCompletion();
        }
        return;
    }
    // A negative record means no building has begun, so the player is pointed to the sign that
    // starts one.
    story.nowGuideObj = story.ShowTouchGuide(sign->transform(), sign->transform()->position());
}

void MainLeftManager::guideCompletion() {
    // During the story the finished shop's marker is the way on: guided.
    engine::GameObject* done = BuildCompleteObjs.empty() ? nullptr : BuildCompleteObjs[0].get();
    DialogueSystem* story = DialogueSystem::instance();
    // Outside step 18 the marker gets no guide, though it stays visible and can be tapped.
    if (!story || !done || !done->activeInHierarchy() || SaveStore::fetchInt("StoryProgress", 0) != 18)
        return;
    dropGuide();
    story->nowGuideObj = story->ShowTouchGuide(done->transform(), done->transform()->position());
}

void MainLeftManager::ReduceBuildShop() {
    hub::show(PopupReduceConstruction, false);
    if (!BuildingFrames.empty())
        if (engine::GameObject* frame = BuildingFrames[0].get())
            if (engine::Transform* timer = frame->transform()->find("TimerConstruction"))
                timer->gameObject()->setActive(false);
    // The marker is shown before guideCompletion is called below, since that call checks whether
    // it is visible.
    if (!BuildCompleteObjs.empty()) hub::show(BuildCompleteObjs[0], true);
    CountdownKeeper::keep(kShopLeftKey, 0, true);
    UiModeDisable();
    guideCompletion();
}

// ---------------------------------------------------------------- navigation and popups

void MainLeftManager::GoLeft() {
    if (engine::SceneManager::activeSceneName() == "Main") loadBehindScreen("MainLeft");
}

void MainLeftManager::GoRight() {
    // The villages lie in a row, MainLeft, Main, MainRight, and each button moves one place along
    // it. A scene at the end of the row, or outside it, ignores the press.
    const std::string& scene = engine::SceneManager::activeSceneName();
    if (scene == "Main")
        loadBehindScreen("MainRight");
    else if (scene == "MainLeft")
        loadBehindScreen("Main");
}

void MainLeftManager::Interior() {
    loadBehindScreen("House");
}

void MainLeftManager::Story() {
    // The party of the last fight is the one that fights from here: a member of
    // it sent on a quest since then stays away, as the stage list's picker says.
    const std::string away = awayPartyMember();
    if (away.empty()) {
        loadBehindScreen("Battle");
        return;
    }
    engine::GameObject* toast = popupToast.get();
    // Each lookup may fail, in which case the toast still appears with the text it already had.
    engine::Transform* line = toast ? toast->transform()->find("Text") : nullptr;
    if (engine::Text* text = line ? line->gameObject()->getComponent<engine::Text>() : nullptr)
        text->setText(langNum == 1 ? away + "은(는) 의뢰중입니다." : away + " is away on a quest.");
    hub::show(popupToast, true);
    invoke("HideToast", 2);
}

std::string MainLeftManager::awayPartyMember() const {
    // Read as the battle reads its party.
    const int count = std::clamp(SaveStore::fetchInt("BattleMemberCnt", 1), 0, 3);
    for (int i = 0; i < count; ++i) {
        const int id = SaveStore::fetchInt("BattleMemberID" + std::to_string(i), 2);
        // A state of 1 marks a member on a quest; the first one found in party order is reported.
        if (SaveStore::fetchInt("Character" + std::to_string(id) + "_State", 0) != 1) continue;
        DialogueSystem* story = DialogueSystem::instance();
        if (story && id >= 0 && id < static_cast<int>(story->characters.size())) {
            const auto& names = story->characters[static_cast<size_t>(id)].name;
            const auto lang = static_cast<size_t>(std::max(langNum, 0));
            if (!names.empty()) return names[lang < names.size() ? lang : 0];
        }
        return "Member " + std::to_string(id);
    }
    return {};
}

void MainLeftManager::Dispatch() {
    dropGuide();
    engine::GameObject* panel = DispatchPanel.get();
    // A panel that is already open ends the call here, so repeated presses don't queue NextDialog
    // again.
    if (!panel || panel->activeSelf()) return;
    panel->setActive(true);
    if (SaveStore::fetchInt("StoryProgress", 0) < 8) invoke("NextDialog", 1);
}

void MainLeftManager::NextDialog() {
    if (DialogueSystem* story = DialogueSystem::instance()) story->GoNext();
}

void MainLeftManager::ClickNoticeLeft() {
    hub::show(noticeLeft, false);
    // Block 6 replays the meeting up to event 19; once the shop's step (18) is
    // reached that would set the story back, so from then on the notice only closes.
    const int step = SaveStore::fetchInt("StoryProgress", 0);
    // Steps 15, 16 and 17 go on to the dialogue; at 14 or 18 the notice has been closed and
    // nothing else changes.
    if (step <= 14 || step > 17) return;
    dropGuide();
    if (DialogueSystem* story = DialogueSystem::instance()) story->StartDialog(6);
    play(Zoda.get(), "idleLeft");
    hub::show(leftSignpost, true);
    // The routine starts after StartDialog because it waits for the dialogue panel to close, which
    // must not be tested ahead of the dialogue.
    startRoutine(GuideMeetingAfterNotice());
}

engine::Routine MainLeftManager::GuideMeetingAfterNotice() {
    // The notice's lines stop at the break before the meeting: member 3 is
    // still to be met, so she is guided again, as on arrival.
    co_await engine::until([] {
        DialogueSystem* story = DialogueSystem::instance();
        return !story || !story->PanelDialog || !story->PanelDialog->activeInHierarchy();
    });
    DialogueSystem* story = DialogueSystem::instance();
    engine::GameObject* zeroze = Zeroze.get();
    // Checked again after the wait, as the story may have moved past step 17 or the figure may be
    // gone by then.
    if (!story || !zeroze || SaveStore::fetchInt("StoryProgress", 0) != 17) co_return;
    if (story->nowGuideObj && story->nowGuideObj->activeInHierarchy()) co_return;
    story->nowGuideObj = story->ShowTouchGuide(zeroze->transform(), zeroze->transform()->position());
}

void MainLeftManager::OpenMap() {
    // The map counts as a popup: world taps stay blocked until CloseMap clears the flag.
    UiModeEnable();
    hub::show(Map, true);
}

void MainLeftManager::CloseMap() {
    UiModeDisable();
    hub::show(Map, false);
}

void MainLeftManager::ShowToast(std::string) {
    hub::show(popupToast, true);
    invoke("HideToast", 2);
    // Two separate timers run from here: the toast is hidden after 2, while the story's delay is
    // given 3.
    if (DialogueSystem* story = DialogueSystem::instance()) startRoutine(story->DelayDialog(3));
}

void MainLeftManager::HideToast() {
    hub::show(popupToast, false);
}

void MainLeftManager::DelayMethod(std::string methodName) {
    // The name has to be one registered in the constructor, since the delayed call finds its
    // method by that text.
    invoke(methodName, 1);
}

void MainLeftManager::ShowAlert() {
    hub::show(popupAlert, true);
}

void MainLeftManager::HideAlert() {
    hub::show(popupAlert, false);
    // Closing the alert also advances the story, unlike HideToast, so a call made merely to clear
    // the screen would move the dialogue on.
    if (DialogueSystem* story = DialogueSystem::instance()) story->GoNext();
}
