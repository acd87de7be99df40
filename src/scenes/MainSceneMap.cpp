// "Main", the chapter map: the shared chapter and statistics tables, the map
// with a button, lock cover and "new" mark per chapter, the stage panel with
// its stage list climbing from stage 1 at the bottom, the stage view with
// rewards, enemy thumbnails and the three party slots, and the party picker.
#include <string>

#include "content/BattleData.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Sprite.h"
#include "hub/EnemyItem.h"
#include "hub/FightMemberItem.h"
#include "hub/MainManager.h"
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
// A fixed count, not taken from the chapter data. Button 6 starts at 170 + 5 * 107 = 705 and ends
// at 801, inside the list's height of 840, so a seventh would not fit without scrolling.
constexpr int kStageButtons = 6;
constexpr float kStageSpacing = 107;
constexpr float kStageBase = 170;  // button 1 above the list's foot
constexpr Color kMapBack{0.16f, 0.22f, 0.18f, 0.97f};
constexpr Color kNew{0.92f, 0.22f, 0.2f, 1};

// Looks the sprite up by name first, and a sprite found that way keeps its first size and colour
// whatever is passed here. Names must therefore differ wherever the looks do.
engine::Sprite* picture(const std::string& name, float w, float h, Color color) {
    if (engine::Sprite* s = engine::Sprite::find(name)) return s;
    return engine::Sprite::make(name, w, h, color);
}

// The hub's lists of titles, locks and "new" marks are filled in step, so one index means the same
// chapter in all three. A pass that skipped one of them would shift the later chapters.
void buildChapterMap(MainManager& hub, const UiNode& hud, const content::BattleContent& data) {
    UiNode panel = UiNode::make(hud, "ChapterPanel").stretch().image(kMapBack);
    title(panel, "Title", "Chapter Map", {700, 90}, {0, -40}, 52, pal::kText, {0.5f, 1});
    // The chapters side by side across the wide screen.
    int chapters = static_cast<int>(data.chapters.size()) + kChaptersToCome;
    constexpr Vec2 kCard{540, 340};
    constexpr float kCardStep = 600;
    for (int c = 0; c < chapters; ++c) {
        std::string n = std::to_string(c);
        // Past the last real chapter there is no data to read, so the extra card gets a fixed
        // name.
        std::string name = c < static_cast<int>(data.chapters.size())
                               ? data.chapters[static_cast<size_t>(c)].name
                               : "Coming soon";
        // Centres the row of cards whatever their number: two stand at -300 and 300, three at
        // -600, 0 and 600. Cards are 540 wide, which leaves 60 between them.
        float x = (static_cast<float>(c) - static_cast<float>(chapters - 1) * 0.5f) * kCardStep;
        // The card to come is bound like the others, so SelectChapter can receive an index equal
        // to the number of chapters in the data.
        UiNode btn = UiNode::make(panel, "btnChapter" + n)
                         .at(kCard, {x, 20})
                         .button()
                         .onClick(&hub, &MainManager::SelectChapter, c);
        kitPanel(btn, pal::kPanel, kCard);
        title(btn, "Number", "Chapter " + std::to_string(c + 1), {300, 64}, {0, 100}, 40);
        hub.txtChapterTitle.emplace_back(label(btn, "txtChapterTitle", name, {480, 50}, {0, 36}, 30));
        // The lock is a strip under the chapter's name, never over it.
        UiNode lock = UiNode::make(btn, "Lock").at({460, 90}, {0, 34}, {0.5f, 0});
        // With its raycast off the strip is only a picture: a tap on it still reaches the
        // chapter's button.
        kitPanel(lock, {0.16f, 0.16f, 0.2f, 0.9f}, {460, 90}).get<engine::Image>()->setRaycastTarget(false);
        label(lock, "Text", "Locked", {300, 60}, {30, 0}, 30, pal::kText);
        UiNode badge = lockBadge(lock, 64);
        badge.rect()->setAnchorMin({0, 0.5f});
        badge.rect()->setAnchorMax({0, 0.5f});
        badge.rect()->setPivot({0, 0.5f});
        // Set after the anchors and the pivot, so the 40 counts from the strip's left edge to the
        // badge's left edge. The badge then covers 40 to 104 and the "Locked" text starts at 110.
        badge.rect()->setAnchoredPosition({40, 0});
        hub.chapterLockObj.emplace_back(lock.go());
        UiNode fresh = UiNode::make(btn, "New").at({100, 48}, {-16, -16}, {1, 1});
        kitButton(fresh, kNew, {100, 48}).get<engine::Image>()->setRaycastTarget(false);
        title(fresh, "Text", "NEW", {100, 40}, {0, 3}, 24, pal::kText);
        // The mark starts hidden, while the lock above starts shown.
        hub.chapterNewObj.emplace_back(fresh.hidden().go());
    }
    captionButton(panel, "btnCloseMap", "Close", {240, 84}, {0, 220}, pal::kButtonAlt, {0.5f, 0})
        .onClick(&hub, &MainManager::CloseMap);
    hub.ChapterPanel = panel.hidden().go();
}

void buildStagePanel(MainManager& hub, const UiNode& hud, const content::BattleContent& data) {
    // Plain white, so that the chapter's map put into this image keeps its own colours.
    UiNode panel = UiNode::make(hud, "StagePanel").stretch().image({1, 1, 1, 1});
    hub.imgStage_ChapterBg = panel.get<engine::Image>();
    // One background per real chapter, in the data's order. The sprite is found by the chapter's
    // name, so two chapters of the same name would share the first one's map.
    for (const content::ChapterSpec& ch : data.chapters)
        hub.stage_ChapterBgs.emplace_back(picture("Map " + ch.name, 21.0f, 10.8f, ch.background));
    // A dark plate keeps the chapter's name readable over any map.
    UiNode plate = UiNode::make(panel, "ChapterPlate").at({440, 88}, {0, -26}, {0.5f, 1});
    kitPanel(plate, pal::kBar, {440, 88}).get<engine::Image>()->setRaycastTarget(false);
    hub.txtStage_ChapterNumber =
        title(panel, "txtStage_ChapterNumber", "Chapter 1", {500, 80}, {0, -30}, 48, pal::kText, {0.5f, 1});

    // Stage list: stage 1 at the bottom, the path climbing up.
    // The list scrolls down as stages open, so the buttons start high enough to stay in its box.
    UiNode list = UiNode::make(panel, "StageList").at({200, 840}, {120, 110}, {0, 0});
    kitPanel(list, {0, 0, 0, 0.3f}, {200, 840}).get<engine::Image>()->setRaycastTarget(false);
    // Holds the line and the buttons, so moving this one rect scrolls them together inside the
    // list's box.
    UiNode content = UiNode::make(list, "Content").at({200, 840}, {0, 0}, {0.5f, 0});
    hub.stageListScrollCotentTransf = content.rect();
    // Made before the buttons so that it runs behind them. It starts with no height at 170 + 48 =
    // 218, the middle of button 1; reaching the middle of button 3 takes 2 * 107 = 214.
    UiNode line =
        UiNode::make(content, "stageListLine").at({10, 0}, {0, kStageBase + 48}, {0.5f, 0}).decor(pal::kCoin);
    hub.stageListLine = line.rect();
    // These are told apart by position alone: 0 locked, 1 open, 2 selected, then the two boss
    // pictures. A new one belongs at the end.
    hub.stageBtnBgs = {picture("Stage locked", 0.9f, 0.9f, pal::kLocked),
                       picture("Stage open", 0.9f, 0.9f, pal::kPanel),
                       picture("Stage selected", 0.9f, 0.9f, pal::kCoin),
                       picture("Stage 10 locked (boss)", 0.9f, 0.9f, {0.4f, 0.25f, 0.3f, 1}),
                       picture("Stage 15 locked (boss)", 0.9f, 0.9f, {0.4f, 0.25f, 0.3f, 1})};
    // Image, marker and number are stored at the same index i. The player sees i + 1, but
    // SelectStage gets i.
    for (int i = 0; i < kStageButtons; ++i) {
        UiNode btn = UiNode::make(content, "btnStage" + std::to_string(i))
                         .at({96, 96}, {0, kStageBase + kStageSpacing * static_cast<float>(i)}, {0.5f, 0})
                         .image({1, 1, 1, 1})
                         .button()
                         .onClick(&hub, &MainManager::SelectStage, i);
        hub.imgStageBtn.emplace_back(btn.get<engine::Image>());
        UiNode marker = UiNode::make(btn, "Marker").at({124, 124});
        kitButton(marker, {1, 0.9f, 0.3f, 0.55f}, {124, 124}).get<engine::Image>()->setRaycastTarget(false);
        // Keeps the marker under the number. It is 28 units larger than the button, so a rim of 14
        // shows on each side.
        marker.rect()->setAsFirstSibling();
        hub.stageSelectMarker.emplace_back(marker.hidden().go());
        hub.txtStageBtnNum.emplace_back(label(btn, "Number", std::to_string(i + 1), {96, 96}, {0, 0}, 36));
    }

    // Stage view: number, rewards, enemies, party, and the start button.
    UiNode view = UiNode::make(panel, "StageView").at({520, 900}, {-120, 90}, {1, 0});
    kitPanel(view, pal::kPanel, {520, 900});
    hub.txtStage_StageNumber = title(view, "txtStage_StageNumber", "Stage 1", {420, 70}, {0, 374}, 42);
    title(view, "RewardsTitle", "Rewards", {420, 40}, {0, 320}, 26);
    UiNode rewards = UiNode::make(view, "StageRewardParent").at({440, 140}, {0, 230});
    rewards.go()->addComponent<RowLayout>()->spacing = 8;
    hub.StageRewardParent = rewards.transform();
    title(view, "EnemiesTitle", "Enemies", {420, 40}, {0, 130}, 26);
    UiNode enemies = UiNode::make(view, "StageEnemyParent").at({440, 110}, {0, 55});
    enemies.go()->addComponent<RowLayout>()->spacing = 10;
    hub.StageEnemyParent = enemies.transform();
    // Each thumbnail carries an EnemyItem that holds its own image, so the picture can be set once
    // the enemy is known.
    hub.EnemyThumbPref = {
        "EnemyThumb", [](engine::Transform* parent) -> engine::GameObject* {
            UiNode thumb = UiNode::make(parent, "EnemyThumb").at({100, 100}).decor({1, 1, 1, 1});
            thumb.go()->addComponent<EnemyItem>()->img = thumb.get<engine::Image>();
            return thumb.go();
        }};
    title(view, "PartyTitle", "Party (tap a slot)", {420, 40}, {0, -40}, 26);
    // Set before the loop, as the three slots start with this picture.
    hub.defaultSlotImg = picture("Empty slot", 1.1f, 1.1f, {0.8f, 0.76f, 0.68f, 1});
    // The slots stand at -140, 0 and 140 with 20 units between them. The index given to
    // ShowFightableMember is also the slot's place in selectedMemberImgs.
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
    title(p.box, "Title", "Choose a member", {520, 70}, {0, 308}, 38);
    // Hangs from the box's top edge and covers 110 to 630 below it. The Close button starts at
    // 665, so the two stay apart.
    UiNode list = UiNode::make(p.box, "FightableMemberParent").at({520, 520}, {0, -110}, {0.5f, 1});
    list.rect()->setAnchorMin({0.5f, 1});
    list.go()->addComponent<ColumnLayout>();
    hub.FightableMemberParent = list.transform();
    captionButton(p.box, "btnClose", "Close", {200, 70}, {0, -320}, pal::kButtonAlt)
        .onClick(&hub, &MainManager::CloseBattleMemeberList);
    hub.PopupBattleMember = p.root.go();

    // Replaces the whole list, so this has to run before buildMainDispatch(), which appends a
    // third background. In the other order that entry would be lost.
    hub.stateBgs = {picture("free", 2.0f, 0.7f, pal::kButton), picture("chosen", 2.0f, 0.7f, pal::kLocked)};
    hub.FightableMemberPref = {
        "ListItemFightableMember", [](engine::Transform* parent) -> engine::GameObject* {
            UiNode row = UiNode::make(parent, "ListItemFightableMember").at({500, 110});
            // The row itself ignores taps; only its state button calls SelectItem.
            kitPanel(row, {0.93f, 0.89f, 0.8f, 1}, {500, 110}).get<engine::Image>()->setRaycastTarget(false);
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

// parts.roster must be filled before this, because the battle content is loaded from it. The
// content is local to this function, so the handlers bound below carry indices and the templates
// capture nothing from it.
void buildMainMap(MainSceneParts& parts) {
    content::BattleContent data = content::loadBattleContent(parts.roster);
    buildBattleTables(data);
    MainManager& hub = *parts.hub;
    hub.DispatchRewardCoinPref = rewardTilePrefab("Coin", pal::kCoin);
    UiNode hud(parts.hudCanvas);
    buildChapterMap(hub, hud, data);
    buildStagePanel(hub, hud, data);
    // Built last so that the picker lies over the stage panel it is opened from.
    buildPartyPicker(hub, hud);
}

}  // namespace scenes
