// The story events fired by break lines, and the story steps they write.
#include <algorithm>

#include "engine/Log.h"
#include "engine/ui/RectTransform.h"
#include "house/HouseEditorView.h"
#include "story/DialogueSystem.h"
#include "story/QuestMng.h"
#include "story/StoryLinks.h"
#include "story/StoryWaits.h"

using engine::Log;
using engine::Vec3;

namespace {

// Events whose objects are missing in the current scene are skipped with a
// warning; the story then waits as it would after any other break.
void missing(int num, const char* what) {
    Log::warning("Event " + std::to_string(num) + " skipped: " + what + " is not there");
}

// Events 2, 6 and 9 pass index 0, 1 and 2. They write no story step themselves.
void showMission(int num, int index) {
    if (QuestMng* q = QuestMng::instance())
        q->ShowMission(0, index);
    else
        missing(num, "the mission popup (QuestMng)");
}

// Glides a camera controller and logs its arrival.
void glide(CamCtrl* cam, Vec3 target) {
    cam->MoveTo(target, 1.0f, [] { Log::info("이동 완료!"); });
}

// Lodging 0's repair, as saved: a story replayed after a restart must not
// guide to what was already done.
bool lodgingRepaired() {
    return story::SavedStory::read().lodgingFloor >= 1;
}

// What the break of `num` waits on is saved as done (the story's table of waits).
bool alreadyDone(const DialogueSystem& player, int num) {
    story::SavedStory saved = story::SavedStory::read();
    saved.block = player.DialogIndex;
    return story::waitDone(saved, num);
}

}  // namespace

void DialogueSystem::guideWest(int num) {
    // The road west starts at the village's left end: the village is free to
    // drag again, and the camera glides to that end, where the button to the
    // second village shows, and guides it.
    MainManager* hub = story::hub();
    CamCtrl* cam = story::villageCamera();
    if (!hub || !cam) {
        if (hub) hub->UiModeDisable();
        missing(num, "the village camera");
        return;
    }
    engine::Vec3 at = cam->transform()->position();
    cam->MoveTo({-cam->posLimitHorizontalLeft, at.y, at.z}, 1.0f, [this] {
        Log::info("이동 완료!");
        MainManager* h = story::hub();
        CamCtrl* c = story::villageCamera();
        if (!h || !c) return;
        c->controlable = true;
        c->updateVillageEnds();
        if (h->btnLeftVillage && h->btnLeftVillage->activeInHierarchy())
            nowGuideObj = ShowClickGuide(h->btnLeftVillage->transform(), {0, 0});
        h->UiModeDisable();
    });
}

void DialogueSystem::guideSaveAndExit() {
    // Block 5 begins in the house once the first decoration is done: its road
    // goes on in the village, through the editor's save-and-exit.
    auto* view = engine::findObjectOfType<HouseEditorView>();
    engine::GameObject* panel = view ? view->editorPanel.get() : nullptr;
    engine::Transform* button = panel ? panel->transform()->find("btnSaveExit") : nullptr;
    if (button && button->gameObject()->activeInHierarchy()) nowGuideObj = ShowClickGuide(button, {0, 0});
}

std::string DialogueSystem::sceneOfEvent(int num) {
    switch (num) {
        case 3:
        case 4:
        case 5:
        case 11:
        case 12:
        case 13:
        case 14:
            return "Main";
        case 7:
        case 8:
            return "House";
        case 18:
        case 19:
            return "MainLeft";
        default:
            return "";
    }
}

void DialogueSystem::Event(int num) {
    Log::info("Event Num: " + std::to_string(num));
    hidePortraitsAndNames();

    MainManager* hub = story::hub();
    switch (num) {
        case 1: {
            if (CamCtrl* cam = story::villageCamera()) cam->AutoZoom(7);
            if (CamCtrl* cam = cameraMove.get())
                glide(cam, {-13, -5, -10});
            else
                missing(num, "the camera reference taken at start-up");
            if (hub && characters.size() >= 2 && !characters[0].name.empty() && !characters[1].name.empty()) {
                startRoutine(hub->SetCharDelay(characters[0].name[0], hub->Zoda.get(), -22, -9, 0, 1.0f));
                startRoutine(
                    hub->SetCharDelay(characters[1].name[0], hub->Diduzod.get(), -20, -8.8f, 0, 1.0f));
                story::playAnimation(hub->Zoda.get(), "idleRight");
                story::playAnimation(hub->Diduzod.get(), "idleLeft");
            } else if (!hub) {
                missing(num, "the hub");
            }
            setStep(1);
            startRoutine(DelayGoNext());
            break;
        }
        case 2:
            showMission(num, 0);
            break;
        case 3:
        case 4: {
            if (num == 4 && alreadyDone(*this, 4)) {
                // Played again after a restart: the reward is in the wallet already.
                startRoutine(DelayProgress(4));
                startRoutine(DelayGoNext());
                break;
            }
            engine::GameObject* target = nullptr;
            if (hub && num == 3 && !hub->HousePoints.empty()) target = hub->HousePoints[0].get();
            if (hub && num == 4 && !hub->Houses.empty()) {
                target = hub->Houses[0].HouseCompleteObjs.get();
                // After a restart the repaired lodging's marker is shown again until it is tapped.
                if (lodgingRepaired()) story::setActive(target, true);
            }
            if (target)
                nowGuideObj = ShowTouchGuide(target->transform(), target->transform()->position());
            else
                missing(num, num == 3 ? "lodging 0's repair point" : "lodging 0's repair-complete marker");
            startRoutine(DelayProgress(num));
            break;
        }
        case 5: {
            if (alreadyDone(*this, 5)) {
                // Played again after a restart: the move-in is done.
                startRoutine(DelayProgress(5));
                startRoutine(DelayGoNext());
                break;
            }
            if (hub && !hub->Houses.empty()) {
                MainManager::House& h = hub->Houses[0];
                if (!h.Walls.empty()) story::setCollidersEnabled(h.Walls[0].get(), false);
                if (!h.Dummys.empty() && h.Dummys[0]) {
                    engine::GameObject* dummy = h.Dummys[0].get();
                    story::setActive(dummy, true);
                    nowGuideObj = ShowTouchGuide(dummy->transform(), dummy->transform()->position());
                }
                hub->invoke("UiModeDisable", 0.1f);
            } else {
                missing(num, "lodging 0");
            }
            startRoutine(DelayProgress(5));
            break;
        }
        case 6:
            showMission(num, 1);
            break;
        case 7: {
            // The guided room step waits for the house: the saved line stays just
            // before this break until the slot is bought, so a run restarted at this
            // step (which goes on from the saved line) reaches the break again in the
            // house instead of playing past it.
            int before = currentDialogIndex - 1;
            story::storeInt("currentDialogIndex", before);
            story::flush();
            HouseMng* house = story::house();
            if (!house) {
                missing(num, "the house scene");
                currentDialogIndex = before;
                break;
            }
            if (engine::GameObject* target = house->tutorialTransf.get())
                nowGuideObj = ShowTouchGuide(target->transform(), target->transform()->position());
            else
                missing(num, "the house scene's tutorial target");
            house->UiModeDisable();
            break;
        }
        case 8: {
            HouseMng* house = story::house();
            if (house && house->btnBack)
                nowGuideObj = ShowClickGuide(house->btnBack->transform(), {0, 0});
            else
                missing(num, "the house scene's back button");
            setStep(8);
            break;
        }
        case 9: {
            const story::SavedStory saved = story::SavedStory::read();
            if (alreadyDone(*this, 9)) {
                // Played again after a restart: the tutorial mission has run; its
                // lines and its reward follow as they would have.
                startRoutine(DelayGoNext());
            } else if (saved.step >= 9 && saved.tutorialMission == 1) {
                // Played again while it runs: the story rests here, and the
                // run's end leads on (DispatchMng).
            } else {
                showMission(num, 2);
            }
            break;
        }
        case 10: {
            if (alreadyDone(*this, 10)) {
                // Played again after a restart: the mission's reward is in the wallet.
                setStep(10);
                startRoutine(DelayGoNext());
                break;
            }
            if (engine::SceneManager::activeSceneName() == "Main") {
                if (!hub) {
                    missing(num, "the hub");
                } else if (hub->DispatchPanel && hub->DispatchPanel->activeInHierarchy()) {
                    if (hub->btnGetReward)
                        nowGuideObj = ShowClickGuide(hub->btnGetReward->transform(), {0, 0});
                } else {
                    story::guideMenuButton(*this, *hub, hub->btnDispatch);
                }
            }
            setStep(10);
            break;
        }
        case 11: {
            if (alreadyDone(*this, 11)) {
                // Played again after a restart: building 0 is under way or built.
                startRoutine(DelayGoNext());
                break;
            }
            if (hub && !hub->Buildings.empty() && hub->Buildings[0].BuildingPoints) {
                engine::GameObject* site = hub->Buildings[0].BuildingPoints.get();
                // The site is offered now, also in a village built again since step 9 showed it.
                story::setActive(site, true);
                nowGuideObj = ShowTouchGuide(site->transform(), site->transform()->position());
                hub->UiModeDisable();
            } else {
                missing(num, "building 0's site marker");
            }
            if (CamCtrl* cam = story::villageCamera()) cam->controlable = true;
            story::storeInt("Building0_nowState", 1);
            story::flush();
            break;
        }
        case 12: {
            story::storeInt("Character2_Unlock", 1);
            story::flush();
            if (characters.size() > 2) characters[2].unlock = true;
            if (hub) hub->currentMemberCnt += 1;
            if (CamCtrl* cam = story::mainCameraController())
                glide(cam, {-32, -5, -10});
            else
                missing(num, "the main camera's controller");
            if (hub) story::setActive(hub->Zoda.get(), true);
            placeMember(0, {-4, -9, 0}, "idleLeft");
            placeMember(1, {-20, -8.8f, 0}, "idleRight");
            placeMember(2, {-2, -9, 0}, "idleLeft");
            setStep(12);
            startRoutine(DelayGoNext());
            break;
        }
        case 13:
            if (alreadyDone(*this, 13)) {
                // Played again after a restart: member 2 has been approved.
                startRoutine(DelayGoNext());
                break;
            }
            if (hub && hub->popupMemberView)
                hub->OpenStoryPopup(hub->popupMemberView.get(), "Box/btnApprove");
            else
                missing(num, "the member view popup");
            break;
        case 14: {
            if (hub) story::unlockButton(hub->btnStory);
            if (!hub || !story::guideMenuButton(*this, *hub, hub->btnStory)) missing(num, "the story button");
            setStep(14);
            break;
        }
        case 15:
        case 16:
            setStep(num);
            break;
        case 17:
            setStep(17);
            if (engine::SceneManager::activeSceneName() == "Main") guideWest(num);
            if (engine::SceneManager::activeSceneName() == "House") guideSaveAndExit();
            break;
        case 18: {
            if (MainLeftManager* left = story::mainLeft()) {
                left->currentProgressNum = 18;
                engine::GameObject* sign =
                    left->BuildingPointSigns.empty() ? nullptr : left->BuildingPointSigns[0].get();
                if (sign && sign->activeInHierarchy())
                    nowGuideObj = ShowTouchGuide(sign->transform(), sign->transform()->position());
            } else {
                missing(num, "the second village");
            }
            story::storeInt("StoryProgress", 18);
            story::flush();
            break;
        }
        case 19: {
            if (CamCtrl* cam = story::villageCamera()) cam->controlable = true;
            if (MainLeftManager* left = story::mainLeft())
                left->UiModeDisable();
            else
                missing(num, "the second village");
            story::storeInt("DialogIndex", 7);
            story::storeInt("currentDialogIndex", 0);
            setStep(19);
            break;
        }
        case 20:
            setStep(0, true);
            story::storeInt("currentDialogIndex", 0);
            story::flush();
            break;
        case 100: {
            if (CamCtrl* cam = cameraMove.get()) {
                glide(cam, {10, -5, -10});
                cam->onMoveComplete = [] { Log::info("모든 이동 완료!"); };
            } else {
                missing(num, "the camera reference taken at start-up");
            }
            break;
        }
        case 0:
            // A pure pause: the dialogue waits for the next GoNext. The one
            // that closes block 4 at step 13 sends the player to decorate: the
            // way there is the interior button, guided.
            if (DialogIndex == 4 && story::fetchInt("StoryProgress", 0) == 13 && hub &&
                engine::SceneManager::activeSceneName() == "Main")
                story::guideMenuButton(*this, *hub, hub->btnInterior);
            break;
        default:
            break;
    }
}
