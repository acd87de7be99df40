// MainManager: the chapter map with its locks and "new" marks, the stage list
// and stage view with rewards and enemy thumbnails, the party picker with its
// limit of three, and the hand-over keys the battle reads.
#include <algorithm>
#include <string>

#include "battle/ChapterMng.h"
#include "battle/CharacterManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/LoadingSceneController.h"
#include "foundation/SaveStore.h"
#include "hub/CamCtrl.h"
#include "hub/EnemyItem.h"
#include "hub/FightMemberItem.h"
#include "hub/MainManager.h"
#include "hub/MainManagerHelpers.h"
#include "story/DialogueSystem.h"

using engine::Log;

namespace {

// Marks a free place in choosenMember. A roster index of 99 would read as empty, so party ids must
// never reach this value.
constexpr int kEmptySlot = 99;
// Scroll offset for each stage index: opening the list at stage index 2 puts the content at y = 2
// * -51.785713, about -103.57.
constexpr float kStageScrollStep = -51.785713f;
constexpr float kStageLineStep = 107;
constexpr engine::Color kOpenNumber{0.2f, 0.20784314f, 0.22352941f, 1};
constexpr engine::Color kLockedNumber{1, 1, 1, 1};

// Builds the saved key for a chapter counted from zero: chapterKey(2, "_isNew") gives
// "Chapter2_isNew". Players' saves hold these exact names, so changing the format would lose their
// progress.
std::string chapterKey(int c, const char* rest) {
    return "Chapter" + std::to_string(c) + rest;
}
// Both numbers count from zero, while the screen shows them plus one: the stage shown as "Stage 5"
// of "Chapter 3" is saved as "Chapter2Stage4_isUnlock".
std::string stageKey(int c, int s) {
    return "Chapter" + std::to_string(c) + "Stage" + std::to_string(s) + "_isUnlock";
}

// Gives null both for an index past the end and for an empty reference, so one test covers both.
// The index is unsigned: callers holding an int rule out negatives before the cast.
template <class T>
T* at(const std::vector<engine::Ref<T>>& list, size_t i) {
    return i < list.size() ? list[i].get() : nullptr;
}

// Gives null when there is no story system or the id is outside the roster. The pointer leads into
// the characters vector itself, so writes to state change the shared roster, and it must not be
// kept across a change to that vector's size.
DialogueSystem::Character* rosterMember(int id) {
    DialogueSystem* story = DialogueSystem::instance();
    if (!story || id < 0 || id >= static_cast<int>(story->characters.size())) return nullptr;
    return &story->characters[static_cast<size_t>(id)];
}

engine::Sprite* firstThumb(int id) {
    DialogueSystem::Character* m = rosterMember(id);
    return m && !m->thumb.empty() ? m->thumb[0].get() : nullptr;
}

}  // namespace

void MainManager::unlockMapButton() {
    // This only ever unlocks: below progress 19 the button pair is left as it was.
    if (currentProgressNum >= 19) hub::lockPair(btnStory, false);
}

// ---------------------------------------------------------------- the map

void MainManager::OpenMap() {
    // Chapter 0 and its first stage are stored as open on each visit, before any lock is read, so
    // a fresh save has somewhere to start.
    SaveStore::storeInt("Chapter0_isUnlock", 1);
    SaveStore::storeInt("Chapter0Stage0_isUnlock", 1);
    // A chapter whose first stage a victory has opened is open on the map too.
    if (ChapterMng* chapters = ChapterMng::instance())
        for (size_t c = 1; c < chapters->Chapters.size() && c < chapterNewObj.size(); ++c)
            if (SaveStore::fetchInt(stageKey(static_cast<int>(c), 0), 0) == 1)
                SaveStore::storeInt(chapterKey(static_cast<int>(c), "_isUnlock"), 1);
    SaveStore::flush();
    UiModeEnable();
    click();
    for (size_t c = 0; c < chapterNewObj.size(); ++c) {
        int n = static_cast<int>(c);
        hub::show(chapterNewObj[c], false);
        engine::GameObject* lock = at(chapterLockObj, c);
        if (SaveStore::fetchInt(chapterKey(n, "_isUnlock"), 0) == 1) {
            if (lock) lock->setActive(false);
            // The stored value runs opposite to its name: 0 or no entry means the chapter was not
            // entered yet and the mark is shown, and SelectChapter stores 1 to put it out.
            if (SaveStore::fetchInt(chapterKey(n, "_isNew"), 0) == 0) hub::show(chapterNewObj[c], true);
        } else if (lock) {
            lock->setActive(true);
        }
    }
    hub::show(ChapterPanel, true);
}

void MainManager::CloseMap() {
    hub::show(ChapterPanel, false);
    isUImode = false;
    // The camera is freed at once here, without the story progress and free screen checks that
    // UiModeDisable makes.
    if (CamCtrl* cam = CamCtrl::instance.get()) cam->controlable = true;
    click();
}

void MainManager::SelectChapter(int chapterNum) {
    // This is set before the list is loaded because InitStageBtn and SelectStage read the field,
    // not an argument. It changes even when the chapter turns out to be locked.
    selectedChapterNum = chapterNum;
    UiModeEnable();
    click();
    if (SaveStore::fetchInt(chapterKey(chapterNum, "_isUnlock"), 0) == 0) {
        ShowAlert(langNum == 1 ? "아직 진행할 수 없는 챕터 입니다." : "This chapter is not open yet.");
        return;
    }
    SaveStore::storeInt("ChapterNum", chapterNum);
    SaveStore::storeInt(chapterKey(chapterNum, "_isNew"), 1);
    SaveStore::flush();
    LoadStageList(chapterNum);
    if (engine::Image* bg = imgStage_ChapterBg.get(); bg && chapterNum >= 0)
        if (engine::Sprite* pic = at(stage_ChapterBgs, static_cast<size_t>(chapterNum))) bg->setSprite(pic);
    hub::setText(txtStage_ChapterNumber, "Chapter " + std::to_string(chapterNum + 1));
    hub::show(StagePanel, true);
}

// ---------------------------------------------------------------- the stage list

void MainManager::LoadStageList(int chapterNum) {
    InitStageBtn();
    int s = 0;
    ChapterMng* chapters = ChapterMng::instance();
    if (chapters && chapterNum >= 0 && chapterNum < static_cast<int>(chapters->Chapters.size())) {
        int count = static_cast<int>(chapters->Chapters[static_cast<size_t>(chapterNum)].stages.size());
        // Searching from the end finds the furthest open stage, even if an earlier one has no
        // unlock entry. With stages 0, 1 and 2 open out of ten, i runs from 9 down to 2 and s
        // becomes 2; with none open s stays 0.
        for (int i = count - 1; i >= 0; --i)
            if (SaveStore::fetchInt(stageKey(chapterNum, i), 0) == 1) {
                s = i;
                break;
            }
    }
    if (engine::RectTransform* content = stageListScrollCotentTransf.get())
        content->setAnchoredPosition(
            {content->anchoredPosition().x, static_cast<float>(s) * kStageScrollStep});
    // Index 0 is a workable fallback because SelectStage skips its lock check for stage 0.
    SelectStage(s);
    for (size_t i = 0; i < choosenMember.size(); ++i)
        choosenMember[i] = kEmptySlot;
    for (auto& img : selectedMemberImgs)
        if (engine::Image* i = img.get()) i->setSprite(defaultSlotImg.get());
    choosenMemberCnt = 0;
}

void MainManager::InitStageBtn() {
    int open = 0;
    // Indexes into stageBtnBgs: 0 is locked, 1 is open, 2 is the selected stage (set by
    // SelectStage), and 3 and 4 are the locked looks of two particular stages.
    auto picture = [this](size_t i) { return at(stageBtnBgs, i); };
    // Only the stages the chapter has get a button.
    size_t stages = imgStageBtn.size();
    if (ChapterMng* chapters = ChapterMng::instance();
        chapters && selectedChapterNum >= 0 &&
        selectedChapterNum < static_cast<int>(chapters->Chapters.size()))
        stages = chapters->Chapters[static_cast<size_t>(selectedChapterNum)].stages.size();
    for (size_t i = 0; i < imgStageBtn.size(); ++i) {
        if (engine::Image* img = imgStageBtn[i].get()) img->gameObject()->setActive(i < stages);
        // Hidden buttons are passed over before the unlock check, so they cannot lengthen the line
        // drawn from the open count.
        if (i >= stages) continue;
        hub::show(i < stageSelectMarker.size() ? stageSelectMarker[i] : engine::Ref<engine::GameObject>{},
                  false);
        engine::Image* img = imgStageBtn[i].get();
        engine::Text* num = at(txtStageBtnNum, i);
        std::string number = std::to_string(i + 1);
        if (SaveStore::fetchInt(stageKey(selectedChapterNum, static_cast<int>(i)), 0) != 0) {
            if (img) img->setSprite(picture(1));
            if (num) {
                num->setText(number);
                num->setColor(kOpenNumber);
            }
            ++open;
        } else if (i == 9 || i == 14) {
            // Indexes 9 and 14, the tenth and fifteenth stages, have their own pictures while
            // locked and show no number. Once open they look like any other stage.
            if (img) img->setSprite(picture(i == 9 ? 3 : 4));
            if (num) num->setText("");
        } else {
            if (img) img->setSprite(picture(0));
            if (num) {
                num->setText(number);
                num->setColor(kLockedNumber);
            }
        }
    }
    if (engine::RectTransform* line = stageListLine.get()) {
        engine::Vec2 size = line->sizeDelta();
        // The line spans the gaps between open stages, one fewer than the stages: five open give
        // (5 - 1) * 107 = 428.
        line->setSizeDelta({size.x, static_cast<float>(open - 1) * kStageLineStep});
    }
}

void MainManager::SelectStage(int stageNum) {
    Log::info("잠금해제 확인할 챕터: " + std::to_string(selectedChapterNum) +
              ", 스테이지: " + std::to_string(stageNum));
    // A refused choice returns before anything is stored, so the earlier selection and its view
    // stay in place.
    if (stageNum != 0 && SaveStore::fetchInt(stageKey(selectedChapterNum, stageNum), 0) == 0) {
        ShowAlert(langNum == 1 ? "이전 스테이지를 먼저 클리어 해야 합니다."
                               : "Clear the previous stage first.");
        click();
        return;
    }
    selectedStageNum = stageNum;
    hub::setText(txtStage_StageNumber, "Stage " + std::to_string(stageNum + 1));
    // The repaint has to come before the highlight below: it clears the old marker and gives each
    // open button picture 1, which would wipe out a highlight set earlier.
    InitStageBtn();
    if (stageNum >= 0) {
        auto s = static_cast<size_t>(stageNum);
        if (engine::Image* img = at(imgStageBtn, s)) img->setSprite(at(stageBtnBgs, 2));
        if (engine::Text* num = at(txtStageBtnNum, s)) {
            num->setText(std::to_string(stageNum + 1));
            num->setColor(kOpenNumber);
        }
        if (engine::GameObject* marker = at(stageSelectMarker, s)) marker->setActive(true);
    }
    SetStageView(selectedChapterNum, stageNum);
    click();
}

void MainManager::SetStageView(int chapterNum, int stageNum) {
    ChapterMng* chapters = ChapterMng::instance();
    // An unknown chapter or stage leaves the panel showing what it showed before, since the old
    // tiles are removed only after both checks pass.
    if (!chapters || chapterNum < 0 || chapterNum >= static_cast<int>(chapters->Chapters.size())) return;
    const auto& stages = chapters->Chapters[static_cast<size_t>(chapterNum)].stages;
    if (stageNum < 0 || stageNum >= static_cast<int>(stages.size())) return;
    const ChapterMng::Stage& stage = stages[static_cast<size_t>(stageNum)];

    if (engine::Transform* parent = StageRewardParent.get()) {
        hub::destroyChildren(parent);
        struct Tile {
            int amount;
            const engine::Prefab* pref;
            const char* name;
        };
        const Tile tiles[] = {{stage.RewardCoin, &DispatchRewardCoinPref, "RewardCoin"},
                              {stage.RewardPowerStone, &rewardPowerStonePref, "RewardPowerStone"},
                              {stage.RewardReputation, &rewardReputationPref, "RewardReputation"}};
        for (const Tile& t : tiles) {
            // A zero reward gets no tile.
            if (t.amount == 0) continue;
            RewardItem* item = hub::makeTile(*t.pref, parent, t.name);
            if (!item) continue;
            if (auto* rect = dynamic_cast<engine::RectTransform*>(item->transform()))
                rect->setSizeDelta({136, 136});
            item->amount = t.amount;
        }
    }

    if (engine::Transform* parent = StageEnemyParent.get()) {
        hub::destroyChildren(parent);
        std::vector<int> ids;
        // Only the first two phases feed the thumbnails. Each enemy appears once, in order of
        // first appearance: phases {3, 5, 3} and {5, 7} give 3, 5, 7.
        for (size_t w = 0; w < 2 && w < stage.phases.size(); ++w)
            for (int id : stage.phases[w].monters)
                if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
        CharacterManager* stats = CharacterManager::instance();
        for (int id : ids) {
            engine::GameObject* thumb = engine::instantiate(EnemyThumbPref, parent);
            if (!thumb) continue;
            thumb->setName("EnemyThumb" + std::to_string(id));
            thumb->transform()->setLocalPosition({0, 0, 0});
            auto* item = thumb->getComponent<EnemyItem>();
            // An enemy id outside the Enemys table still gets its thumbnail object, but no sprite
            // is assigned to it.
            if (item && item->img && stats && id >= 0 && id < static_cast<int>(stats->Enemys.size()))
                item->img->setSprite(stats->Enemys[static_cast<size_t>(id)].thumbImg.get());
        }
    }
}

void MainManager::CloseStageList() {
    // Closing the list gives up the party, so its members become free for other uses. The map
    // panel and UI mode are left alone.
    ResetBattleMember();
    hub::show(StagePanel, false);
    click();
}

// ---------------------------------------------------------------- the party

void MainManager::ResetBattleMember() {
    for (size_t i = 0; i < choosenMember.size(); ++i) {
        // Only the choice this picker made is undone; a member away stays away.
        if (DialogueSystem::Character* m = rosterMember(choosenMember[i]); m && m->state == 2) m->state = 0;
        choosenMember[i] = kEmptySlot;
    }
    for (auto& img : selectedMemberImgs)
        if (engine::Image* i = img.get()) i->setSprite(defaultSlotImg.get());
    choosenMemberCnt = 0;
}

// The argument is ignored. The list is rebuilt on each opening so that it shows the members'
// present states.
void MainManager::ShowFightableMember(int) {
    LoadFightableMember();
    hub::show(PopupBattleMember, true);
}

void MainManager::LoadFightableMember() {
    if (engine::Transform* parent = FightableMemberParent.get()) hub::destroyChildren(parent);
    DialogueSystem* story = DialogueSystem::instance();
    if (!story) return;
    for (size_t m = 0; m < story->characters.size(); ++m) {
        const DialogueSystem::Character& c = story->characters[m];
        // The roster index, not the position in the filtered list, is handed on, and it becomes
        // the id that AddMember and SubMember look up.
        if (c.unlock && c.type == 1) makeFightableMemeberItem(static_cast<int>(m));
    }
}

void MainManager::makeFightableMemeberItem(int idx) {
    Log::info("Index of makeFightableMemeberItem: " + std::to_string(idx));
    engine::GameObject* entry = engine::instantiate(FightableMemberPref, FightableMemberParent.get());
    if (!entry) return;
    entry->setName("ListItemFightableMember" + std::to_string(idx));
    entry->transform()->setLocalPosition({0, 0, 0});
    auto* item = entry->getComponent<FightMemberItem>();
    DialogueSystem::Character* m = rosterMember(idx);
    if (!item || !m) return;
    item->index = idx;
    if (engine::Image* thumb = item->imgThumb.get(); thumb && !m->thumb.empty())
        thumb->setSprite(m->thumb[0].get());
    if (engine::Text* name = item->txtName.get();
        name && langNum >= 0 && langNum < static_cast<int>(m->name.size()))
        name->setText(m->name[static_cast<size_t>(langNum)]);
    // State 1 is away on a mission, 2 is chosen for the party and 0 is free. Reading it here lets
    // a reopened picker still show earlier choices.
    if (m->state == 1)
        item->showAway();
    else
        item->showChosen(m->state == 2);
    item->isInjured = false;
}

void MainManager::CloseBattleMemeberList() {
    hub::show(PopupBattleMember, false);
}

void MainManager::AddMember(int id) {
    // A member away on a mission never joins a party.
    if (DialogueSystem::Character* m = rosterMember(id); m && m->state == 1) return;
    // The first free slot is taken: {4, 99, 99} with id 7 becomes {4, 7, 99}. When no slot is free
    // the loop ends and nothing changes, which is how the party limit holds.
    for (size_t i = 0; i < choosenMember.size(); ++i) {
        if (choosenMember[i] != kEmptySlot) continue;
        choosenMember[i] = id;
        if (engine::Image* img = at(selectedMemberImgs, i)) img->setSprite(firstThumb(id));
        if (DialogueSystem::Character* m = rosterMember(id)) m->state = 2;
        return;
    }
}

// Expects a member's id, never kEmptySlot, which would match each free slot and lower the count
// for it.
void MainManager::SubMember(int id) {
    for (size_t i = 0; i < choosenMember.size(); ++i) {
        if (choosenMember[i] != id) continue;
        choosenMember[i] = kEmptySlot;
        choosenMemberCnt -= 1;
        if (DialogueSystem::Character* m = rosterMember(id)) m->state = 0;
    }
    // The others move up, keeping their order.
    std::vector<int> kept;
    // Removing 7 from {4, 7, 9} leaves {4, 99, 9}, so kept is {4, 9} and the slots end as {4, 9,
    // 99}. ChallengeBattle needs this packing because it saves slots from the front.
    for (int m : choosenMember)
        if (m != kEmptySlot) kept.push_back(m);
    for (size_t i = 0; i < choosenMember.size(); ++i) {
        choosenMember[i] = i < kept.size() ? kept[i] : kEmptySlot;
        if (engine::Image* img = at(selectedMemberImgs, i))
            img->setSprite(i < kept.size() ? firstThumb(kept[i]) : defaultSlotImg.get());
    }
}

void MainManager::ChallengeBattle() {
    // Unlike SelectStage, this makes no exception for stage 0: a first stage that could be viewed
    // while locked still cannot be fought.
    if (SaveStore::fetchInt(stageKey(selectedChapterNum, selectedStageNum), 0) == 0) {
        ShowAlert(langNum == 1 ? "이전 스테이지를 먼저 클리어 해야 합니다."
                               : "Clear the previous stage first.");
        return;
    }
    if (choosenMemberCnt <= 0) {
        ShowAlert(strBattleCountNeed);
        return;
    }
    click();
    // A party of two writes BattleMemberID0 and BattleMemberID1. An ID2 left by an earlier party
    // of three is not erased, so BattleMemberCnt tells how many entries are current.
    for (int i = 0; i < choosenMemberCnt && i < static_cast<int>(choosenMember.size()); ++i)
        SaveStore::storeInt("BattleMemberID" + std::to_string(i), choosenMember[static_cast<size_t>(i)]);
    SaveStore::storeInt("BattleMemberCnt", choosenMemberCnt);
    SaveStore::storeInt("StageNum", selectedStageNum);
    // The keys are flushed before the scene change, since the battle takes its party and stage
    // from them. Without a loading screen they stay saved and the player remains in the hub.
    SaveStore::flush();
    if (LoadingSceneController* loading = LoadingSceneController::Instance()) loading->LoadScnee("Battle");
}
