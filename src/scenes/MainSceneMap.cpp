// "Main", the chapter map: the shared chapter and statistics tables, the map
// with a button, lock cover and "new" mark per chapter, the stage panel with
// its stage list climbing from stage 1 at the bottom, the stage view with
// rewards, enemy thumbnails and the three party slots, and the party picker.
#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Sprite.h"
#include "hub/EnemyItem.h"
#include "hub/FightMemberItem.h"
#include "hub/MainManager.h"
#include "content/BattleData.h"
#include "scenes/BattleScene.h"
#include "scenes/ColumnLayout.h"
#include "scenes/MainScene.h"
#include "scenes/Palette.h"
#include "scenes/RowLayout.h"
#include "scenes/SceneKit.h"
#include "scenes/UiNode.h"

namespace scenes {

namespace {

using engine::Color;
using engine::Vec2;
namespace pal = palette;

// One more chapter on the map than there is content: it shows what is to come, locked.
constexpr int kChaptersToCome = 1;
constexpr int kStageButtons = 6;
constexpr float kStageSpacing = 107;
constexpr float kStageBase = 170;  // button 1 above the list's foot
constexpr Color kMapBack{0.16f, 0.22f, 0.18f, 0.97f};
constexpr Color kNew{0.92f, 0.22f, 0.2f, 1};

engine::Sprite* picture(const std::string& name, float w, float h, Color color) {
    if (engine::Sprite* s = engine::Sprite::find(name)) return s;
    return engine::Sprite::make(name, w, h, color);
}

void buildChapterMap(MainManager& hub, const UiNode& hud, const content::BattleContent& data) {
    UiNode panel = UiNode::make(hud, "ChapterPanel").stretch().image(kMapBack);
    label(panel, "Title", "Chapter Map", {600, 90}, {0, 520}, 48, pal::kText);
    int chapters = static_cast<int>(data.chapters.size()) + kChaptersToCome;
    for (int c = 0; c < chapters; ++c) {
        std::string n = std::to_string(c);
        std::string title = c < static_cast<int>(data.chapters.size())
                                ? data.chapters[static_cast<size_t>(c)].name
                                : "Coming soon";
        UiNode btn = UiNode::make(panel, "btnChapter" + n)
                         .at({520, 200}, {0, 260.0f - 260.0f * static_cast<float>(c)})
                         .image(pal::kPanel)
                         .button()
                         .onClick(&hub, &MainManager::SelectChapter, c);
        label(btn, "Number", "Chapter " + std::to_string(c + 1), {480, 60}, {0, 40}, 36);
        hub.txtChapterTitle.emplace_back(label(btn, "txtChapterTitle", title, {480, 50}, {0, -30}, 28));
        UiNode lock = UiNode::make(btn, "Lock").stretch().decor({0.1f, 0.1f, 0.12f, 0.75f});
        label(lock, "Text", "Locked", {160, 44}, {-170, 70}, 28, pal::kText);
        hub.chapterLockObj.emplace_back(lock.go());
        UiNode fresh = UiNode::make(btn, "New").at({90, 44}, {-10, -10}, {1, 1}).decor(kNew);
        label(fresh, "Text", "NEW", {90, 44}, {0, 0}, 24, pal::kText);
        hub.chapterNewObj.emplace_back(fresh.hidden().go());
    }
    captionButton(panel, "btnCloseMap", "Close", {220, 80}, {0, 90}, pal::kButtonAlt, {0.5f, 0})
        .onClick(&hub, &MainManager::CloseMap);
    hub.ChapterPanel = panel.hidden().go();
}

void buildStagePanel(MainManager& hub, const UiNode& hud, const content::BattleContent& data) {
    UiNode panel = UiNode::make(hud, "StagePanel").stretch().image({1, 1, 1, 1});
    hub.imgStage_ChapterBg = panel.get<engine::Image>();
    for (const content::ChapterSpec& ch : data.chapters)
        hub.stage_ChapterBgs.emplace_back(picture("Map " + ch.name, 7.2f, 12.8f, ch.background));
    hub.txtStage_ChapterNumber =
        label(panel, "txtStage_ChapterNumber", "Chapter 1", {400, 80}, {0, 540}, 44, pal::kText);

    // Stage list: stage 1 at the bottom, the path climbing up.
    // The list scrolls down as stages open, so the buttons start high enough to stay in its box.
    UiNode list = UiNode::make(panel, "StageList").at({200, 840}, {20, 150}, {0, 0}).decor({0, 0, 0, 0.25f});
    UiNode content = UiNode::make(list, "Content").at({200, 840}, {0, 0}, {0.5f, 0});
    hub.stageListScrollCotentTransf = content.rect();
    UiNode line =
        UiNode::make(content, "stageListLine").at({10, 0}, {0, kStageBase + 48}, {0.5f, 0}).decor(pal::kCoin);
    hub.stageListLine = line.rect();
    hub.stageBtnBgs = {picture("Stage locked", 0.9f, 0.9f, pal::kLocked),
                       picture("Stage open", 0.9f, 0.9f, pal::kPanel),
                       picture("Stage selected", 0.9f, 0.9f, pal::kCoin),
                       picture("Stage 10 locked (boss)", 0.9f, 0.9f, {0.4f, 0.25f, 0.3f, 1}),
                       picture("Stage 15 locked (boss)", 0.9f, 0.9f, {0.4f, 0.25f, 0.3f, 1})};
    for (int i = 0; i < kStageButtons; ++i) {
        UiNode btn = UiNode::make(content, "btnStage" + std::to_string(i))
                         .at({96, 96}, {0, kStageBase + kStageSpacing * static_cast<float>(i)}, {0.5f, 0})
                         .image({1, 1, 1, 1})
                         .button()
                         .onClick(&hub, &MainManager::SelectStage, i);
        hub.imgStageBtn.emplace_back(btn.get<engine::Image>());
        UiNode marker = UiNode::make(btn, "Marker").at({116, 116}).decor({1, 0.9f, 0.3f, 0.35f});
        marker.rect()->setAsFirstSibling();
        hub.stageSelectMarker.emplace_back(marker.hidden().go());
        hub.txtStageBtnNum.emplace_back(label(btn, "Number", std::to_string(i + 1), {96, 96}, {0, 0}, 36));
    }

    // Stage view: number, rewards, enemies, party, and the start button.
    UiNode view = UiNode::make(panel, "StageView").at({460, 900}, {-20, 150}, {1, 0}).image(pal::kPanel);
    hub.txtStage_StageNumber = label(view, "txtStage_StageNumber", "Stage 1", {420, 70}, {0, 390}, 40);
    label(view, "RewardsTitle", "Rewards", {420, 40}, {0, 320}, 26);
    UiNode rewards = UiNode::make(view, "StageRewardParent").at({440, 140}, {0, 230});
    rewards.go()->addComponent<RowLayout>()->spacing = 8;
    hub.StageRewardParent = rewards.transform();
    label(view, "EnemiesTitle", "Enemies", {420, 40}, {0, 130}, 26);
    UiNode enemies = UiNode::make(view, "StageEnemyParent").at({440, 110}, {0, 55});
    enemies.go()->addComponent<RowLayout>()->spacing = 10;
    hub.StageEnemyParent = enemies.transform();
    hub.EnemyThumbPref = {
        "EnemyThumb", [](engine::Transform* parent) -> engine::GameObject* {
            UiNode thumb = UiNode::make(parent, "EnemyThumb").at({100, 100}).decor({1, 1, 1, 1});
            thumb.go()->addComponent<EnemyItem>()->img = thumb.get<engine::Image>();
            return thumb.go();
        }};
    label(view, "PartyTitle", "Party (tap a slot)", {420, 40}, {0, -40}, 26);
    hub.defaultSlotImg = picture("Empty slot", 1.1f, 1.1f, {0.8f, 0.76f, 0.68f, 1});
    for (int i = 0; i < 3; ++i) {
        UiNode slot = UiNode::make(view, "PartySlot" + std::to_string(i))
                          .at({120, 120}, {-140.0f + 140.0f * static_cast<float>(i), -130})
                          .image({1, 1, 1, 1}, hub.defaultSlotImg.get())
                          .button()
                          .onClick(&hub, &MainManager::ShowFightableMember, i);
        hub.selectedMemberImgs.emplace_back(slot.get<engine::Image>());
    }
    captionButton(view, "btnChallenge", "Fight!", {300, 90}, {0, -280}, pal::kButton)
        .onClick(&hub, &MainManager::ChallengeBattle);
    captionButton(view, "btnCloseStageList", "Back", {200, 70}, {0, -390}, pal::kButtonAlt)
        .onClick(&hub, &MainManager::CloseStageList);
    hub.StagePanel = panel.hidden().go();
}

void buildPartyPicker(MainManager& hub, const UiNode& hud) {
    Popup p = popup(hud, "PopupBattleMember", {560, 760});
    label(p.box, "Title", "Choose a member", {520, 70}, {0, 320}, 36);
    UiNode list = UiNode::make(p.box, "FightableMemberParent").at({520, 520}, {0, -110}, {0.5f, 1});
    list.rect()->setAnchorMin({0.5f, 1});
    list.go()->addComponent<ColumnLayout>();
    hub.FightableMemberParent = list.transform();
    captionButton(p.box, "btnClose", "Close", {200, 70}, {0, -320}, pal::kButtonAlt)
        .onClick(&hub, &MainManager::CloseBattleMemeberList);
    hub.PopupBattleMember = p.root.go();

    hub.stateBgs = {picture("free", 2.0f, 0.7f, pal::kButton), picture("chosen", 2.0f, 0.7f, pal::kLocked)};
    hub.FightableMemberPref = {
        "ListItemFightableMember", [](engine::Transform* parent) -> engine::GameObject* {
            UiNode row =
                UiNode::make(parent, "ListItemFightableMember").at({500, 110}).decor({0.9f, 0.86f, 0.78f, 1});
            auto* item = row.go()->addComponent<FightMemberItem>();
            item->imgThumb =
                UiNode::make(row, "Thumb").at({90, 90}, {-190, 0}).decor({1, 1, 1, 1}).get<engine::Image>();
            item->txtName = label(row, "txtName", "", {180, 60}, {-50, 0}, 28);
            UiNode state = UiNode::make(row, "btnState")
                               .at({180, 70}, {140, 0})
                               .image({1, 1, 1, 1})
                               .button()
                               .onClick(item, &FightMemberItem::SelectItem);
            item->imgStateBg = state.get<engine::Image>();
            item->txtState = label(state, "txtState", "", {180, 70}, {0, 0}, 26, pal::kText);
            return row.go();
        }};
}

}  // namespace

void buildMainMap(MainSceneParts& parts) {
    content::BattleContent data = content::loadBattleContent(parts.roster);
    buildBattleTables(data);
    MainManager& hub = *parts.hub;
    hub.DispatchRewardCoinPref = rewardTilePrefab("Coin", pal::kCoin);
    UiNode hud(parts.hudCanvas);
    buildChapterMap(hub, hud, data);
    buildStagePanel(hub, hud, data);
    buildPartyPicker(hub, hud);
}

}  // namespace scenes
