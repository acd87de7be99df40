/*
 * Plays the story as blocks of lines, with the position held in DialogIndex (block) and
 * currentDialogIndex (line) and mirrored in saved keys. Start-up loads the blocks, puts the saved
 * position in range and then picks where to go on. From there GoNext moves the position, saves it
 * and calls NextDialog, which either shows the line or, on a break line, closes the panel and
 * hands over to Event. The story then rests on that break line until an event's delayed routine or
 * another caller runs GoNext again. The blocks must be loaded before the position is checked,
 * because the check needs their sizes.
 */
#include "story/DialogueSystem.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "foundation/Persistent.h"
#include "story/DialogueCSVLoader.h"
#include "story/GuideFrame.h"
#include "story/StoryLinks.h"
#include "story/StoryWaits.h"

using engine::Log;
using engine::Vec3;

engine::Ref<DialogueSystem> DialogueSystem::registered_;

namespace {
// Seconds waited after each typed character, so a line of 40 characters takes about 2 seconds. The
// wait also follows the last character, so a click in that moment still counts as a click on a
// typing line.
constexpr double kTypingInterval = 0.05;
}  // namespace

DialogueSystem::DialogueSystem() {
    // The strings are lookup keys kept apart from the C++ names: renaming a method leaves its key
    // as it was, and whatever refers to the key by text has to be changed by hand.
    invokable("GoNext", &DialogueSystem::GoNext);
    invokable("ClickDialog", &DialogueSystem::ClickDialog);
    invokable("Skip", &DialogueSystem::Skip);
    invokable("NextDialog", &DialogueSystem::NextDialog);
    invokable("SkipTyping", &DialogueSystem::SkipTyping);
    invokable("DialogEnd", &DialogueSystem::DialogEnd);
    routineNamed("DelayGoNext", &DialogueSystem::DelayGoNext);
    routineNamed("DelayDialog", &DialogueSystem::DelayDialog);
    routineNamed("DelayProgress", &DialogueSystem::DelayProgress);
}

DialogueSystem* DialogueSystem::instance() {
    return foundation::persistentInstance(registered_);
}

void DialogueSystem::awake() {
    if (!foundation::registerPersistent(registered_, this)) return;
}

// ---------------------------------------------------------------- start-up

void DialogueSystem::start() {
    initDialog();

    // Taken once per start, unlike story::villageCamera(), which is asked for at each use. Events
    // 1 and 100 glide this reference, and they skip the glide with a warning when it is null.
    cameraMove = nullptr;
    if (engine::Camera* cam = engine::Camera::main()) {
        if (CamCtrl* ctrl = cam->getComponent<CamCtrl>()) {
            cameraMove = ctrl;
            Log::info("Camera reference updated for scene: " + engine::SceneManager::activeSceneName());
        } else {
            Log::warning("CamCtrl component not found on Main Camera!");
        }
    } else {
        Log::warning("Main Camera not found in current scene!");
    }

    // Selects the first text of each line and the first name of each member. NextDialog and
    // placeMember fall back to the same entry when the number is out of range.
    langNum = 0;

    // Written on each start whatever was saved before, and ahead of the hub's start-up, which
    // counts the unlocked members.
    story::storeInt("Character0_Unlock", 1);
    story::storeInt("Character1_Unlock", 1);
    story::flush();
    if (!characters.empty()) characters[0].unlock = true;

    Log::info("📂 CSV에서 대화 데이터 로드 시작...");
    auto rows = DialogueCSVLoader::LoadDialogueData("DialogueData");
    if (rows.empty()) {
        Log::error("❌ CSV 데이터 로드 실패!");
    } else {
        // Replaces the blocks that came with the scene. When loading fails this is not reached,
        // and the scene's own blocks stay in use.
        dialogParts = DialogueCSVLoader::ConvertToDialogueFormat(rows);
        // Saved positions address blocks by position, so a gap in the ids shifts every later block.
        for (size_t i = 0; i < dialogParts.size(); ++i)
            if (dialogParts[i].index != static_cast<int>(i)) {
                Log::warning(
                    engine::format("Dialogue block at position {0} has id {1}: ids must run 0, 1, 2, ...", i,
                                   dialogParts[i].index));
                break;
            }
    }

    // Read after the blocks are in place, since putSavedPositionInRange compares these two values
    // with the number of blocks and their line counts.
    DialogIndex = story::fetchInt("DialogIndex", 0);
    currentDialogIndex = story::fetchInt("currentDialogIndex", 0);
    int p = story::fetchInt("StoryProgress", 0);
    // Takes p by reference: a damaged step is corrected here, so the choices below and the log see
    // the corrected number.
    putSavedPositionInRange(p);
    Log::info("DialogIndex: " + std::to_string(DialogIndex) + " / currentDialogIndex: " +
              std::to_string(currentDialogIndex) + " / currentProgressNum: " + std::to_string(p));

    if (storyOver()) {
        // Nothing to say, and nothing to hold the village in UI mode for.
        Log::info("The story is over (block " + std::to_string(DialogIndex) + ")");
        return;
    }
    // Block 0 begins again from its first line in each of the three cases for it, because
    // StartDialog resets the line. The cases differ in where the figures and the camera stand.
    if (DialogIndex == 0 && p == 0) {
        placeMember(0, {-75, -9, 0}, "idleLeft");
        placeMember(1, {-77, -8.8f, 0}, "idleRight");
        if (CamCtrl* cam = story::villageCamera()) cam->MovePos(Vec3{-82, -5, -10}, nullptr);
        StartDialog(0);
    } else if (DialogIndex == 0 && p == 1) {
        if (CamCtrl* cam = story::villageCamera()) cam->MovePos(Vec3{-42, -5, -10}, nullptr);
        // The same spots event 1 sends these two figures to before it saves step 1, so a run
        // restarted at that step finds them where the story left them.
        placeMember(0, {-22, -9, 0}, "idleRight");
        placeMember(1, {-20, -8.8f, 0}, "idleLeft");
        StartDialog(0);
    } else if (DialogIndex == 0) {
        // Block 0 with a step of 2 or more: the lines are replayed, and figures and camera stay as
        // the scene has them.
        StartDialog(0);
    } else if (DialogIndex >= 2 && p >= 3) {
        if (engine::SceneManager::activeSceneName() == "Main")
            if (MainManager* hub = story::hub(); hub && !hub->Houses.empty())
                story::setActive(hub->Houses[0].HouseObj.get(), true);
        if (p == 9) {
            placeMember(0, {-22, -9, 0}, "idleRight");
            placeMember(1, {-20, -8.8f, 0}, "idleLeft");
        }
        story::SavedStory saved = story::SavedStory::read();
        // The snapshot supplies the rest of the saved state, such as the lodging and the mission.
        // The position is overlaid with the values already put in range above.
        saved.step = p;
        saved.block = DialogIndex;
        saved.line = currentDialogIndex;
        const story::Resume resume = story::resumeAt(saved);
        if (resume == story::Resume::NextStep) {
            // Stopped while the room's guided slot paid its reward: the purchase
            // is saved, and its lines only send the player back to the village,
            // where the player is. The hub's start-up begins block 3 at step 8.
            setStep(p + 1);
            return;
        }
        if (resume == story::Resume::FromSavedLine) {
            // The room visit goes on from the saved line, unless the next line is
            // the break of the house's guided step: in the village the way there
            // is the interior button, guided again, and the house's own advance
            // reaches that break.
            MainManager* hub = story::hub();
            // One arm is an existing vector and the other a temporary, so the conditional yields a
            // copy, and the const reference keeps it alive. A story with fewer than three blocks
            // gives an empty list, and nextIsElsewhere is then false.
            const auto& lines = dialogParts.size() > 2 ? dialogParts[2].dialogs : std::vector<DialogData>{};
            // The saved line can be -1, because event 7 stores the line before its break. Then
            // next is 0. Clamping before the cast matters: a negative number turned into size_t
            // would be huge.
            size_t next = static_cast<size_t>(std::max(0, currentDialogIndex + 1));
            bool nextIsElsewhere =
                next < lines.size() && lines[next].isBreakDialog &&
                !sceneOfEvent(lines[next].dialogEventNum).empty() &&
                sceneOfEvent(lines[next].dialogEventNum) != engine::SceneManager::activeSceneName();
            if (nextIsElsewhere && hub) {
                story::setActive(PanelDialog.get(), false);
                story::guideMenuButton(*this, *hub, hub->btnInterior);
            } else {
                startRoutine(DelayGoNext());
            }
            return;
        }
        StartDialog(DialogIndex);
    } else {
        StartDialog(DialogIndex);
    }
}

void DialogueSystem::putSavedPositionInRange(int& step) {
    // Only a loaded story knows its blocks; the scene's own blocks are kept as they are.
    if (dialogParts.empty()) return;
    // Just the step, block and line are filled in here, and those three are read back below. The
    // other fields keep their defaults.
    story::SavedStory saved;
    saved.step = step;
    saved.block = DialogIndex;
    saved.line = currentDialogIndex;
    std::vector<int> lines;
    for (const Dialogue& d : dialogParts)
        lines.push_back(static_cast<int>(d.dialogs.size()));
    const std::vector<std::string> warnings = story::putBackInRange(saved, lines);
    step = saved.step;
    DialogIndex = saved.block;
    currentDialogIndex = saved.line;
    if (warnings.empty()) return;
    for (const std::string& w : warnings)
        Log::warning(w);
    // Reached only when something was corrected. All three keys are written together so that the
    // saved step, block and line agree with the values in memory.
    story::storeInt("StoryProgress", step);
    story::storeInt("DialogIndex", DialogIndex);
    story::storeInt("currentDialogIndex", currentDialogIndex);
    story::flush();
}

int DialogueSystem::restingBreakEvent() const {
    const DialogData* line = currentLine();
    // NextDialog closes the panel on a break and leaves the position on that line, so a break line
    // with a closed panel means the story is waiting there. A missing panel counts as closed.
    if (!line || !line->isBreakDialog || (PanelDialog && PanelDialog->activeInHierarchy())) return -1;
    return line->dialogEventNum;
}

void DialogueSystem::restAfterLastBlock() {
    // Past the end of the story: it rests after its last block, saved, so
    // that no later start plays the closing lines again.
    DialogEnd();
    DialogIndex = static_cast<int>(dialogParts.size());
    currentDialogIndex = 0;
    story::storeInt("DialogIndex", DialogIndex);
    story::storeInt("currentDialogIndex", 0);
    story::flush();
}

// ---------------------------------------------------------------- lines

bool DialogueSystem::storyOver() const {
    // The check for empty comes first because with no blocks loaded the position 0 would equal the
    // size 0, and a failed load would pass for a finished story.
    return !dialogParts.empty() && DialogIndex == static_cast<int>(dialogParts.size()) &&
           currentDialogIndex == 0;
}

// The pointer leads into dialogParts and holds only while that list is unchanged. Null covers a
// block or line out of range, including the resting place after the last block.
const DialogueSystem::DialogData* DialogueSystem::currentLine() const {
    if (DialogIndex < 0 || DialogIndex >= static_cast<int>(dialogParts.size())) return nullptr;
    const auto& lines = dialogParts[DialogIndex].dialogs;
    if (currentDialogIndex < 0 || currentDialogIndex >= static_cast<int>(lines.size())) return nullptr;
    return &lines[currentDialogIndex];
}

void DialogueSystem::StartDialog(int num) {
    Log::info("StartDialog : " + std::to_string(num));
    DialogIndex = num;
    story::storeInt("DialogIndex", DialogIndex);
    story::flush();
    // Clears the portraits, names and dimming left by the previous block. It has to run before
    // NextDialog, which switches on the slot of the first line.
    initDialog();
    // Reset in memory only. The saved line key keeps its old value until GoNext or an event writes
    // it.
    currentDialogIndex = 0;
    story::setActive(PanelDialog.get(), true);
    if (engine::SceneManager::activeSceneName() == "Main")
        if (MainManager* hub = story::hub()) hub->UiModeEnable();
    NextDialog();
}

void DialogueSystem::NextDialog() {
    Log::info("NextDialog() DialogIndex:" + std::to_string(DialogIndex) +
              " / currentDialogIndex: " + std::to_string(currentDialogIndex));
    const DialogData* line = currentLine();
    if (!line) {
        // The block after the last is where a finished story rests: nothing to
        // say. Any other position beyond the loaded story (a shorter dialogue
        // file) shows nothing rather than a wrong line, keeps the saved keys
        // as they are, and is worth a warning.
        if (DialogIndex == static_cast<int>(dialogParts.size()) && currentDialogIndex == 0)
            Log::info("The story is over (block " + std::to_string(DialogIndex) + ")");
        else
            Log::warning("No dialogue line at block " + std::to_string(DialogIndex) + " line " +
                         std::to_string(currentDialogIndex) + "; the panel stays closed");
        DialogEnd();
        return;
    }
    if (line->isBreakDialog) {
        // Closed before the event runs, so the event starts from a hidden panel. The position
        // stays on the break, and the next GoNext steps past it and opens the panel again.
        DialogEnd();
        Event(line->dialogEventNum);
        return;
    }

    switch (line->position) {
        case 0:
            for (int slot = 1; slot <= 3; ++slot)
                story::setActive(story::objectOf(slotImage(slot).get()), false);
            break;
        // The other slots are left alone, so an earlier speaker stays visible in the grey GoNext
        // gave it. A line at position 1 followed by one at 2 shows the left portrait dimmed and
        // the right one in full colour.
        case 1:
        case 2:
        case 3: {
            const Character* who =
                line->charIndex >= 0 && line->charIndex < static_cast<int>(characters.size())
                    ? &characters[line->charIndex]
                    : nullptr;
            if (!who)
                Log::warning("Dialogue line names roster member " + std::to_string(line->charIndex) +
                             ", who is not in the roster");
            if (engine::Image* img = slotImage(line->position).get()) {
                story::setActive(story::objectOf(img), true);
                // A face number outside the member's list leaves the picture the slot already had,
                // and the slot is still shown.
                if (who && line->faceNum >= 0 && line->faceNum < static_cast<int>(who->sprite.size()))
                    story::setSprite(img, who->sprite[line->faceNum]);
                story::setColor(img, activeColor);
            }
            story::setActive(slotNameObj(line->position).get(), true);
            if (who && langNum >= 0 && langNum < static_cast<int>(who->name.size()))
                story::setText(slotNameText(line->position).get(), who->name[langNum]);
            break;
        }
        default:
            break;
    }

    // With typing off, SkipTyping doubles as the plain way to show a line. With typing on, a line
    // requested while another is still being typed also appears whole at once.
    if (isTyping || !TypingMode) {
        SkipTyping();
    } else {
        const std::string& text = line->dialog[langNum >= 0 && langNum < 3 ? langNum : 0];
        typingRoutine = startRoutine(Typing(text));
    }
}

// The text is taken by value because the routine outlives the call: its copy lives in the
// routine's own frame and does not depend on the line it came from.
engine::Routine DialogueSystem::Typing(std::string line) {
    isTyping = true;
    story::setText(txtDialog.get(), "");
    std::string shown;
    // Korean lines are typed by character, not by byte.
    for (char32_t cp : engine::utf8::decode(line)) {
        shown += engine::utf8::encode(cp);
        story::setText(txtDialog.get(), shown);
        co_await engine::seconds(kTypingInterval);
    }
    // Reached when the line is typed to its end. A routine stopped earlier never gets here, so
    // SkipTyping clears the flag itself.
    isTyping = false;
}

void DialogueSystem::SkipTyping() {
    // Stopped before the full text is written, or the next typed character would replace it with
    // the shorter partial text.
    stopRoutine(typingRoutine);
    typingRoutine = {};
    if (const DialogData* line = currentLine())
        story::setText(txtDialog.get(), line->dialog[langNum >= 0 && langNum < 3 ? langNum : 0]);
    isTyping = false;
}

void DialogueSystem::ClickDialog() {
    Log::info("ClickDialog()");
    // The first click on a typing line completes it, and the next click moves on.
    if (isTyping) {
        stopRoutine(typingRoutine);
        SkipTyping();
    } else {
        GoNext();
    }
}

void DialogueSystem::GoNext() {
    const std::string& scene = engine::SceneManager::activeSceneName();
    if (scene == "Main") {
        if (MainManager* hub = story::hub()) hub->UiModeEnable();
    } else if (scene == "House") {
        if (HouseMng* house = story::house())
            house->UiModeEnable();
        else
            Log::warning("GoNext in \"House\" without a house manager: its UI mode is left alone");
    }

    if (const DialogData* line = currentLine()) {
        // Dims the speaker and hides the name while the position still names the old line, so this
        // must stay above the increment.
        if (line->position >= 1 && line->position <= 3) {
            story::setColor(slotImage(line->position).get(), inactiveColor);
            story::setActive(slotNameObj(line->position).get(), false);
        }
    }

    currentDialogIndex += 1;
    Log::info("currentDialogIndex in GoNext() : " + std::to_string(currentDialogIndex));

    int blockCount = static_cast<int>(dialogParts.size());
    // A block out of range counts as having no lines, so the test below treats it as finished
    // instead of indexing dialogParts.
    int lineCount = DialogIndex >= 0 && DialogIndex < blockCount
                        ? static_cast<int>(dialogParts[DialogIndex].dialogs.size())
                        : 0;
    if (currentDialogIndex >= lineCount) {
        if (DialogIndex >= blockCount - 1) {
            restAfterLastBlock();
            return;
        }
        DialogIndex += 1;
        currentDialogIndex = 0;
        story::storeInt("DialogIndex", DialogIndex);
    }
    // Saved before NextDialog, since a break line may run an event that writes this key itself:
    // event 7 stores the line before its break, and a save made afterwards would undo that.
    story::storeInt("currentDialogIndex", currentDialogIndex);
    story::flush();

    story::setActive(PanelDialog.get(), true);
    NextDialog();
}

void DialogueSystem::Skip() {
    Log::info("Skip : " + std::to_string(currentDialogIndex));
    stopRoutine(typingRoutine);
    typingRoutine = {};
    story::playClick();

    int lineCount = DialogIndex >= 0 && DialogIndex < static_cast<int>(dialogParts.size())
                        ? static_cast<int>(dialogParts[DialogIndex].dialogs.size())
                        : 0;
    int target = std::max(currentDialogIndex, 0);
    while (target < lineCount && !dialogParts[DialogIndex].dialogs[target].isBreakDialog)
        ++target;
    currentDialogIndex = target;
    if (target >= lineCount) {
        // Skipping the closing lines ends the story as reading them does.
        if (lineCount > 0 && DialogIndex == static_cast<int>(dialogParts.size()) - 1)
            restAfterLastBlock();
        else
            DialogEnd();
        return;
    }

    if (engine::SceneManager::activeSceneName() == "Main")
        if (MainManager* hub = story::hub()) hub->UiModeEnable();
    for (int slot = 1; slot <= 3; ++slot) {
        story::setColor(slotImage(slot).get(), inactiveColor);
        story::setActive(slotNameObj(slot).get(), false);
    }
    NextDialog();
}

void DialogueSystem::DialogEnd() {
    // Hides the panel and nothing else: the position, the typing routine and the hub's UI mode
    // stay as they are.
    story::setActive(PanelDialog.get(), false);
}

void DialogueSystem::initDialog() {
    for (int slot = 1; slot <= 3; ++slot) {
        engine::Image* img = slotImage(slot).get();
        story::setActive(story::objectOf(img), false);
        // Full colour is restored while the slot is hidden, so grey left by GoNext or Skip does
        // not carry over.
        story::setColor(img, activeColor);
        story::setActive(slotNameObj(slot).get(), false);
    }
}

void DialogueSystem::hidePortraitsAndNames() {
    for (int slot = 1; slot <= 3; ++slot) {
        story::setActive(story::objectOf(slotImage(slot).get()), false);
        story::setActive(slotNameObj(slot).get(), false);
    }
}

engine::Ref<engine::Image> DialogueSystem::slotImage(int position) const {
    // The numbers run left, right, centre, while the fields are declared left, centre, right. All
    // three slot functions must keep the same mapping, or a name would appear beside the wrong
    // portrait.
    switch (position) {
        case 1:
            return charLeftImg;
        case 2:
            return charRightImg;
        case 3:
            return charCenterImg;
        default:
            return {};
    }
}

engine::Ref<engine::GameObject> DialogueSystem::slotNameObj(int position) const {
    switch (position) {
        case 1:
            return nameObjLeft;
        case 2:
            return nameObjRight;
        case 3:
            return nameObjCenter;
        default:
            return {};
    }
}

engine::Ref<engine::Text> DialogueSystem::slotNameText(int position) const {
    switch (position) {
        case 1:
            return txtNameLeft;
        case 2:
            return txtNameRight;
        case 3:
            return txtNameCenter;
        default:
            return {};
    }
}

// ---------------------------------------------------------------- delayed routines

engine::Routine DialogueSystem::DelayGoNext() {
    // The routine may be hosted by another object and so outlast this one. The reference is tested
    // after the wait, before the player is used again.
    engine::Ref<DialogueSystem> self(this);
    Log::info("DelayGoNext()");
    co_await engine::seconds(0.3);
    if (self) self->GoNext();
}

engine::Routine DialogueSystem::DelayDialog(int index) {
    engine::Ref<DialogueSystem> self(this);
    co_await engine::seconds(1);
    if (self) self->StartDialog(index);
}

engine::Routine DialogueSystem::DelayProgress(int num) {
    engine::Ref<DialogueSystem> self(this);
    // Shorter than the 0.3 seconds of DelayGoNext: events 4 and 5 can start both, and the step is
    // then written before the next line is reached.
    co_await engine::seconds(0.2);
    if (self) self->setStep(num);
}

void DialogueSystem::setStep(int num, bool back) {
    int saved = story::fetchInt("StoryProgress", 0);
    // Asking for step 4 when 9 is saved keeps 9. The hub receives the adjusted number too, so it
    // agrees with the saved key. Event 20 passes back to return to step 0.
    if (num < saved && !back) num = saved;
    if (MainManager* hub = story::hub()) hub->currentProgressNum = num;
    story::storeInt("StoryProgress", num);
    story::flush();
}

// ---------------------------------------------------------------- guides

engine::GameObject* DialogueSystem::ShowTouchGuide(engine::Transform* parent, Vec3 Pos) {
    // The guided world tap must get through even when no marker can be shown.
    if (MainManager* hub = story::hub()) hub->UiModeDisable();
    if (!touchGuide) {
        Log::warning("ShowTouchGuide: no touch guide template");
        return nullptr;
    }
    engine::GameObject* guide = engine::instantiate(touchGuide, nullptr);
    if (!guide) return nullptr;
    guide->setName("TouchGuide");
    if (parent) guide->transform()->setParent(parent, true);
    // Set after parenting, and in world coordinates, so the parent's own place does not shift the
    // marker. The frame is refitted once it stands there.
    guide->transform()->setPosition(Pos + Vec3{1, -1, 0});
    if (auto* frame = guide->getComponent<GuideFrame>()) frame->refit();
    bringIntoView(Pos);
    return guide;
}

void DialogueSystem::bringIntoView(Vec3 target) {
    // A story resumed at a later start (or a camera the player dragged away)
    // may point at a place the village camera does not show: the camera goes
    // there, so the guided target is on the screen. A glide under way is the
    // story's own move and is left to arrive.
    CamCtrl* ctrl = story::villageCamera();
    engine::Camera* cam = ctrl ? ctrl->cam.get() : nullptr;
    if (!cam || ctrl->IsMoving()) return;
    // Clear of the screen's edges, where the interface's panels sit.
    constexpr float kMargin = 0.15f;
    float x = cam->worldToViewportPoint(target).x;
    // Viewport x runs from 0 at the left edge to 1 at the right, so a target between 0.15 and 0.85
    // leaves the camera alone, while one at 0.9 moves it. Height is not checked.
    if (x >= kMargin && x <= 1 - kMargin) return;
    Vec3 at = ctrl->transform()->position();
    // Only x follows the target. The camera keeps its own height and depth.
    ctrl->MovePos({target.x, at.y, at.z});
}

engine::GameObject* DialogueSystem::ShowClickGuide(engine::Transform* parent, engine::Vec2 Pos) {
    if (MainManager* hub = story::hub()) hub->UiModeEnable();
    if (!clickGuide) {
        Log::warning("ShowClickGuide: no click guide template");
        return nullptr;
    }
    engine::GameObject* guide = engine::instantiate(clickGuide, nullptr);
    if (!guide) return nullptr;
    guide->setName("ClickGuide");
    // Unlike the touch guide, this one does not keep its world place: Pos is an anchored position
    // inside the parent.
    if (parent) guide->transform()->setParent(parent, false);
    story::setAnchoredPosition(guide, Pos);
    if (auto* frame = guide->getComponent<GuideFrame>()) {
        // The copy was created a moment ago, so the canvas layout is brought up to date before the
        // frame is fitted to it.
        engine::Canvas::forceUpdateCanvases();
        frame->refit();
    }
    return guide;
}

engine::Vec2 DialogueSystem::GetCenterInCanvas(engine::RectTransform* rect) {
    return story::centerInRootCanvas(rect);
}

void DialogueSystem::DeleteObject(engine::GameObject* obj) {
    if (obj) engine::destroy(obj);
}

// ---------------------------------------------------------------- figures

void DialogueSystem::placeMember(int member, Vec3 pos, const char* animState) {
    MainManager* hub = story::hub();
    if (!hub) {
        Log::warning("Cannot place member " + std::to_string(member) + ": the hub is not loaded");
        return;
    }
    // A member without names is refused as well, because the language fallback below reads the
    // first name.
    if (member < 0 || member >= static_cast<int>(characters.size()) || characters[member].name.empty()) {
        Log::warning("Cannot place member " + std::to_string(member) + ": not in the roster");
        return;
    }
    engine::Ref<engine::GameObject>* field = story::figureField(*hub, member);
    int lang = langNum >= 0 && langNum < static_cast<int>(characters[member].name.size()) ? langNum : 0;
    engine::GameObject* figure =
        hub->SetCharObj(characters[member].name[lang], field ? field->get() : nullptr, pos.x, pos.y, pos.z);
    // SetCharObj may return a figure other than the one passed in, so the hub's field is updated
    // for later events. A null result leaves the field as it was.
    if (field && figure) *field = figure;
    story::playAnimation(figure, animState);
}
