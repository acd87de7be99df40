// "Main": the hub's manager, its head-up display (money bar, bottom menu,
// village-end buttons, sound switches) and the popups of the hub's taps and
// rewards; the village and the story add their parts in between.
#include "scenes/MainScene.h"

#include <algorithm>
#include <string>

#include "content/RosterData.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "foundation/RewardItem.h"
#include "foundation/SoundManager.h"
#include "foundation/UIRaycasterFixed.h"
#include "hub/MainManager.h"
#include "scenes/IntroScene.h"
#include "scenes/Palette.h"
#include "scenes/RowLayout.h"
#include "scenes/SafeAreaPanel.h"
#include "scenes/SceneKit.h"
#include "scenes/UiNode.h"

namespace scenes {

namespace {

using engine::Vec2;
namespace pal = palette;

constexpr Vec2 kTop{0.5f, 1}, kBottom{0.5f, 0}, kLeft{0, 0.5f}, kRight{1, 0.5f}, kCentre{0.5f, 0.5f};

constexpr Vec2 kChip{200, 64};
constexpr Vec2 kMenuButton{136, 156};
constexpr float kMenuStep = 150;

// One resource of the money bar: its icon and its amount on a rounded chip.
engine::Text* moneyChip(const UiNode& bar, const std::string& name, const std::string& letter,
                        engine::Color color, float x) {
    UiNode chip = UiNode::make(bar, name + "Chip").at(kChip, {x, 0});
    kitButton(chip, {0.2f, 0.22f, 0.27f, 1}, kChip).get<engine::Image>()->setRaycastTarget(false);
    moneyIcon(chip, letter, color, {52, 52}, {-66, 2});
    return UiNode::make(chip, name)
        .at({124, 56}, {30, 2})
        .text("0", 30, pal::kText, engine::TextAnchor::MiddleLeft)
        .get<engine::Text>();
}

// The picture of a menu button, above its caption.
void menuFace(const UiNode& button, const std::string& caption, engine::Color tint) {
    std::string name = "Menu " + caption;
    engine::Sprite* s = engine::Sprite::find(name);
    if (!s) s = engine::Sprite::make(name, 1, 1, pal::kPanel);
    UiNode::make(button, "Icon")
        .at({84, 84}, {0, -12}, {0.5f, 1})
        .decor(tint)
        .get<engine::Image>()
        ->setSprite(s);
}

// A menu button pair: the object `name` with child "0" (usable) and "1"
// (locked: greyed, with a lock badge).
MainManager::ButtonPair menuPair(const UiNode& menu, const std::string& name, const std::string& caption,
                                 float x, UiNode* usableOut = nullptr) {
    UiNode pair = UiNode::make(menu, name).at(kMenuButton, {x, 0});
    UiNode usable = UiNode::make(pair, "0").stretch().button();
    kitButton(usable, pal::kButtonAlt, kMenuButton);
    menuFace(usable, caption, engine::Color::white());
    title(usable, "Text", caption, {128, 40}, {0, 22}, 22, pal::kText, {0.5f, 0});
    UiNode locked = UiNode::make(pair, "1").stretch();
    kitButton(locked, pal::kLocked, kMenuButton);
    menuFace(locked, caption, {0.62f, 0.62f, 0.62f, 1});
    label(locked, "Text", caption + "\nLocked", {128, 52}, {0, 14}, 18, {0.9f, 0.9f, 0.9f, 1}, {0.5f, 0});
    lockBadge(locked, 52);
    if (usableOut) *usableOut = usable;
    return {usable.go(), locked.go()};
}

void buildHud(MainManager& hub, const UiNode& canvas) {
    // The bars and buttons along the top keep clear of a notch; the village
    // ends, the menu and the popups stay on the canvas.
    UiNode hud = safeAreaPanel(canvas);
    // Money bar at the top's middle.
    const Vec2 barSize{4 * (kChip.x + 16) + 24, 92};
    UiNode bar = UiNode::make(hud, "moneyState").at(barSize, {0, -8}, kTop);
    kitPanel(bar, pal::kBar, barSize);
    hub.moneyState = bar.go();
    const float step = kChip.x + 16;
    hub.txtMagicStone = moneyChip(bar, "txtMagicStone", "M", pal::kMagicStone, -1.5f * step);
    hub.txtCoin = moneyChip(bar, "txtCoin", "C", pal::kCoin, -0.5f * step);
    hub.txtJewel = moneyChip(bar, "txtJewel", "J", pal::kJewel, 0.5f * step);
    hub.txtWood = moneyChip(bar, "txtWood", "W", pal::kWood, 1.5f * step);

    // Sound switches in the top-right corner; the sound player comes from "Intro".
    if (SoundManager* sound = SoundManager::instance()) {
        soundSwitchButton(hud, "btnMusic", "Music", true, {170, 70}, {-174, -16}, {1, 1})
            .onClick(sound, &SoundManager::ChangeSoundOptions);
        soundSwitchButton(hud, "btnFx", "FX", false, {140, 70}, {-20, -16}, {1, 1})
            .onClick(sound, &SoundManager::ChangeFxOptions);
    }

    // The daily gift: a rewarded advert pays 3 power stones. In the bottom-right
    // corner, below the panels that open over the village, so none of it
    // sticks out past their corner.
    captionButton(hud, "btnDailyItem", "Daily gift", {220, 70}, {-20, 20}, pal::kButton, {1, 0})
        .onClick(&hub, &MainManager::DailyItem);

    // Quests (hidden at start) in the top-left corner, the mission under them.
    hub.btnQuest = captionButton(hud, "btnQuest", "Quests", {170, 70}, {20, -16}, pal::kButton, {0, 1})
                       .onClick(&hub, &MainManager::OpenQuest)
                       .go();
    UiNode mission = UiNode::make(hud, "missionState").at({340, 90}, {20, -100}, {0, 1});
    kitPanel(mission, pal::kBar, {340, 90});
    label(mission, "Text", "", {316, 80}, {0, 0}, 24, pal::kText);
    hub.missionState = mission.go();

    // Village ends: shown by the camera once the story allows. They stay on
    // the canvas (the story finds them there), moved in by a notch's inset.
    const engine::Rect safe = engine::Engine::current().device().safeArea();
    const float screenW = static_cast<float>(engine::Engine::current().device().screenWidth());
    const float leftInset = std::max(0.f, safe.x), rightInset = std::max(0.f, screenW - safe.xMax());
    hub.btnLeftVillage =
        captionButton(canvas, "btnLeftVillage", "< West", {150, 96}, {16 + leftInset, 0}, pal::kButton, kLeft)
            .onClick(&hub, &MainManager::GoLeft)
            .hidden()
            .go();
    hub.btnRightVillage = captionButton(canvas, "btnRightVillage", "East >", {150, 96}, {-16 - rightInset, 0},
                                        pal::kButton, kRight)
                              .onClick(&hub, &MainManager::GoRight)
                              .hidden()
                              .go();

    // Bottom menu: seven button pairs, all locked until the story opens them.
    // UImenu covers the canvas (the story parents its click guides on the menu
    // buttons to it at canvas coordinates); the visible bar is its child.
    UiNode menuRoot = UiNode::make(canvas, "UImenu").stretch();
    hub.UImenu = menuRoot.go();
    const Vec2 menuSize{7 * kMenuStep + 40, kMenuButton.y + 24};
    // In the bottom-left corner: the party's figures stand on the road right
    // of the screen's middle where the story places them, feet in view.
    UiNode menu = UiNode::make(menuRoot, "MenuBar").at(menuSize, {20 + leftInset, 4}, {0, 0});
    kitPanel(menu, pal::kBar, menuSize);
    UiNode interior, story;
    hub.btnMall = menuPair(menu, "btnMall", "Mall", -3 * kMenuStep);
    hub.btnShop = menuPair(menu, "btnShop", "Shop", -2 * kMenuStep);
    hub.btnInterior = menuPair(menu, "btnInterior", "Interior", -kMenuStep, &interior);
    hub.btnCharacter = menuPair(menu, "btnCharacter", "Members", 0);
    hub.btnInventory = menuPair(menu, "btnInventory", "Items", kMenuStep);
    hub.btnStory = menuPair(menu, "btnStory", "Battle", 2 * kMenuStep, &story);
    hub.btnDispatch = menuPair(menu, "btnDispatch", "Dispatch", 3 * kMenuStep);
    interior.onClick(&hub, &MainManager::Interior);
    story.onClick(&hub, &MainManager::OpenMap);
}

// The popups of the hub's own operations. Built after the village's and the
// story's parts so that an alert shows above their popups.
void buildPopups(MainManager& hub, const UiNode& hud) {
    // Reward: tap anywhere to close.
    Popup reward = popup(hud, "popupReward", {600, 440});
    reward.root.onClick(&hub, &MainManager::ClosePopup);
    reward.box.go()->getComponent<engine::Image>()->setRaycastTarget(false);
    hub.popupReward = reward.root.go();
    hub.txtRewardTitle = title(reward.box, "txtRewardTitle", "", {560, 70}, {0, 160}, 38);
    UiNode tiles = UiNode::make(reward.box, "rewardParent").at({560, 160}, {0, 10});
    tiles.go()->addComponent<RowLayout>();
    hub.rewardParent = tiles.transform();
    hub.txtRewardInfo = label(reward.box, "txtRewardInfo", "", {560, 50}, {0, -160}, 24);

    // An alert's objects are named after their fields ("txtAlertMsg", ...).
    auto alert = [&hud](const std::string& name, const std::string& prefix,
                        engine::Ref<engine::GameObject>& popupField, engine::Ref<engine::Text>& title,
                        engine::Ref<engine::Text>& msg, engine::Ref<engine::Text>& ok, auto* target,
                        auto method) {
        Popup p = popup(hud, name, {560, 340});
        popupField = p.root.go();
        title = scenes::title(p.box, prefix + "Title", "", {520, 60}, {0, 120}, 36);
        msg = label(p.box, prefix + "Msg", "", {520, 150}, {0, 20}, 28);
        UiNode button = UiNode::make(p.box, "btnOK").at({200, 70}, {0, -115}).button();
        kitButton(button, pal::kButton, {200, 70});
        button.onClick(target, method);
        ok = scenes::title(button, prefix + "OK", "", {200, 60}, {0, 3}, 26, pal::kText);
    };
    alert("popupAlert", "txtAlert", hub.popupAlert, hub.txtAlertTitle, hub.txtAlertMsg, hub.txtAlertOK, &hub,
          &MainManager::HideAlert);
    alert("popupDispatchAlert", "txtDispatchAlert", hub.popupDispatchAlert, hub.txtDispatchAlertTitle,
          hub.txtDispatchAlertMsg, hub.txtDispatchAlertOK, &hub, &MainManager::HideDispatchAlert);

    // Toasts keep their own caption and let taps through.
    auto toast = [&hud](const std::string& name, const std::string& caption, float y) {
        UiNode t = UiNode::make(hud, name).at({480, 80}, {0, y}, kBottom);
        kitPanel(t, pal::kBar, {480, 80}).get<engine::Image>()->setRaycastTarget(false);
        label(t, "Text", caption, {460, 70}, {0, 0}, 26, pal::kText);
        return t.hidden().go();
    };
    hub.popupToast = toast("popupToast", "Coming soon!", 220);
    hub.popupToast2 = toast("popupToast2", "Coming soon!", 310);

    Popup quests = popup(hud, "QuestPanel", {640, 760});
    title(quests.box, "Title", "Quests", {580, 80}, {0, 320}, 40);
    captionButton(quests.box, "btnClose", "Close", {200, 70}, {0, -320}, pal::kButtonAlt)
        .onClick(&hub, &MainManager::CloseQuest);
    hub.QuestPanel = quests.root.go();

    Popup approve = popup(hud, "popupApprovSubs", {560, 320});
    label(approve.box, "Message", "A new member wants to join the village!", {520, 150}, {0, 40}, 28);
    captionButton(approve.box, "btnOK", "OK", {200, 70}, {0, -105}, pal::kButton)
        .onClick(&hub, &MainManager::ApprovalSubscription);
    hub.popupApprovSubs = approve.root.go();
}

}  // namespace

engine::Prefab rewardTilePrefab(const std::string& resource, engine::Color color) {
    return {
        "Reward" + resource, [resource, color](engine::Transform* parent) -> engine::GameObject* {
            // Wide enough for "Power Stone" inside its frame.
            UiNode tile = UiNode::make(parent, "Reward" + resource).at({148, 136});
            kitPanel(tile, {1, 0.99f, 0.95f, 1}, {148, 136}).get<engine::Image>()->setRaycastTarget(false);
            // The name clear of the tile's top frame, the picture between it and the amount.
            moneyIcon(tile, resource, color, {46, 46}, {0, 8});
            label(tile, "Name", resourceName(resource), {130, 26}, {0, 45}, 18);
            auto* item = tile.go()->addComponent<RewardItem>();
            // The amount reads on a dark strip, so a shortage's light red shows on the cream popups.
            UiNode::make(tile, "AmountBack").at({130, 40}, {0, -42}).decor(pal::kBar);
            item->txtAmount = label(tile, "txtAmount", "0", {130, 40}, {0, -42}, 28, pal::kText);
            return tile.go();
        }};
}

void buildMainScene() {
    MainSceneParts parts;
    parts.roster = content::loadRoster();

    buildPersistentServices();

    parts.root = engine::GameObject::create("Main");
    engine::GameObject* hubObj = engine::GameObject::create("MainManager", parts.root->transform());
    MainManager& hub = *hubObj->addComponent<MainManager>();
    parts.hub = &hub;
    hub.rewardCoinPref = rewardTilePrefab("Coin", pal::kCoin);
    hub.rewardJewelPref = rewardTilePrefab("Jewel", pal::kJewel);
    hub.rewardMagicStonePref = rewardTilePrefab("MagicStone", pal::kMagicStone);
    hub.rewardPowerStonePref = rewardTilePrefab("ManaStone", pal::kPowerStone);
    hub.rewardReputationPref = rewardTilePrefab("Reputation", pal::kReputation);
    hub.rewardWoodPref = rewardTilePrefab("Wood", pal::kWood);

    parts.world = engine::GameObject::create("World", parts.root->transform());

    UiNode hud = UiNode::make(nullptr, "CanvasHUD");
    hud.go()->addComponent<engine::Canvas>()->setSortingOrder(10);
    hud.go()->addComponent<UIRaycasterFixed>();
    parts.hudCanvas = hud.go();
    buildHud(hub, hud);

    try {
        buildMainShop(parts);
        buildMainVillage(parts);
        buildMainStory(parts);
        buildMainMap(parts);
        buildMainDispatch(parts);
    } catch (...) {
        // A damaged content file of the village or the story: no half-built
        // hub; the scene stays empty and the reason is logged.
        int scene = parts.root->sceneId();
        for (engine::GameObject* obj : engine::Engine::current().rootObjects())
            if (obj->sceneId() == scene) engine::destroy(obj);
        throw;
    }
    // The story player of this load gets the roster unless its builder gave it one.
    for (DialogueSystem* story : engine::findObjectsOfType<DialogueSystem>(true))
        if (story->gameObject()->sceneId() == parts.root->sceneId() && story->characters.empty())
            story->characters = parts.roster;

    buildPopups(hub, hud);
}

}  // namespace scenes
