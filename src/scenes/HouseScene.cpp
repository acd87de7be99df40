// "House": the cut-away lodging in the world (roof pictures of the one- and
// two-floor house, both floors' inner walls as room anchors, the side walls
// and level objects of the house levels), and on one screen canvas the header
// with the back button, the area menu, the room's slot bar, the item list,
// the popups and the money bar.
#include "scenes/HouseScene.h"

#include <string>
#include <vector>

#include "content/CatalogueData.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "engine/world/Sprite.h"
#include "engine/world/SpriteRenderer.h"
#include "foundation/SafeArea.h"
#include "foundation/SaveStore.h"
#include "foundation/UIRaycasterFixed.h"
#include "house/DecoItem.h"
#include "house/HouseItem.h"
#include "house/HouseMng.h"
#include "hub/HouseBuildingManager.h"
#include "scenes/HouseSceneEditor.h"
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
using engine::Transform;
using engine::Vec2;
using engine::Vec3;
namespace pal = palette;

// Anchors as fractions of the parent, y counted upwards: top is 1, bottom is 0.
constexpr Vec2 kTop{0.5f, 1}, kBottom{0.5f, 0}, kTopLeft{0, 1}, kTopRight{1, 1}, kRight{1, 0.5f};

// Canvas units (the landscape canvas, 1080 high, 1920 to 2520 wide).
constexpr float kHeaderH = 100, kBackW = 240, kChipW = 176;
// The strip and the slot bar share the bottom edge. On a 1920 wide canvas without insets the
// centred bar ends at 1530 and the strip starts at 1920 - 16 - 340 = 1564, so they keep 34 apart;
// a much wider bar would run under the editor's strip.
constexpr float kStripW = 340, kSlotBarW = 1140, kItemListW = 1400;

// The house stands with floor 1's wall centre at (4, -6); floor 2 is 4 units
// higher. Inside the house object one unit is kHouseScale world units, so the
// catalogue's walls (4.2 x 2.6) and rooms are as large as the 4-unit floors
// allow in the room view (12 units high).
constexpr Vec3 kHousePos{4, -6, 0};
// A wall is 2.6 x 1.45 = 3.77 units high in the world, just under the 4 unit floor.
constexpr float kHouseScale = 1.45f;
// Divided by the scale because it is used inside the scaled house: about 2.76 there, 4 in the
// world again.
constexpr float kFloorStep = 4 / kHouseScale;
constexpr float kWallW = 4.2f, kWallH = 2.6f;
// Roof centre above a floor's wall centre, in house units: 1.3 + 0.7 = 2.
constexpr float kRoofUp = kWallH / 2 + 0.7f;

// Sorting orders, higher drawn over lower. The gaps leave room for values in between: the yard
// uses kOrderGround + 1, and the side walls kOrderSide + 2 = 1, over the back wall and under the
// roof.
enum Order {
    kOrderSky = -20,
    kOrderHills = -15,
    kOrderTree = -12,
    kOrderGround = -10,
    kOrderBody = -2,
    kOrderSide = -1,
    kOrderWall = 0,
    kOrderRoof = 2,
    kOrderDeco = 4
};

constexpr Color kSky{0.62f, 0.80f, 0.94f, 1};
constexpr Color kGrass{0.42f, 0.62f, 0.32f, 1};
constexpr Color kBody{0.45f, 0.33f, 0.24f, 1};
constexpr Color kSlab{0.36f, 0.26f, 0.18f, 1};
constexpr Color kHeader{0.10f, 0.12f, 0.16f, 0.92f};
constexpr Color kMenuEntry{0.96f, 0.93f, 0.86f, 0.95f};
constexpr Color kSelected{0.98f, 0.85f, 0.25f, 1};

// Sprites are shared by name, and the first call decides size and colour. That is why the two
// house bodies below, of different height, need different names.
engine::Sprite* picture(const std::string& name, float w, float h, Color color) {
    engine::Sprite* s = engine::Sprite::find(name);
    return s ? s : engine::Sprite::make(name, w, h, color);
}

// The position is local: under the house body it counts in house units and is scaled with it,
// while under the unscaled root it is in world units.
GameObject* spriteObj(Transform* parent, const std::string& name, engine::Sprite* sprite, Vec3 local,
                      int order) {
    GameObject* go = GameObject::create(name, parent);
    go->transform()->setLocalPosition(local);
    auto* r = go->addComponent<engine::SpriteRenderer>();
    r->setSprite(sprite);
    r->setSortingOrder(order);
    return go;
}

// ---------------------------------------------------------------- the world

void buildWorld(HouseMng& house, HouseBuildingManager& levels, const content::Catalogue& catalogue,
                Transform* root, HouseSceneParts& parts) {
    GameObject* camObj = GameObject::create("Main Camera", root);
    camObj->transform()->setPosition({6, -3, -10});
    auto* cam = camObj->addComponent<engine::Camera>();
    cam->setOrthographic(true);
    // Half the height: the view covers 18 units, from y = -12 to 6 around the camera's -3.
    cam->setOrthographicSize(9);
    cam->setBackgroundColor(kSky);
    house.cam = cam;
    parts.camera = cam;

    // The yard: sky and hills behind, trees either side, the ground with its
    // fence and path in front, wide enough for the widest screen at the
    // exterior view's size.
    const float groundY = kHousePos.y - kWallH * kHouseScale / 2;
    // groundY is the lower edge of floor 1's wall, -6 - 3.77 / 2 = -7.885. The sky is 24 high and
    // centred 12 above it, so it starts right on that line.
    spriteObj(root, "Sky", picture("House sky", 64, 24, kSky), {6, groundY + 12, 3}, kOrderSky);
    // Reaches 0.55 below the ground line (1.2 - 3.5 / 2); the lawn, drawn over it, hides the
    // overlap, so no gap shows between them.
    spriteObj(root, "Hills", picture("Hills", 180, 3.5f, kGrass), {6, groundY + 1.2f, 2}, kOrderHills);
    // The gap between -2.5 and 10.5 leaves the house free, whose wall spans about 0.95 to 7.05. A
    // 3 high tree at scale 1.4 is 4.2 high, so a centre 2.1 above the ground puts its foot on it.
    for (float x : {-11.0f, -6.5f, -2.5f, 10.5f, 14.5f, 19.0f}) {
        GameObject* tree =
            spriteObj(root, "Tree", picture("Tree", 1.6f, 3, kGrass), {x, groundY + 2.1f, 1.5f}, kOrderTree);
        tree->transform()->setLocalScale({1.4f, 1.4f, 1});
    }
    GameObject* ground =
        spriteObj(root, "Ground", picture("Lawn", 40, 12, kGrass), {6, groundY - 6, 1}, kOrderGround);
    // 40 x 1.6 = 64, as wide as the sky and the yard.
    ground->transform()->setLocalScale({1.6f, 1, 1});
    spriteObj(root, "Yard", picture("House yard", 64, 8, kGrass), {kHousePos.x, groundY - 4, 0.9f},
              kOrderGround + 1);

    GameObject* body = GameObject::create("HouseBody", root);
    body->transform()->setPosition(kHousePos);
    body->transform()->setLocalScale({kHouseScale, kHouseScale, 1});
    Transform* at = body->transform();

    // The house shells carry the roof picture; their bodies are drawn behind the walls.
    const DecoItemDataMng::Roof& roof = catalogue.RoofItems[0];
    GameObject* one = spriteObj(at, "HouseObj1f", roof.Image1.get(), {0, kRoofUp, 0}, kOrderRoof);
    // The shell's own position is the roof's, so its body steps back down by kRoofUp to centre on
    // the wall.
    spriteObj(one->transform(), "Body", picture("House body", kWallW + 0.6f, kWallH + 0.6f, kBody),
              {0, -kRoofUp, 0.2f}, kOrderBody);
    GameObject* two =
        spriteObj(at, "HouseObj2f", roof.Image2.get(), {0, kFloorStep + kRoofUp, 0}, kOrderRoof);
    // Covers both floors: the centre lies half a floor step below floor 2's wall centre, and the
    // height is one step plus one wall plus the same 0.6 rim as the small body.
    spriteObj(two->transform(), "Body",
              picture("House body (2F)", kWallW + 0.6f, kFloorStep + kWallH + 0.6f, kBody),
              {0, -kRoofUp - kFloorStep / 2, 0.2f}, kOrderBody);
    // Both shells stand in the same place, so one must be off; the scene starts with the one-floor
    // house.
    two->setActive(false);
    house.HouseObj1f = one;
    house.HouseObj2f = two;

    // Both walls start with the catalogue's first wall, as the shells do with its first roof, so
    // neither list may be empty.
    const DecoItemDataMng::Item& wall = catalogue.WallItems[0];
    GameObject* wall1 = spriteObj(at, "BackWallObj1F", wall.Image.get(), {0, 0, 0}, kOrderWall);
    // Slab and wall of floor 2 hang under one object, so that a single setActive shows or hides
    // the floor.
    GameObject* floor2 = GameObject::create("FloorObj2f", at);
    floor2->transform()->setLocalPosition({0, kFloorStep, 0});
    // Fills the gap between the two walls: 2.76 - 2.6, about 0.16 high, centred half a step below
    // floor 2, from 1.3 to 1.46 above floor 1's centre.
    spriteObj(floor2->transform(), "Slab", picture("Floor slab", kWallW + 0.6f, kFloorStep - kWallH, kSlab),
              {0, -kFloorStep / 2, 0.1f}, kOrderSide);
    GameObject* wall2 =
        spriteObj(floor2->transform(), "BackWallObj2F", wall.Image.get(), {0, 0, 0}, kOrderWall);
    floor2->setActive(false);
    house.BackWallObj1F = wall1;
    house.BackWallObj2F = wall2;
    house.FloorObj2f = floor2;
    parts.backWall1F = wall1;
    parts.backWall2F = wall2;

    // House levels in this scene: side walls of floor 1 and, from level 2, flower boxes.
    levels.isHouseScene = true;
    HouseBuildingManager::HouseData data;
    data.houseNumber = 0;
    data.houseName = "Lodging 0";
    data.maxLevel = 2;
    engine::Sprite* side1 = picture("Side wall", 0.3f, kWallH, {0.62f, 0.50f, 0.40f, 1});
    engine::Sprite* side2 = picture("Painted side wall", 0.3f, kWallH, {0.80f, 0.62f, 0.45f, 1});
    // Half the wall's width plus half the side wall's 0.3 puts it edge to edge with the back wall,
    // at x = -2.25.
    data.LeftSildeWall =
        spriteObj(at, "LeftSideWall", side1, {-kWallW / 2 - 0.15f, 0, -0.05f}, kOrderSide + 2);
    data.RighttSildeWall =
        spriteObj(at, "RightSideWall", side1, {kWallW / 2 + 0.15f, 0, -0.05f}, kOrderSide + 2);
    data.level1Sprites = {side1, side1};
    data.level2Sprites = {side2, side2};
    GameObject* flowers =
        spriteObj(at, "FlowerBoxes", picture("Flower boxes", kWallW, 0.3f, {0.90f, 0.45f, 0.55f, 1}),
                  {0, -kWallH / 2 - 0.15f, -0.05f}, kOrderDeco);
    // Off at the start and listed under level 2 below, for the building manager to show.
    flowers->setActive(false);
    data.level2Object.push_back(flowers);
    // push_back copies data, so everything has to be filled in by now.
    levels.houses.push_back(data);
}

// ---------------------------------------------------------------- the screen

engine::Text* moneyChip(const UiNode& bar, const std::string& name, const std::string& letter, Color color,
                        float x) {
    // Icon left, amount right: in a 176 wide chip the icon spans -78 to -26 and the text -20 to
    // 80, from the chip's centre. The text is returned for HouseMng to keep.
    UiNode chip = UiNode::make(bar, name + "Chip").at({kChipW, 68}, {x, 0}).decor({0, 0, 0, 0.35f});
    moneyIcon(chip, letter, color, {52, 52}, {-kChipW / 2 + 36, 0});
    return UiNode::make(chip, name)
        .at({kChipW - 76, 56}, {30, 0})
        .text("0", 30, pal::kText, engine::TextAnchor::MiddleLeft)
        .get<engine::Text>();
}

// An entry's contents stay hidden while the cover laid over the entry is
// shown, so only the cover's texts and button are there to read and tap.
class HiddenUnderCover : public engine::Behaviour {
  public:
    engine::Ref<GameObject> cover;

    // Looks at the cover in each late update, so it does not matter who shows or hides it. Only
    // the children are switched: the entry itself has to stay active for this method to keep
    // running and bring them back.
    void lateUpdate() override {
        GameObject* c = cover.get();
        // No cover counts as uncovered, and the contents show.
        bool covered = c && c->activeSelf();
        // The cover is left out, since switching it off from here would uncover the entry again.
        // In this scene it is a sibling and not a child.
        for (Transform* part : transform()->children())
            if (part->gameObject() != c) part->gameObject()->setActive(!covered);
    }
};

// One entry of the area menu: title, subtitle and its button.
struct MenuEntry {
    UiNode node;
    UiNode button;
};
// Texts start empty and their handles go into the caller's three references, which are HouseMng's
// fields. The entry and its button are returned so that the caller can add the click or recolour
// the panel.
MenuEntry menuEntry(const UiNode& menu, const std::string& name, float y, engine::Ref<engine::Text>& title,
                    engine::Ref<engine::Text>& sub, engine::Ref<engine::Text>& caption, Color buttonColor) {
    UiNode entry = UiNode::make(menu, name).at({340, 210}, {0, y});
    kitPanel(entry, kMenuEntry, {340, 210});
    title = scenes::title(entry, "Title", "", {320, 50}, {0, 64}, 36);
    sub = label(entry, "SubTitle", "", {320, 40}, {0, 22}, 24);
    engine::Text* text = nullptr;
    UiNode button = captionButton(entry, "Button", "", {260, 72}, {0, -52}, buttonColor, {0.5f, 0.5f}, &text);
    caption = text;
    return {entry, button};
}

// A panel's title in the header, right of the back button and left of where
// the money bar shows with a popup.
engine::Text* headerTitle(const UiNode& panel, const std::string& name) {
    // Spans x = 280 to 920. The money bar is 754 wide and starts at 1166 on a 1920 canvas without
    // insets, so the two do not meet.
    return UiNode::make(panel, name)
        .at({640, kHeaderH}, {kBackW + 40, 0}, kTopLeft)
        .text("", 40, pal::kText, engine::TextAnchor::MiddleLeft)
        .get<engine::Text>();
}

void buildHeader(HouseMng& house, const UiNode& canvas) {
    // Inside the safe area, so the back button stays clear of a notch.
    UiNode header = UiNode::make(canvas, "Header").stretch();
    header.go()->addComponent<SafeArea>();
    UiNode::make(header, "Bar").band(kHeaderH).image(kHeader);
    // Ends at 16 + 240 = 256, which leaves 24 before the titles at 280.
    house.btnBack =
        captionButton(header, "btnBack", "< Village", {kBackW, 76}, {16, -12}, pal::kButtonAlt, kTopLeft)
            .onClick(&house, &HouseMng::BackToMain)
            .go();
}

void buildAreaList(HouseMng& house, const UiNode& canvas) {
    UiNode area = UiNode::make(canvas, "AreaList").stretch();
    area.go()->addComponent<SafeArea>();
    house.AreaList = area.go();
    house.txtAreaTitle = headerTitle(area, "txtAreaTitle");

    // Between the header and the strip kept for the editor's button.
    UiNode menu = UiNode::make(area, "AreaMenu").at({360, 660}, {-24, 20}, kRight);
    // Three entries 210 high, 225 apart, leave gaps of 15 and fill the 660 high menu exactly: 225
    // + 105 = 330.
    MenuEntry ext = menuEntry(menu, "MenuExterior", 225, house.txtAreaMenuExteriorTitle,
                              house.txtAreaMenuExteriorSubTitle, house.txtAreaMenuExterior, pal::kButton);
    ext.button.onClick(&house, &HouseMng::LoadExteriaList);
    MenuEntry f1 = menuEntry(menu, "Menu1F", 0, house.txtAreaMenu1FTitle, house.txtAreaMenu1FSubTitle,
                             house.txtAreaMenu1F, pal::kButton);
    f1.button.onClick(&house, &HouseMng::Load1F_WallList);
    MenuEntry f2 = menuEntry(menu, "Menu2F", -225, house.txtAreaMenu2FTitle, house.txtAreaMenu2FSubTitle,
                             house.txtAreaMenu2F, pal::kButton);
    f2.button.onClick(&house, &HouseMng::Load2F_WallList);
    // The locked second floor lies over its entry until the floor is built.
    MenuEntry lock = menuEntry(menu, "Floor2LockObj", -225, house.txtAreaMenu2F_LockTitle,
                               house.txtAreaMenu2F_LockSubTitle, house.txtAreaMenu2F_Lock, pal::kButtonAlt);
    lock.node.get<engine::Image>()->setColor(pal::kLocked);
    // The lock has the same place as Menu2F and is made after it, so it draws on top; the
    // behaviour goes on the lower entry and watches the lock.
    f2.node.go()->addComponent<HiddenUnderCover>()->cover = lock.node.go();
    lock.button.onClick(&house, &HouseMng::CheckExtentionFloor);
    house.Floor2LockObj = lock.node.go();
}

void buildInteriorList(HouseMng& house, const UiNode& canvas) {
    UiNode interior = UiNode::make(canvas, "InteriorList").stretch();
    interior.go()->addComponent<SafeArea>();
    house.InteriorList = interior.go();
    house.txtInteriorTitle = headerTitle(interior, "txtInteriorTitle");

    // Along the bottom, left of the strip kept for the editor's button.
    UiNode bar = UiNode::make(interior, "SlotBar").at({kSlotBarW, kEditorStripHeight}, {0, 16}, kBottom);
    kitPanel(bar, kHeader, {kSlotBarW, kEditorStripHeight});
    house.txtInteriorListInfo =
        label(bar, "txtInteriorListInfo", "", {kSlotBarW - 20, 44}, {0, 72}, 28, pal::kText);
    UiNode slots = UiNode::make(bar, "positionedParent").at({kSlotBarW - 20, 120}, {0, -22});
    // Slot buttons are dropped under this node and lined up by the layout. Ten of the 100 wide
    // buttons fit: 10 x 100 + 9 x 10 = 1090 of 1120.
    slots.go()->addComponent<RowLayout>()->spacing = 10;
    house.positionedParent = slots.transform();
}

void buildItemList(HouseMng& house, const UiNode& canvas) {
    UiNode list = UiNode::make(canvas, "ItemList").at({kItemListW, 300}, {0, -kHeaderH - 8}, kTop);
    kitPanel(list, kHeader, {kItemListW, 300}).hidden();
    house.ItemList = list.go();
    captionButton(list, "btnItemBack", "Back", {180, 70}, {-kItemListW / 2 + 110, 100}, pal::kButtonAlt)
        .onClick(&house, &HouseMng::BackToUpperDepth);
    house.txtItemTitle = title(list, "txtItemTitle", "", {700, 64}, {0, 100}, 36, pal::kText);
    engine::Text* apply = nullptr;
    // Mirrors the Back button: both 180 wide buttons end 20 inside the panel's edge.
    captionButton(list, "btnItemApply", "", {180, 70}, {kItemListW / 2 - 110, 100}, pal::kButton,
                  {0.5f, 0.5f}, &apply)
        .onClick(&house, &HouseMng::ChangeItem);
    house.txtItemApply = apply;
    UiNode rows = UiNode::make(list, "ItemParent").at({kItemListW - 40, 140}, {0, -10});
    // Nine tiles of 130 fit: 9 x 130 + 8 x 14 = 1282 of 1360.
    rows.go()->addComponent<RowLayout>()->spacing = 14;
    house.ItemParent = rows.transform();
    house.txtItemListInfo =
        label(list, "txtItemListInfo", "", {kItemListW - 40, 40}, {0, -104}, 26, pal::kText);
}

// The function in the template builds one slot button each time it is run, with its handles set on
// the DecoItem before the object is handed back. It captures nothing, so it does not depend on
// this scene's locals.
engine::Prefab slotButtonPrefab() {
    return {
        "PositionedItem", [](Transform* parent) -> GameObject* {
            UiNode b = UiNode::make(parent, "PositionedItem").at({100, 116});
            kitPanel(b, pal::kPanel, {100, 116});
            auto* item = b.go()->addComponent<DecoItem>();
            b.onClick(item, &DecoItem::Select);
            item->imgThumb =
                UiNode::make(b, "Image").at({84, 84}, {0, 10}).decor({1, 1, 1, 0.25f}).get<engine::Image>();
            // Made after the picture, so it covers it, and shown from the start.
            UiNode lock = UiNode::make(b, "Lock").stretch().decor({0.15f, 0.15f, 0.18f, 0.85f});
            label(lock, "Text", "Locked", {90, 30}, {0, -32}, 20, pal::kText);
            item->lockObj = lock.go();
            return b.go();
        }};
}

engine::Prefab itemRowPrefab() {
    return {
        "HouseItem", [](Transform* parent) -> GameObject* {
            UiNode row = UiNode::make(parent, "HouseItem").at({130, 140});
            kitPanel(row, pal::kPanel, {130, 140});
            auto* item = row.go()->addComponent<HouseItem>();
            row.onClick(item, &HouseItem::Select);
            // Sticks out 6 on each side. With tiles 14 apart, two neighbouring marks would still
            // be 2 apart.
            item->selectImg =
                UiNode::make(row, "Select").stretch({-6, -6}, {6, 6}).decor(kSelected).hidden().go();
            // The mark is drawn under the thumbnail.
            item->img =
                UiNode::make(row, "Image").at({110, 110}, {0, 10}).decor({1, 1, 1, 1}).get<engine::Image>();
            // 34 high and centred at -53, so its lower edge meets the tile's at -70.
            UiNode tag = UiNode::make(row, "nameTag").at({130, 34}, {0, -53}).decor({0, 0, 0, 0.7f}).hidden();
            // Thumbnail from -63 to -33, name from -32 to 64: side by side within the 130 wide
            // tag.
            item->charThumb =
                UiNode::make(tag, "charThumb").at({30, 30}, {-48, 0}).decor(pal::kText).get<engine::Image>();
            item->txtName = label(tag, "txtName", "", {96, 30}, {16, 0}, 16, pal::kText);
            item->nameTag = tag.go();
            return row.go();
        }};
}

// Siblings draw in the order they are made, so later popups lie over earlier ones and the money
// bar over them all. The buttons that only dismiss a popup share HouseMng::ClosePopup.
void buildPopups(HouseMng& house, const UiNode& canvas) {
    // Buying a slot.
    Popup unlock = popup(canvas, "PopupUnlockInterior", {560, 420});
    house.txtUnlockInteriorTitle = title(unlock.box, "txtUnlockInteriorTitle", "", {520, 60}, {0, 160}, 34);
    house.txtUnlockInteriorContent =
        label(unlock.box, "txtUnlockInteriorContent", "", {520, 80}, {0, 80}, 26);
    UiNode price = UiNode::make(unlock.box, "Price").at({220, 80}, {0, -10}).decor(pal::kBar);
    kitPanel(price, pal::kBar, {220, 80});
    moneyIcon(price, "MagicStone", pal::kMagicStone, {60, 60}, {-60, 0});
    house.txtUnlockInteriorMagicStone =
        label(price, "txtUnlockInteriorMagicStone", "0", {120, 60}, {30, 0}, 32, pal::kText);
    engine::Text* cancel = nullptr;
    engine::Text* ok = nullptr;
    captionButton(unlock.box, "btnCancel", "", {200, 76}, {-120, -150}, pal::kButtonAlt, {0.5f, 0.5f},
                  &cancel)
        .onClick(&house, &HouseMng::ClosePopup);
    captionButton(unlock.box, "btnOK", "", {200, 76}, {120, -150}, pal::kButton, {0.5f, 0.5f}, &ok)
        .onClick(&house, &HouseMng::CheckUnlockInterior);
    house.txtUnlockInteriorCancel = cancel;
    house.txtUnlockInteriorOK = ok;
    house.PopupUnlockInterior = unlock.root.go();

    // The second floor.
    Popup ext = popup(canvas, "PopupExtensionFloor", {600, 520});
    house.txtExtensionFloorTitle = title(ext.box, "txtExtensionFloorTitle", "", {540, 60}, {0, 198}, 34);
    house.txtExtensionFloorSubTitle =
        label(ext.box, "txtExtensionFloorSubTitle", "", {540, 50}, {0, 144}, 26);
    UiNode costs = UiNode::make(ext.box, "Costs").at({560, 170}, {0, 34});
    costs.go()->addComponent<RowLayout>()->spacing = 16;
    // Sets the amount's text through the reference and returns the tile, so that HouseMng holds
    // both. Three tiles fill the row: 3 x 176 + 2 x 16 = 560.
    auto costTile = [&costs](const std::string& name, const std::string& caption, Color color,
                             engine::Ref<engine::Text>& text) {
        UiNode tile = UiNode::make(costs, name).at({176, 166});
        kitPanel(tile, pal::kBar, {176, 166}).get<engine::Image>()->setRaycastTarget(false);
        moneyIcon(tile, caption, color, {64, 64}, {0, 44});
        label(tile, "Name", resourceName(caption), {170, 30}, {0, -6}, 22, pal::kText);
        UiNode amount = UiNode::make(tile, "Amount").at({170, 44}, {0, -52});
        text = amount.text("", 26, pal::kText).get<engine::Text>();
        return tile.go();
    };
    house.NeedCoinItemObj = costTile("NeedCoinItemObj", "Coin", pal::kCoin, house.txtNeedExtensionCoin);
    house.NeedMagicStoneItemObj =
        costTile("NeedMagicStoneItemObj", "MagicStone", pal::kMagicStone, house.txtNeedExtensionMagicStone);
    house.NeedWoodItemObj = costTile("NeedWoodItemObj", "Wood", pal::kWood, house.txtNeedExtensionWood);
    // Inside the popup's inner frame, not over it.
    UiNode short_ = UiNode::make(ext.box, "NotEnoughResourceObj")
                        .at({500, 70}, {0, -92})
                        .decor({0.75f, 0.2f, 0.2f, 0.9f});
    house.txtNotEnoughResource = label(short_, "txtNotEnoughResource", "", {470, 66}, {0, 0}, 22, pal::kText);
    house.NotEnoughResourceObj = short_.go();
    engine::Text* extCancel = nullptr;
    engine::Text* none = nullptr;
    engine::Text* extOK = nullptr;
    captionButton(ext.box, "btnExtensionCancel", "", {200, 76}, {-120, -195}, pal::kButtonAlt, {0.5f, 0.5f},
                  &extCancel)
        .onClick(&house, &HouseMng::ClosePopup);
    // Shares its spot with btnExtensionOK, so HouseMng has to show one of the two. This one just
    // closes the popup; the other calls ExtentionFloor.
    house.btnExtensionNone = captionButton(ext.box, "btnExtensionNone", "", {200, 76}, {120, -195},
                                           pal::kLocked, {0.5f, 0.5f}, &none)
                                 .onClick(&house, &HouseMng::ClosePopup)
                                 .go();
    house.btnExtensionOK = captionButton(ext.box, "btnExtensionOK", "", {200, 76}, {120, -195}, pal::kButton,
                                         {0.5f, 0.5f}, &extOK)
                               .onClick(&house, &HouseMng::ExtentionFloor)
                               .go();
    house.txtExtensionCancel = extCancel;
    house.txtExtensionNone = none;
    house.txtExtensionOK = extOK;
    house.PopupExtensionFloor = ext.root.go();

    // The reward: tap anywhere to close.
    Popup reward = popup(canvas, "popupReward", {600, 440});
    reward.root.onClick(&house, &HouseMng::ClosePopup);
    // The click is on the popup's root; a box that took taps itself would swallow those on it.
    reward.box.go()->getComponent<engine::Image>()->setRaycastTarget(false);
    house.txtHouseRewardTitle = title(reward.box, "txtHouseRewardTitle", "", {560, 70}, {0, 160}, 34);
    UiNode tiles = UiNode::make(reward.box, "rewardParent").at({560, 160}, {0, 10});
    tiles.go()->addComponent<RowLayout>();
    house.rewardParent = tiles.transform();
    house.txtHouseRewardInfo = label(reward.box, "txtHouseRewardInfo", "", {560, 50}, {0, -160}, 24);
    house.popupReward = reward.root.go();

    // Over the purchase: too few magic stones.
    Popup failed = popup(canvas, "PopupFailedUnlockInterior", {520, 320});
    house.txtFailedUnlockInteriorTitle =
        title(failed.box, "txtFailedUnlockInteriorTitle", "", {480, 60}, {0, 110}, 34);
    house.txtFailedUnlockInteriorContent =
        label(failed.box, "txtFailedUnlockInteriorContent", "", {480, 80}, {0, 20}, 26);
    engine::Text* failedOK = nullptr;
    captionButton(failed.box, "btnOK", "", {200, 76}, {0, -105}, pal::kButton, {0.5f, 0.5f}, &failedOK)
        .onClick(&house, &HouseMng::ClosePopup);
    house.txtFailedUnlockInteriorOK = failedOK;
    house.PopupFailedUnlockInterior = failed.root.go();

    // The money bar shows with the popups, above their dim layer.
    // In the header's right end, clear of its back button and title.
    constexpr float barW = 4 * kChipW + 5 * 10;
    UiNode bar = UiNode::make(safeAreaPanel(canvas), "moneyState")
                     .at({barW, kHeaderH}, {0, 0}, kTopRight)
                     .image(pal::kBar)
                     .hidden();
    house.moneyState = bar.go();
    // Chips are 186 apart, centred at -279, -93, 93 and 279. The outer ones end at 367, 10 short
    // of the bar's half width of 377.
    house.txtMagicStone = moneyChip(bar, "txtMagicStone", "M", pal::kMagicStone, -1.5f * (kChipW + 10));
    house.txtCoin = moneyChip(bar, "txtCoin", "C", pal::kCoin, -0.5f * (kChipW + 10));
    house.txtJewel = moneyChip(bar, "txtJewel", "J", pal::kJewel, 0.5f * (kChipW + 10));
    house.txtWood = moneyChip(bar, "txtWood", "W", pal::kWood, 1.5f * (kChipW + 10));
}

}  // namespace

// Brings the scene up in a fixed order: content, shared services, the managers with their
// templates, the world, then the canvas layer by layer. Later steps write into HouseMng and parts,
// which must be there first, and on the canvas the order is also the drawing order.
void buildHouseScene() {
    // Content first: a damaged file stops the scene before any of it exists.
    content::Catalogue catalogue = content::loadCatalogue();
    // Rooms are read against the catalogue, so that is loaded first and passed in.
    std::vector<content::RoomTemplate> rooms = content::loadRooms(catalogue);

    buildPersistentServices();
    buildItemCatalogue(catalogue, rooms);

    // Collects what the grid editor needs from this scene: handles, the strip, and the selected
    // house and floor. It has to be complete before buildHouseEditor() is called.
    HouseSceneParts parts;
    // House 0 and floor 0 when nothing has been saved.
    parts.houseNumber = SaveStore::fetchInt("SelectedHouseNumber", 0);
    parts.floor = SaveStore::fetchInt("SelectedFloor", 0);
    parts.houseMode = SaveStore::fetchText("HouseMode", "");

    parts.root = GameObject::create("House");
    GameObject* mngObj = GameObject::create("HouseMng", parts.root->transform());
    HouseMng& house = *mngObj->addComponent<HouseMng>();
    parts.house = &house;
    GameObject* levelsObj = GameObject::create("HouseBuildingManager", parts.root->transform());
    HouseBuildingManager& levels = *levelsObj->addComponent<HouseBuildingManager>();

    house.positionedPref = slotButtonPrefab();
    house.ItemPref = itemRowPrefab();
    house.rewardCoinPref = rewardTilePrefab("Coin", pal::kCoin);
    house.rewardJewelPref = rewardTilePrefab("Jewel", pal::kJewel);
    house.rewardMagicStonePref = rewardTilePrefab("MagicStone", pal::kMagicStone);
    house.rewardPowerStonePref = rewardTilePrefab("PowerStone", pal::kPowerStone);
    house.rewardReputationPref = rewardTilePrefab("Reputation", pal::kReputation);
    house.rewardWoodPref = rewardTilePrefab("Wood", pal::kWood);

    // Also puts the camera and both back walls into parts.
    buildWorld(house, levels, catalogue, parts.root->transform(), parts);

    // No parent: the canvas stands beside the House root, and parts carries it to the editor.
    UiNode canvas = UiNode::make(nullptr, "CanvasHouse");
    canvas.go()->addComponent<engine::Canvas>()->setSortingOrder(10);
    canvas.go()->addComponent<UIRaycasterFixed>();
    parts.canvas = canvas.go();
    buildHeader(house, canvas);
    buildAreaList(house, canvas);
    buildInteriorList(house, canvas);
    // Kept free for the editor's bar: nothing of the room view lies in it.
    parts.editorStrip = UiNode::make(safeAreaPanel(canvas), "EditorStrip")
                            .at({kStripW, kEditorStripHeight}, {-16, 16}, {1, 0})
                            .go();
    buildItemList(house, canvas);

    // The grid editor's part goes here, after the room view and before the
    // popups, so the popups and the money bar draw over it.
    buildHouseEditor(parts);

    buildPopups(house, canvas);
}

}  // namespace scenes
