// The dispatch board's part of "Main": the missions' manager (it survives
// scene changes; a reload of "Main" brings a copy that removes itself), the
// board panel opened by the dispatch menu button, its row, slot and chooser
// entry templates, the member chooser and the finish-now popup.
#include <string>

#include "content/DispatchData.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/world/Sprite.h"
#include "hub/DispatchItem.h"
#include "hub/DispatchMemberItem.h"
#include "hub/DispatchMemberSlot.h"
#include "hub/DispatchMng.h"
#include "hub/MainManager.h"
#include "scenes/ColumnLayout.h"
#include "scenes/MainScene.h"
#include "scenes/Palette.h"
#include "scenes/RowLayout.h"
#include "scenes/SceneKit.h"
#include "scenes/UiNode.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Transform;
using engine::Vec2;
namespace pal = palette;

const Color kSheet{0.93f, 0.89f, 0.80f, 1};
const Color kDetail{0.86f, 0.81f, 0.70f, 1};
// A little see-through, so the sheet's colour comes through the rows; the row template and the
// chooser's entries share it.
const Color kRow{1, 1, 1, 0.75f};
const Color kHighlight{1, 0.82f, 0.3f, 0.9f};
const Color kNewMark{0.86f, 0.25f, 0.25f, 1};
const Color kDone{0.35f, 0.62f, 0.36f, 1};
const Color kTrack{0.3f, 0.3f, 0.32f, 1};
const Color kFill{0.36f, 0.7f, 0.95f, 1};
constexpr Vec2 kMiddleLeftAnchor{0, 0.5f};
// Where the detail view's member slots sit; the story's guide points there.
constexpr Vec2 kSlotsPos{0, 140};
// The board on the wide screen: the tabs and missions on the left, the chosen
// mission's detail on the right.
constexpr Vec2 kWindow{1640, 870};
constexpr Color kChosenTab{0.86f, 0.60f, 0.22f, 1};
constexpr Vec2 kDetailSize{740, 700};
// Centres of the two halves, measured from the window's middle. The list, 660 wide at -400, covers
// -730 to -70, and the detail, 740 wide at 410, covers 40 to 780, inside the window's edges at
// -820 and 820. Widening either half means checking both sums.
constexpr float kListX = -400, kDetailX = 410;

// The name is the key: when a sprite of that name is found it comes back as it is, and the size
// and colour given here are ignored. Two looks therefore need two names.
engine::Sprite* shape(const std::string& name, float w, float h, Color color) {
    if (engine::Sprite* s = engine::Sprite::find(name)) return s;
    return engine::Sprite::make(name, w, h, color);
}

// The text starts empty and is filled later through the returned pointer. It is aligned to its
// box's left edge, so `pos` has to allow for half the width: the row's title, 360 wide at -40,
// starts at -220, just right of the picture, which ends at -234.
engine::Text* leftLabel(const UiNode& parent, const std::string& name, Vec2 size, Vec2 pos, int fontSize) {
    return UiNode::make(parent, name)
        .at(size, pos)
        .text("", fontSize, pal::kPanelText, TextAnchor::MiddleLeft)
        .get<engine::Text>();
}

// Callers must bind to the pointer returned here and not to the component made inside. After a
// reload the two differ, and a button bound to the new copy would point at an object that has
// removed itself.
DispatchMng* buildManager() {
    content::DispatchContent data = content::loadDispatch();
    GameObject* go = GameObject::create("DispatchMng");
    // Filled before its awake, which reads the saved flags of these missions.
    go->setActive(false);
    auto* mng = go->addComponent<DispatchMng>();
    mng->Dispatch = std::move(data.missions);
    // One flag per tab, all locked at first, which matches the lock covers that tabs() leaves
    // showing.
    mng->CategoryLock.assign(data.tabs, true);
    go->setActive(true);
    // The copy a reload brings has removed itself; the first one answers.
    return DispatchMng::instance();
}

// A template is a name with a function that builds a fresh row under a given parent. The function
// captures nothing, so it doesn't depend on anything local to the builder, and each row's handler
// is bound to its own item.
engine::Prefab rowTemplate() {
    return {
        "DispatchItem", [](Transform* parent) -> GameObject* {
            // The image is fully transparent and is there to be the row's tap target. The visible
            // face laid over it turns its own raycast off, as otherwise it would take the tap.
            UiNode row = UiNode::make(parent, "DispatchItem").at({640, 84}).image({1, 1, 1, 0});
            auto* item = row.go()->addComponent<DispatchItem>();
            row.onClick(item, &DispatchItem::Select);
            // Behind the rest: a frame around the selected row.
            UiNode select = UiNode::make(row, "objSelect").stretch({-6, -6}, {6, 6}).decor(kHighlight);
            // The frame reaches 6 units past the row on each side, so 640 by 84 becomes 652 by 96.
            // The list leaves 8 units between rows, so a selected row's frame stays clear of the
            // next row.
            item->objSelect = select.hidden().go();
            UiNode face = UiNode::make(row, "Face").stretch();
            kitPanel(face, kRow, {640, 84}).get<engine::Image>()->setRaycastTarget(false);
            item->image =
                UiNode::make(row, "image").at({72, 72}, {-270, 0}).decor(Color::white()).get<engine::Image>();
            item->txtTitle = leftLabel(row, "txtTitle", {360, 40}, {-40, 18}, 28);
            // The subtitle text sits in an object of its own so that it can be shown or hidden
            // through that object. It shares the row's lower band with the thumbnails and the time
            // bar.
            UiNode sub = UiNode::make(row, "ObjSubtitle").at({360, 30}, {-40, -20});
            item->ObjSubtitle = sub.go();
            item->txtSubtitle = leftLabel(sub, "txtSubtitle", {360, 30}, {0, 0}, 20);
            item->txtTimeRequired = label(row, "txtTimeRequired", "", {190, 34}, {215, 20}, 22);

            // These thumbnails cover -210 to -10, within the subtitle's -220 to 140, so they start
            // hidden; showing both at once would draw one over the other.
            UiNode members = UiNode::make(row, "memberlistParent").at({200, 40}, {-110, -20});
            members.go()->addComponent<RowLayout>()->spacing = 6;
            item->memberlistParent = members.hidden().transform();
            // The template for one member's picture, used under memberlistParent. Four pictures
            // with their gaps need 4 * 36 + 3 * 6 = 162 of the 200 units; a fifth would need 204.
            item->memberThumbPref = {
                "DispatchMemberThumbnail", [](Transform* p) -> GameObject* {
                    return UiNode::make(p, "DispatchMemberThumbnail").at({36, 36}).decor(Color::white()).go();
                }};

            UiNode bar = UiNode::make(row, "slider").at({250, 30}, {150, -20}).decor(kTrack);
            auto* slider = bar.go()->addComponent<engine::Slider>();
            // The slider only displays progress, so the player must not be able to drag it.
            slider->setInteractable(false);
            UiNode fill = UiNode::make(bar, "Fill").stretch().decor(kFill);
            // The slider sizes this rect to show its value. The time text is made after the fill
            // so that it is drawn over it and stays readable as the bar grows.
            slider->setFillRect(fill.rect());
            item->txtRemainingTime = label(bar, "txtRemainingTime", "", {250, 30}, {0, 0}, 20, pal::kText);
            item->slider = slider;
            bar.hidden();

            // Overlaps the right end of the time bar (120 to 310 against 25 to 275), so the two
            // are meant to be shown in turn; both start hidden.
            UiNode done = UiNode::make(row, "objComplete").at({190, 46}, {215, -18}).decor(kDone);
            item->txtCompleteGetReward =
                label(done, "txtCompleteGetReward", "", {190, 26}, {0, 9}, 20, pal::kText);
            item->txtCompleted = label(done, "txtCompleted", "", {190, 20}, {0, -13}, 14, pal::kText);
            item->objComplete = done.hidden().go();

            // Made last so that it lies over the picture's corner. It runs from -330 to -270 and
            // so sticks out 10 units past the row's left edge at -320. Its raycast is off to keep
            // that corner tappable.
            UiNode fresh = UiNode::make(row, "objNew").at({60, 26}, {-300, 30});
            kitButton(fresh, kNewMark, {60, 26}).get<engine::Image>()->setRaycastTarget(false);
            label(fresh, "Text", "NEW", {60, 26}, {0, 0}, 16, pal::kText);
            item->objNew = fresh.hidden().go();
            return row.go();
        }};
}

// The function keeps the plain sprite pointer, so the sprite must live as long as slots are made
// from this template. The same sprite is kept in hub.defaultSlotImage.
engine::Prefab slotTemplate(engine::Sprite* empty) {
    return {"DispatchSlotItem", [empty](Transform* parent) -> GameObject* {
                UiNode slot =
                    UiNode::make(parent, "DispatchSlotItem").at({110, 110}).image(Color::white(), empty);
                auto* s = slot.go()->addComponent<DispatchMemberSlot>();
                s->img = slot.get<engine::Image>();
                slot.onClick(s, &DispatchMemberSlot::SelectSlot);
                return slot.go();
            }};
}

engine::Prefab entryTemplate(engine::Sprite* freeBg) {
    return {
        "ListItemDispatchMember", [freeBg](Transform* parent) -> GameObject* {
            UiNode row = UiNode::make(parent, "ListItemDispatchMember").at({560, 110});
            // Only the State button reacts in this entry; the panel lets taps through.
            kitPanel(row, kRow, {560, 110}).get<engine::Image>()->setRaycastTarget(false);
            auto* entry = row.go()->addComponent<DispatchMemberItem>();
            // From left to right the picture covers -265 to -175, the name -160 to 30 and the
            // button 65 to 265. That leaves 35 units free before the button.
            entry->imgThumb = UiNode::make(row, "imgThumb")
                                  .at({90, 90}, {-220, 0})
                                  .decor(Color::white())
                                  .get<engine::Image>();
            // Beside the picture, so the guide pointing at the button has room on its left.
            entry->txtName = UiNode::make(row, "txtName")
                                 .at({190, 60}, {-65, 0})
                                 .text("", 30, pal::kPanelText, TextAnchor::MiddleLeft)
                                 .get<engine::Text>();
            // The button; the story's guide points at it by name.
            UiNode state = UiNode::make(row, "State").at({200, 80}, {165, 0}).image(Color::white(), freeBg);
            state.onClick(entry, &DispatchMemberItem::SelectItem);
            // The item keeps the button's image as well as its text, so that both background and
            // caption can follow the member's state.
            entry->imgStateBg = state.get<engine::Image>();
            entry->txtState = label(state, "txtState", "", {200, 80}, {0, 0}, 26, pal::kText);
            return row.go();
        }};
}

void moneyRow(MainManager& hub, const UiNode& window) {
    UiNode bar = UiNode::make(window, "moneyState2").at({660, 60}, {430, 380});
    kitPanel(bar, pal::kBar, {660, 60}).get<engine::Image>()->setRaycastTarget(false);
    // Makes one amount with its icon and returns the text for the hub to fill. The icon spans x -
    // 77 to x - 33 and the text x - 30 to x + 70, so chips 160 apart don't touch. The lambda holds
    // `bar` by reference and must not outlive this function.
    auto chip = [&bar](const std::string& name, const std::string& letter, Color color, float x) {
        // The icon is renamed after its amount, so the four icons have different names.
        moneyIcon(bar, letter, color, {44, 44}, {x - 55, 0}).go()->setName(name + "Icon");
        return UiNode::make(bar, name)
            .at({100, 48}, {x + 20, 0})
            .text("0", 24, pal::kText, TextAnchor::MiddleLeft)
            .get<engine::Text>();
    };
    hub.txtMagicStone2 = chip("txtMagicStone2", "M", pal::kMagicStone, -240);
    hub.txtCoin2 = chip("txtCoin2", "C", pal::kCoin, -80);
    hub.txtJewel2 = chip("txtJewel2", "J", pal::kJewel, 80);
    hub.txtWood2 = chip("txtWood2", "W", pal::kWood, 240);
}

void tabs(MainManager& hub, DispatchMng* mng, const UiNode& window) {
    // Pointers to the hub's own fields, so that the loop can assign each of them by index. The
    // array and the loop's bound of 3 must change together.
    engine::Ref<engine::Text>* names[] = {&hub.txtTabName1, &hub.txtTabName2, &hub.txtTabName3};
    for (int t = 0; t < 3; ++t) {
        // The tabs stand 245 apart around the list's centre, at -645, -400 and -155. With a width
        // of 230 that leaves 15 units between them.
        UiNode tab = UiNode::make(window, "Tab" + std::to_string(t + 1))
                         .at({230, 90}, {kListX - 245.0f + 245.0f * static_cast<float>(t), 288});
        kitButton(tab, pal::kButtonAlt, {230, 90});
        // Categories count from 0 while object names count from 1: "Tab1" selects category 0.
        tab.onClick(mng, &DispatchMng::SelectCategory, t);
        // The open tab's look, shown by the board on the tab it opened; under the name.
        UiNode chosen = UiNode::make(tab, "Chosen").stretch();
        kitButton(chosen, kChosenTab, {230, 90});
        chosen.get<engine::Image>()->setRaycastTarget(false);
        chosen.hidden();
        *names[t] = title(tab, "txtTabName" + std::to_string(t + 1), "", {220, 40}, {0, 10}, 28, pal::kText);
        // The first tab gets no cover, so it can always be tapped. The covers of the others start
        // visible.
        if (t == 0) continue;
        // Takes the tab's taps while the tab is locked.
        // The tab's name reads through it, "Locked" under the name.
        UiNode cover = UiNode::make(tab, "lockCover" + std::to_string(t + 1)).stretch();
        // See-through enough that the name stays readable.
        kitButton(cover, {0.40f, 0.40f, 0.43f, 0.55f}, {230, 90});
        label(cover, "Text", "Locked", {170, 30}, {0, -26}, 20, {0.92f, 0.92f, 0.92f, 1});
        lockBadge(cover, 44);
        // Of the covers, the second tab's is the one stored in the hub here.
        if (t == 1) hub.lockCover2 = cover.go();
    }
}

void detailView(MainManager& hub, const UiNode& window) {
    UiNode view = UiNode::make(window, "DispatchView").at(kDetailSize, {kDetailX, -50});
    kitPanel(view, kDetail, kDetailSize);
    hub.DispatchView = view.go();
    hub.txtTitle = title(view, "txtTitle", "", {680, 56}, {0, 290}, 34);
    hub.txtType = label(view, "txtType", "", {320, 36}, {-160, 236}, 24);
    hub.txtTimeRequired = label(view, "txtTimeRequired", "", {320, 36}, {160, 236}, 24);

    // Must be set before slotTemplate() below, which takes the raw pointer out of this field.
    hub.defaultSlotImage = shape("DispatchSlotEmpty", 1.1f, 1.1f, {0.72f, 0.72f, 0.74f, 1});
    UiNode slots = UiNode::make(view, "memberSlotParent").at({600, 120}, kSlotsPos);
    slots.go()->addComponent<RowLayout>();
    hub.memberSlotParent = slots.transform();
    hub.memberPref = slotTemplate(hub.defaultSlotImage.get());
    // Draws nothing. It marks one slot's area at the middle of the slot row, and shares kSlotsPos
    // with it so the two move together.
    UiNode::make(view, "GuidePoint").at({110, 110}, kSlotsPos);

    hub.txtQualification = label(view, "txtQualification", "", {680, 36}, {0, 50}, 22);
    hub.txtReward = label(view, "txtReward", "", {680, 34}, {0, 5}, 24);
    UiNode rewards = UiNode::make(view, "DispatchRewardParent").at({680, 140}, {0, -90});
    rewards.go()->addComponent<RowLayout>();
    hub.DispatchRewardParent = rewards.transform();
    // buildMainMap() sets the same coin template when it has run first; this covers the case where
    // it hasn't.
    if (!hub.DispatchRewardCoinPref) hub.DispatchRewardCoinPref = rewardTilePrefab("Coin", pal::kCoin);
    hub.DispatchRewardWoodPref = rewardTilePrefab("Wood", pal::kWood);

    // captionButton() writes its caption text into these pointers, so they can be stored in the
    // hub only after the three calls.
    engine::Text* send = nullptr;
    engine::Text* now = nullptr;
    engine::Text* take = nullptr;
    // Send, finish now and take reward share one place, so no more than one should be visible at a
    // time. Only this one starts shown.
    hub.btnSend = captionButton(view, "btnSend", "", {300, 76}, {0, -270}, pal::kButton, {0.5f, 0.5f}, &send)
                      .onClick(&hub, &MainManager::DispatchAction)
                      .go();
    hub.btnImmediately =
        captionButton(view, "btnImmediately", "", {300, 76}, {0, -270}, pal::kButtonAlt, {0.5f, 0.5f}, &now)
            .onClick(&hub, &MainManager::OpenReduceDispatchPopup)
            .hidden()
            .go();
    hub.btnGetReward =
        captionButton(view, "btnGetReward", "", {300, 76}, {0, -270}, pal::kButton, {0.5f, 0.5f}, &take)
            .onClick(&hub, &MainManager::GetRewardDispatch)
            .hidden()
            .go();
    hub.txtSend = send;
    hub.txtImmediately = now;
    hub.txtGetReward = take;
}

// The opening and filling goes through the hub's fields, while the OK button reports to the
// manager, which is why both are passed in.
void chooser(MainManager& hub, DispatchMng* mng, const UiNode& hud) {
    Popup p = popup(hud, "PopupDispatchMember", {620, 780});
    hub.PopupDispatchMember = p.root.go();
    hub.txtPopupDispatchMemberTitle =
        title(p.box, "txtPopupDispatchMemberTitle", "", {580, 56}, {0, 322}, 36);
    hub.txtPopupDispatchMemberInfo = label(p.box, "txtPopupDispatchMemberInfo", "", {560, 50}, {0, 275}, 22);
    UiNode entries = UiNode::make(p.box, "ableMemberParent").at({580, 470}, {0, 10});
    entries.go()->addComponent<ColumnLayout>();
    hub.ableMemberParent = entries.transform();
    // The party picker's backgrounds ([0] free, [1] chosen) when the map has
    // made them; the chooser adds [2] away.
    if (hub.stateBgs.size() < 2)
        hub.stateBgs = {shape("DispatchStateFree", 2.0f, 0.8f, pal::kButton),
                        shape("DispatchStateChosen", 2.0f, 0.8f, {0.3f, 0.45f, 0.8f, 1})};
    // Cuts the list to two so that the away background always lands at index 2. Were a third entry
    // still there, it would land at 3.
    hub.stateBgs.resize(2);
    hub.stateBgs.emplace_back(shape("DispatchStateAway", 2.0f, 0.8f, pal::kLocked));
    // Takes entry [0], so the list must be filled by now. New entries therefore look free until
    // their state is set.
    hub.ableMemberPref = entryTemplate(hub.stateBgs[0].get());
    captionButton(p.box, "btnOK", "OK", {220, 76}, {0, -330}, pal::kButton)
        .onClick(mng, &DispatchMng::MemberChooseOK);
}

void finishNowPopup(MainManager& hub, const UiNode& hud) {
    Popup p = popup(hud, "popupDispatchReduce", {560, 440});
    hub.popupDispatchReduce = p.root.go();
    hub.txtDispatchReduceTitle = title(p.box, "txtDispatchReduceTitle", "", {520, 60}, {0, 160}, 36);
    hub.txtDispatchReduceMsg = label(p.box, "txtDispatchReduceMsg", "", {520, 80}, {0, 80}, 28);
    engine::Text* ad = nullptr;
    captionButton(p.box, "btnAd", "", {230, 80}, {-125, -40}, pal::kButton, {0.5f, 0.5f}, &ad)
        .onClick(&hub, &MainManager::ReduceDispatchAd);
    hub.txtDispatchReduceAdOK = ad;
    // This caption is fixed text, unlike the ad button's, so it doesn't follow a changed price by
    // itself.
    captionButton(p.box, "btnJewel", "5 Jewels", {230, 80}, {125, -40}, pal::kJewel)
        .onClick(&hub, &MainManager::ReduceDispatchPurchase);
    captionButton(p.box, "btnClose", "Later", {200, 70}, {0, -155}, pal::kButtonAlt)
        .onClick(&hub, &MainManager::CloseReduceDispatchPopup);
}

}  // namespace

// Needs parts.hub and parts.hudCanvas set. The manager comes first because the tabs and the
// chooser's OK button bind to it.
void buildMainDispatch(MainSceneParts& parts) {
    MainManager& hub = *parts.hub;
    DispatchMng* mng = buildManager();
    UiNode hud(parts.hudCanvas);

    UiNode panel = UiNode::make(hud, "DispatchPanel").stretch().image(pal::kDim);
    hub.DispatchPanel = panel.go();
    UiNode window = UiNode::make(panel, "Window").at(kWindow);
    kitPanel(window, kSheet, kWindow);
    title(window, "Title", "Dispatch", {400, 64}, {-330, 360}, 42);
    hub.btnDispatchBack =
        captionButton(window, "btnDispatchBack", "Back", {160, 70}, {-720, 380}, pal::kButtonAlt)
            .onClick(&hub, &MainManager::CloseDispatchMng)
            .go();
    moneyRow(hub, window);
    tabs(hub, mng, window);

    // The list covers -390 to 230, just below the tabs, whose lower edge is at 243. Six rows need
    // 6 * 84 + 5 * 8 = 544 of the 620 units; a seventh would need 636.
    UiNode list = UiNode::make(window, "listParent").at({660, 620}, {kListX, -80});
    list.go()->addComponent<ColumnLayout>()->spacing = 8;
    hub.listParent = list.transform();
    hub.itemPref = rowTemplate();
    // Has the list's exact place and size, so its message appears in the middle of the empty list.
    UiNode none = UiNode::make(window, "objNoItem").at({660, 620}, {kListX, -80});
    hub.txtNoItem = label(none, "txtNoItem", "", {600, 60}, {0, 0}, 28);
    hub.objNoItem = none.hidden().go();

    detailView(hub, window);
    // This hides all that was built inside the panel. The chooser and the finish-now popup hang
    // from the HUD instead, so the panel's state doesn't affect them, and being made later they
    // lie over it.
    panel.hidden();

    chooser(hub, mng, hud);
    finishNowPopup(hub, hud);

    // Only the first dispatch button is bound. If the list is empty, the object is gone or it has
    // no Button, the binding is skipped quietly and the rest of the board still stands.
    if (!hub.btnDispatch.empty())
        if (engine::GameObject* open = hub.btnDispatch[0].get())
            if (auto* button = open->getComponent<engine::Button>())
                button->onClick.bind(&hub, &MainManager::Dispatch);
}

}  // namespace scenes
