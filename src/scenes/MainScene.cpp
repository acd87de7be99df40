// "Main": the hub's manager, its head-up display (money bar, bottom menu,
// village-end buttons, sound switches) and the popups of the hub's taps and
// rewards; the village and the story add their parts in between.
#include "scenes/MainScene.h"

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

// One resource of the money bar: a coloured icon and its amount.
engine::Text* moneyChip(const UiNode& bar, const std::string& name, const std::string& letter,
                        engine::Color color, float x) {
    UiNode chip = UiNode::make(bar, name + "Chip").at({165, 64}, {x, 0}).decor({0, 0, 0, 0.35f});
    moneyIcon(chip, letter, color, {48, 48}, {-52, 0});
    return UiNode::make(chip, name)
        .at({100, 56}, {28, 0})
        .text("0", 28, pal::kText, engine::TextAnchor::MiddleLeft)
        .get<engine::Text>();
}

// A menu button pair: the object `name` with child "0" (usable) and "1" (locked).
MainManager::ButtonPair menuPair(const UiNode& menu, const std::string& name, const std::string& caption,
                                 float x, UiNode* usableOut = nullptr) {
    UiNode pair = UiNode::make(menu, name).at({96, 120}, {x, 0});
    UiNode usable = UiNode::make(pair, "0").stretch().image(pal::kButtonAlt).button();
    label(usable, "Text", caption, {96, 120}, {0, 0}, 20, pal::kText);
    UiNode locked = UiNode::make(pair, "1").stretch().image(pal::kLocked);
    label(locked, "Text", caption + "\nLocked", {96, 120}, {0, 0}, 18, {0.85f, 0.85f, 0.85f, 1});
    if (usableOut) *usableOut = usable;
    return {usable.go(), locked.go()};
}

void buildHud(MainManager& hub, const UiNode& canvas) {
    // The bars and buttons along the top keep clear of a notch; the village
    // ends, the menu and the popups stay on the canvas.
    UiNode hud = safeAreaPanel(canvas);
    // Money bar across the top.
    UiNode bar = UiNode::make(hud, "moneyState").at({720, 96}, {0, 0}, kTop).image(pal::kBar);
    hub.moneyState = bar.go();
    hub.txtMagicStone = moneyChip(bar, "txtMagicStone", "M", pal::kMagicStone, -270);
    hub.txtCoin = moneyChip(bar, "txtCoin", "C", pal::kCoin, -90);
    hub.txtJewel = moneyChip(bar, "txtJewel", "J", pal::kJewel, 90);
    hub.txtWood = moneyChip(bar, "txtWood", "W", pal::kWood, 270);

    // Sound switches under the bar on the right; the sound player comes from "Intro".
    if (SoundManager* sound = SoundManager::instance()) {
        soundSwitchButton(hud, "btnMusic", "Music", true, {150, 56}, {-150, -108}, {1, 1})
            .onClick(sound, &SoundManager::ChangeSoundOptions);
        soundSwitchButton(hud, "btnFx", "FX", false, {120, 56}, {-20, -108}, {1, 1})
            .onClick(sound, &SoundManager::ChangeFxOptions);
    }

    // The daily gift: a rewarded advert pays 3 power stones.
    captionButton(hud, "btnDailyItem", "Daily gift", {200, 56}, {-20, -170}, pal::kButton, {1, 1})
        .onClick(&hub, &MainManager::DailyItem);

    // Quests (hidden at start) under the bar on the left.
    hub.btnQuest = captionButton(hud, "btnQuest", "Quests", {140, 56}, {20, -108}, pal::kButton, {0, 1})
                       .onClick(&hub, &MainManager::OpenQuest)
                       .go();
    UiNode mission = UiNode::make(hud, "missionState").at({300, 80}, {20, -176}, {0, 1}).image(pal::kBar);
    label(mission, "Text", "", {280, 70}, {0, 0}, 22, pal::kText);
    hub.missionState = mission.go();

    // Village ends: shown by the camera once the story allows.
    hub.btnLeftVillage =
        captionButton(canvas, "btnLeftVillage", "< West", {120, 90}, {10, 0}, pal::kButton, kLeft)
            .onClick(&hub, &MainManager::GoLeft)
            .hidden()
            .go();
    hub.btnRightVillage =
        captionButton(canvas, "btnRightVillage", "East >", {120, 90}, {-10, 0}, pal::kButton, kRight)
            .onClick(&hub, &MainManager::GoRight)
            .hidden()
            .go();

    // Bottom menu: seven button pairs, all locked until the story opens them.
    // UImenu covers the canvas (the story parents its click guides on the menu
    // buttons to it at canvas coordinates); the visible bar is its child.
    UiNode menuRoot = UiNode::make(canvas, "UImenu").stretch();
    hub.UImenu = menuRoot.go();
    UiNode menu = UiNode::make(menuRoot, "MenuBar").at({720, 150}, {0, 0}, kBottom).image(pal::kBar);
    UiNode interior, story;
    hub.btnMall = menuPair(menu, "btnMall", "Mall", -300);
    hub.btnShop = menuPair(menu, "btnShop", "Shop", -200);
    hub.btnInterior = menuPair(menu, "btnInterior", "Interior", -100, &interior);
    hub.btnCharacter = menuPair(menu, "btnCharacter", "Members", 0);
    hub.btnInventory = menuPair(menu, "btnInventory", "Items", 100);
    hub.btnStory = menuPair(menu, "btnStory", "Battle", 200, &story);
    hub.btnDispatch = menuPair(menu, "btnDispatch", "Dispatch", 300);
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
    hub.txtRewardTitle = label(reward.box, "txtRewardTitle", "", {560, 70}, {0, 160}, 36);
    UiNode tiles = UiNode::make(reward.box, "rewardParent").at({560, 160}, {0, 10});
    tiles.go()->addComponent<RowLayout>();
    hub.rewardParent = tiles.transform();
    hub.txtRewardInfo = label(reward.box, "txtRewardInfo", "", {560, 50}, {0, -170}, 24);

    // An alert's objects are named after their fields ("txtAlertMsg", ...).
    auto alert = [&hud](const std::string& name, const std::string& prefix,
                        engine::Ref<engine::GameObject>& popupField, engine::Ref<engine::Text>& title,
                        engine::Ref<engine::Text>& msg, engine::Ref<engine::Text>& ok, auto* target,
                        auto method) {
        Popup p = popup(hud, name, {560, 340});
        popupField = p.root.go();
        title = label(p.box, prefix + "Title", "", {520, 60}, {0, 120}, 34);
        msg = label(p.box, prefix + "Msg", "", {520, 150}, {0, 20}, 28);
        UiNode button = UiNode::make(p.box, "btnOK").at({200, 70}, {0, -115}).image(pal::kButton).button();
        button.onClick(target, method);
        ok = label(button, prefix + "OK", "", {200, 70}, {0, 0}, 26, pal::kText);
    };
    alert("popupAlert", "txtAlert", hub.popupAlert, hub.txtAlertTitle, hub.txtAlertMsg, hub.txtAlertOK, &hub,
          &MainManager::HideAlert);
    alert("popupDispatchAlert", "txtDispatchAlert", hub.popupDispatchAlert, hub.txtDispatchAlertTitle,
          hub.txtDispatchAlertMsg, hub.txtDispatchAlertOK, &hub, &MainManager::HideDispatchAlert);

    // Toasts keep their own caption and let taps through.
    auto toast = [&hud](const std::string& name, const std::string& caption, float y) {
        UiNode t = UiNode::make(hud, name).at({480, 80}, {0, y}, kBottom).decor(pal::kBar);
        label(t, "Text", caption, {460, 70}, {0, 0}, 26, pal::kText);
        return t.hidden().go();
    };
    hub.popupToast = toast("popupToast", "Coming soon!", 200);
    hub.popupToast2 = toast("popupToast2", "Coming soon!", 290);

    Popup quests = popup(hud, "QuestPanel", {620, 900});
    label(quests.box, "Title", "Quests", {580, 80}, {0, 390}, 36);
    captionButton(quests.box, "btnClose", "Close", {200, 70}, {0, -400}, pal::kButtonAlt)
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
    return {"Reward" + resource, [resource, color](engine::Transform* parent) -> engine::GameObject* {
                UiNode tile = UiNode::make(parent, "Reward" + resource).at({136, 136}).decor(pal::kPanel);
                moneyIcon(tile, resource, color, {56, 56}, {0, 12});
                label(tile, "Name", resourceName(resource), {130, 26}, {0, 52}, 18);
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
