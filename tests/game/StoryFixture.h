/*
 * Builds the object trees that story tests run on, entirely in code and without scene assets. Each
 * make helper creates one part, wires the references its component expects, hides what should
 * start hidden, and both returns the component and keeps it in a member pointer. A test supplies
 * dialogue rows, builds the parts it needs, directly or as a registered scene, and then steps the
 * engine. The small readers at the end report the panel, the text, the figures and the stored
 * values in a form that is easy to compare.
 */
#pragma once
// The smallest scenes the story tests need: a story player with its panel and
// a four-member roster, a hub manager with lodging 0, building 0 and the menu
// buttons the story reaches, a village camera, and the mission popup.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Animator.h"
#include "engine/world/Camera.h"
#include "engine/world/Collider2D.h"
#include "engine/world/Sprite.h"
#include "foundation/RewardItem.h"
#include "hub/CamCtrl.h"
#include "hub/MainManager.h"
#include "story/DialogueSystem.h"
#include "story/QuestMng.h"
#include "support/GameTest.h"

namespace story_test {

// Gives the column order for the dialogue rows. useDialogue puts it in front of the rows, so they
// must not repeat it.
inline constexpr const char* kHeader = "dialogueID,isBreak,eventNum,charIndex,position,faceNum,Kor,Eng\n";

// Three short blocks: speakers on every slot, a break in each block.
inline constexpr const char* kThreeBlocks =
    "0,FALSE,0,0,1,0,가,Zero one\n"
    "0,FALSE,0,1,2,1,나,Zero two\n"
    "0,TRUE,0,,0,0,,\n"
    "0,FALSE,0,2,3,0,다,Zero four\n"
    "1,FALSE,0,,0,0,라,One one\n"
    "1,TRUE,21,,0,0,,\n"
    "2,FALSE,0,3,3,0,마,Two one\n"
    "2,FALSE,0,0,1,0,바,Two two\n";

// The parts do not call one another, so a test can leave out what it does not use. It must not use
// the matching pointer or reader then, because the pointer stays null.
class StoryTest : public testing_support::EngineTest {
  protected:
    // Builds `name` with `build` as its scene and makes it the active scene.
    void loadScene(const std::string& name, std::function<void()> build) {
        // The name must be registered before it can be loaded, and loading runs build at once, so
        // the member pointers are set when this returns.
        engine().registerScene(name, std::move(build));
        engine().loadSceneNow(name);
    }
    void useDialogue(const std::string& rows) {
        // Replaces the text found under this resource path, so a story reads these rows instead of
        // the game's own dialogue.
        engine::Resources::overrideText("Data/DialogueData", kHeader + rows);
    }

    // Creates a root object. Callers that want the canvas below another object move it there
    // themselves.
    engine::GameObject* makeCanvas(const std::string& name = "Canvas") {
        auto* go = engine::GameObject::create<engine::RectTransform>(name);
        go->addComponent<engine::Canvas>();
        go->addComponent<engine::GraphicRaycaster>();
        return go;
    }
    static engine::GameObject* ui(engine::GameObject* parent, const std::string& name,
                                  engine::Vec2 size = {100, 100}, engine::Vec2 pos = {}) {
        auto* go = engine::GameObject::create<engine::RectTransform>(name, parent->transform());
        // The cast holds because the object was created with a RectTransform one line above; a
        // plain GameObject::create would make it invalid.
        auto* r = static_cast<engine::RectTransform*>(go->transform());
        r->setCentered(size, pos);
        return go;
    }
    // Like ui, but the size follows the parent instead of being given. Used for panels that cover
    // their canvas.
    static engine::GameObject* stretched(engine::GameObject* parent, const std::string& name) {
        auto* go = engine::GameObject::create<engine::RectTransform>(name, parent->transform());
        static_cast<engine::RectTransform*>(go->transform())->setStretch();
        return go;
    }

    // A story player with a roster of four (two faces each) and every panel widget.
    DialogueSystem* makePlayer(bool typing = false) {
        auto* root = engine::GameObject::create("DialogueSystem");
        story = root->addComponent<DialogueSystem>();
        // makeHub lists its figure templates under the same names in the same order, so one roster
        // position means the same member in both. Keep the two lists in step.
        const char* names[] = {"Zoda", "Diduzod", "Duviz", "Zeroze"};
        for (const char* n : names) {
            DialogueSystem::Character c;
            // The two names differ, "Zoda" and "Zoda_kr", so a test can tell which of the pair was
            // put on screen.
            c.name = {n, std::string(n) + "_kr"};
            // The sprite names carry member and face, such as "Duviz_face1", so a picture on a
            // slot identifies both.
            for (int f = 0; f < 2; ++f)
                c.sprite.emplace_back(
                    engine::Sprite::make(std::string(n) + "_face" + std::to_string(f), 1, 1));
            c.type = 1;
            story->characters.push_back(c);
        }
        story->TypingMode = typing;
        auto* canvas = makeCanvas("CanvasDialogue");
        // The canvas goes below the player's object, so the two share their lifetime.
        canvas->transform()->setParent(root->transform(), false);
        auto* panel = stretched(canvas, "PanelDialog");
        panel->addComponent<engine::Image>();
        story->PanelDialog = panel;
        auto image = [&](const char* n) { return ui(panel, n)->addComponent<engine::Image>(); };
        story->charLeftImg = image("charLeftImg");
        story->charCenterImg = image("charCenterImg");
        story->charRightImg = image("charRightImg");
        // Fills both references through the parameters: the box itself and a text inside it. For
        // "nameLeft" the text object is called "txtnameLeft".
        auto nameBox = [&](const char* obj, engine::Ref<engine::GameObject>& o,
                           engine::Ref<engine::Text>& t) {
            o = ui(panel, obj);
            t = ui(o.get(), std::string("txt") + obj)->addComponent<engine::Text>();
        };
        nameBox("nameLeft", story->nameObjLeft, story->txtNameLeft);
        nameBox("nameCenter", story->nameObjCenter, story->txtNameCenter);
        nameBox("nameRight", story->nameObjRight, story->txtNameRight);
        story->txtDialog = ui(panel, "txtDialog")->addComponent<engine::Text>();
        // The touch guide has a plain transform and belongs in the world, while the click guide
        // below has a RectTransform and belongs on a canvas.
        story->touchGuide = {"TouchGuide", [](engine::Transform* parent) {
                                 return engine::GameObject::create("guideTemplate", parent);
                             }};
        story->clickGuide = {"ClickGuide", [](engine::Transform* parent) {
                                 return engine::GameObject::create<engine::RectTransform>("guideTemplate",
                                                                                          parent);
                             }};
        // Hidden only after all widgets are in place, so panelShown() is false until the story
        // opens the panel.
        panel->setActive(false);
        return story;
    }

    // The main camera with the village camera controller, wide enough for the story's positions.
    CamCtrl* makeCamera() {
        auto* go = engine::GameObject::create("Main Camera");
        // Stands back along z, since the hub's world objects are all placed at z 0.
        go->transform()->setPosition({0, 0, -10});
        go->addComponent<engine::Camera>();
        cam = go->addComponent<CamCtrl>();
        // The farthest hub object stands at x -40, well inside 100 to either side, so the limits
        // do not cut a camera move short.
        cam->posLimitHorizontalLeft = 100;
        cam->posLimitHorizontalRight = 100;
        cam->posLimitVerticalTop = 20;
        cam->posLimitVerticalBottom = 20;
        cam->zoomInLimit = 2;
        cam->zoomOutLimit = 12;
        return cam;
    }

    // A hub with lodging 0, building 0, the bottom menu and its button pairs,
    // the dispatch board's reward button, the member view and reward tiles.
    MainManager* makeHub() {
        auto* go = engine::GameObject::create("MainManager");
        hub = go->addComponent<MainManager>();
        auto* world = engine::GameObject::create("World");
        // Places an object below World, which stays at the origin, so the given position is also
        // the local one. Each gets a collider, and the active flag is set last.
        auto worldObj = [&](const std::string& n, engine::Vec3 p, bool active = true) {
            auto* o = engine::GameObject::create(n, world->transform());
            o->transform()->setPosition(p);
            o->addComponent<engine::BoxCollider2D>();
            o->setActive(active);
            return o;
        };
        hub->HousePoints = {worldObj("House0Point", {-13, -7, 0})};
        // The house object, its completion button and the dummy start hidden; only the wall and
        // the house point are active. A test can thus see what the story switches on.
        MainManager::House h;
        h.HouseObj = worldObj("HouseObj", {-17, -6, 0}, false);
        h.HouseCompleteObjs = worldObj("btnRepairComplete", {-17, -4, 0}, false);
        h.Walls = {worldObj("Wall0", {-17, -7, 0})};
        h.Dummys = {worldObj("Dummy0-1", {-17, -7.5f, 0}, false)};
        hub->Houses = {h};
        MainManager::Building b;
        // Starts hidden, so a test can detect the moment it is revealed.
        b.BuildingPoints = worldObj("BuildingPoint0", {-40, -7, 0}, false);
        hub->Buildings = {b};

        hudCanvas = makeCanvas("HUD");
        hub->UImenu = stretched(hudCanvas, "UImenu");
        // Makes two buttons in exactly the same place, to be swapped by switching one off and the
        // other on. Number 0 has the image and starts hidden, number 1 starts active.
        auto pair = [&](const std::string& n, float x) {
            MainManager::ButtonPair p{ui(hub->UImenu.get(), n + "0", {120, 120}, {x, -560}),
                                      ui(hub->UImenu.get(), n + "1", {120, 120}, {x, -560})};
            p[0]->addComponent<engine::Image>();
            p[0]->setActive(false);
            return p;
        };
        hub->btnInterior = pair("btnInterior", -200);
        hub->btnDispatch = pair("btnDispatch", 0);
        hub->btnStory = pair("btnStory", 200);
        hub->DispatchPanel = stretched(hudCanvas, "DispatchPanel");
        hub->btnGetReward = ui(hub->DispatchPanel.get(), "btnGetReward", {200, 80}, {0, -300});
        // Hiding the panel hides the reward button through its parent, though the button's own
        // flag stays on. Activating the panel is enough to show it.
        hub->DispatchPanel->setActive(false);
        hub->popupMemberView = stretched(hudCanvas, "popupMemberView");
        hub->popupMemberView->setActive(false);
        auto tile = [](const char* n) {
            // The lambda copies the pointer n and not the characters, so callers must pass text
            // that outlives the prefab. String literals, as used below, do.
            return engine::Prefab{n, [n](engine::Transform* parent) {
                                      auto* t = engine::GameObject::create<engine::RectTransform>(n, parent);
                                      t->addComponent<RewardItem>();
                                      return t;
                                  }};
        };
        // Figure templates by roster position, each with its animator.
        for (const char* n : {"Zoda", "Diduzod", "Duviz", "Zeroze"})
            hub->Characters.push_back({n, [](engine::Transform* parent) {
                                           // Each figure gets the same object name whichever
                                           // member it is for, so tests must tell figures apart by
                                           // reference and not by name.
                                           auto* f = engine::GameObject::create("figure", parent);
                                           f->addComponent<engine::Animator>();
                                           return f;
                                       }});
        // Figures are created below the same parent as the houses and points, which lets their
        // positions be compared directly.
        hub->charParent = world->transform();
        hub->rewardCoinPref = tile("coinTile");
        hub->rewardMagicStonePref = tile("magicStoneTile");
        hub->rewardWoodPref = tile("woodTile");
        return hub;
    }

    // The story missions with their popup.
    QuestMng* makeQuests() {
        auto* root = engine::GameObject::create("QuestMng");
        // The component is added first and its references are filled in afterwards, so the wiring
        // has to be finished before the engine takes a step.
        quests = root->addComponent<QuestMng>();
        auto* canvas = makeCanvas("CanvasMission");
        canvas->transform()->setParent(root->transform(), false);
        auto* popup = stretched(canvas, "popupMission");
        quests->popupMission = popup;
        auto text = [&](engine::GameObject* parent, const char* n) {
            return ui(parent, n)->addComponent<engine::Text>();
        };
        quests->txtMissionTitle = text(popup, "txtMissionTitle");
        quests->txtMissionName = text(popup, "txtMissionName");
        quests->txtMissionContent = text(popup, "txtMissionContent");
        quests->txtMissionOK = text(popup, "txtMissionOK");
        // rewardParent and this one are stored as RectTransform; the cast is valid because ui
        // creates its objects with one.
        quests->missionRewardParent =
            static_cast<engine::RectTransform*>(ui(popup, "missionRewardParent")->transform());
        auto* reward = stretched(canvas, "popupMissionReward");
        quests->popupMissionReward = reward;
        quests->txtMissionRewardTitle = text(reward, "txtMissionRewardTitle");
        quests->txtMissionRewardInfo = text(reward, "txtMissionRewardInfo");
        quests->rewardParent = static_cast<engine::RectTransform*>(ui(reward, "rewardParent")->transform());
        // Both popups start hidden, so an active one later was opened by the code under test.
        popup->setActive(false);
        reward->setActive(false);
        // Index and list position agree. Titles, contents and coins all follow the index: mission
        // 0 pays 10, mission 1 pays 20 and mission 2 pays 30, so a shown amount tells which
        // mission it came from.
        for (int i = 0; i < 3; ++i) {
            QuestMng::Mission m;
            m.index = i;
            m.Title = {"Title " + std::to_string(i), "제목"};
            m.Content = {"Content " + std::to_string(i), "내용"};
            m.targetCount = 1;
            m.coin = 10 * (i + 1);
            quests->MissionParts.push_back(m);
        }
        return quests;
    }

    // A member's village figure: where it stands and the state it plays.
    static engine::Vec3 at(const engine::Ref<engine::GameObject>& figure) {
        // A missing figure gives a point far from any position used here, so a comparison fails
        // with a readable value instead of crashing.
        return figure ? figure->transform()->position() : engine::Vec3{999, 999, 999};
    }
    static std::string playing(const engine::Ref<engine::GameObject>& figure) {
        // Returns an empty text if the figure or its animator is missing, so it can be compared
        // without checking first.
        auto* a = figure ? figure->getComponent<engine::Animator>() : nullptr;
        return a ? a->currentState() : "";
    }

    // Covers a missing text widget, but not a missing player: makePlayer must have run, because
    // story itself is used unchecked. The same goes for panelShown.
    std::string shown() const { return story->txtDialog ? story->txtDialog->text() : ""; }
    bool panelShown() const { return story->PanelDialog && story->PanelDialog->activeSelf(); }
    // The default of -999 marks a key that was never stored, which keeps it apart from a stored 0.
    int pref(const std::string& key, int def = -999) { return store().getInt(key, def); }
    void setPref(const std::string& key, int v) { store().setInt(key, v); }

    // Set by the make helpers and not owned here. Calling a helper a second time replaces the
    // pointer without removing the earlier object.
    DialogueSystem* story = nullptr;
    MainManager* hub = nullptr;
    CamCtrl* cam = nullptr;
    QuestMng* quests = nullptr;
    engine::GameObject* hudCanvas = nullptr;
};

}  // namespace story_test
