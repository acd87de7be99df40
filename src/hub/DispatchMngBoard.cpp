// DispatchMng: the board drawn on the hub's objects: tabs, mission rows, the
// detail view with its member slots and reward tiles, and the member chooser.
// Rows, slots and entries are rebuilt from their templates each time.
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/world/Sprite.h"
#include "foundation/RewardItem.h"
#include "foundation/SaveStore.h"
#include "foundation/Util.h"
#include "hub/DispatchItem.h"
#include "hub/DispatchMemberItem.h"
#include "hub/DispatchMemberSlot.h"
#include "hub/DispatchMng.h"
#include "hub/MainManager.h"
#include "hub/MainManagerHelpers.h"
#include "story/DialogueSystem.h"

using engine::Log;

namespace {

// ShowPossibleMember compares this with the saved StoryProgress; the click guide is scheduled only
// when the two are equal.
constexpr int kTutorialStep = 9;
constexpr float kChooserGuideDelay = 0.5f;

// Patterns keep their {0} until a row or view is drawn: "Duration {0} min" with 30 gives "Duration
// 30 min". A pattern without {0} comes back unchanged.
std::string withCount(std::string pattern, int n) {
    return engine::replaceAll(std::move(pattern), "{0}", std::to_string(n));
}

// A language without its own text falls back to the first one: with two texts, lang 5 gives
// texts[0]. The result is a reference, so the empty case needs a static string that outlives the
// call.
const std::string& inLanguage(const std::vector<std::string>& texts, int lang) {
    static const std::string none;
    if (texts.empty()) return none;
    return lang >= 0 && lang < static_cast<int>(texts.size()) ? texts[static_cast<size_t>(lang)] : texts[0];
}

// A fresh copy of a template under parent, named, at local zero with the template's scale.
engine::GameObject* copyUnder(const engine::Prefab& pref, engine::Transform* parent,
                              const std::string& name) {
    // A missing template or parent gives nullptr, so callers test the copy before asking it for a
    // component.
    if (!pref || !parent) return nullptr;
    engine::GameObject* go = engine::instantiate(pref, parent);
    if (!go) return nullptr;
    // The name matters for member slots: AddMember and SubMember find them again by
    // "DispatchSlotItem" and the slot number.
    go->setName(name);
    go->transform()->setLocalPosition({0, 0, 0});
    return go;
}

engine::Sprite* firstThumb(const DialogueSystem::Character& c) {
    return c.thumb.empty() ? nullptr : c.thumb[0].get();
}

// A member's id is the position in the story's roster. The pointer leads into that shared list, so
// a state written through it is seen by the chooser and by resetSelectedDispatchMember. Don't keep
// it across a change to the list's size.
DialogueSystem::Character* rosterMember(int n) {
    DialogueSystem* story = DialogueSystem::instance();
    if (!story || n < 0 || n >= static_cast<int>(story->characters.size())) return nullptr;
    return &story->characters[static_cast<size_t>(n)];
}

// A member type other than 0 or 1 qualifies for nothing, and an unknown qualification lets nobody
// in, which leaves the chooser empty.
bool qualifies(int qualification, int type) {
    switch (qualification) {
        case 0:
            return type == 0 || type == 1;
        case 1:
            return type == 1;
        case 2:
            return type == 0;
        default:
            return false;
    }
}

// A missing image is skipped, but a null sprite is still passed on. Callers that want to keep the
// template's picture test the sprite first.
void setSprite(const engine::Ref<engine::Image>& img, engine::Sprite* s) {
    if (engine::Image* i = img.get()) i->setSprite(s);
}

}  // namespace

// Language 1 picks Korean and any other number English, while langNum keeps the number as given
// because inLanguage uses it as a position in the authored texts. Rows and views already drawn
// keep their old texts until they are drawn again.
void DispatchMng::SetLanguage(int lang) {
    langNum = lang;
    const bool kr = lang == 1;
    auto pick = [kr](const char* korean, const char* english) { return std::string(kr ? korean : english); };
    strType1 = pick("채집", "Gather");
    strType2 = pick("토벌", "Hunt");
    strType3 = pick("마을", "Village");
    strNoItem = pick("현재 진행가능한 의뢰가 없습니다.", "No available quests");
    strTimeRequiredList = pick("소요시간 {0}분", "Duration {0} min");
    strTimeRequiredView = pick("소요시간 : {0}분", "Duration: {0} min");
    strQualification1 = pick("모든 인원 참여 가능", "All Members Can Participate");
    strQualification2 = pick("전투 인원만 참여가능", "Only Combat Members Can Participate");
    strQualification3 = pick("비전투 인원만 참여가능", "Only Non-Combat Members Can Participate");
    strReward = pick("보상", "Reward");
    strSend = pick("의뢰 보내기", "Send Quest");
    strImmediately = pick("즉시완료", "Complete Now");
    strGetReward = pick("보상 받기", "Get Reward");
    strSelect = pick("선택하기", "Select");
    strRequesting = pick("의뢰중", "Requesting");
    strSelected = pick("선택완료", "Selected");
    strCountOver =
        pick("해당 의뢰는 {0}명만 파견 가능합니다.", "This request can only be dispatched by {0} people.");
    strCountShortage = pick("파티원을 모두 배치해야 의뢰를 진행할 수 있습니다.",
                            "You must assign members to start the quest.");
    strCompleteGetReward = pick("보상받기", "Reward");
    strCompleted = pick("진행완료", "Completed");

    // The strings are stored by now, so a language set without a hub still holds for the next
    // drawing; only the fixed labels are skipped.
    MainManager* h = hub();
    if (!h) return;
    hub::setText(h->txtTabName1, strType1);
    hub::setText(h->txtTabName2, strType2);
    hub::setText(h->txtTabName3, strType3);
    hub::setText(h->txtNoItem, strNoItem);
    hub::setText(h->txtReward, strReward);
    hub::setText(h->txtSend, strSend);
    hub::setText(h->txtImmediately, strImmediately);
    hub::setText(h->txtGetReward, strGetReward);
}

void DispatchMng::SelectCategory(int type) {
    // A locked tab changes nothing: the open tab's rows go on counting.
    if (type < 0 || type >= static_cast<int>(CategoryLock.size()) || CategoryLock[static_cast<size_t>(type)])
        return;
    // Set before the hub test, so the chosen tab is remembered even when there is no board to
    // draw.
    selectedCategory = type;
    MainManager* h = hub();
    if (!h) return;
    // The open tab stands out from the others (its "Chosen" look, when the board has one).
    const engine::Ref<engine::Text>* names[] = {&h->txtTabName1, &h->txtTabName2, &h->txtTabName3};
    for (int t = 0; t < 3; ++t)
        if (engine::Text* name = names[t]->get(); name && name->transform()->parent())
            if (engine::Transform* chosen = name->transform()->parent()->find("Chosen"))
                chosen->gameObject()->setActive(t == type);
    // The slots are drawn anew for the tab's first mission: a member chosen
    // on the tab left is no longer in any of them.
    resetSelectedDispatchMember();
    // The old rows go together with their entries in rows_. The new table has one entry per
    // mission, not per row, so a mission number can index it directly; locked missions and those
    // of other tabs stay empty.
    if (engine::Transform* list = h->listParent.get()) hub::destroyChildren(list);
    rows_.assign(Dispatch.size(), nullptr);
    // The range test must come first: itemCnt has three entries, and CategoryLock may be longer
    // than that.
    if (type >= 3 || itemCnt[type] == 0) {
        hub::show(h->objNoItem, true);
        hub::show(h->DispatchView, false);
        return;
    }
    hub::show(h->objNoItem, false);
    hub::show(h->DispatchView, true);

    int first = -1;
    for (size_t n = 0; n < Dispatch.size(); ++n) {
        const Mission& m = Dispatch[n];
        if (m.isLock || m.Type != type) continue;
        const int i = static_cast<int>(n);
        engine::GameObject* go =
            copyUnder(h->itemPref, h->listParent.get(), "DispatchItem" + std::to_string(i));
        DispatchItem* row = go ? go->getComponent<DispatchItem>() : nullptr;
        // A row that could not be built leaves its rows_ entry empty and cannot become the
        // selected one; the next row that is built takes that role.
        if (!row) continue;
        row->index = i;
        rows_[n] = row;
        if (m.Thumb) setSprite(row->image, m.Thumb.get());
        hub::setText(row->txtTitle, inLanguage(m.Title, langNum));
        hub::setText(row->txtSubtitle, inLanguage(m.Subtitle, langNum));
        hub::setText(row->txtTimeRequired, withCount(strTimeRequiredList, m.TimeRequired));
        hub::setText(row->txtCompleteGetReward, strCompleteGetReward);
        hub::setText(row->txtCompleted, strCompleted);
        row->Level = m.Level;

        engine::GameObject* thumbs = row->memberlistParent ? row->memberlistParent->gameObject() : nullptr;
        engine::GameObject* slider = row->slider ? row->slider->gameObject() : nullptr;
        if (m.Level == 1) {
            hub::show(row->ObjSubtitle, false);
            if (thumbs) thumbs->setActive(true);
            row->setDispatchMemberThumbnail(i);
            hub::setText(row->txtRemainingTime, h->langNum == 1 ? Util::secToTimeTextKor(m.RemainingTime)
                                                                : Util::secToTimeText(m.RemainingTime));
            // The bar shows the share of time left: a 30 minute mission has 1800 seconds, so 450
            // left gives 0.25. A whole of zero would divide by zero, and without the casts the
            // integer division would give 0 for any unfinished run.
            const int whole = fullSeconds(m);
            if (row->slider)
                row->slider->setValue(whole > 0 && m.RemainingTime > 0
                                          ? static_cast<float>(m.RemainingTime) / static_cast<float>(whole)
                                          : 0.0f);
            if (slider) slider->setActive(true);
            hub::show(row->objComplete, false);
        } else {
            // Outside a run, an open mission (0) shows its subtitle, while one with a reward
            // waiting (2) or finished (3) shows the complete mark instead.
            if (thumbs) thumbs->setActive(false);
            if (slider) slider->setActive(false);
            hub::show(row->ObjSubtitle, m.Level == 0);
            hub::show(row->objComplete, m.Level != 0);
            hub::show(row->objNew, m.isNew);
        }
        // The test is on first, not on the mission number, because the tab's first row can belong
        // to any mission: if missions 0 and 1 are of other types, mission 2 is marked here.
        if (first < 0) {
            first = i;
            hub::show(row->objSelect, true);
            selectedListItem = go->getComponent<engine::RectTransform>();
        } else {
            hub::show(row->objSelect, false);
        }
    }

    const int shown = first < 0 ? 0 : first;
    // A finished mission has nothing to send, speed up or collect, so the view is closed rather
    // than drawn with no button.
    if (!validMission(shown) || Dispatch[static_cast<size_t>(shown)].Level == 3)
        hub::show(h->DispatchView, false);
    else
        SetDetailView(shown);
}

// Draws one mission and makes it the one the chooser works on: selectedIndex tells
// ShowPossibleMember whose qualification to use, and MaxMemberCount limits AddMember. Drawing the
// same mission again also drops a choice in progress.
void DispatchMng::SetDetailView(int idx) {
    MainManager* h = hub();
    if (!h || !validMission(idx)) return;
    const Mission& m = Dispatch[static_cast<size_t>(idx)];
    selectedIndex = idx;
    hub::setText(h->txtTitle, inLanguage(m.Title, langNum));
    hub::setText(h->txtType, m.Type == 0 ? strType1 : m.Type == 1 ? strType2 : strType3);
    hub::setText(h->txtTimeRequired, withCount(strTimeRequiredView, m.TimeRequired));

    if (engine::Transform* slots = h->memberSlotParent.get()) hub::destroyChildren(slots);
    MaxMemberCount = m.MaxChar;
    // resetSelectedDispatchMember below frees the roster members but does not touch this array.
    // Without this loop AddMember would find slots still taken that look empty on the board.
    for (int& c : choosenMember)
        c = kEmpty;
    // The slots start empty, so nobody stays chosen for them: the chooser
    // shows the mission on view, whichever row or reward drew it.
    resetSelectedDispatchMember();

    // The saved ids matter only while a mission runs or its reward waits. For an open mission the
    // list stays empty, so members of an earlier run are not drawn into slots that are to be
    // filled anew.
    std::vector<std::string> saved;
    if (m.Level == 1 || m.Level == 2)
        saved = engine::split(
            SaveStore::fetchText("Dispatch" + std::to_string(idx) + "_DispatchingCharIDs", ""), ',');
    // The second bound matches the three entries of choosenMember, so a larger MaxChar still draws
    // three slots.
    for (int q = 0; q < m.MaxChar && q < 3; ++q) {
        engine::GameObject* go =
            copyUnder(h->memberPref, h->memberSlotParent.get(), "DispatchSlotItem" + std::to_string(q));
        DispatchMemberSlot* slot = go ? go->getComponent<DispatchMemberSlot>() : nullptr;
        if (!slot) continue;
        slot->index = q;
        // Slots can be changed only before the mission is sent; afterwards they just show who
        // went.
        slot->isSelectAble = m.Level == 0;
        int32_t who = 0;
        // Saved text "3,7" puts roster member 3 in slot 0 and member 7 in slot 1. A slot past the
        // end of the list, an unreadable number or an id outside the roster keeps the template's
        // picture.
        if (q < static_cast<int>(saved.size()) && engine::parseInt32(saved[static_cast<size_t>(q)], who))
            if (DialogueSystem::Character* c = rosterMember(who)) setSprite(slot->img, firstThumb(*c));
    }

    hub::setText(h->txtQualification, m.Qualification == 0   ? strQualification1
                                      : m.Qualification == 1 ? strQualification2
                                                             : strQualification3);

    if (engine::Transform* rewards = h->DispatchRewardParent.get()) {
        hub::destroyChildren(rewards);
        // A resource that pays nothing gets no tile, so an amount of 0 is never shown.
        if (m.RewardCoin != 0)
            if (RewardItem* tile = hub::makeTile(h->DispatchRewardCoinPref, rewards, "RewardCoin"))
                tile->amount = m.RewardCoin;
        if (m.RewardWood != 0)
            if (RewardItem* tile = hub::makeTile(h->DispatchRewardWoodPref, rewards, "RewardWood"))
                tile->amount = m.RewardWood;
        // Every resource the mission pays shows, with the reward popup's tiles.
        if (m.RewardManaStone != 0)
            if (RewardItem* tile = hub::makeTile(h->rewardPowerStonePref, rewards, "RewardPowerStone"))
                tile->amount = m.RewardManaStone;
        if (m.RewardGem != 0)
            if (RewardItem* tile = hub::makeTile(h->rewardJewelPref, rewards, "RewardJewel"))
                tile->amount = m.RewardGem;
    }

    // The level picks at most one button: 0 send, 1 finish now, 2 collect. Level 3 shows none of
    // them.
    hub::show(h->btnSend, m.Level == 0);
    hub::show(h->btnImmediately, m.Level == 1);
    hub::show(h->btnGetReward, m.Level == 2);
    hub::show(h->DispatchView, true);
}

DispatchItem* DispatchMng::rowOf(int index) const {
    // By mission number: every running mission asks once a second, so a scan
    // of the rows would grow with the square of the missions. A row destroyed
    // with its list (or its scene) reads as empty.
    if (index < 0 || index >= static_cast<int>(rows_.size())) return nullptr;
    DispatchItem* row = rows_[static_cast<size_t>(index)].get();
    // The row's own number must agree as well, so a caller cannot update the row of another
    // mission.
    return row && row->index == index ? row : nullptr;
}

// Only removes marks: the row of the given mission is left as it is, so whoever selects it must
// show its mark. An index that no row has clears them all.
void DispatchMng::DispatchUnSelectItems(int index) {
    MainManager* h = hub();
    engine::Transform* list = h ? h->listParent.get() : nullptr;
    if (!list) return;
    for (engine::Transform* child : list->children())
        if (auto* row = child->gameObject()->getComponent<DispatchItem>(); row && row->index != index)
            hub::show(row->objSelect, false);
}

// Changes only the drawn row; the mission's own Level and the save are left alone. A mission
// without a row in the open tab needs nothing here, since SelectCategory draws from the mission's
// Level when its tab is opened.
void DispatchMng::ChangeDispatchState(int state, int index) {
    DispatchItem* row = rowOf(index);
    if (!row) return;
    engine::GameObject* thumbs = row->memberlistParent ? row->memberlistParent->gameObject() : nullptr;
    engine::GameObject* slider = row->slider ? row->slider->gameObject() : nullptr;
    switch (state) {
        case 1:
            hub::show(row->ObjSubtitle, false);
            if (thumbs) thumbs->setActive(true);
            row->setDispatchMemberThumbnail(row->index);
            if (slider) slider->setActive(true);
            break;
        case 2:
            row->Level = 2;
            hub::show(row->ObjSubtitle, false);
            if (thumbs) thumbs->setActive(false);
            if (slider) slider->setActive(false);
            hub::show(row->objComplete, true);
            break;
        case 3:
            // No redraw is needed for a row coming from state 2: it already shows the complete
            // mark, which stays.
            row->Level = 3;
            break;
        default:
            break;
    }
}

// ---------------------------------------------------------------- the member chooser

void DispatchMng::ShowPossibleMember() {
    // The list is built anew at each opening, so the entries show the members' present states. It
    // has to be filled before the guide runs, because the guide points at its first entry.
    MainManager* h = hub();
    if (!h || !validMission(selectedIndex)) return;
    LoadPossibleMember(Dispatch[static_cast<size_t>(selectedIndex)].Qualification);
    hub::show(h->PopupDispatchMember, true);
    if (SaveStore::fetchInt("StoryProgress", 0) == kTutorialStep)
        invoke("ShowGuideMemberListItem", kChooserGuideDelay);
}

void DispatchMng::LoadPossibleMember(int Qualification) {
    MainManager* h = hub();
    if (!h) return;
    // The old entries go before the story is looked up, so without a roster the chooser is empty
    // rather than out of date.
    if (engine::Transform* entries = h->ableMemberParent.get()) hub::destroyChildren(entries);
    DialogueSystem* story = DialogueSystem::instance();
    if (!story) return;
    for (size_t c = 0; c < story->characters.size(); ++c) {
        const DialogueSystem::Character& who = story->characters[c];
        // The number passed on is the roster position, not the place in the list: if only members
        // 0 and 2 qualify, the entries are numbered 0 and 2. Members away on a mission are listed
        // too, marked as requesting.
        if (who.unlock && qualifies(Qualification, who.type)) makeAbleMemeberItem(static_cast<int>(c));
    }
}

void DispatchMng::makeAbleMemeberItem(int idx) {
    Log::info("Index of makeAbleMemeberItem: " + std::to_string(idx));
    MainManager* h = hub();
    DialogueSystem::Character* who = rosterMember(idx);
    if (!h || !who) return;
    engine::GameObject* go = copyUnder(h->ableMemberPref, h->ableMemberParent.get(),
                                       "ListItemDispatchMember" + std::to_string(idx));
    DispatchMemberItem* entry = go ? go->getComponent<DispatchMemberItem>() : nullptr;
    if (!entry) return;
    entry->index = idx;
    if (engine::Sprite* thumb = firstThumb(*who)) setSprite(entry->imgThumb, thumb);
    hub::setText(entry->txtName, inLanguage(who->name, langNum));
    // With fewer backgrounds than expected, the entry keeps the template's one instead of reading
    // past the end.
    auto background = [&](size_t i) {
        if (i < h->stateBgs.size()) setSprite(entry->imgStateBg, h->stateBgs[i].get());
    };
    // Member states are 0 free, 1 away and 2 chosen, but the backgrounds are ordered free, chosen,
    // away. State 1 therefore takes background 2 and state 2 takes background 1.
    switch (who->state) {
        case 1:
            background(2);
            hub::setText(entry->txtState, strRequesting);
            entry->isDispatched = true;
            break;
        case 2:
            background(1);
            hub::setText(entry->txtState, strSelected);
            entry->isSelected = true;
            break;
        default:
            background(0);
            hub::setText(entry->txtState, strSelect);
            break;
    }
}

// Puts the member in the first empty slot. With MaxMemberCount 2 and slots 4, 99, 99, member 7
// goes to slot 1; a further call finds no room and changes nothing, without telling the caller.
// choosenMemberCnt is not touched here.
void DispatchMng::AddMember(int id) {
    MainManager* h = hub();
    // A member away on a mission is never sent on a second one.
    if (DialogueSystem::Character* who = rosterMember(id); who && who->state == 1) return;
    for (int q = 0; q < 3 && q < MaxMemberCount; ++q) {
        if (choosenMember[q] != kEmpty) continue;
        choosenMember[q] = id;
        DialogueSystem::Character* who = rosterMember(id);
        // State 2 makes the chooser draw this member as selected when it is next built, and lets
        // resetSelectedDispatchMember find and free the member.
        if (who) who->state = 2;
        if (h && h->memberSlotParent)
            if (engine::GameObject* slot =
                    h->memberSlotParent->gameObject()->findChild("DispatchSlotItem" + std::to_string(q)))
                if (auto* s = slot->getComponent<DispatchMemberSlot>(); s && who)
                    setSprite(s->img, firstThumb(*who));
        return;
    }
}

// The other members keep their slots: taking 4 out of 4, 7, 99 leaves 99, 7, 99, and the next
// AddMember fills slot 0 again.
bool DispatchMng::SubMember(int id) {
    MainManager* h = hub();
    for (int q = 0; q < 3; ++q) {
        if (choosenMember[q] != id) continue;
        choosenMember[q] = kEmpty;
        if (h && h->memberSlotParent)
            if (engine::GameObject* slot =
                    h->memberSlotParent->gameObject()->findChild("DispatchSlotItem" + std::to_string(q)))
                if (auto* s = slot->getComponent<DispatchMemberSlot>())
                    setSprite(s->img, h->defaultSlotImage.get());
        // Reached only for a member found in a slot, so a call for someone who is away on a
        // mission and in no slot does not free them.
        if (DialogueSystem::Character* who = rosterMember(id)) who->state = 0;
        return true;
    }
    return false;
}

void DispatchMng::resetSelectedDispatchMember() {
    if (MainManager* h = hub(); h && h->ableMemberParent)
        for (engine::Transform* child : h->ableMemberParent->children())
            if (auto* entry = child->gameObject()->getComponent<DispatchMemberItem>())
                entry->isSelected = false;
    // Only state 2 is cleared. Clearing state 1 as well would offer members who are still away for
    // a second mission.
    if (DialogueSystem* story = DialogueSystem::instance())
        for (DialogueSystem::Character& c : story->characters)
            if (c.state == 2) c.state = 0;
    choosenMemberCnt = 0;
    // A tab or row tap drops the choice: the tutorial's guide goes back to
    // what is to be done now, once the tap has drawn the board anew.
    if (MainManager* h = hub()) h->invoke("guideDispatchTutorial", 0);
}

// Runs some time after the chooser was opened, so it looks everything up again and quietly gives
// up if the hub, the popup or the entries are gone.
void DispatchMng::ShowGuideMemberListItem() {
    MainManager* h = hub();
    DialogueSystem* story = DialogueSystem::instance();
    if (!h || !story || !h->ableMemberParent || !h->PopupDispatchMember) return;
    std::vector<engine::Transform*> entries = h->ableMemberParent->children();
    if (entries.empty()) return;
    engine::GameObject* state = entries[0]->gameObject()->findChild("State");
    auto* rect = state ? state->getComponent<engine::RectTransform>() : nullptr;
    if (!rect) return;
    story->nowGuideObj =
        story->ShowClickGuide(h->PopupDispatchMember->transform(), story->GetCenterInCanvas(rect));
}

// Nothing has to be stored here: AddMember has already put each chosen member in a slot, so
// confirming only closes the list.
void DispatchMng::MemberChooseOK() {
    if (MainManager* h = hub()) h->CloseMemeberList();
}
