// "MainLeft", the second village west of the hub: the camera, the road with
// the ruined furniture shop (site, sign, scaffold with its countdown, the
// completion marker and the built shop), the party's figure templates, and a
// HUD with the way back east, the map, the notice board and the popups of the
// shop's construction. "MainRight" is a small placeholder east of the hub.
//
// World units as in "Main", on the same landscape: the shop stands at y -9.2
// on the road's back edge; the camera shows ten units high (the story zooms
// out to 7), starts at x 14 and may move 12 units west and 24 east; its east
// end shows the button back to the hub once the story has opened the road
// (step 17).
#include "scenes/MainLeftScene.h"

#include <string>

#include "content/Content.h"
#include "content/RosterData.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/world/Camera.h"
#include "engine/world/Collider2D.h"
#include "foundation/LoadingSceneController.h"
#include "foundation/SoundManager.h"
#include "foundation/UIRaycasterFixed.h"
#include "hub/CamCtrl.h"
#include "hub/MainLeftManager.h"
#include "scenes/IntroScene.h"
#include "scenes/Palette.h"
#include "scenes/SafeAreaPanel.h"
#include "scenes/SceneKit.h"
#include "scenes/UiNode.h"
#include "scenes/WorldKit.h"

namespace scenes {

namespace {

// The east road's way back. The loading screen is looked up (or made) at the
// tap, as every other way between the scenes does, so the road works however
// the placeholder was reached: a start-up that made the screen, a direct load
// or the developer's --scene.
struct EastRoadExit : engine::Behaviour {
    void BackToVillage() {
        if (LoadingSceneController* loading = LoadingSceneController::Instance())
            loading->LoadScnee("Main");
        else
            engine::SceneManager::loadScene("Main");
    }
};

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;
namespace pal = palette;

constexpr float kGround = -9.2f;
constexpr float kTapZ = -0.5f;
constexpr float kShopX = 6;

enum Order {
    kOrderGround = -10,
    kOrderDecor = -5,
    kOrderSite = 0,
    kOrderSign = 4,
    kOrderShop = 5,
    kOrderTarget = 6,
    kOrderFigure = 7,
    kOrderDust = 8
};

constexpr Color kSky{0.70f, 0.82f, 0.93f, 1};
constexpr Color kRuin{0.50f, 0.47f, 0.44f, 1};
constexpr Color kScaffold{0.72f, 0.58f, 0.36f, 1};
constexpr Color kSign{0.93f, 0.80f, 0.52f, 1};
constexpr Color kTarget{0.98f, 0.92f, 0.40f, 1};
constexpr Color kShop{0.66f, 0.42f, 0.30f, 1};
constexpr Color kDust{0.80f, 0.74f, 0.62f, 0.7f};
constexpr Color kTree{0.25f, 0.48f, 0.25f, 1};

GameObject* makeCamera(Transform* root, Vec3 start, float leftLimit, float rightLimit) {
    GameObject* camObj = GameObject::create("Main Camera", root);
    camObj->transform()->setPosition(start);
    auto* cam = camObj->addComponent<engine::Camera>();
    cam->setOrthographic(true);
    cam->setOrthographicSize(5);
    cam->setBackgroundColor(kSky);
    auto* ctrl = camObj->addComponent<CamCtrl>();
    ctrl->cam = cam;
    ctrl->posLimitHorizontalLeft = leftLimit;
    ctrl->posLimitHorizontalRight = rightLimit;
    ctrl->posLimitVerticalTop = 1;
    ctrl->posLimitVerticalBottom = 1;
    // A view ten units high, as in "Main"; the story's zoom (7) inside the bounds.
    ctrl->zoomInLimit = 4;
    ctrl->zoomOutLimit = 8;
    ctrl->zoomLevel = 5;
    return camObj;
}

void buildLandscape(Transform* world, float fromX, float toX) {
    // The road is the street of "Main", narrower: the shop stands on its back edge.
    landscape(world, kGround, 1.6f, fromX - 24, toX + 24, kOrderGround);
    for (float x = fromX - 20; x < toX + 20; x += 9) {
        prop(world, kOrderDecor - 2, "Pine", "Pine", {1.8f, 4.0f}, kTree, x, kGround + 2.6f, 1.5f);
        prop(world, kOrderDecor - 1, "Bush", "Bush", {1.6f, 0.9f}, kTree, x + 2, kGround + 1.9f, 1.2f);
        prop(world, kOrderDecor + 1, "FlowerBed", "Flower bed", {1.8f, 0.6f}, {0.55f, 0.35f, 0.22f, 1}, x + 6,
             kGround - 2.5f, -0.2f);
    }
    for (float x = fromX + 3; x < toX; x += 9)
        prop(world, kOrderDecor, "Tree", "Big tree", {2.8f, 4.4f}, kTree, x, kGround, 0.8f);
    for (float x = fromX - 12; x < toX + 12; x += 18) {
        prop(world, kOrderDecor, "Fence", "Fence", {3.0f, 1.0f}, kSign, x + 10, kGround + 0.1f, 0.6f);
        prop(world, kOrderDecor, "Fence", "Fence", {3.0f, 1.0f}, kSign, x + 13, kGround + 0.1f, 0.6f);
        prop(world, kOrderDecor, "LampPost", "Lamp post", {0.5f, 2.6f}, {0.3f, 0.32f, 0.4f, 1}, x + 16,
             kGround - 0.3f, 0.2f);
    }
    for (float x = fromX - 20; x < toX + 20; x += 23)
        spriteObj(world, "Cloud", {4.2f, 1.4f}, {0.96f, 0.97f, 1.0f, 1}, {x, kGround + 7.6f, 3},
                  kOrderGround - 2);
}

// The furniture shop: its site with the sign and the scaffold, the marker of
// the finished construction, and the built shop drawn over the site.
void buildFurnitureShop(MainLeftManager& left, Transform* world) {
    GameObject* anchor = GameObject::create("Building0", world);
    anchor->transform()->setPosition({kShopX, kGround, 0});

    GameObject* site = spriteObj(anchor->transform(), "FurnitureShopPoint", {5.5f, 1.4f}, kRuin, {0, 0.7f, 0},
                                 kOrderSite, "Ruined furniture shop");
    GameObject* sign = spriteObj(site->transform(), "FurnitureShopSign", {2.2f, 1.4f}, kSign,
                                 {0, 2.0f, kTapZ}, kOrderSign, "Furniture shop: rebuild");
    addCollider(sign, {2.2f, 1.4f});

    GameObject* frame = spriteObj(site->transform(), "FurnitureShopFrame", {5.5f, 4.0f}, kScaffold,
                                  {0, 2.0f, 0}, kOrderSign, "Scaffold");
    GameObject* timer = GameObject::create("TimerConstruction", frame->transform());
    engine::Text* leftTime =
        // On a plate above the scaffold.
        worldLabel(timer->transform(), "textLeftTime", "", {0, 2.6f, kTapZ - 0.1f}, {2.4f, 1.1f}, 72);
    // The hurry button on the scaffold offers to finish at once.
    GameObject* hurry = spriteObj(frame->transform(), "btnReduceConstruction", {1.6f, 0.9f}, kTarget,
                                  {0, -1.3f, kTapZ}, kOrderTarget, "Hurry");
    addCollider(hurry, {1.6f, 0.9f});
    frame->setActive(false);

    GameObject* done = spriteObj(site->transform(), "FurnitureShopComplete", {2.8f, 1.1f}, kTarget,
                                 {0, 2.6f, kTapZ}, kOrderTarget, "Done! Tap");
    addCollider(done, {2.8f, 1.1f});
    done->setActive(false);

    // Pictures are shared by their label: the shop's own, not the hub's mall picture of the same name.
    GameObject* shop = spriteObj(anchor->transform(), "FurnitureShop", {5.5f, 4.4f}, kShop, {0, 2.2f, -0.2f},
                                 kOrderShop, "Zeroze's furniture shop");
    addCollider(shop, {5.5f, 4.4f});
    shop->setActive(false);

    left.BuildingTransf = {shop->transform()};
    left.BuildingPoints = {site};
    left.BuildingPointSigns = {sign};
    left.BuildingFrames = {frame};
    left.textLeftTime = {leftTime};
    left.BuildCompleteObjs = {done};
    left.BuildingDustPref = {
        "BuildingDust", [](Transform* parent) -> GameObject* {
            return spriteObj(parent, "Dust", {5.5f, 1.6f}, kDust, {0, -1.2f, -0.3f}, kOrderDust, "Dust");
        }};
}

void buildFigures(MainLeftManager& left, Transform* world,
                  const std::vector<DialogueSystem::Character>& roster) {
    GameObject* figures = GameObject::create("Characters", world);
    left.charParent = figures->transform();
    for (size_t c = 0; c < roster.size(); ++c) {
        // Member 3 answers a tap by its name, so every figure here carries a collider.
        engine::Prefab base =
            figurePrefab(c, roster[c].name.empty() ? "Member" : roster[c].name[0], kOrderFigure);
        left.Characters.push_back({base.name, [base](Transform* parent) -> GameObject* {
                                       GameObject* go = base.build(parent);
                                       if (go) addCollider(go, {1.5f, 2.3f}, {0, 1.15f});
                                       return go;
                                   }});
    }
}

void buildHud(MainLeftManager& left, const UiNode& hud) {
    // The top bars keep clear of a notch.
    UiNode top = safeAreaPanel(hud);
    UiNode bar = UiNode::make(top, "moneyState").at({720, 92}, {0, -8}, {0.5f, 1});
    kitPanel(bar, pal::kBar, {720, 92});
    title(bar, "Title", "West Village", {600, 80}, {0, 0}, 38, pal::kText);
    left.moneyState = bar.go();
    UiNode mission = UiNode::make(top, "missionState").at({300, 80}, {20, -108}, {0, 1});
    kitPanel(mission, pal::kBar, {300, 80});
    label(mission, "Text", "", {280, 70}, {0, 0}, 22, pal::kText);
    left.missionState = mission.hidden().go();  // no story mission is shown here

    UiNode rightTop = UiNode::make(top, "UIrightTop").at({290, 56}, {-20, -108}, {1, 1});
    if (SoundManager* sound = SoundManager::instance()) {
        soundSwitchButton(rightTop, "btnMusic", "Music", true, {150, 56}, {-130, 0}, {1, 0.5f})
            .onClick(sound, &SoundManager::ChangeSoundOptions);
        soundSwitchButton(rightTop, "btnFx", "FX", false, {120, 56}, {0, 0}, {1, 0.5f})
            .onClick(sound, &SoundManager::ChangeFxOptions);
    }
    left.UIrightTop = rightTop.go();

    // Only ever hidden here: there is no village further west yet.
    left.btnLeftVillage =
        captionButton(hud, "btnLeftVillage", "< West", {120, 90}, {10, 0}, pal::kButton, {0, 0.5f})
            .hidden()
            .go();
    left.btnRightVillage =
        captionButton(hud, "btnRightVillage", "East >", {140, 90}, {-10, 0}, pal::kButton, {1, 0.5f})
            .onClick(&left, &MainLeftManager::GoRight)
            .hidden()
            .go();

    UiNode leftBottom = UiNode::make(hud, "UIleftBottom").at({400, 120}, {20, 20}, {0, 0});
    captionButton(leftBottom, "btnMap", "Map", {150, 100}, {0, 0}, pal::kButtonAlt, {0, 0.5f})
        .onClick(&left, &MainLeftManager::OpenMap);
    UiNode noticeButton = captionButton(leftBottom, "btnNotice", "Notice\nboard", {170, 100}, {170, 0},
                                        pal::kButtonAlt, {0, 0.5f});
    left.UIleftBottom = leftBottom.go();
    left.btnStory = captionButton(hud, "btnStory", "Battle", {150, 100}, {-20, 20}, pal::kButton, {1, 0})
                        .onClick(&left, &MainLeftManager::Story)
                        .go();

    // The notice board: reading it tells of the shop's maker.
    Popup notice = popup(hud, "noticeLeft", {600, 420});
    title(notice.box, "Title", "Notice board", {560, 60}, {0, 150}, 36);
    label(notice.box, "Text", "An old note is pinned here:\n\"Furniture shop - closed for now.\"", {560, 160},
          {0, 20}, 28);
    captionButton(notice.box, "btnOK", "Read", {200, 70}, {0, -145}, pal::kButton)
        .onClick(&left, &MainLeftManager::ClickNoticeLeft);
    left.noticeLeft = notice.root.go();
    noticeButton.onClick(notice.root.go(), &GameObject::setActive, true);
    left.leftSignpost = captionButton(hud, "leftSignpost", "West: the road goes on", {300, 70}, {20, 160},
                                      pal::kButtonAlt, {0, 0})
                            .hidden()
                            .go();
}

void buildPopups(MainLeftManager& left, const UiNode& hud) {
    Popup build = popup(hud, "popupBuildCondition", {560, 380});
    title(build.box, "Title", "Furniture shop", {520, 60}, {0, 130}, 36);
    label(build.box, "Text", "Rebuild the furniture shop?\nIt takes 10 seconds.", {520, 120}, {0, 20}, 28);
    captionButton(build.box, "btnCancel", "Later", {200, 76}, {-120, -130}, pal::kButtonAlt)
        .onClick(&left, &MainLeftManager::BuildConditionCheckClose);
    captionButton(build.box, "btnOK", "Build", {200, 76}, {120, -130}, pal::kButton)
        .onClick(&left, &MainLeftManager::BuildConditionCheck);
    left.popupBuildCondition = build.root.go();

    Popup reduce = popup(hud, "PopupReduceConstruction", {560, 340});
    label(reduce.box, "Text", "Finish the shop now?", {520, 120}, {0, 50}, 30);
    UiNode later = captionButton(reduce.box, "btnCancel", "Later", {200, 76}, {-120, -110}, pal::kButtonAlt);
    later.onClick(reduce.root.go(), &GameObject::setActive, false);
    later.onClick(&left, &MainLeftManager::UiModeDisable);
    captionButton(reduce.box, "btnOK", "Finish", {200, 76}, {120, -110}, pal::kButton)
        .onClick(&left, &MainLeftManager::ReduceBuildShop);
    left.PopupReduceConstruction = reduce.root.go();

    Popup movein = popup(hud, "popupMoveIntoMember", {560, 320});
    label(movein.box, "Text", "Nobody lives here yet.", {520, 120}, {0, 40}, 30);
    UiNode close = captionButton(movein.box, "btnClose", "Close", {200, 70}, {0, -100}, pal::kButtonAlt);
    close.onClick(movein.root.go(), &GameObject::setActive, false);
    close.onClick(&left, &MainLeftManager::UiModeDisable);
    left.popupMoveIntoMember = movein.root.go();

    Popup map = popup(hud, "Map", {600, 520});
    title(map.box, "Title", "Map", {560, 60}, {0, 200}, 36);
    label(map.box, "Text", "West Village - the road east leads home.", {500, 100}, {0, 90}, 28);
    captionButton(map.box, "btnEast", "Go east", {240, 76}, {0, -40}, pal::kButton)
        .onClick(&left, &MainLeftManager::GoRight);
    captionButton(map.box, "btnClose", "Close", {200, 70}, {0, -190}, pal::kButtonAlt)
        .onClick(&left, &MainLeftManager::CloseMap);
    left.Map = map.root.go();

    UiNode toast = UiNode::make(hud, "popupToast").at({480, 80}, {0, 200}, {0.5f, 0});
    kitPanel(toast, pal::kBar, {480, 80}).get<engine::Image>()->setRaycastTarget(false);
    label(toast, "Text", "Coming soon!", {460, 70}, {0, 0}, 26, pal::kText);
    left.popupToast = toast.hidden().go();

    Popup alert = popup(hud, "popupAlert", {560, 300});
    label(alert.box, "txtAlertMsg", "", {520, 140}, {0, 40}, 28);
    captionButton(alert.box, "btnOK", "OK", {200, 70}, {0, -100}, pal::kButton)
        .onClick(&left, &MainLeftManager::HideAlert);
    left.popupAlert = alert.root.go();
}

UiNode hudCanvas() {
    UiNode hud = UiNode::make(nullptr, "CanvasHUD");
    hud.go()->addComponent<engine::Canvas>()->setSortingOrder(10);
    hud.go()->addComponent<UIRaycasterFixed>();
    return hud;
}

}  // namespace

void buildMainLeftScene() {
    std::vector<DialogueSystem::Character> roster = content::loadRoster();
    buildPersistentServices();

    GameObject* root = GameObject::create("MainLeft");
    auto& left = *GameObject::create("MainLeftManager", root->transform())->addComponent<MainLeftManager>();
    makeCamera(root->transform(), {14, -7, -10}, 12, 24);
    GameObject* world = GameObject::create("World", root->transform());
    buildLandscape(world->transform(), -6, 46);
    buildFurnitureShop(left, world->transform());
    buildFigures(left, world->transform(), roster);

    UiNode hud = hudCanvas();
    buildHud(left, hud);
    buildPopups(left, hud);
}

void buildMainRightScene() {
    buildPersistentServices();
    GameObject* root = GameObject::create("MainRight");
    makeCamera(root->transform(), {0, -5, -10}, 0, 0)->getComponent<CamCtrl>()->zoomInLimit = 9;
    GameObject* world = GameObject::create("World", root->transform());
    buildLandscape(world->transform(), -20, 20);
    spriteObj(world->transform(), "RoadSign", {3.6f, 1.6f}, kSign, {0, kGround + 2.2f, 0}, kOrderSign,
              "East road: overgrown");

    UiNode hud = hudCanvas();
    UiNode bar = UiNode::make(hud, "Title").at({720, 92}, {0, -8}, {0.5f, 1});
    kitPanel(bar, pal::kBar, {720, 92});
    title(bar, "Text", "East Road", {600, 80}, {0, 0}, 38, pal::kText);
    label(hud, "Info", "The road east is still overgrown.\nThere is nothing to do here yet.", {640, 140},
          {0, 200}, 30, pal::kText);
    UiNode back =
        captionButton(hud, "btnBack", "Back to the village", {360, 100}, {0, 60}, pal::kButton, {0.5f, 0});
    back.onClick(back.go()->addComponent<EastRoadExit>(), &EastRoadExit::BackToVillage);
}

}  // namespace scenes
