// "Main", the shop: the panel behind the menu's "Mall" button with its two tabs
// (furniture, and walls and roofs), a shopkeeper per tab, the offer shelves
// and the offer tile template, the loading overlay, the shop's own money bar,
// and the purchase and re-roll popups.
#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/world/Sprite.h"
#include "hub/MainManager.h"
#include "hub/Mall_Item.h"
#include "scenes/GridLayout.h"
#include "scenes/MainScene.h"
#include "scenes/Palette.h"
#include "scenes/SceneKit.h"
#include "scenes/UiNode.h"

namespace scenes {

namespace {

using engine::Color;
using engine::Vec2;
namespace pal = palette;

// Anchors are fractions of the parent's size: x 0.5 is the middle, y 1 the top edge and y 0 the
// bottom. Offsets count from that point, so the Close button's {0, 30} at kBottom lies above the
// panel's lower edge, and the tabs' y of -150 at kTop lies below its upper one.
constexpr Vec2 kTop{0.5f, 1}, kBottom{0.5f, 0};

constexpr Color kFurnitureShop{0.80f, 0.66f, 0.48f, 1};
constexpr Color kArchitectureShop{0.56f, 0.66f, 0.74f, 1};
constexpr Color kTabOn{0.36f, 0.62f, 0.36f, 1};
constexpr Color kTabOff{0.55f, 0.50f, 0.45f, 1};
// The for-sale and bought shades come in pairs; the bought ones have equal red, green and blue, so
// a sold tile turns plain grey.
constexpr Color kTileForSale{0.99f, 0.97f, 0.92f, 1};
constexpr Color kTileBought{0.70f, 0.70f, 0.70f, 1};
constexpr Color kThumbForSale{0.90f, 0.84f, 0.72f, 1};
constexpr Color kThumbBought{0.55f, 0.55f, 0.55f, 1};
constexpr Color kNewMark{0.90f, 0.20f, 0.20f, 1};

// A sprite already known under the name wins, and color is then ignored. The name alone therefore
// decides the look: two looks need two names, as with "Shelf" and "Shelf (sold)".
engine::Sprite* uiPicture(const std::string& name, Color color) {
    if (engine::Sprite* s = engine::Sprite::find(name)) return s;
    return engine::Sprite::make(name, 1, 1, color);
}

// A small red "NEW" badge in the top-right corner of its parent, hidden.
engine::GameObject* newBadge(const UiNode& parent, const std::string& name) {
    // Over the corner, clear of the caption.
    UiNode badge = UiNode::make(parent, name).at({72, 36}, {14, 22}, {1, 1});
    // The badge is only a mark. With its image out of raycasting, a tap on that corner is tested
    // against the tile or tab behind it.
    kitButton(badge, kNewMark, {72, 36}).get<engine::Image>()->setRaycastTarget(false);
    title(badge, "Text", "NEW", {72, 30}, {0, 2}, 18, pal::kText);
    return badge.hidden().go();
}

// Returns a recipe, not a tile: nothing is built until the function inside runs with a parent.
// Each run makes a new tile with its own Mall_Item, whose fields point at that tile's own
// children. It captures nothing, so it does not depend on the hub or the panel.
engine::Prefab offerTilePrefab() {
    return {
        "MallDecoItem", [](engine::Transform* parent) -> engine::GameObject* {
            // Three tiles of 200 take 600 of a shelf's 660 width and two rows of 250 take 500 of
            // its 540 height, which leaves 60 and 40 for the gaps. A larger tile has to keep to
            // that.
            UiNode tile = UiNode::make(parent, "MallDecoItem").at({200, 250}).image(pal::kText).button();
            auto* item = tile.go()->addComponent<Mall_Item>();
            tile.onClick(item, &Mall_Item::SelectItem);
            item->imgItemBg = tile.get<engine::Image>();
            // Made before the thumbnail and centred on the same point, so it lies behind it and
            // shows as a border: 20 at each side (170 against 130) and 15 above and below (150
            // against 120).
            item->imgThumbBg =
                UiNode::make(tile, "ThumbBg").at({170, 150}, {0, 30}).decor(pal::kText).get<engine::Image>();
            UiNode thumb = UiNode::make(tile, "Thumbnail").at({130, 120}, {0, 30}).decor(pal::kText);
            thumb.get<engine::Image>()->setPreserveAspect(true);
            item->imgThumbnail = thumb.get<engine::Image>();
            item->imgPriceIcon = UiNode::make(tile, "PriceIcon")
                                     .at({40, 40}, {-45, -90})
                                     .decor(pal::kText)
                                     .get<engine::Image>();
            item->txtPrice = label(tile, "txtPrice", "", {110, 44}, {25, -90}, 28);
            // Siblings made later draw over earlier ones. The dark veil comes after the picture
            // and price so that it dims them, and the NEW badge comes after the veil so that it
            // stays bright.
            UiNode bought = UiNode::make(tile, "PurchasedMark").stretch().decor({0, 0, 0, 0.45f});
            label(bought, "Text", "Bought", {190, 60}, {0, 30}, 34, pal::kText);
            item->purchasedMarkObj = bought.hidden().go();
            item->newMarkObj = newBadge(tile, "NewMark");
            return tile.go();
        }};
}

// One resource of the shop's money bar.
engine::Text* moneyChip(const UiNode& bar, const std::string& name, const std::string& letter, Color color,
                        float x) {
    // The chip gets the suffix and the text inside keeps the plain name: "txtMallCoin" sits in
    // "txtMallCoinChip".
    UiNode chip = UiNode::make(bar, name + "Chip").at({190, 60}, {x, 0});
    kitButton(chip, {0.2f, 0.22f, 0.27f, 1}, {190, 60}).get<engine::Image>()->setRaycastTarget(false);
    // The icon covers x -85 to -39 and the amount's box -31 to 87, both inside the chip's -95 to
    // 95. The amount is left-aligned, so it grows away from the icon.
    moneyIcon(chip, letter, color, {46, 46}, {-62, 2});
    return UiNode::make(chip, name)
        .at({118, 52}, {28, 2})
        .text("0", 28, pal::kText, engine::TextAnchor::MiddleLeft)
        .get<engine::Text>();
}

// Builds the panel and stores its widgets in the hub's fields. The hub's per-tab lists (backdrops,
// keepers, icons, tab images, names, badges, shelves) share one index, 0 for furniture and 1 for
// architecture, so they must be filled in the same order.
void buildPanel(MainManager& hub, const UiNode& hud) {
    UiNode panel = UiNode::make(hud, "MallPanel").stretch().image(pal::kBar);
    hub.MallPanel = panel.go();
    hub.mallBgImgs = {uiPicture("Furniture shop backdrop", kFurnitureShop),
                      uiPicture("Architecture shop backdrop", kArchitectureShop)};
    // The shop's board: the keeper and the countdown at its sides, the tabs and shelf in its middle.
    hub.mallBgs =
        UiNode::make(panel, "mallBg").at({1500, 900}, {0, -20}).decor(pal::kText).get<engine::Image>();
    hub.mallBgs->setSprite(hub.mallBgImgs[0].get());

    UiNode money = UiNode::make(panel, "MallMoney").at({840, 76}, {0, -8}, kTop);
    kitPanel(money, pal::kBar, {840, 76});
    // The chips are 190 wide and 200 apart, so 10 stays free between them, and the outer ones end
    // at 395 either side, within the bar's 420.
    hub.txtMallMagicStone = moneyChip(money, "txtMallMagicStone", "M", pal::kMagicStone, -300);
    hub.txtMallCoin = moneyChip(money, "txtMallCoin", "C", pal::kCoin, -100);
    hub.txtMallJewel = moneyChip(money, "txtMallJewel", "J", pal::kJewel, 100);
    hub.txtMallWood = moneyChip(money, "txtMallWood", "W", pal::kWood, 300);

    // The shopkeeper of each tab, beside the tab's name and icon.
    const struct {
        const char* name;
        const char* caption;
        Color color;
    } keepers[] = {{"MallKeeperFurniture", "Carpenter", {0.72f, 0.45f, 0.25f, 1}},
                   {"MallKeeperArchitecture", "Builder", {0.30f, 0.45f, 0.65f, 1}}};
    // Both keepers take the same place and neither is hidden here; while both are active the
    // second covers the first.
    for (const auto& k : keepers) {
        UiNode keeper = UiNode::make(panel, k.name).at({240, 304}, {-560, 110}).decor(engine::Color::white());
        keeper.get<engine::Image>()->setSprite(uiPicture(k.caption, k.color));
        title(keeper, "Text", k.caption, {240, 44}, {0, -114}, 28, pal::kText);
        hub.mallCharacterObjs.push_back(keeper.go());
    }
    hub.mallCategoryIconImgs = {uiPicture("Furniture icon", {0.85f, 0.55f, 0.30f, 1}),
                                uiPicture("Architecture icon", {0.40f, 0.55f, 0.75f, 1})};
    // The icon ends at x -636 and the title's box starts at -626, so the two read as one line.
    hub.mallCategoryIcon = UiNode::make(panel, "mallCategoryIcon")
                               .at({80, 80}, {-676, -110})
                               .decor(pal::kText)
                               .get<engine::Image>();
    hub.txtMallCategoryTitle = UiNode::make(panel, "txtMallCategoryTitle")
                                   // "Architecture Shop" on one line, left of the offers.
                                   .at({316, 80}, {-468, -110})
                                   .text("", 30, pal::kPanelText, engine::TextAnchor::MiddleLeft)
                                   .get<engine::Text>();
    hub.txtMallCategoryTitle->setBold(true);

    // Countdown to the next set, and the re-roll.
    label(panel, "MallRemainingCaption", "New offers in", {260, 40}, {570, 150}, 26);
    hub.txtMallRemainingTime = title(panel, "txtMallRemainingTime", "00:00", {260, 56}, {570, 100}, 40);
    captionButton(panel, "btnRefreshMall", "New Offers", {240, 80}, {570, 10}, pal::kButton, {0.5f, 0.5f})
        .onClick(&hub, &MainManager::RequestRefreshMallList);

    // The two tab buttons.
    hub.imgMallTabBtnBgOn = uiPicture("Tab selected", kTabOn);
    // Both tab pictures must exist before the loop below, which gives each tab the unselected one
    // to start with.
    hub.imgMallTabBtnBgOff = uiPicture("Tab", kTabOff);
    // t is the place, the index in the lists and the argument for SelectMallCategory at once. Tab
    // 0 covers x -305 to -5 and tab 1 covers 5 to 305.
    for (int t = 0; t < 2; ++t) {
        UiNode tab = UiNode::make(panel, "btnMallTab" + std::to_string(t))
                         .at({300, 80}, {t == 0 ? -155.f : 155.f, -150}, kTop)
                         .image(pal::kText, hub.imgMallTabBtnBgOff.get())
                         .button()
                         .onClick(&hub, &MainManager::SelectMallCategory, t);
        hub.imgMallTabBtnBg.push_back(tab.get<engine::Image>());
        hub.txtMallCategoryTabName.push_back(title(tab, "Text", "", {280, 68}, {0, 4}, 30, pal::kText));
        hub.mallTabNewObjs.push_back(newBadge(tab, "NewMark"));
    }

    // The shelves: one per tab, six tiles in two rows of three.
    for (int t = 0; t < 2; ++t) {
        // The two shelves lie exactly on each other, so both start hidden and only one can be
        // shown at a time without overlap.
        UiNode list = UiNode::make(panel, "itemlistParent" + std::to_string(t)).at({660, 540}, {0, -40});
        list.go()->addComponent<GridLayout>();
        hub.itemlistParent.push_back(list.transform());
        list.hidden();
    }
    hub.decoItemPref = offerTilePrefab();
    // For sale comes first and sold second, in this list and the next.
    hub.imgMallitemBg = {uiPicture("For sale", kTileForSale), uiPicture("Sold", kTileBought)};
    hub.imgMallitemThumbBg = {uiPicture("Shelf", kThumbForSale), uiPicture("Shelf (sold)", kThumbBought)};
    hub.CoinImg = uiPicture("Coin", pal::kCoin);
    hub.JewelImg = uiPicture("Jewel", pal::kJewel);

    // Same size and place as the shelves and made after them, so it covers whichever one is
    // showing.
    UiNode loading = UiNode::make(panel, "loadingObj").at({660, 540}, {0, -40});
    kitPanel(loading, {0, 0, 0, 0.5f}, {660, 540});
    label(loading, "Text", "Loading...", {400, 80}, {0, 0}, 36, pal::kText);
    hub.loadingObj = loading.hidden().go();

    captionButton(panel, "btnCloseMall", "Close", {240, 84}, {0, 30}, pal::kButtonAlt, kBottom)
        .onClick(&hub, &MainManager::CloseMall);
    // Everything above hangs under this one object, so hiding it keeps the whole shop out of
    // sight.
    panel.hidden();
}

// The popups are children of the HUD, not of the shop panel, and are made after it so that they
// draw over it. Their Cancel buttons call ClosePopup2, unlike the village's popups, which use
// ClosePopup.
void buildShopPopups(MainManager& hub, const UiNode& hud) {
    Popup buy = popup(hud, "popupPurchaseMall", {560, 520});
    title(buy.box, "Title", "Purchase", {520, 56}, {0, 207}, 36);
    hub.txtPurchaseMallName = label(buy.box, "txtPurchaseMallName", "", {520, 44}, {0, 165}, 28);
    UiNode thumb = UiNode::make(buy.box, "imgPurchaseMallThumb").at({140, 130}, {0, 70}).decor(pal::kText);
    // Keeps the picture's proportions inside the 140 by 130 box: a square one is drawn 130 by 130.
    thumb.get<engine::Image>()->setPreserveAspect(true);
    hub.imgPurchaseMallThumb = thumb.get<engine::Image>();
    hub.imgPurchaseMallicon = UiNode::make(buy.box, "imgPurchaseMallicon")
                                  .at({44, 44}, {-50, -25})
                                  .decor(pal::kText)
                                  .get<engine::Image>();
    hub.txtPurchaseMallPrice = label(buy.box, "txtPurchaseMallPrice", "", {120, 50}, {30, -25}, 32);
    label(buy.box, "Question", "Buy this item?", {520, 50}, {0, -90}, 28);
    captionButton(buy.box, "btnPurchaseCancel", "Cancel", {200, 76}, {-120, -190}, pal::kButtonAlt)
        .onClick(&hub, &MainManager::ClosePopup2);
    captionButton(buy.box, "btnPurchaseOK", "Buy", {200, 76}, {120, -190}, pal::kButton)
        .onClick(&hub, &MainManager::PurchaseMallItem);
    hub.popupPurchaseMall = buy.root.go();

    Popup reroll = popup(hud, "popupRefreshMall", {600, 420});
    title(reroll.box, "Title", "New Offers", {560, 60}, {0, 150}, 38);
    label(reroll.box, "Question", "Bring in a new set of offers now?", {560, 80}, {0, 60}, 28);
    captionButton(reroll.box, "btnRefreshMallAD", "Watch Ad", {240, 76}, {-135, -60}, pal::kButton)
        .onClick(&hub, &MainManager::RequestRefreshMallListAD);
    // The price in this caption is fixed text, not read from the hub; keep it in step with what
    // RequestRefreshMallListPay takes.
    captionButton(reroll.box, "btnRefreshMallPay", "5 Jewels", {240, 76}, {135, -60}, pal::kJewel)
        .onClick(&hub, &MainManager::RequestRefreshMallListPay);
    captionButton(reroll.box, "btnRefreshMallCancel", "Cancel", {200, 70}, {0, -160}, pal::kButtonAlt)
        .onClick(&hub, &MainManager::ClosePopup2);
    hub.popupRefreshMall = reroll.root.go();
}

}  // namespace

// Needs parts.hub and the HUD canvas to be set, and the menu to have filled hub.btnMall already.
// If that list is empty or its first entry is null, the shop is still built, but no button is
// bound to OpenMall here and nothing is reported.
void buildMainShop(MainSceneParts& parts) {
    MainManager& hub = *parts.hub;
    UiNode hud(parts.hudCanvas);
    buildPanel(hub, hud);
    buildShopPopups(hub, hud);
    // The menu's usable "Mall" look opens the shop.
    if (!hub.btnMall.empty())
        if (engine::GameObject* usable = hub.btnMall[0].get())
            UiNode(usable).onClick(&hub, &MainManager::OpenMall);
}

}  // namespace scenes
