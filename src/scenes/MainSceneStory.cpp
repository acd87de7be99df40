// The story's part of "Main": the story player with its dialogue panel,
// portraits, name boxes and guide templates, and the story missions with their
// popups. Both objects survive scene changes, so their widgets live under
// them, on canvases of their own above the hub's HUD.
#include <string>

#include "content/Content.h"
#include "content/RosterData.h"
#include "content/StoryContent.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/UIRaycasterFixed.h"
#include "hub/MainManager.h"
#include "scenes/MainScene.h"
#include "scenes/Palette.h"
#include "scenes/RowLayout.h"
#include "scenes/SceneKit.h"
#include "scenes/UiNode.h"
#include "story/DialogueSystem.h"
#include "story/GuideFrame.h"
#include "story/QuestMng.h"

namespace scenes {

namespace {

using engine::Color;
using engine::TextAnchor;
using engine::Vec2;

// Above the hub's HUD and popups: the dialogue, then the mission popup.
constexpr int kDialogueCanvasOrder = 100;
constexpr int kMissionCanvasOrder = 110;

const Color kTapCatcher{0, 0, 0, 0.2f};
// Opaque: the village behind never shows through the lines.
const Color kBox{0.11f, 0.12f, 0.18f, 1};
constexpr Vec2 kDialogBox{1400, 230};
// The box stands at the bottom, over the menu, which takes no tap while a line
// shows (the panel does): the figures in the street above stay in sight.
constexpr float kDialogBoxY = 6;
constexpr Vec2 kPortrait{340, 420};
const Color kNameBox{0.93f, 0.74f, 0.36f, 1};
const Color kNameText{0.2f, 0.12f, 0.05f, 1};
const Color kWindow{0.98f, 0.95f, 0.88f, 1};
const Color kInk{0.22f, 0.16f, 0.1f, 1};
const Color kOkButton{0.35f, 0.62f, 0.32f, 1};
// Orange: it stands out on the yellow tap targets and the cream popups.

UiNode canvasUnder(engine::Transform* parent, const char* name, int order) {
    UiNode node = UiNode::make(parent, name);
    auto* canvas = node.go()->addComponent<engine::Canvas>();
    canvas->setSortingOrder(order);
    node.go()->addComponent<UIRaycasterFixed>();
    return node;
}

// A name box straddling the top edge of the dialogue box.
void nameBox(const UiNode& box, const char* objName, const char* textName, Vec2 anchor, float x,
             engine::Ref<engine::GameObject>& obj, engine::Ref<engine::Text>& text) {
    UiNode n = UiNode::make(box, objName).at({240, 64}, {x, 30}, anchor);
    kitButton(n, kNameBox, {240, 64}).get<engine::Image>()->setRaycastTarget(false);
    UiNode t = UiNode::make(n, textName).stretch({0, 6}, {0, 0}).text("", 30, kNameText);
    t.get<engine::Text>()->setBold(true);
    obj = n.go();
    text = t.get<engine::Text>();
    n.hidden();
}

// The guides are pointers beside their targets (GuideFrame): the target's
// label stays readable and a tap on the target is the guided tap.
engine::Prefab touchGuideTemplate() {
    return {"TouchGuide", [](engine::Transform* parent) {
                auto* go = engine::GameObject::create("TouchGuide", parent);
                auto* frame = go->addComponent<GuideFrame>();
                frame->kind = GuideFrame::Kind::World;
                frame->size = {1.5f, 1.8f};
                frame->gap = 0.15f;
                return go;
            }};
}

engine::Prefab clickGuideTemplate() {
    return {"ClickGuide", [](engine::Transform* parent) {
                engine::GameObject* go = UiNode::make(parent, "ClickGuide").at({150, 150}).go();
                auto* frame = go->addComponent<GuideFrame>();
                frame->kind = GuideFrame::Kind::Ui;
                frame->size = {72, 86};
                frame->gap = 6;
                return go;
            }};
}

void buildStoryPlayer(const MainSceneParts& parts) {
    auto* root = engine::GameObject::create("DialogueSystem");
    auto* story = root->addComponent<DialogueSystem>();
    // The scene reads the roster before anything is built; read it here only
    // when the story is built on its own.
    story->characters = parts.roster.empty() ? content::loadRoster() : parts.roster;
    story->TypingMode = true;
    // A silent speaker fades rather than darkens, so a face keeps its colours.
    story->inactiveColor = {1, 1, 1, 0.55f};
    story->touchGuide = touchGuideTemplate();
    story->clickGuide = clickGuideTemplate();

    UiNode canvas = canvasUnder(root->transform(), "CanvasDialogue", kDialogueCanvasOrder);
    // The whole screen takes the tap while a line is shown, so the player
    // reads the story up to its next break before acting.
    UiNode panel = UiNode::make(canvas, "PanelDialog")
                       .stretch()
                       .image(kTapCatcher)
                       .onClick(story, &DialogueSystem::ClickDialog);
    story->PanelDialog = panel.go();

    // The portraits stand on the box, apart from each other on the narrowest screen.
    const float portraitY = kDialogBoxY + kDialogBox.y - 10;
    UiNode left =
        UiNode::make(panel, "charLeftImg").at(kPortrait, {180, portraitY}, {0, 0}).decor(Color::white());
    UiNode right =
        UiNode::make(panel, "charRightImg").at(kPortrait, {-180, portraitY}, {1, 0}).decor(Color::white());
    UiNode centre =
        UiNode::make(panel, "charCenterImg").at(kPortrait, {0, portraitY}, {0.5f, 0}).decor(Color::white());
    for (UiNode* n : {&left, &right, &centre})
        n->get<engine::Image>()->setPreserveAspect(true);
    story->charLeftImg = left.get<engine::Image>();
    story->charRightImg = right.get<engine::Image>();
    story->charCenterImg = centre.get<engine::Image>();

    UiNode box = UiNode::make(panel, "DialogBox").at(kDialogBox, {0, kDialogBoxY}, {0.5f, 0});
    kitPanel(box, kBox, kDialogBox).get<engine::Image>()->setRaycastTarget(false);
    nameBox(box, "nameObjLeft", "txtNameLeft", {0, 1}, 40, story->nameObjLeft, story->txtNameLeft);
    nameBox(box, "nameObjCenter", "txtNameCenter", {0.5f, 1}, 0, story->nameObjCenter, story->txtNameCenter);
    nameBox(box, "nameObjRight", "txtNameRight", {1, 1}, -40, story->nameObjRight, story->txtNameRight);
    UiNode line = UiNode::make(box, "txtDialog")
                      .stretch({48, 76}, {-48, -50})
                      .text("", 34, Color::white(), TextAnchor::UpperLeft);
    story->txtDialog = line.get<engine::Text>();
    UiNode skip = UiNode::make(box, "btnSkip").at({170, 58}, {-28, 20}, {1, 0});
    kitButton(skip, {0.42f, 0.45f, 0.55f, 1}, {170, 58}).onClick(story, &DialogueSystem::Skip);
    UiNode::make(skip, "txtSkip").stretch({0, 6}, {0, 0}).text("Skip >>", 24);
    panel.hidden();
}

void buildQuestMng() {
    auto* root = engine::GameObject::create("QuestMng");
    auto* quests = root->addComponent<QuestMng>();
    // A damaged file stops the scene with its reason, like the roster.
    quests->MissionParts = content::loadMissions();

    UiNode canvas = canvasUnder(root->transform(), "CanvasMission", kMissionCanvasOrder);

    UiNode popup = UiNode::make(canvas, "popupMission").stretch().image(palette::kDim);
    UiNode window = UiNode::make(popup, "Window").at({600, 560});
    kitPanel(window, kWindow, {600, 560});
    quests->txtMissionTitle = UiNode::make(window, "txtMissionTitle")
                                  .at({560, 60}, {0, -24}, {0.5f, 1})
                                  .text("", 38, kInk)
                                  .get<engine::Text>();
    quests->txtMissionTitle->setBold(true);
    quests->txtMissionName = UiNode::make(window, "txtMissionName")
                                 .at({560, 50}, {0, -100}, {0.5f, 1})
                                 .text("", 32, kInk)
                                 .get<engine::Text>();
    quests->txtMissionContent = UiNode::make(window, "txtMissionContent")
                                    .at({500, 80}, {0, -160}, {0.5f, 1})
                                    .text("", 26, kInk)
                                    .get<engine::Text>();
    UiNode tiles = UiNode::make(window, "missionRewardParent").at({560, 150}, {0, -10});
    tiles.go()->addComponent<RowLayout>();
    quests->missionRewardParent = tiles.rect();
    UiNode ok = UiNode::make(window, "btnMissionOK").at({240, 80}, {0, 30}, {0.5f, 0});
    kitButton(ok, kOkButton, {240, 80}).onClick(quests, &QuestMng::CloseMissionPopup);
    quests->txtMissionOK =
        UiNode::make(ok, "txtMissionOK").stretch({0, 6}, {0, 0}).text("", 32).get<engine::Text>();
    quests->txtMissionOK->setBold(true);
    quests->popupMission = popup.go();
    popup.hidden();

    UiNode reward = UiNode::make(canvas, "popupMissionReward")
                        .stretch()
                        .image(palette::kDim)
                        .onClick(quests, &QuestMng::CloseReward);
    UiNode rwindow = UiNode::make(reward, "Window").at({600, 440});
    kitPanel(rwindow, kWindow, {600, 440}).get<engine::Image>()->setRaycastTarget(false);
    quests->txtMissionRewardTitle = UiNode::make(rwindow, "txtMissionRewardTitle")
                                        .at({560, 60}, {0, -24}, {0.5f, 1})
                                        .text("", 34, kInk)
                                        .get<engine::Text>();
    quests->txtMissionRewardTitle->setBold(true);
    UiNode rtiles = UiNode::make(rwindow, "rewardParent").at({560, 150}, {0, 0});
    rtiles.go()->addComponent<RowLayout>();
    quests->rewardParent = rtiles.rect();
    quests->txtMissionRewardInfo = UiNode::make(rwindow, "txtMissionRewardInfo")
                                       .at({560, 40}, {0, 24}, {0.5f, 0})
                                       .text("", 24, kInk)
                                       .get<engine::Text>();
    quests->popupMissionReward = reward.go();
    reward.hidden();
}

// The building popup's confirm is the only road on from story event 11 (the
// wood storage): it also moves the dialogue on a second later, when the story
// still rests there (the site's later confirms only build).
void bindBuildConfirmToStory(MainSceneParts& parts) {
    MainManager* hub = parts.hub;
    engine::Button* ok = nullptr;
    if (hub && hub->txtBuildConditionOK)
        ok = hub->txtBuildConditionOK->getComponentInParent<engine::Button>();
    if (!ok) {
        engine::Log::warning(
            "Main: no confirm button on the building popup; the story cannot go on after event 11");
        return;
    }
    ok->onClick.bind(hub, &MainManager::DelayMethod, std::string("NextDialogAtWoodStorage"));
}

}  // namespace

void buildMainStory(MainSceneParts& parts) {
    content::checkDialogueData();
    buildStoryPlayer(parts);
    buildQuestMng();
    bindBuildConfirmToStory(parts);
}

}  // namespace scenes
