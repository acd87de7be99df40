#pragma once
// The story and tutorial player: shows the dialogue lines on a panel with up to
// three portraits, remembers the story position across runs, runs the story
// event of every break line, owns the party roster and the two tutorial guides.
#include <array>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/world/Sprite.h"

namespace engine {
class Image;
class Text;
class RectTransform;
}  // namespace engine
class CamCtrl;
class MainManager;

class DialogueSystem : public engine::Behaviour {
  public:
    // A portrait or thumbnail picture as scene data carries it.
    using Picture = engine::Ref<engine::Sprite>;

    // One party member. A member's number is its position in `characters`.
    struct Character {
        std::vector<Picture> sprite;    // portraits by face number
        std::vector<Picture> thumb;     // [0] list thumbnail, [1] owner tag on private furniture
        std::vector<std::string> name;  // per language; [0] also names the village figure
        int type = 0;                   // 0 non-combat, 1 combat, 2 never lodged
        int state = 0;                  // 0 free, 1 away on a dispatch, 2 chosen in an open picker
        bool unlock = false;
        bool haveRoom = false;
    };

    // One dialogue line.
    struct DialogData {
        bool isBreakDialog = false;
        int dialogEventNum = 0;
        int position = 0;  // 0 none, 1 left, 2 right, 3 centre
        int charIndex = 0;
        int faceNum = 0;
        std::array<std::string, 3> dialog;  // by language number: English, Korean, Korean
    };

    // One dialogue block; blocks are addressed by their position in dialogParts.
    struct Dialogue {
        int index = 0;
        std::vector<DialogData> dialogs;
    };

    // --- scene data and state, in declaration order ---
    std::vector<Character> characters;
    std::vector<Dialogue> dialogParts;
    engine::Ref<engine::GameObject> PanelDialog;
    engine::Ref<engine::Image> charLeftImg;
    engine::Ref<engine::Image> charCenterImg;
    engine::Ref<engine::Image> charRightImg;
    engine::Ref<engine::GameObject> nameObjLeft;
    engine::Ref<engine::Text> txtNameLeft;
    engine::Ref<engine::GameObject> nameObjCenter;
    engine::Ref<engine::Text> txtNameCenter;
    engine::Ref<engine::GameObject> nameObjRight;
    engine::Ref<engine::Text> txtNameRight;
    engine::Ref<engine::Text> txtDialog;
    int DialogIndex = 0;
    int currentDialogIndex = 0;
    int characterIndex = 0;  // not used
    bool TypingMode = false;
    bool isTyping = false;
    engine::RoutineHandle typingRoutine;
    engine::Color activeColor{1, 1, 1, 1};
    engine::Color inactiveColor{115 / 255.f, 115 / 255.f, 115 / 255.f, 1};
    int langNum = 0;
    engine::Ref<CamCtrl> cameraMove;
    engine::Prefab touchGuide;
    engine::Prefab clickGuide;
    engine::Ref<engine::GameObject> nowGuideObj;

    // Starts after the village camera (so its start position is the scene's)
    // and before the hub, which counts the members this start-up unlocks.
    static constexpr int executionOrder = -50;

    DialogueSystem();

    // The registered player; else one found in the loaded scenes (registered);
    // else nullptr with the log "no Singleton obj".
    static DialogueSystem* instance();

    void awake() override;
    void start() override;
    // Shows the way back to what the story waits on once the village is quiet.
    void update() override;

    // --- story controls ---
    void StartDialog(int num);
    void GoNext();
    void ClickDialog();
    void Skip();
    void NextDialog();
    void SkipTyping();
    void DialogEnd();
    void Event(int num);

    // Timed routines; the caller starts them on its own object:
    //   host->startRoutine(DialogueSystem::instance()->DelayGoNext());
    engine::Routine DelayGoNext();
    engine::Routine DelayDialog(int index);
    engine::Routine DelayProgress(int num);

    // --- guides ---
    // A copy of touchGuide under parent at world position Pos + (1, -1, 0);
    // leaves the hub's UI mode so the guided world tap gets through.
    engine::GameObject* ShowTouchGuide(engine::Transform* parent, engine::Vec3 Pos);
    // Moves the village camera over a world target it does not show.
    void bringIntoView(engine::Vec3 target);
    // A copy of clickGuide under parent at anchored position Pos; enters the hub's UI mode.
    engine::GameObject* ShowClickGuide(engine::Transform* parent, engine::Vec2 Pos);
    // The centre of a screen rectangle in its root canvas's local coordinates.
    engine::Vec2 GetCenterInCanvas(engine::RectTransform* rect);
    void DeleteObject(engine::GameObject* obj);

    // The way to the second village shown and guided (event 17 in the village,
    // and the village's start-up while the story waits in the second village).
    void guideWest(int num);

    // The story has been read to its last line and rests after its last block.
    bool storyOver() const;
    // The event of the break line the story rests at with its panel closed, else -1.
    int restingBreakEvent() const;

  private:
    void initDialog();
    // A damaged saved position (block, line, step) put back in range, with a warning per key.
    void putSavedPositionInRange(int& step);
    void restAfterLastBlock();
    engine::Routine Typing(std::string line);
    const DialogData* currentLine() const;
    engine::Ref<engine::Image> slotImage(int position) const;
    engine::Ref<engine::GameObject> slotNameObj(int position) const;
    engine::Ref<engine::Text> slotNameText(int position) const;
    void hidePortraitsAndNames();
    void placeMember(int member, engine::Vec3 pos, const char* animState);
    // Writes the story step; it never goes back along the story (an event
    // played again after a restart finds a later step saved) unless `back`.
    void setStep(int num, bool back = false);
    // The scene that holds an event's objects; empty for events of any scene.
    static std::string sceneOfEvent(int num);
    // Event 17 in the house: the editor's save-and-exit guided.
    void guideSaveAndExit();

    bool wayBackNeeded() const;
    // What the story waits on that a guide leads back to ("" for nothing).
    std::string wayBackTarget(MainManager& hub) const;
    void showWayBack();

    double quietFor_ = 0;  // seconds the village has waited without a way on
    static engine::Ref<DialogueSystem> registered_;
};
