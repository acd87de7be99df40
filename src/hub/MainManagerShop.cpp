// MainManager: the shop. Two tabs (0 furniture, 1 walls and roofs) each show
// up to six offers drawn at random from the catalogue's entries for sale; a
// set stays for MallRefreshTime seconds, counted down by a routine per tab,
// and is re-rolled at once for 5 jewels or a rewarded advert. The drawn
// offers are saved at once; the remaining times are kept on disk while they
// count (so a killed game resumes its hour) and at every departure.
#include <algorithm>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/CountdownKeeper.h"
#include "foundation/Saturating.h"
#include "foundation/SaveStore.h"
#include "foundation/SoundManager.h"
#include "foundation/Util.h"
#include "hub/CamCtrl.h"
#include "hub/DecoItemDataMng.h"
#include "hub/MainManager.h"
#include "hub/MainManagerHelpers.h"
#include "hub/Mall_Item.h"

using engine::Log;

namespace {

// Upper limit for a drawn set and for the saved slots. drawMallTab blanks the slots from its set's
// size up to this number, so lowering it would leave higher slots of older saves untouched.
constexpr int kMaxOffers = 6;
constexpr int kRerollJewels = 5;
constexpr int kRerollAdRequest = 1;

// The two time keys serve the running countdown, the departure save and the load alike. Renaming
// one makes LoadMallTimeInfo read 0 for that tab, and the tab's next opening then draws a new set.
constexpr const char* kInteriorTimeKey = "Mall_Interior_RemainingTime";
constexpr const char* kExteriorTimeKey = "Mall_Exterior_RemainingTime";
const char* timeKey(int tab) {
    return tab == 0 ? kInteriorTimeKey : kExteriorTimeKey;
}

// Tab 0, slot 2 gives "LastMallInteriorItemsArrayNum2". The value stored there is a position in
// the catalogue's list, not the entry's Index, so a saved set depends on the order of that list.
std::string positionKey(int tab, int slot) {
    return std::string(tab == 0 ? "LastMallInteriorItemsArrayNum" : "LastMallExteriorItemsArrayNum") +
           std::to_string(slot);
}
std::string categoryKey(int tab, int slot) {
    return std::string(tab == 0 ? "LastMallInteriorItemsCategory" : "LastMallExteriorItemsCategory") +
           std::to_string(slot);
}
// Builds the key from the entry's Index, not its list position. Categories 0 and 1 share the
// furniture family, so category 1 with index 12 gives "isNewItemInFurniture12".
std::string newKey(int entryCategory, int index) {
    const char* family = entryCategory == 2   ? "isNewItemInWall"
                         : entryCategory == 3 ? "isNewItemInRoof"
                                              : "isNewItemInFurniture";
    return family + std::to_string(index);
}

// Entries of a tab that really are for sale (the draw needs that many distinct ones).
int reallyForSale(const DecoItemDataMng& c, int tab) {
    // One generic lambda counts all three lists, whose entries are of different types, by asking
    // isForSale entry by entry. It rescans on every call, so the result cannot lag behind the
    // entries.
    auto count = [](const auto& list) {
        return static_cast<int>(std::count_if(list.begin(), list.end(),
                                              [](const auto& e) { return DecoItemDataMng::isForSale(e); }));
    };
    return tab == 0 ? count(c.DecoItems) : count(c.WallItems) + count(c.RoofItems);
}

// Reads the catalogue's own counters without looking at the entries. drawMallTab therefore caps
// this number with reallyForSale, while restoreMallTab, which draws nothing, uses it as it is.
int forSaleCount(const DecoItemDataMng& c, int tab) {
    return tab == 0 ? c.PickableItemCountFurniture : c.PickableItemCountWall + c.PickableItemCountRoof;
}

// What a tile and the purchase popup show of an entry.
struct Shown {
    int Index = 0;
    int Category = 0;
    engine::Sprite* Thumb = nullptr;
    int Price = 0;
    int JewelPrice = 0;
    // Points into the catalogue entry and owns nothing, so a Shown must not outlive its entry or a
    // change of the list. The functions here fill one and use it up within a single call.
    const std::vector<std::string>* Name = nullptr;  // per language number
};

template <class Entry>
Shown shownOf(const Entry& e) {
    // The values are matched to the fields of Shown by order alone. Price and JewelPrice are both
    // int, so swapping them would still compile and show the wrong currency.
    return {e.Index, e.Category, e.Thumb.get(), e.Price, e.JewelPrice, &e.Name};
}

std::string nameIn(const Shown& entry, int lang) {
    if (!entry.Name || entry.Name->empty()) return "";
    const auto& names = *entry.Name;
    // A language number outside the list falls back to the first name: with two names, 1 gives the
    // second, while 5 or -1 gives the first. The empty list has been ruled out above, so names[0]
    // exists.
    return lang >= 0 && lang < static_cast<int>(names.size()) ? names[static_cast<size_t>(lang)] : names[0];
}

// The entry at list position p of an entry category's list, when there is one.
bool entryAt(const DecoItemDataMng& c, int entryCategory, int p, Shown& out) {
    auto pick = [&](const auto& list) {
        // Turns away the -1 that marks an unused slot as well as positions past the end. On false,
        // out keeps what it held, so callers must test the result before using it.
        if (p < 0 || p >= static_cast<int>(list.size())) return false;
        out = shownOf(list[static_cast<size_t>(p)]);
        return true;
    };
    switch (entryCategory) {
        // Categories 0 and 1 both live in DecoItems, so one position means the same entry for
        // either of them.
        case 0:
        case 1:
            return pick(c.DecoItems);
        case 2:
            return pick(c.WallItems);
        case 3:
            return pick(c.RoofItems);
        default:
            return false;
    }
}

}  // namespace

// ---------------------------------------------------------------- panel and tabs

void MainManager::OpenMall() {
    // A second call while the shop is open does nothing, which keeps it from jumping back to the
    // first tab. A missing panel does not stop the opening.
    engine::GameObject* panel = MallPanel.get();
    if (panel && panel->activeSelf()) return;
    hub::show(MallPanel, true);
    UiModeEnable();
    click();
    SelectMallCategory(0);
}

void MainManager::CloseMall() {
    hub::show(MallPanel, false);
    // The countdown routines are left running when the shop closes. WaitingReset looks at the
    // panel itself once its time is up.
    isUImode = false;
    if (CamCtrl* cam = CamCtrl::instance.get()) cam->controlable = true;
    click();
}

void MainManager::SelectMallCategory(int num) {
    // Returns a pointer to the list's element for this tab, or null when the list is too short, so
    // a picture or character that was not assigned is skipped instead of read out of range.
    auto at = [num](const auto& list) -> decltype(&list[0]) {
        return num >= 0 && num < static_cast<int>(list.size()) ? &list[static_cast<size_t>(num)] : nullptr;
    };
    if (engine::Image* bg = mallBgs.get())
        if (auto* pic = at(mallBgImgs)) bg->setSprite(pic->get());
    // All characters are hidden first and the chosen one is shown afterwards, so it doesn't matter
    // which tab was open before.
    for (const auto& keeper : mallCharacterObjs)
        hub::show(keeper, false);
    if (auto* keeper = at(mallCharacterObjs)) hub::show(*keeper, true);
    if (engine::Image* icon = mallCategoryIcon.get())
        if (auto* pic = at(mallCategoryIconImgs)) icon->setSprite(pic->get());

    if (num == 0 || num == 1) {
        const char* newTabKey = num == 1 ? "isNewItemExterior" : "isNewItemInterior";
        hub::setText(txtMallCategoryTitle, num == 1 ? strMallNameArchitecture : strMallNameFurniture);
        // Read before the 0 is stored below: a missing key counts as 1, so the mark shows on the
        // tab's first opening and is hidden from the second one on.
        bool firstOpening = SaveStore::fetchInt(newTabKey, 1) == 1;
        if (auto* mark = at(mallTabNewObjs)) hub::show(*mark, firstOpening);
        SaveStore::storeInt(newTabKey, 0);
        SaveStore::flush();
        // Written here because the tab's routine refreshes this text just once a second, and until
        // then it would still show the other tab's time.
        hub::setText(txtMallRemainingTime,
                     Util::secToTimeText(num == 1 ? RemainingTime_Exterior : RemainingTime_Interior));
    }

    if (txtMallCategoryTabName.size() > 0) hub::setText(txtMallCategoryTabName[0], strMallNameFurniture);
    if (txtMallCategoryTabName.size() > 1) hub::setText(txtMallCategoryTabName[1], strMallNameArchitecture);
    for (size_t t = 0; t < imgMallTabBtnBg.size(); ++t)
        if (engine::Image* img = imgMallTabBtnBg[t].get())
            img->setSprite(static_cast<int>(t) == num ? imgMallTabBtnBgOn.get() : imgMallTabBtnBgOff.get());

    // Must be set before CheckTimer, which may start a countdown: WaitingReset compares this field
    // with its own tab before it writes the time.
    selectedMallCategory = num;
    // Both lists are hidden here, and the draw or restore reached through CheckTimer shows the
    // chosen one again. If that tab has nothing for sale, its list stays hidden.
    for (const auto& list : itemlistParent)
        if (engine::Transform* t = list.get()) t->gameObject()->setActive(false);
    click();
    CheckTimer(num);
}

void MainManager::CheckTimer(int num) {
    if (num != 0 && num != 1) return;
    int remaining = num == 0 ? RemainingTime_Interior : RemainingTime_Exterior;
    // With no time left the tab gets a new set, otherwise the saved one returns: 0 draws, 1200
    // restores. A save without a stored time loads as 0 and so starts with a draw.
    if (remaining <= 0) {
        if (num == 0)
            RefreshInteriorItemList();
        else
            RefreshExteriorItemList();
    } else {
        if (num == 0)
            SetLastInteriorItemList();
        else
            SetLastExteriorItemList();
    }
}

// ---------------------------------------------------------------- drawing and restoring offers

void MainManager::RefreshInteriorItemList() {
    drawMallTab(0);
}

void MainManager::RefreshExteriorItemList() {
    drawMallTab(1);
}

void MainManager::SetLastInteriorItemList() {
    restoreMallTab(0);
}

void MainManager::SetLastExteriorItemList() {
    restoreMallTab(1);
}

bool MainManager::checkDuplication(int i, int ctgNum, int itemId) {
    // The first slot has nothing before it to repeat. Later slots are compared with the earlier
    // ones only, so the half-filled slot i is not matched against itself.
    if (i <= 0) return false;
    // Despite its name, itemId receives a list position from the draw. Position and category must
    // both match: wall 3 and roof 3 are different offers, wall 3 twice is a duplicate.
    for (int j = 0; j < i && j < static_cast<int>(tmpIdx.size()) && j < static_cast<int>(category.size());
         ++j)
        if (category[static_cast<size_t>(j)] == ctgNum && tmpIdx[static_cast<size_t>(j)] == itemId)
            return true;
    return false;
}

void MainManager::drawMallTab(int tab) {
    hub::show(loadingObj, true);
    engine::Transform* list =
        tab < static_cast<int>(itemlistParent.size()) ? itemlistParent[tab].get() : nullptr;
    // The old tiles go before anything is checked, so a tab with nothing left for sale ends up
    // empty instead of showing its previous set.
    if (list) hub::destroyChildren(list);

    DecoItemDataMng* catalogue = DecoItemDataMng::instance();
    int c = catalogue ? forSaleCount(*catalogue, tab) : 0;
    // Counts above what is really for sale would keep the draw from ever
    // finishing: it never asks for more distinct entries than there are.
    if (catalogue) c = std::min(c, reallyForSale(*catalogue, tab));
    // Leaves before the remaining time or the routine is touched. A time of 0 stays 0, so the next
    // opening of the tab tries the draw again.
    if (c <= 0) {
        hub::show(loadingObj, false);
        return;
    }

    // With 4 entries for sale the set has 4 offers, with 30 it has 6.
    const int n = std::min(c, kMaxOffers);
    arrayNum.assign(static_cast<size_t>(n), -1);
    category.assign(static_cast<size_t>(n), -1);
    tmpIdx.assign(static_cast<size_t>(n), -1);
    engine::Random& random = gameObject()->engine().random();
    // Each slot is drawn by trial: pick a random position, and try again if the entry is not for
    // sale or an earlier slot has it. This ends because n is no larger than the number of distinct
    // entries for sale.
    for (int i = 0; i < n; ++i) {
        const auto slot = static_cast<size_t>(i);
        while (true) {
            int p = 0;
            bool forSale = false;
            if (tab == 0) {
                // The upper bound has to be exclusive, as the result indexes the list directly. No
                // check for an empty list is needed: c above 0 means DecoItems holds at least one
                // entry for sale.
                p = random.range(0, static_cast<int>(catalogue->DecoItems.size()));
                const DecoItemDataMng::Item& e = catalogue->DecoItems[static_cast<size_t>(p)];
                category[slot] = e.Category;
                forSale = DecoItemDataMng::isForSale(e);
            } else if (random.range(2, 4) == 2) {
                // The kind is chosen before the entry, by a draw between 2 and 3, whatever the
                // lengths of the lists. With 2 walls and 20 roofs for sale, a single wall
                // therefore turns up far more often than a single roof.
                p = random.range(0, static_cast<int>(catalogue->WallItems.size()));
                if (p >= static_cast<int>(catalogue->WallItems.size())) continue;  // no walls at all
                const DecoItemDataMng::Item& e = catalogue->WallItems[static_cast<size_t>(p)];
                category[slot] = e.Category;
                forSale = DecoItemDataMng::isForSale(e);
            } else {
                p = random.range(0, static_cast<int>(catalogue->RoofItems.size()));
                if (p >= static_cast<int>(catalogue->RoofItems.size())) continue;  // no roofs at all
                const DecoItemDataMng::Roof& e = catalogue->RoofItems[static_cast<size_t>(p)];
                category[slot] = e.Category;
                forSale = DecoItemDataMng::isForSale(e);
            }
            // This and the category are written before the pick is accepted. A rejected pick does
            // no harm, since the next try overwrites both, and saving waits until the loop has
            // ended.
            arrayNum[slot] = p;
            if (!forSale) continue;
            tmpIdx[slot] = p;
            if (!checkDuplication(i, category[slot], p)) break;
        }
        SaveStore::storeInt(positionKey(tab, i), arrayNum[slot]);
        SaveStore::storeInt(categoryKey(tab, i), category[slot]);
        SaveStore::flush();
    }
    // Slots a smaller set leaves unused must not bring back an older offer.
    for (int i = n; i < kMaxOffers; ++i) {
        // Only keys that exist are blanked. After a set of 6, a new set of 4 writes -1 to slots 4
        // and 5, and restoreMallTab skips those.
        if (!SaveStore::contains(positionKey(tab, i))) continue;
        SaveStore::storeInt(positionKey(tab, i), -1);
        SaveStore::storeInt(categoryKey(tab, i), -1);
        SaveStore::flush();
    }

    for (int i = 0; i < n; ++i)
        buildMallTile(tab, i, category[static_cast<size_t>(i)], arrayNum[static_cast<size_t>(i)]);
    if (list) list->gameObject()->setActive(true);
    hub::show(loadingObj, false);

    (tab == 0 ? RemainingTime_Interior : RemainingTime_Exterior) = MallRefreshTime;
    // The counter is refilled before the routine starts. WaitingReset tests it first, and at 0 it
    // would run straight through to its end and draw yet another set.
    CountdownKeeper::keep(timeKey(tab), MallRefreshTime, true);
    if (tab < static_cast<int>(m_workingTimer.size())) {
        // At most one routine may count a tab. With two running, each would take off its own
        // second and the time would fall twice as fast.
        if (!m_workingTimer[tab].empty()) stopRoutine(m_workingTimer[tab]);
        m_workingTimer[tab] = startRoutine(WaitingReset(tab));
    }
}

// Rebuilds the tiles from the saved slots without touching the remaining time or the routine, so
// switching tabs neither restarts nor delays the countdown.
void MainManager::restoreMallTab(int tab) {
    if (tab == 0) Log::info("SetLastInteriorItemList()");
    engine::Transform* list =
        tab < static_cast<int>(itemlistParent.size()) ? itemlistParent[tab].get() : nullptr;
    if (list) hub::destroyChildren(list);
    DecoItemDataMng* catalogue = DecoItemDataMng::instance();
    int c = catalogue ? forSaleCount(*catalogue, tab) : 0;
    if (tab == 0) Log::info("PickableItemCountFurniture : " + std::to_string(c));
    if (c <= 0) return;

    // Counted now: offers at the end of the saved set drop out as entries are bought.
    const int n = std::min(c, kMaxOffers);
    // Sized to the present count: with 6 offers saved and 4 entries still counted for sale, slots
    // 0 to 3 come back and slots 4 and 5 are not read.
    arrayNum.assign(static_cast<size_t>(n), -1);
    category.assign(static_cast<size_t>(n), -1);
    for (int i = 0; i < n; ++i) {
        arrayNum[static_cast<size_t>(i)] = SaveStore::fetchInt(positionKey(tab, i), -1);
        category[static_cast<size_t>(i)] = SaveStore::fetchInt(categoryKey(tab, i), -1);
    }
    for (int i = 0; i < n; ++i) {
        int p = arrayNum[static_cast<size_t>(i)];
        // Covers both a slot blanked by a smaller draw and one that was never saved, as the fetch
        // above returns -1 for a missing key.
        if (p == -1) continue;
        // The furniture tab's saved category is the entry's own; the list is DecoItems either way.
        int entryCategory = tab == 0 ? 0 : category[static_cast<size_t>(i)];
        buildMallTile(tab, i, entryCategory, p);
    }
    if (list) list->gameObject()->setActive(true);
}

void MainManager::buildMallTile(int tab, int slot, int entryCategory, int position) {
    engine::Transform* list =
        tab < static_cast<int>(itemlistParent.size()) ? itemlistParent[tab].get() : nullptr;
    DecoItemDataMng* catalogue = DecoItemDataMng::instance();
    // Without a list, a template or the catalogue there is no tile. The offers are already saved
    // by then, so a later restore can still show them.
    if (!list || !decoItemPref || !catalogue) return;
    Shown entry;
    bool known = entryAt(*catalogue, tab == 0 ? 0 : entryCategory, position, entry);
    // A saved position the catalogue no longer has (an older save) shows nothing.
    if (!known && (tab == 0 || entryCategory == 2 || entryCategory == 3)) return;

    engine::GameObject* tile = engine::instantiate(decoItemPref, list);
    if (!tile) return;
    tile->setName("MallDecoItem" + std::to_string(slot));
    tile->transform()->setLocalPosition({0, 0, 0});
    auto* item = tile->getComponent<Mall_Item>();
    if (!item) return;
    item->num = slot;
    if (engine::Image* bg = item->imgItemBg.get(); bg && !imgMallitemBg.empty())
        bg->setSprite(imgMallitemBg[0].get());
    if (engine::Image* bg = item->imgThumbBg.get(); bg && !imgMallitemThumbBg.empty())
        bg->setSprite(imgMallitemThumbBg[0].get());
    // Hidden first, whatever the template shows; showPurchased at the end is the step for an entry
    // that is already owned.
    hub::show(item->purchasedMarkObj, false);
    if (!known) return;  // an unknown category keeps the template's look

    item->index = entry.Index;
    item->category = entry.Category;
    if (engine::Image* thumb = item->imgThumbnail.get()) thumb->setSprite(entry.Thumb);
    // The coin price takes precedence when both prices are set. SelectMallItem and
    // PurchaseMallItem use the same order, and all three must agree or the player would pay a
    // price other than the one shown.
    if (entry.Price > 0) {
        if (engine::Image* icon = item->imgPriceIcon.get()) icon->setSprite(CoinImg.get());
        hub::setText(item->txtPrice, std::to_string(entry.Price));
    } else if (entry.JewelPrice > 0) {
        if (engine::Image* icon = item->imgPriceIcon.get()) icon->setSprite(JewelImg.get());
        hub::setText(item->txtPrice, std::to_string(entry.JewelPrice));
    }
    // The new mark shows while the entry's flag is missing or 0; any other stored value hides it.
    hub::show(item->newMarkObj, SaveStore::fetchInt(newKey(entry.Category, entry.Index), 0) == 0);
    // A restored offer of an entry bought since the draw shows that it is bought.
    if (Mall_Item::isOwned(entry.Category, entry.Index)) item->showPurchased();
}

// ---------------------------------------------------------------- the hour's countdown

engine::Routine MainManager::WaitingReset(int MallCategory) {
    Log::info(std::to_string(MallCategory) + "번 상점 타이머 작동 시작");
    const int tab = MallCategory;
    if (tab == 0 || tab == 1) {
        // The second is counted off after it has passed, so what a departure
        // saves is what the player saw.
        while ((tab == 0 ? RemainingTime_Interior : RemainingTime_Exterior) > 0) {
            // Both tabs' routines can run at once but share one text field, so only the open tab's
            // routine may write to it.
            if (selectedMallCategory == tab)
                hub::setText(txtMallRemainingTime,
                             Util::secToTimeText(tab == 0 ? RemainingTime_Interior : RemainingTime_Exterior));
            co_await engine::seconds(1);
            // The counter is looked up again after the wait, so if resumeMallTimers has lowered it
            // in the meantime, the routine counts on from the new value.
            int& remaining = tab == 0 ? RemainingTime_Interior : RemainingTime_Exterior;
            remaining -= 1;
            // On disk while it runs, so a kill neither skips nor restarts the hour.
            CountdownKeeper::keep(timeKey(tab), remaining);
        }
    }
    if (selectedMallCategory == tab) hub::setText(txtMallRemainingTime, "00:00");
    const bool inSlot = tab >= 0 && tab < static_cast<int>(m_workingTimer.size());
    engine::GameObject* panel = MallPanel.get();
    // The counter is 0 by now, which is what makes CheckTimer draw at the next opening. Emptying
    // the handle tells resumeMallTimers that no routine is counting this tab.
    if (!panel || !panel->activeSelf()) {
        // Closed: the next opening of the tab draws a new set.
        if (inSlot) m_workingTimer[tab] = {};
        co_return;
    }
    // drawMallTab stops whatever routine it finds in this slot and puts its own there, so this
    // routine's handle has to be out of it first.
    if (inSlot) {
        stopRoutine(m_workingTimer[tab]);
        m_workingTimer[tab] = {};
    }
    engine::Transform* list =
        tab >= 0 && tab < static_cast<int>(itemlistParent.size()) ? itemlistParent[tab].get() : nullptr;
    // Only a tab whose list is showing is redrawn at once. The hidden tab keeps its time of 0 and
    // draws through CheckTimer when it is selected.
    if (list && list->gameObject()->activeSelf()) drawMallTab(tab);
}

// ---------------------------------------------------------------- re-rolls

void MainManager::RequestRefreshMallList() {
    OpenPopup2(popupRefreshMall.get());
}

bool MainManager::refusedEmptyReroll() {
    // With everything of the open tab owned a re-roll can draw nothing: it is
    // neither paid nor watched for.
    DecoItemDataMng* catalogue = DecoItemDataMng::instance();
    // Asks for the real count, not the catalogue's counters, because the draw is capped by that
    // same number.
    if (!catalogue || reallyForSale(*catalogue, selectedMallCategory) > 0) return false;
    ShowAlert(langNum == 1 ? "새로 들일 상품이 없습니다. 모두 이미 보유하고 있습니다."
                           : "Nothing new to offer: everything here is already yours.");
    return true;
}

void MainManager::RequestRefreshMallListAD() {
    if (refusedEmptyReroll()) return;
    AdManager* ads = AdManager::instance();
    if (!ads) {
        Log::warning("RequestRefreshMallListAD: no advertising manager, the offers stay");
        return;
    }
    // This method only asks for the advert and does not change the offers itself; the redraw is
    // the work of RefreshMallList.
    ads->LoadRewardedAd(kRerollAdRequest);
}

void MainManager::RequestRefreshMallListPay() {
    if (refusedEmptyReroll()) return;
    Util* wallet = Util::instance();
    // Having exactly the price is enough: 5 jewels leave 0, while 4 are refused before anything is
    // taken. A missing wallet gets the same alert.
    if (!wallet || wallet->GetJewelInfo() < kRerollJewels) {
        ShowAlert(strNotEnoughMoney);
        return;
    }
    wallet->SubJewel(kRerollJewels);
    SetMoneyState();
    click();
    RefreshMallList();
}

void MainManager::RefreshMallList() {
    ClosePopup2();
    const int tab = selectedMallCategory;
    // Stopped here as well as in drawMallTab, since that one can return early when nothing is for
    // sale. After a successful draw the tab starts again with the full time, whatever was left.
    if (tab >= 0 && tab < static_cast<int>(m_workingTimer.size()) && !m_workingTimer[tab].empty()) {
        stopRoutine(m_workingTimer[tab]);
        m_workingTimer[tab] = {};
    }
    if (tab == 0 || tab == 1) drawMallTab(tab);
}

// ---------------------------------------------------------------- buying

void MainManager::SelectMallItem(int entryCategory, int index) {
    DecoItemDataMng* catalogue = DecoItemDataMng::instance();
    // entryCategory is the entry's own category, 0 to 3, not the number of the open tab. Category
    // and Index are kept for the ownership check, while selectedMallindex holds the list position
    // from which the price is read.
    pickedMallCategory_ = entryCategory;
    pickedMallIndex_ = index;
    Shown entry;
    bool known = false;
    if (catalogue) {
        switch (entryCategory) {
            case 0:
            case 1:
                selectedMallindex = catalogue->GetDecoItemArrayNum(index);
                break;
            case 3:
                selectedMallindex = catalogue->GetRoofItemArrayNum(index);
                break;
            case 2:
                selectedMallindex = catalogue->GetWallItemArrayNum(index);
                break;
            default:
                break;
        }
        // The lookup by Index may find nothing, so the position still goes through entryAt, whose
        // range check decides whether there is anything to show.
        if (entryCategory >= 0 && entryCategory <= 3)
            known = entryAt(*catalogue, entryCategory, selectedMallindex, entry);
    }
    if (known) {
        hub::setText(txtPurchaseMallName, nameIn(entry, langNum));
        if (engine::Image* thumb = imgPurchaseMallThumb.get()) thumb->setSprite(entry.Thumb);
        if (entry.Price > 0) {
            if (engine::Image* icon = imgPurchaseMallicon.get()) icon->setSprite(CoinImg.get());
            hub::setText(txtPurchaseMallPrice, std::to_string(entry.Price));
        } else if (entry.JewelPrice >= 1) {
            if (engine::Image* icon = imgPurchaseMallicon.get()) icon->setSprite(JewelImg.get());
            hub::setText(txtPurchaseMallPrice, std::to_string(entry.JewelPrice));
        }
    }
    OpenPopup2(popupPurchaseMall.get());
}

void MainManager::PurchaseMallItem() {
    Log::info("아이템 구매 시도");
    // The label reads selectedMallCategory, but the number logged is the picked entry's category,
    // so 3 here means a roof and not a tab.
    Log::info("selectedMallCategory : " + std::to_string(pickedMallCategory_) +
              " / selectedMallindex : " + std::to_string(selectedMallindex));
    DecoItemDataMng* catalogue = DecoItemDataMng::instance();
    Util* wallet = Util::instance();
    Shown entry;
    // The entry is read from the catalogue again, so the amount charged comes from there and not
    // from the text in the popup.
    if (catalogue && wallet && entryAt(*catalogue, pickedMallCategory_, selectedMallindex, entry)) {
        if (Mall_Item::isOwned(pickedMallCategory_, pickedMallIndex_)) {
            // Bought since the offers were drawn: never charged twice.
            Log::info("이미 보유한 아이템");
            if (auto* rect = selectecMallItem.get())
                if (auto* tile = rect->gameObject()->getComponent<Mall_Item>()) tile->showPurchased();
        } else if (entry.Price > 0) {
            // The balance is checked before the charge, and purchasedItem follows directly after
            // it, so a refused purchase changes neither money nor ownership.
            if (wallet->GetCoinInfo() < entry.Price) {
                ShowAlert(strNotEnoughMoney);
            } else {
                wallet->SubCoin(entry.Price);
                purchasedItem();
            }
        } else if (entry.JewelPrice > 0) {
            if (wallet->GetJewelInfo() < entry.JewelPrice) {
                ShowAlert(strNotEnoughMoney);
            } else {
                wallet->SubJewel(entry.JewelPrice);
                purchasedItem();
            }
        }
    }
    // The popup closes whatever the outcome, whether bought, refused or already owned.
    ClosePopup2();
}

// Must be called only after the price has been taken: it records the purchase and checks no
// balance itself.
void MainManager::purchasedItem() {
    Mall_Item* tile = nullptr;
    if (auto* rect = selectecMallItem.get()) tile = rect->gameObject()->getComponent<Mall_Item>();
    if (tile) {
        tile->ChangePurchased();
    } else {
        // The tile went with a redraw while the popup was open: what was paid for is still owned.
        Mall_Item::markOwned(pickedMallCategory_, pickedMallIndex_);
    }
    SetMoneyState();
    Log::info("아이템 구매 완료");
}

// ---------------------------------------------------------------- remaining times across departures

bool MainManager::SaveMallTimeInfo() {
    Log::info("SaveMallTimeInfo");
    try {
        // Each remainder with the moment it holds for, as the countdowns keep them.
        SaveStore::storeInt(kInteriorTimeKey, RemainingTime_Interior);
        // The stamp has to be written together with its remainder. If 1000 seconds were saved
        // beside a stamp 60 seconds old, those 60 seconds would be taken off a second time on
        // return.
        SaveStore::storeInt(CountdownKeeper::stampKey(kInteriorTimeKey), CountdownKeeper::stampNow());
        SaveStore::storeInt(kExteriorTimeKey, RemainingTime_Exterior);
        SaveStore::storeInt(CountdownKeeper::stampKey(kExteriorTimeKey), CountdownKeeper::stampNow());
        // A single flush after all four values, so both tabs' times and stamps go out together.
        SaveStore::flush();
        return true;
    } catch (const std::exception& e) {
        Log::error(std::string("SaveTimeInfo Failed (") + e.what() + ")");
        return false;
    }
}

bool MainManager::LoadMallTimeInfo() {
    Log::info("LoadMallTimeInfo");
    try {
        // Both values are read before either field is set, so if a read throws, both counters keep
        // what they had.
        int interior = SaveStore::fetchInt(kInteriorTimeKey, 0);
        int exterior = SaveStore::fetchInt(kExteriorTimeKey, 0);
        RemainingTime_Interior = interior;
        RemainingTime_Exterior = exterior;
        Log::info("RemainingTime_Interior : " + std::to_string(RemainingTime_Interior));
        Log::info("RemainingTime_Exterior : " + std::to_string(RemainingTime_Exterior));
        return true;
    } catch (const std::exception& e) {
        Log::error(std::string("LoadMallTimeInfo Failed (") + e.what() + ")");
        return false;
    }
}

void MainManager::catchUpShop() {
    DecoItemDataMng* catalogue = DecoItemDataMng::instance();
    // resumeMallTimers can end in a draw, which needs the entries, so nothing is resumed until the
    // catalogue is loaded.
    if (!catalogue || !catalogue->isLoaded) return;
    resumeMallTimers();
}

void MainManager::resumeMallTimers() {
    if (!LoadMallTimeInfo() || !LoadAppQuitTime()) return;
    // The time since the departure, used for a tab whose countdown has no moment of its own
    // stored.
    const int d = secondsAway();
    for (int tab : {0, 1}) {
        int& remaining = tab == 0 ? RemainingTime_Interior : RemainingTime_Exterior;
        // Counted from when this remainder was stored (each second while it ran),
        // else from the departure.
        int away = CountdownKeeper::secondsSinceKept(timeKey(tab), d);
        if (away != d) Log::info(std::string(timeKey(tab)) + " stored " + std::to_string(away) + "s ago");
        // 3000 seconds left and 600 away give 2400; with 4000 away the result is 0, not a negative
        // time. If the clock was set back and away is not above 0, nothing is taken off.
        if (away > 0 && remaining > 0) remaining = std::max(0, foundation::saturatingSub(remaining, away));
        // However the clock moved, a set never has more than its hour left.
        remaining = std::min(remaining, MallRefreshTime);
    }
    Log::info("RemainingTime_Interior : " + std::to_string(RemainingTime_Interior));
    // Starts a routine only where none is running. One that is still counting simply goes on with
    // the lowered counter.
    if (RemainingTime_Interior > 0 && m_workingTimer.size() > 0 && m_workingTimer[0].empty())
        m_workingTimer[0] = startRoutine(WaitingReset(0));
    if (RemainingTime_Exterior > 0 && m_workingTimer.size() > 1 && m_workingTimer[1].empty())
        m_workingTimer[1] = startRoutine(WaitingReset(1));

    // Back to an open shop: the open tab shows its time now, and one whose hour
    // ran out while away draws its new set at once rather than at the next opening.
    engine::GameObject* panel = MallPanel.get();
    const int tab = selectedMallCategory;
    if (!panel || !panel->activeSelf() || (tab != 0 && tab != 1)) return;
    const int left = tab == 0 ? RemainingTime_Interior : RemainingTime_Exterior;
    // The text is set at once because a running routine would change it only after its current
    // second.
    if (left > 0) {
        hub::setText(txtMallRemainingTime, Util::secToTimeText(left));
        return;
    }
    // The old routine may still be waiting out its second with the counter now at 0. Left running,
    // it would wake, find its time over and draw again.
    if (tab < static_cast<int>(m_workingTimer.size()) && !m_workingTimer[tab].empty()) {
        stopRoutine(m_workingTimer[tab]);
        m_workingTimer[tab] = {};
    }
    drawMallTab(tab);
}

void MainManager::resumeMallTimersAtStart() {
    // One tab with time left is enough to resume both. With nothing left in either there is no
    // countdown to start, and each tab draws its set when it is opened.
    if (SaveStore::fetchInt(kInteriorTimeKey, 0) > 0 || SaveStore::fetchInt(kExteriorTimeKey, 0) > 0)
        resumeMallTimers();
}
