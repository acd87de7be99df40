/*
 * Builds a small "Main" scene in code and gives hub tests helpers to tap it. build() registers a
 * scene builder that creates the objects, stores the main ones in the fixture's pointers, wires
 * the hub's fields by hand and then loads the scene. The tap helpers turn a world position into a
 * screen point through the camera and hand it to tapAt(). They rely on those pointers, so build()
 * or start() has to come first. restartProcess() does not reset the pointers; call build() again
 * after it.
 */
#include "support/HubFixture.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "engine/world/Collider2D.h"
#include "foundation/SoundManager.h"
#include "foundation/Util.h"
#include "hub/CamCtrl.h"
#include "hub/MainManager.h"
#include "scenes/MainScene.h"
#include "story/DialogueSystem.h"
#include "story/QuestMng.h"

namespace testing_support {

namespace {

// Uses a RectTransform in place of the plain Transform that plain() gives. A null parent makes a
// root object, as for the canvas.
engine::GameObject* ui(const std::string& name, engine::Transform* parent, bool active = true) {
    auto* go = engine::GameObject::create<engine::RectTransform>(name, parent);
    go->setActive(active);
    return go;
}

engine::Text* uiText(const std::string& name, engine::Transform* parent) {
    return ui(name, parent)->addComponent<engine::Text>();
}

engine::GameObject* plain(const std::string& name, engine::Transform* parent, bool active = true) {
    auto* go = engine::GameObject::create(name, parent);
    go->setActive(active);
    return go;
}

// The lambda keeps the raw pointer, not a copy of the text, so `name` must outlive the prefab.
// String literals do.
engine::Prefab guidePrefab(const char* name) {
    return {name, [name](engine::Transform* parent) {
                return engine::GameObject::create<engine::RectTransform>(name, parent);
            }};
}

}  // namespace

// The base constructor has already made the engine, and no scene exists yet, so the override is in
// place before build() creates the DialogueSystem.
HubTest::HubTest() {
    // No story file: the player starts with no blocks and shows nothing.
    engine::Resources::overrideText("Data/DialogueData",
                                    std::string("dialogueID,isBreak,eventNum,charIndex\n"));
}

// The builder keeps its own copy of `extra`, because the parameter is gone once build() returns.
// It also holds `this`, so it must not run after the fixture is destroyed.
void HubTest::build(std::function<void(MainManager&)> extra) {
    engine().registerScene("Main", [this, extra] {
        engine::GameObject::create("Util")->addComponent<Util>();
        engine::GameObject* soundObj = engine::GameObject::create("SoundManager");
        sound = soundObj->addComponent<SoundManager>();
        sound->soundChannel = soundObj->addComponent<engine::AudioSource>();
        sound->fxChannel = soundObj->addComponent<engine::AudioSource>();
        // Looks the clip up by name first and makes one only if none is found, so building the
        // scene again reuses the earlier clip.
        auto clip = [](const char* n) {
            engine::AudioClip* c = engine::AudioClip::find(n);
            return c ? c : engine::AudioClip::make(n, 1);
        };
        sound->clickAC = clip("Click");
        sound->soundReward = clip("Reward");
        sound->MainBGM = clip("MainBGM");

        engine::GameObject* camObj = engine::GameObject::create("Main Camera");
        // Set back on z, since worldTarget() places its objects at z 0.
        camObj->transform()->setPosition({0, 0, -10});
        camera = camObj->addComponent<engine::Camera>();
        camera->setOrthographicSize(10);
        auto* ctrl = camObj->addComponent<CamCtrl>();
        ctrl->posLimitHorizontalLeft = ctrl->posLimitHorizontalRight = 100;
        ctrl->posLimitVerticalTop = ctrl->posLimitVerticalBottom = 100;
        ctrl->zoomInLimit = 2;
        ctrl->zoomOutLimit = 20;
        // Equal to the orthographic size set above and inside the zoom limits of 2 to 20, so
        // controller and camera start out agreeing.
        ctrl->zoomLevel = 10;

        engine::GameObject* storyObj = engine::GameObject::create("DialogueSystem");
        story = storyObj->addComponent<DialogueSystem>();
        // The order fixes the roster index: Zoda is 0 and Zeroze is 3. Both name entries get the
        // same text, so either one reads the same.
        for (const char* n : {"Zoda", "Diduzod", "Duviz", "Zeroze"}) {
            DialogueSystem::Character c;
            c.name = {n, n};
            c.type = 1;
            story->characters.push_back(c);
        }
        story->clickGuide = guidePrefab("ClickGuide");
        story->touchGuide = guidePrefab("TouchGuide");
        quests = engine::GameObject::create("QuestMng")->addComponent<QuestMng>();

        world = engine::GameObject::create("World");
        auto* canvasObj = ui("Canvas", nullptr);
        canvasObj->addComponent<engine::Canvas>();
        canvasObj->addComponent<engine::GraphicRaycaster>();
        engine::Transform* hud = canvasObj->transform();

        // The component is added before its fields are filled. That works because no awake runs
        // until the builder is done, so all wiring has to happen inside it.
        hub = engine::GameObject::create("MainManager")->addComponent<MainManager>();
        MainManager& h = *hub;
        h.moneyState = ui("moneyState", hud, false);
        h.UImenu = ui("UImenu", hud, false);
        h.btnQuest = ui("btnQuest", hud);
        h.missionState = ui("missionState", hud);
        // Each entry pairs the address of a hub field with an object name, so the assignment
        // through `pair` writes into the hub itself. For btnMall, the field receives the two
        // children "0" (active) and "1" (inactive), while the btnMall object stays reachable only
        // through the hierarchy.
        for (auto [pair, name] : {std::pair{&h.btnMall, "btnMall"},
                                  {&h.btnShop, "btnShop"},
                                  {&h.btnInterior, "btnInterior"},
                                  {&h.btnCharacter, "btnCharacter"},
                                  {&h.btnInventory, "btnInventory"},
                                  {&h.btnStory, "btnStory"},
                                  {&h.btnDispatch, "btnDispatch"}}) {
            engine::GameObject* p = ui(name, h.UImenu->transform());
            *pair = {ui("0", p->transform()), ui("1", p->transform(), false)};
        }
        h.lockCover2 = ui("lockCover2", hud);
        h.btnDispatchBack = ui("btnDispatchBack", hud);

        engine::GameObject* reward = ui("popupReward", hud, false);
        h.popupReward = reward;
        h.rewardParent = ui("rewardParent", reward->transform())->transform();
        h.rewardCoinPref = scenes::rewardTilePrefab("Coin", {1, 1, 0, 1});
        h.rewardJewelPref = scenes::rewardTilePrefab("Jewel", {1, 0, 1, 1});
        h.rewardMagicStonePref = scenes::rewardTilePrefab("MagicStone", {0, 0, 1, 1});
        h.rewardPowerStonePref = scenes::rewardTilePrefab("ManaStone", {0, 1, 1, 1});
        h.rewardReputationPref = scenes::rewardTilePrefab("Reputation", {1, 0.5f, 0, 1});
        h.rewardWoodPref = scenes::rewardTilePrefab("Wood", {0.5f, 0.3f, 0, 1});
        h.popupAlert = ui("popupAlert", hud, false);
        h.txtAlertMsg = uiText("txtAlertMsg", h.popupAlert->transform());
        h.popupDispatchAlert = ui("popupDispatchAlert", hud, false);
        h.txtDispatchAlertMsg = uiText("txtDispatchAlertMsg", h.popupDispatchAlert->transform());
        h.popupToast = ui("popupToast", hud, false);
        h.popupToast2 = ui("popupToast2", hud, false);
        h.QuestPanel = ui("QuestPanel", hud, false);
        h.popupApprovSubs = ui("popupApprovSubs", hud, false);
        h.popupHouseRepair = ui("popupHouseRepair", hud, false);
        h.btnRepairHouse = ui("btnRepairHouse", h.popupHouseRepair->transform());
        h.PopupReduceConstruction = ui("PopupReduceConstruction", hud, false);
        h.popupMoveIntoMember = ui("popupMoveIntoMember", hud, false);
        h.popupBuildCondition = ui("popupBuildCondition", hud, false);
        // These twelve texts share the name "money", so a lookup by name cannot tell them apart.
        // Reach them through the hub's fields.
        for (auto* t : {&h.txtMagicStone, &h.txtCoin, &h.txtJewel, &h.txtWood, &h.txtMagicStone2, &h.txtCoin2,
                        &h.txtJewel2, &h.txtWood2, &h.txtMallMagicStone, &h.txtMallCoin, &h.txtMallJewel,
                        &h.txtMallWood})
            *t = uiText("money", hud);
        h.txtRewardTitle = uiText("txtRewardTitle", reward->transform());
        h.txtAlertTitle = uiText("txtAlertTitle", h.popupAlert->transform());
        h.txtHouseRepairTitle = uiText("txtHouseRepairTitle", h.popupHouseRepair->transform());
        h.textBuildingTitle2 = {uiText("textBuildingTitle2", hud), uiText("textBuildingTitle2", hud)};

        // Lodging 0 (unrepaired) and building 0 (hidden).
        MainManager::House house;
        house.HouseObj = plain("HouseObj0", world->transform(), false);
        // Neither HouseMenu nor Decoration is stored in `house`; they exist only as named children
        // of HouseObj0.
        plain("Decoration", plain("HouseMenu", house.HouseObj->transform())->transform());
        house.HouseCompleteObjs = plain("HouseCompleteObjs0", world->transform(), false);
        house.Dummys = {plain("Dummy0-1", world->transform(), false),
                        plain("Dummy0-2", world->transform(), false)};
        house.DummyMents = {uiText("DummyMent0", hud), uiText("DummyMent1", hud)};
        // This stores a copy, so `extra` has to change h.Houses[0]. The same goes for
        // h.Buildings[0] below.
        h.Houses.push_back(house);
        // worldTarget() parents to `world`, which is why the world root is created earlier in the
        // builder.
        h.HousePoints = {worldTarget("House0Point", -4, 5)};

        MainManager::Building b;
        // Building0 itself stays active; its points, frames, completed objects and building object
        // start switched off beneath it.
        b.BuildingTransf = plain("Building0", world->transform())->transform();
        b.BuildingPoints = plain("BuildingPoints0", b.BuildingTransf.get(), false);
        b.BuildingPointSigns = plain("BuildingPointSigns0", b.BuildingPoints->transform());
        b.BuildingFrames = plain("BuildingFrames0", b.BuildingTransf.get(), false);
        plain("TimerConstruction", b.BuildingFrames->transform());
        b.BuildingTimer = plain("BuildingTimer0", b.BuildingFrames->transform(), false);
        b.textLeftTime = uiText("textLeftTime0", hud);
        b.BuildCompleteObjs = plain("BuildCompleteObjs0", b.BuildingTransf.get(), false);
        b.BuildingObj = plain("BuildingObj0", b.BuildingTransf.get(), false);
        b.buildTime = 100;
        h.Buildings.push_back(b);

        // Runs last so that it can overwrite any value set above. The test is needed because
        // calling an empty std::function throws.
        if (extra) extra(h);
    });
    engine().loadSceneNow("Main");
}

// Use build() alone when a test has to act between loading the scene and its first frame.
void HubTest::start(std::function<void(MainManager&)> extra) {
    build(std::move(extra));
    step();
}

// Before a scene is built `world` is null, and the object becomes a root.
engine::GameObject* HubTest::worldTarget(const std::string& name, float x, float y) {
    engine::GameObject* go = engine::GameObject::create(name, world ? world->transform() : nullptr);
    go->transform()->setPosition({x, y, 0});
    go->addComponent<engine::BoxCollider2D>();
    return go;
}

// The screen point is worked out from the camera as it stands now, so a point kept from before a
// camera move would miss.
void HubTest::tapWorld(engine::Vec3 p) {
    engine::Vec3 s = camera->worldToScreenPoint(p);
    tapAt({s.x, s.y});
}

// Aims at the transform's position, which must be in the camera's view for the tap to land on it.
void HubTest::tapObject(engine::GameObject* obj) {
    tapWorld(obj->transform()->position());
}

// The saved step and the UI flag are set before the tap because the tap itself runs a frame. An
// object that already has this name is tapped where it stands, even if the camera has moved since
// it was made.
void HubTest::tapAtStep(const std::string& name, int progress) {
    store().setInt("StoryProgress", progress);
    hub->isUImode = false;
    engine::GameObject* target = engine().find(name);
    if (!target) {
        // A fresh target in view of wherever the camera is now, away from the others.
        engine::Vec3 c = camera->transform()->position();
        // Ten slots, 1.5 apart, keep the 1x1 boxes from overlapping. With the camera at (0, 0),
        // the first target is at (2, -7), the second at (2, -5.5) and the tenth at (2, 6.5); the
        // eleventh wraps round to (2, -7).
        target = worldTarget(name, c.x + 2, c.y - 7 + 1.5f * static_cast<float>(made_++ % 10));
    }
    tapObject(target);
}

// Goes through the free function because engine() is not const and cannot be called here.
engine::GameObject* HubTest::object(const std::string& name) const {
    return engine::findObject(name);
}

// `t` must not be null.
const std::string& HubTest::text(const engine::Text* t) const {
    return t->text();
}

}  // namespace testing_support
