// "Battle": the battlefield (background, three party slots on the left, three
// enemy slots on the right, marks for the combatant under attack), the head-up
// display (wave caption, turn bar, menu and speed buttons, the party panel
// with gauges and skill buttons), the menu, defeat and reward popups, and the
// block transition above everything.
//
// World units: the camera shows 10.8 units from top to bottom (100 screen
// pixels a unit on the landscape screen, 1080 high), centred on the origin;
// the party stands in a line on the left, the enemies on the right, between
// the top bars and the party panel.
#include <string>
#include <vector>

#include "battle/BattleChar.h"
#include "battle/BattleManager.h"
#include "battle/ChapterMng.h"
#include "content/RosterData.h"
#include "engine/GameObject.h"
#include "engine/ui/BlockTransition.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/world/Animator.h"
#include "engine/world/Camera.h"
#include "engine/world/Sprite.h"
#include "engine/world/SpriteLibrary.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/WorldText.h"
#include "foundation/RewardItem.h"
#include "foundation/UIRaycasterFixed.h"
#include "scenes/BattleScene.h"
#include "scenes/IntroScene.h"
#include "scenes/MainScene.h"
#include "scenes/Palette.h"
#include "scenes/RowLayout.h"
#include "scenes/SafeAreaPanel.h"
#include "scenes/SceneKit.h"
#include "scenes/UiNode.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
namespace pal = palette;

const Vec3 kPartySlots[3] = {{-3.3f, -0.7f, 0}, {-5.9f, -1.2f, 0}, {-8.4f, -0.7f, 0}};
const Vec3 kEnemySlots[3] = {{3.3f, -0.7f, 0}, {5.9f, -1.2f, 0}, {8.4f, -0.7f, 0}};
constexpr Vec3 kFigure{kFigureScale, kFigureScale, 1};
constexpr int kOrderFigure = 5;
constexpr int kOrderMark = 4;
constexpr Color kTurnMark{1, 0.85f, 0.2f, 1};
constexpr Color kHpFill = BattleChar::kHealthy;
constexpr Color kSpFill{0.30f, 0.62f, 0.98f, 1};
constexpr Vec2 kTopLeft{0, 1}, kTopRight{1, 1};
// Canvas units (the landscape canvas, 1080 high).
constexpr float kTopBarH = 100, kPanelH = 200;

engine::Sprite* picture(const std::string& name, float w, float h, Color color) {
    if (engine::Sprite* s = engine::Sprite::find(name)) return s;
    return engine::Sprite::make(name, w, h, color);
}

GameObject* spriteObj(engine::Transform* parent, const std::string& name, engine::Sprite* sprite, Vec3 pos,
                      int order) {
    GameObject* go = GameObject::create(name, parent);
    go->transform()->setLocalPosition(pos);
    auto* r = go->addComponent<engine::SpriteRenderer>();
    r->setSprite(sprite);
    r->setSortingOrder(order);
    return go;
}

engine::Prefab damageTextPrefab() {
    return {"TextDamages", [](engine::Transform* parent) -> GameObject* {
                GameObject* root = GameObject::create("TextDamages", parent);
                GameObject* text = GameObject::create("Text", root->transform());
                auto* t = text->addComponent<engine::WorldText>();
                t->setFontSize(40);
                // About a hundred pixels high, deep red so it reads over the hit's burst.
                t->setCharacterSize(0.26f);
                t->setColor({0.78f, 0.05f, 0.05f, 1});
                t->setSortingOrder(30);
                return root;
            }};
}

engine::Prefab effectPrefab(const std::string& name, Vec2 size, Color color) {
    engine::Sprite* pic = picture(name, size.x, size.y, color);
    return {name, [name, pic](engine::Transform* parent) -> GameObject* {
                GameObject* go = spriteObj(parent, name, pic, {0, 0, 0}, 20);
                go->transform()->setLocalScale(kFigure);
                return go;
            }};
}

void buildWorld(BattleManager& battle, GameObject* root) {
    GameObject* camObj = GameObject::create("Main Camera", root->transform());
    camObj->transform()->setPosition({0, 0, -10});
    auto* cam = camObj->addComponent<engine::Camera>();
    cam->setOrthographic(true);
    cam->setOrthographicSize(kFieldH / 2);
    cam->setBackgroundColor({0.18f, 0.24f, 0.2f, 1});

    GameObject* bg =
        spriteObj(root->transform(), "Bg", picture("Battlefield", kFieldW, kFieldH, {0.3f, 0.45f, 0.32f, 1}),
                  {0, 0, 5}, -10);
    battle.Bg = bg->getComponent<engine::SpriteRenderer>();

    // Halos behind the combatant under attack.
    battle.enemyTargetMark =
        spriteObj(root->transform(), "TargetMarkEnemy",
                  picture("target", 1.9f, 2.1f, {0.95f, 0.2f, 0.15f, 0.55f}), {}, kOrderMark);
    battle.charTargetMark =
        spriteObj(root->transform(), "TargetMarkChar",
                  picture("under attack", 1.9f, 2.1f, {0.95f, 0.2f, 0.15f, 0.55f}), {}, kOrderMark);
    battle.enemyTargetMark->transform()->setLocalScale(kFigure);
    battle.charTargetMark->transform()->setLocalScale(kFigure);
    battle.enemyTargetMark->setActive(false);
    battle.charTargetMark->setActive(false);

    engine::Prefab memberBar = hpBarPrefab("CharHpBar", kFigureBarSize, kHpFill);
    for (int i = 0; i < 3; ++i) {
        GameObject* slot =
            spriteObj(root->transform(), "CharSlot" + std::to_string(i),
                      picture("member", 1.2f, 1.7f, pal::kLocked), kPartySlots[i], kOrderFigure);
        slot->transform()->setLocalScale(kFigure);
        slot->addComponent<engine::Animator>()->setDefaultState("Idle");
        slot->addComponent<engine::SpriteLibrary>();
        auto* bc = slot->addComponent<BattleChar>();
        bc->entryNumber = i;
        bc->HpBarObj = memberBar;
        bc->hpBarOffsetY = 1.1f * kFigureScale;
        GameObject* hit = GameObject::create("HitPoint", slot->transform());
        hit->transform()->setLocalPosition({0, 0.4f, 0});
        bc->tfHitPoint = hit->transform();
        // The mark over the member whose turn it is.
        GameObject* mark =
            spriteObj(slot->transform(), "turnMark", picture("Turn mark", 0.7f, 0.45f, kTurnMark),
                      {0, 1.45f, 0}, kOrderFigure + 1);
        mark->setActive(false);
        battle.turnMark.emplace_back(mark);
        battle.CharObjects.emplace_back(slot);
    }
    for (int s = 0; s < 3; ++s) {
        GameObject* slot = GameObject::create("EnemySlot" + std::to_string(s), root->transform());
        slot->transform()->setLocalPosition(kEnemySlots[s]);
        slot->transform()->setLocalScale(kFigure);
        battle.EnemyObjects.emplace_back(slot);
    }

    GameObject* fx = GameObject::create("DamageTexts", root->transform());
    battle.DamageTextParent = fx->transform();
    battle.DamageText = damageTextPrefab();
    battle.normalEffect = effectPrefab("hit!", {0.9f, 0.9f}, {1, 0.95f, 0.6f, 0.9f});
    battle.CharacterSkill_1 = {engine::Prefab{},
                               effectPrefab("Blaze!", {1.8f, 1.8f}, {1, 0.5f, 0.15f, 0.85f})};
    battle.CharacterSkill_2 = {engine::Prefab{},
                               effectPrefab("Storm!", {1.8f, 1.8f}, {0.45f, 0.8f, 1, 0.85f})};
}

engine::Slider* gauge(const UiNode& parent, const std::string& name, Vec2 size, Vec2 pos, Color fill) {
    GameObject* bar = engine::instantiate(hpBarPrefab("Gauge", size, fill), parent.transform());
    bar->setName(name);
    auto* rect = static_cast<engine::RectTransform*>(bar->transform());
    rect->setAnchoredPosition(pos);
    return bar->getComponent<engine::Slider>();
}

void buildHud(BattleManager& battle, const UiNode& hud) {
    // Head-up bars first, so the panels and popups draw over them.
    UiNode bars = UiNode::make(hud, "HpBars").stretch();
    battle.objHpUiParent = bars.go();

    // The top bar keeps clear of a notch.
    UiNode top = UiNode::make(safeAreaPanel(hud), "TopBar").band(kTopBarH).decor(pal::kBar);
    battle.txtWaveInfo = label(top, "txtWaveInfo", "WAVE 1-1", {420, 80}, {0, 0}, 46, pal::kText);
    captionButton(top, "btnMenu", "Menu", {170, 76}, {-16, -12}, pal::kButtonAlt, kTopRight)
        .onClick(&battle, &BattleManager::OpenMenu);
    UiNode speed = captionButton(top, "btnSpeed", "", {150, 76}, {16, -12}, pal::kButton, kTopLeft)
                       .onClick(&battle, &BattleManager::ChangeSpeed);
    speed.get<engine::Text>();
    battle.speedBtn = speed.get<engine::Image>();
    battle.speedBtnImgs = {picture("Speed x1", 1.1f, 0.64f, pal::kButton),
                           picture("Speed x2", 1.1f, 0.64f, {0.95f, 0.6f, 0.2f, 1})};
    battle.speedBtn->setSprite(battle.speedBtnImgs[0].get());
    if (auto* caption = speed.go()->transform()->children()[0]->gameObject()) caption->setActive(false);

    // The turn bar's left edge is the screen's, so a thumbnail's anchored x is
    // also its x on screen (the turn bar keeps each thumbnail's x).
    // It runs under the top bar's left half, clear of the figures' heads.
    UiNode turns = UiNode::make(hud, "TurnBar").at({760, 120}, {0, -kTopBarH - 6}, kTopLeft);
    UiNode turnsBack = UiNode::make(turns, "Back").stretch().decor({0, 0, 0, 0.35f});
    kitPanel(turnsBack, {0, 0, 0, 0.35f}, {760, 120});
    for (int i = 0; i < 6; ++i) {
        UiNode thumb = UiNode::make(turns, "TurnThumb" + std::to_string(i))
                           .at({90, 90}, {75.0f + 120.0f * i, 0}, {0, 0.5f});
        thumb.rect()->setPivot({0.5f, 0.5f});
        thumb.decor({1, 1, 1, 1});
        battle.turnThumbs.emplace_back(thumb.get<engine::Image>());
    }

    // The party panel along the bottom.
    // The party panel along the bottom: one entry a member, its picture left
    // of its gauges and skill button.
    UiNode panel = UiNode::make(hud, "PartyPanel").band(kPanelH, 0, 0).decor(pal::kBar);
    void (BattleManager::*skills[3])() = {&BattleManager::ActionSkill_A, &BattleManager::ActionSkill_B,
                                          &BattleManager::ActionSkill_C};
    for (int j = 0; j < 3; ++j) {
        UiNode entry = UiNode::make(panel, "charState" + std::to_string(j))
                           .at({420, kPanelH - 20}, {-440.0f + 440.0f * j, 0})
                           .decor({0.2f, 0.22f, 0.26f, 1});
        kitPanel(entry, {0.2f, 0.22f, 0.26f, 1}, {420, kPanelH - 20});
        UiNode thumb = UiNode::make(entry, "Thumb").at({150, 150}, {-120, 0}).decor({1, 1, 1, 1});
        battle.charUiThumbs.emplace_back(thumb.get<engine::Image>());
        battle.charHpGauge.emplace_back(gauge(entry, "HpGauge", {220, 26}, {80, 48}, kHpFill));
        battle.charSpGauge.emplace_back(gauge(entry, "SpGauge", {220, 16}, {80, 16}, kSpFill));
        battle.charSpGauge.back()->setValue(0);
        UiNode skill =
            captionButton(entry, "btnSkill", "SKILL", {210, 64}, {80, -42}, {0.9f, 0.45f, 0.15f, 1})
                .onClick(&battle, skills[j]);
        skill.hidden();
        battle.skillBtns.emplace_back(skill.go());
        entry.hidden();
        battle.charState.emplace_back(entry.go());
    }

    // Popups (time stops while one is open).
    Popup more = popup(hud, "popupMore", {520, 420});
    title(more.box, "Title", "Paused", {480, 70}, {0, 140}, 40);
    captionButton(more.box, "btnContinue", "Continue", {300, 80}, {0, 20}, pal::kButton)
        .onClick(&battle, &BattleManager::ClosePopup);
    captionButton(more.box, "btnBackToMain", "Back to village", {300, 80}, {0, -100}, pal::kButtonAlt)
        .onClick(&battle, &BattleManager::BackToMain);
    battle.popupMore = more.root.go();

    Popup defeat = popup(hud, "popupDefeat", {540, 380});
    title(defeat.box, "Title", "Defeat...", {500, 80}, {0, 110}, 44);
    label(defeat.box, "Info", "The party has fallen.", {500, 60}, {0, 30}, 26);
    captionButton(defeat.box, "btnBackToMain", "Back to village", {300, 80}, {0, -100}, pal::kButtonAlt)
        .onClick(&battle, &BattleManager::BackToMain);
    battle.popupDefeat = defeat.root.go();

    Popup reward = popup(hud, "popupReward", {600, 520});
    title(reward.box, "Title", "Victory!", {560, 80}, {0, 190}, 46);
    UiNode tiles = UiNode::make(reward.box, "rewardParent").at({560, 160}, {0, 40});
    tiles.go()->addComponent<RowLayout>();
    battle.rewardParent = tiles.transform();
    captionButton(reward.box, "btnBackToMain", "Back to village", {260, 80}, {-140, -180}, pal::kButtonAlt)
        .onClick(&battle, &BattleManager::BackToMain);
    captionButton(reward.box, "btnNext", "Onward", {240, 80}, {150, -180}, pal::kButton)
        .onClick(&battle, &BattleManager::NextScene);
    battle.popupReward = reward.root.go();
    battle.rewardCoinPref = rewardTilePrefab("Coin", pal::kCoin);
    battle.rewardPowerStonePref = rewardTilePrefab("PowerStone", pal::kPowerStone);
    battle.rewardReputationPref = rewardTilePrefab("Reputation", pal::kReputation);
    battle.rewardJewelPref = rewardTilePrefab("Jewel", pal::kJewel);
    battle.rewardWoodPref = rewardTilePrefab("Wood", pal::kWood);
}

}  // namespace

void buildBattleScene() {
    // Content first: a damaged file stops the scene before any object exists.
    content::BattleContent data = content::loadBattleContent(content::loadRoster());
    buildPersistentServices();
    buildBattleTables(data);

    GameObject* root = GameObject::create("Battle");
    GameObject* managerObj = GameObject::create("BattleManager", root->transform());
    BattleManager& battle = *managerObj->addComponent<BattleManager>();
    buildWorld(battle, root);

    UiNode hud = UiNode::make(nullptr, "CanvasBattle");
    hud.go()->addComponent<engine::Canvas>()->setSortingOrder(10);
    hud.go()->addComponent<UIRaycasterFixed>();
    buildHud(battle, hud);

    UiNode cover = UiNode::make(nullptr, "CanvasTransition");
    cover.go()->addComponent<engine::Canvas>()->setSortingOrder(500);
    cover.go()->addComponent<UIRaycasterFixed>();
    UiNode blocks = UiNode::make(cover, "BlockTransition").stretch();
    battle.transition = blocks.go()->addComponent<engine::BlockTransition>();
    // Between waves the field stays in view under a dim, as other screens fade.
    battle.transition->setGrid(1, 1);
    battle.transition->setFade(true);
    battle.transition->setColor({0.06f, 0.06f, 0.08f, 0.6f});
    battle.transition->setDuration(0.35);
}

}  // namespace scenes
