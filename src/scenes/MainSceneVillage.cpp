// "Main", the village: the camera, the street from the entrance (x -84) past
// building 0 (the wood storage, x -41) to lodging 0 (x -16, by the story's camera at -13)
// and the square (x 0), the party's figure templates, the
// item catalogue with its room templates, and the popups of the buildings and
// lodgings.
//
// World units: the buildings stand at y -8 on the street's back edge and the
// story puts figures' feet near y -9, in the street. The camera shows ten
// units high (orthographic size 5) and the story zooms out to 7; a wider
// screen shows more of the street at the sides.
#include <string>
#include <vector>

#include "content/BuildingData.h"
#include "content/CatalogueData.h"
#include "content/Content.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/Animator.h"
#include "engine/world/Camera.h"
#include "engine/world/Collider2D.h"
#include "engine/world/Sprite.h"
#include "engine/world/SpriteLibrary.h"
#include "engine/world/SpriteRenderer.h"
#include "house/MainSceneItemDisplayManager.h"
#include "house/Room.h"
#include "hub/CamCtrl.h"
#include "hub/DecoItemDataMng.h"
#include "hub/HouseBuildingManager.h"
#include "hub/HouseListItem.h"
#include "hub/MainManager.h"
#include "hub/MemberListItem.h"
#include "scenes/ColumnLayout.h"
#include "scenes/MainScene.h"
#include "scenes/Palette.h"
#include "scenes/RowLayout.h"
#include "scenes/SceneKit.h"
#include "scenes/UiNode.h"
#include "scenes/WorldKit.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;
namespace pal = palette;

// ---------------------------------------------------------------- the village's look

// Where the buildings stand: the back edge of the street, above the bottom
// menu at the village's zoom. The story's figures (feet near y -9) stand in
// the street in front of them.
constexpr float kGround = -8.0f;
constexpr float kStreetDepth = 2.6f;
constexpr Vec3 kCameraStart{0, -5, -10};
// Nearer the camera than the village, so a tap target in front of a building is hit first.
constexpr float kTapZ = -0.5f;

// Drawing order of the village's layers.
enum Order {
    // The hills and clouds go below this value, at kOrderGround - 1 and - 2, so -11 and -12 are in
    // use as well although they have no names here.
    kOrderGround = -10,
    kOrderDecor = -5,
    kOrderBuilding = 0,
    kOrderWall = 1,
    // Listed before the roof but drawn over it, 3 against 2. Furniture pictures use this value and
    // the slot markers use it plus 1, which puts the markers level with the signs at 4.
    kOrderRoom = 3,
    kOrderRoof = 2,
    kOrderSign = 4,
    kOrderTarget = 5,
    kOrderFigure = 6,
    kOrderDust = 8
};

constexpr Color kSky{0.62f, 0.80f, 0.94f, 1};
constexpr Color kGrass{0.42f, 0.62f, 0.32f, 1};
constexpr Color kRuin{0.50f, 0.47f, 0.44f, 1};
constexpr Color kScaffold{0.72f, 0.58f, 0.36f, 1};
constexpr Color kSign{0.93f, 0.80f, 0.52f, 1};
constexpr Color kTarget{0.98f, 0.92f, 0.40f, 1};
constexpr Color kDust{0.80f, 0.74f, 0.62f, 0.7f};
constexpr Color kTree{0.25f, 0.48f, 0.25f, 1};
constexpr Vec2 kCentre{0.5f, 0.5f};

// ---------------------------------------------------------------- pieces of the village

constexpr Color kProp{0.69f, 0.48f, 0.27f, 1};

void buildStreet(Transform* world) {
    landscape(world, kGround, kStreetDepth, -112, 40);
    // Clouds over the hills' tops, where the village's zoom shows the sky.
    int cloud = 0;
    for (float x : {-96.f, -73.f, -49.f, -26.f, -3.f, 21.f})
        spriteObj(world, "Cloud", {4.2f, 1.4f}, {0.96f, 0.97f, 1.0f, 1},
                  {x, kGround + 7.4f + 0.6f * static_cast<float>(cloud++ % 2), 3}, kOrderGround - 2);

    // Far back on the meadow: pines and bushes.
    for (float x : {-98.f, -91.f, -74.f, -61.f, -47.f, -33.f, -24.f, -6.f, 4.f, 19.f, 27.f})
        prop(world, kOrderDecor - 2, "Pine", "Pine", {1.8f, 4.0f}, kTree, x, kGround + 2.6f, 1.5f);
    for (float x : {-94.f, -80.f, -67.f, -36.f, -28.f, -19.f, -7.f, 9.f, 23.f})
        prop(world, kOrderDecor - 1, "Bush", "Bush", {1.6f, 0.9f}, kTree, x, kGround + 1.9f, 1.2f);

    // The entrance, where a new game begins.
    GameObject* gate = prop(world, kOrderDecor, "VillageGate", "Village Gate", {4.0f, 5.2f},
                            {0.55f, 0.42f, 0.30f, 1}, -84, kGround, 0);
    worldLabel(gate->transform(), "GateName", "Hamlet", {0, 3.1f, 0}, {2.6f, 0.8f}, 44);
    prop(world, kOrderDecor, "Signpost", "Signpost", {1.2f, 2.0f}, kProp, -80.5f, kGround, 0.3f);
    for (float x : {-78.5f, -75.5f, -72.5f, -91.5f, -88.5f, -5.5f, 5.5f})
        prop(world, kOrderDecor, "Fence", "Fence", {3.0f, 1.0f}, kSign, x, kGround + 0.1f, 0.6f);
    for (float x : {-90.f, -70.f, -65.f, -31.f, -26.f, 6.f, 13.f})
        prop(world, kOrderDecor, "Tree", "Big tree", {2.8f, 4.4f}, kTree, x, kGround, 0.5f);
    for (float x : {-62.f, -29.f, 10.f})
        prop(world, kOrderDecor, "OldRuin", "Old ruin", {3.4f, 2.0f}, kRuin, x, kGround, 0.4f);

    // Along the street: lamps, flower beds, the wood yard's barrels and cart, the square's bench.
    for (float x : {-86.5f, -69.f, -45.5f, -36.5f, -24.f, -10.f, 3.f})
        prop(world, kOrderDecor, "LampPost", "Lamp post", {0.5f, 2.6f}, {0.3f, 0.32f, 0.4f, 1}, x,
             kGround - 0.3f, 0.2f);
    for (float x : {-82.f, -71.f, -58.f, -38.f, -27.f, -17.f, -9.f, 2.5f, 15.f})
        prop(world, kOrderDecor + 1, "FlowerBed", "Flower bed", {1.8f, 0.6f}, {0.55f, 0.35f, 0.22f, 1}, x,
             kGround - kStreetDepth - 0.9f, -0.2f);
    prop(world, kOrderDecor, "Barrels", "Barrels", {1.2f, 1.0f}, kProp, -37.6f, kGround, 0.2f);
    prop(world, kOrderDecor, "Crates", "Crates", {1.2f, 1.0f}, kProp, -35.8f, kGround, 0.2f);
    prop(world, kOrderDecor, "Cart", "Cart", {2.2f, 1.4f}, kProp, -33.5f, kGround, 0.2f);
    prop(world, kOrderDecor, "Bench", "Bench", {1.6f, 0.8f}, kProp, 4.5f, kGround - 0.2f, 0.1f);
    prop(world, kOrderDecor, "VillageWell", "Well", {2.4f, 2.1f}, {0.55f, 0.60f, 0.66f, 1}, 0, kGround, 0.3f);

    // House 0's yard, where the furniture placed in its editor stands.
    // Its rows run from y -6.2 down past the street's back edge.
    prop(world, kOrderDecor + 1, "House0Yard", "Yard", {13.0f, 4.4f}, {0.9f, 0.83f, 0.65f, 1}, -50.5f, -9.9f,
         0.3f);
}

engine::Prefab dustPrefab() {
    return {"BuildingDust", [](Transform* parent) -> GameObject* {
                return spriteObj(parent, "Dust", {5.0f, 1.6f}, kDust, {0, 1.0f, -0.2f}, kOrderDust);
            }};
}

MainManager::Building buildBuilding(Transform* world, size_t b, const content::BuildingSpec& spec) {
    const std::string n = std::to_string(b);
    const float w = spec.width;
    MainManager::Building bd;
    bd.Name = spec.Name;
    bd.buildTime = spec.buildTime;
    bd.costCoin = spec.costCoin;
    bd.costWood = spec.costWood;
    bd.costMagicStone = spec.costMagicStone;

    GameObject* anchor = GameObject::create("Building" + n, world);
    anchor->transform()->setPosition({spec.x, kGround, 0});
    bd.BuildingTransf = anchor->transform();

    // The site marker; its sign is what the player taps (building 0's is "WoodStorageSign").
    GameObject* site = spriteObj(anchor->transform(), "Building" + n + "Point", {w, 0.5f},
                                 {0.62f, 0.52f, 0.38f, 1}, {0, 0.25f, 0}, kOrderBuilding, "Building site");
    GameObject* sign = spriteObj(site->transform(), b == 0 ? "WoodStorageSign" : "Building" + n + "Sign",
                                 {1.8f, 1.3f}, kSign, {0, 1.2f, kTapZ}, kOrderSign, spec.Name[0] + " site");
    addCollider(sign, {1.8f, 1.3f});
    site->setActive(false);
    bd.BuildingPoints = site;
    bd.BuildingPointSigns = sign;

    GameObject* frame = spriteObj(anchor->transform(), "Building" + n + "Frame", {w, 3.2f}, kScaffold,
                                  {0, 1.6f, 0}, kOrderBuilding, "Scaffold");
    // Above the scaffold: the building's name, its countdown over it.
    engine::Text* title =
        worldLabel(frame->transform(), "textBuildingTitle", spec.Name[0], {0, 2.05f, 0}, {3.4f, 0.7f}, 40);
    // The countdown, hidden when it has run out.
    GameObject* timer = GameObject::create("TimerConstruction", frame->transform());
    engine::Text* left = worldLabel(timer->transform(), "textLeftTime", "", {0, 2.95f, 0}, {2.2f, 0.9f}, 56);
    // The finished construction waits for its tap under the scaffold, so collecting hides it too.
    GameObject* done = GameObject::create("Building" + n + "Complete", frame->transform());
    GameObject* ok = spriteObj(done->transform(), "BuildCompleteOK_" + n, {2.6f, 1.0f}, kTarget,
                               {0, 0, kTapZ}, kOrderTarget, "Done! Tap");
    addCollider(ok, {2.6f, 1.0f});
    engine::Text* complete =
        worldLabel(done->transform(), "textBuildComplete", "Complete", {0, 2.95f, 0}, {4.6f, 0.8f}, 40);
    done->setActive(false);
    frame->setActive(false);
    bd.BuildingFrames = frame;
    bd.BuildingTimer = timer;
    bd.textBuildingTitle = title;
    bd.textLeftTime = left;
    bd.textBuildComplete = complete;
    bd.BuildCompleteObjs = done;

    GameObject* built =
        spriteObj(anchor->transform(), b == 0 ? "WoodStorage" : "Building" + n + "Obj", {w, 3.4f},
                  {0.58f, 0.38f, 0.22f, 1}, {0, 1.7f, 0}, kOrderBuilding, spec.Name[0]);
    built->setActive(false);
    bd.BuildingObj = built;
    return bd;
}

// Lodging 0 and its floors; the per-lodging lists of the hub get its objects.
void buildLodging(MainManager& hub, Transform* world, const content::Catalogue& catalogue) {
    // Beside where the story stands the first two members, a little west of
    // where its camera looks (x -13).
    constexpr float kX = -16, kW = 4.2f, kFloorH = 2.6f;
    GameObject* anchor = GameObject::create("Lodging0", world);
    anchor->transform()->setPosition({kX, kGround, 0});
    Transform* at = anchor->transform();

    // The ruin to repair, with its sign.
    GameObject* point =
        spriteObj(at, "House0Point", {kW, 2.8f}, kRuin, {0, 1.4f, 0}, kOrderBuilding, "Ruined lodging");
    addCollider(point, {kW, 2.8f});
    GameObject* pointSign = spriteObj(point->transform(), "House0PointSign", {1.9f, 0.7f}, kSign,
                                      {0, 1.9f, 0}, kOrderSign, "Needs repair");

    // The repair: scaffold (dust goes under it) and the construction look with its countdown.
    GameObject* frame =
        spriteObj(at, "House0Frame", {kW + 0.6f, 3.2f}, kScaffold, {0, 1.6f, -0.1f}, kOrderWall, "Scaffold");
    frame->setActive(false);
    GameObject* construct = GameObject::create("House0Construct", at);
    construct->transform()->setLocalPosition({0, 0, -0.2f});
    // Above the scaffold, big enough to read at the story's zoom.
    engine::Text* repairing =
        worldLabel(construct->transform(), "textBuildingTitle2", "", {0, 4.95f, 0}, {4.6f, 0.8f}, 44);
    engine::Text* countdown =
        worldLabel(construct->transform(), "textLeftTime2", "", {0, 3.85f, 0}, {2.4f, 1.1f}, 72);
    GameObject* reduce = spriteObj(construct->transform(), "btnReduceConstruction", {1.6f, 0.6f}, kTarget,
                                   {0, 0.6f, kTapZ}, kOrderTarget, "Hurry");
    addCollider(reduce, {1.6f, 0.6f});
    construct->setActive(false);

    // The repaired lodging: two floors, roofs for each look, the floor targets.
    MainManager::House house;
    GameObject* obj = GameObject::create("House0", at);
    addCollider(obj, {kW, kFloorH}, {0, kFloorH / 2});
    const DecoItemDataMng::Item& wall = catalogue.WallItems[0];
    const DecoItemDataMng::Roof& roof = catalogue.RoofItems[0];
    auto floor = [&](int f) {
        const std::string fs = std::to_string(f);
        GameObject* fl = GameObject::create("House0Floor" + fs, obj->transform());
        fl->transform()->setLocalPosition({0, kFloorH * (static_cast<float>(f) - 0.5f), 0});
        GameObject* w =
            spriteObj(fl->transform(), "House0Wall" + fs, wall.Image.get(), {0, 0, 0}, kOrderWall);
        // The front around the open room: the door below, windows beside.
        spriteObj(fl->transform(), "House0Front" + fs, {kW + 1.6f, kFloorH}, {0.9f, 0.81f, 0.65f, 1},
                  {0, 0, 0.05f}, kOrderBuilding, f == 1 ? "Lodging front" : "Lodging front (2F)");
        addCollider(w, {kW, kFloorH});
        GameObject* dummy = spriteObj(fl->transform(), "Dummy0-" + fs, {1.9f, 0.8f}, kTarget,
                                      {0, -0.6f, kTapZ}, kOrderTarget, "Move in here");
        addCollider(dummy, {1.9f, 0.8f});
        engine::Text* caption =
            // Over the target (the story's guide frame points from its right).
            worldLabel(dummy->transform(), "DummyMent", "", {0, 0.8f, 0}, {3.2f, 0.6f}, 30);
        house.Floors.push_back(fl);
        house.Walls.push_back(w);
        house.Dummys.push_back(dummy);
        house.DummyMents.push_back(caption);
        return fl;
    };
    floor(1);
    house.Dummys[0]->setActive(false);
    // Floor 2's target stays active: it shows with the floor once the house has two.
    floor(2)->setActive(false);
    house.House1fObj =
        spriteObj(obj->transform(), "House0_1F", roof.Image1.get(), {0, kFloorH + 0.7f, 0}, kOrderRoof);
    house.House2fObj =
        spriteObj(obj->transform(), "House0_2F", roof.Image2.get(), {0, 2 * kFloorH + 0.7f, 0}, kOrderRoof);
    house.House2fObj->setActive(false);
    GameObject* menu = GameObject::create("HouseMenu", obj->transform());
    menu->transform()->setLocalPosition({kW / 2 + 1.65f, 0.5f, kTapZ});
    GameObject* deco = spriteObj(menu->transform(), "Decoration", {1.5f, 0.7f}, {0.70f, 0.85f, 0.98f, 1},
                                 {0, 0, 0}, kOrderTarget, "Decorate");
    addCollider(deco, {1.5f, 0.7f});
    obj->setActive(false);
    house.HouseObj = obj;

    // The marker sits where its button is: the story's guide is placed on the marker.
    GameObject* complete = GameObject::create("House0Complete", at);
    complete->transform()->setLocalPosition({0, 4.6f, 0});
    GameObject* collect = spriteObj(complete->transform(), "btnRepairComplete", {2.6f, 0.9f}, kTarget,
                                    {0, 0, kTapZ}, kOrderTarget, "Repaired! Tap");
    addCollider(collect, {2.6f, 0.9f});
    engine::Text* completeText =
        worldLabel(complete->transform(), "textBuildComplete2", "", {0, 0.95f, 0}, {3.6f, 0.7f}, 40);
    complete->setActive(false);
    house.HouseCompleteObjs = complete;

    hub.Houses.push_back(house);
    hub.HousePoints.push_back(point);
    hub.HousePointSigns.push_back(pointSign);
    hub.HouseFrames.push_back(frame);
    hub.HouseContruct.push_back(construct);
    hub.textLeftTime2.push_back(countdown);
    hub.textBuildingTitle2.push_back(repairing);
    hub.textBuildComplete2.push_back(completeText);

    // House levels of the village: the second level adds flower boxes.
    GameObject* levels = GameObject::create("HouseBuildingManager", world);
    auto* manager = levels->addComponent<HouseBuildingManager>();
    manager->isHouseScene = false;
    HouseBuildingManager::HouseData data;
    data.houseNumber = 0;
    data.houseName = "Lodging 0";
    data.maxLevel = 2;
    GameObject* flowers = spriteObj(obj->transform(), "FlowerBoxes", {kW, 0.35f}, {0.90f, 0.45f, 0.55f, 1},
                                    {0, 0.3f, -0.05f}, kOrderRoom, "Flower boxes");
    flowers->setActive(false);
    data.level2Object.push_back(flowers);
    manager->houses.push_back(data);
}

// A party member's figure: its picture by the state it plays.
// A room template: the slot markers first, in slot order, then the pictures.
// A slot's point is where its piece stands (the middle of its foot): on the
// floor for furniture, up the wall for what hangs there; the piece's picture
// stands on it and its marker over it.
engine::Prefab roomPrefab(size_t member, const content::RoomTemplate& spec,
                          const content::Catalogue& catalogue) {
    struct Slot {
        Vec2 position;
        int cost;
        int item;
        engine::Sprite* picture;
    };
    std::vector<Slot> slots;
    for (const content::RoomSlot& s : spec.slots)
        slots.push_back({s.position, s.cost, s.def_item_index,
                         catalogue.DecoItems[static_cast<size_t>(s.def_item_index)].Image.get()});
    return {"Room" + std::to_string(member), [slots](Transform* parent) -> GameObject* {
                GameObject* room = GameObject::create("Room", parent);
                auto* r = room->addComponent<Room>();
                engine::Sprite* marker = picture("Furniture slot", 0.5f, 0.5f, {0.95f, 0.95f, 0.95f, 0.9f});
                for (size_t i = 0; i < slots.size(); ++i) {
                    const float half = slots[i].picture ? slots[i].picture->size().y / 2 : 0.25f;
                    GameObject* pos =
                        spriteObj(room->transform(), "Pos" + std::to_string(i + 1), marker,
                                  {slots[i].position.x, slots[i].position.y + half, -0.2f}, kOrderRoom + 1);
                    addCollider(pos, {0.6f, 0.6f});
                    r->pos.push_back(pos);
                    r->cost.push_back(slots[i].cost);
                    r->def_item_index.push_back(slots[i].item);
                }
                for (size_t i = 0; i < slots.size(); ++i) {
                    const float half = slots[i].picture ? slots[i].picture->size().y / 2 : 0.25f;
                    GameObject* pic =
                        spriteObj(room->transform(), "Interior" + std::to_string(i + 1), slots[i].picture,
                                  {slots[i].position.x, slots[i].position.y + half, -0.1f}, kOrderRoom);
                    pic->setActive(false);
                    r->interior.push_back(pic);
                }
                return room;
            }};
}

void buildCatalogue(const content::Catalogue& catalogue, const std::vector<content::RoomTemplate>& rooms) {
    // A root object, so it can outlive the scene; a later copy removes itself.
    GameObject* go = GameObject::create("DecoItemDataMng");
    auto* mng = go->addComponent<DecoItemDataMng>();
    mng->DecoItems = catalogue.DecoItems;
    mng->WallItems = catalogue.WallItems;
    mng->RoofItems = catalogue.RoofItems;
    mng->Extension = catalogue.Extension;
    // A room's index is the roster position of the member it belongs to, so the order of the room
    // templates has to follow the roster.
    for (size_t c = 0; c < rooms.size(); ++c)
        mng->Rooms.push_back(roomPrefab(c, rooms[c], catalogue));
}

// ---------------------------------------------------------------- the popups of buildings and lodgings

void buildPopups(MainManager& hub, const UiNode& hud) {
    if (!hub.popupBuildCondition.wasSet()) {
        Popup p = popup(hud, "popupBuildCondition", {600, 500});
        hub.txtBuildConditionTitle = title(p.box, "txtBuildConditionTitle", "", {540, 60}, {0, 192}, 36);
        hub.txtBuildConditionSubtitle =
            label(p.box, "txtBuildConditionSubtitle", "", {560, 60}, {0, 130}, 26);
        UiNode tiles = UiNode::make(p.box, "conditionParent").at({560, 160}, {0, 10});
        tiles.go()->addComponent<RowLayout>();
        hub.conditionParent = tiles.transform();
        engine::Text* cancel = nullptr;
        engine::Text* ok = nullptr;
        captionButton(p.box, "btnBuildConditionCancel", "", {220, 76}, {-130, -180}, pal::kButtonAlt,
                      {0.5f, 0.5f}, &cancel)
            .onClick(&hub, &MainManager::ClosePopup);
        // The story adds its own binding to this button (it moves the dialogue on from the wood storage).
        captionButton(p.box, "btnBuildConditionOK", "", {220, 76}, {130, -180}, pal::kButton, {0.5f, 0.5f},
                      &ok)
            .onClick(&hub, &MainManager::BuildConditionCheck);
        hub.txtBuildConditionCancel = cancel;
        hub.txtBuildConditionOK = ok;
        hub.popupBuildCondition = p.root.go();
    }

    if (!hub.popupHouseRepair.wasSet()) {
        // No close button: the repair point switches itself off when tapped.
        Popup p = popup(hud, "popupHouseRepair", {600, 420});
        hub.txtHouseRepairTitle = title(p.box, "txtHouseRepairTitle", "", {560, 60}, {0, 150}, 36);
        hub.txtHouseRepairContent = label(p.box, "txtHouseRepairContent", "", {560, 120}, {0, 40}, 28);
        engine::Text* free = nullptr;
        hub.btnRepairHouse = captionButton(p.box, "btnRepairHouse", "", {320, 86}, {0, -130}, pal::kButton,
                                           {0.5f, 0.5f}, &free)
                                 .onClick(&hub, &MainManager::BuildHouseConditionCheck, 0)
                                 .go();
        hub.txtHouseRepairFree = free;
        hub.popupHouseRepair = p.root.go();
    }

    if (!hub.PopupReduceConstruction.wasSet()) {
        Popup p = popup(hud, "PopupReduceConstruction", {560, 340});
        label(p.box, "Message", "Finish the repair now?", {520, 120}, {0, 50}, 30);
        // The scaffold's tap shows this popup outside the popup slots, so
        // ClosePopup would not reach it: "Later" hides it itself.
        captionButton(p.box, "btnReduceCancel", "Later", {200, 76}, {-120, -110}, pal::kButtonAlt)
            .onClick(p.root.go(), &GameObject::setActive, false)
            .onClick(&hub, &MainManager::UiModeDisable);
        captionButton(p.box, "btnReduceOK", "Finish", {200, 76}, {120, -110}, pal::kButton)
            .onClick(&hub, &MainManager::ReduceConstruction, 0);
        hub.PopupReduceConstruction = p.root.go();
    }

    if (!hub.popupReward2.wasSet()) {
        Popup p = popup(hud, "popupReward2", {560, 320});
        label(p.box, "Message", "Repair finished!", {520, 120}, {0, 50}, 32);
        captionButton(p.box, "btnOK", "OK", {200, 76}, {0, -100}, pal::kButton)
            .onClick(&hub, &MainManager::GetRewardConstruction);
        hub.popupReward2 = p.root.go();
    }

    if (!hub.popupMoveIntoMember.wasSet()) {
        Popup p = popup(hud, "popupMoveIntoMember", {620, 760});
        hub.txtMoveIntoMemberTitle = title(p.box, "txtMoveIntoMemberTitle", "", {580, 60}, {0, 316}, 36);
        hub.txtMoveIntoMemberInfo = label(p.box, "txtMoveIntoMemberInfo", "", {560, 60}, {0, 262}, 24);
        UiNode list = UiNode::make(p.box, "parentMoveIntoMemeberList").at({580, 470}, {0, -10});
        list.go()->addComponent<ColumnLayout>();
        hub.parentMoveIntoMemeberList = list.transform();
        captionButton(p.box, "btnClose", "Close", {200, 70}, {0, -320}, pal::kButtonAlt)
            .onClick(&hub, &MainManager::ClosePopup);
        hub.popupMoveIntoMember = p.root.go();
    }
    hub.MoveInBtnBgs = {picture("Move in button", 2.2f, 0.8f, pal::kButton),
                        picture("Moved in button", 2.2f, 0.8f, pal::kLocked)};
    hub.prefMoveIntoMemberItem = {
        "ListItemHouseMember", [](Transform* parent) -> GameObject* {
            UiNode row = UiNode::make(parent, "ListItemHouseMember").at({560, 110});
            kitPanel(row, {1, 1, 1, 0.7f}, {560, 110});
            auto* item = row.go()->addComponent<MemberListItem>();
            item->charImg =
                UiNode::make(row, "charImg").at({90, 90}, {-220, 0}).decor(pal::kText).get<engine::Image>();
            item->txtCharName = label(row, "txtCharName", "", {190, 60}, {-55, 0}, 30);
            UiNode button = UiNode::make(row, "Button").at({200, 80}, {165, 0}).image(pal::kText);
            button.onClick(item, &MemberListItem::SelectMoveIntoMember);
            item->btnMoveInBg = button.get<engine::Image>();
            item->txtMoveIn = label(button, "txtMoveIn", "", {200, 80}, {0, 0}, 26, pal::kText);
            return row.go();
        }};

    if (!hub.popupMoveIntoMemberCheck.wasSet()) {
        Popup p = popup(hud, "popupMoveIntoMemberCheck", {560, 480});
        hub.txtMoveIntoMemberCheckTitle =
            title(p.box, "txtMoveIntoMemberCheckTitle", "", {520, 60}, {0, 190}, 34);
        hub.MemberCheckCharThumb = UiNode::make(p.box, "MemberCheckCharThumb")
                                       .at({120, 120}, {0, 80})
                                       .decor(pal::kText)
                                       .get<engine::Image>();
        hub.txtMoveIntoMemberCheckContent =
            label(p.box, "txtMoveIntoMemberCheckContent", "", {480, 100}, {0, -40}, 26);
        engine::Text* cancel = nullptr;
        engine::Text* ok = nullptr;
        captionButton(p.box, "btnCancel", "", {200, 76}, {-120, -170}, pal::kButtonAlt, {0.5f, 0.5f}, &cancel)
            .onClick(&hub, &MainManager::ClosePopup);
        captionButton(p.box, "btnOK", "", {200, 76}, {120, -170}, pal::kButton, {0.5f, 0.5f}, &ok)
            .onClick(&hub, &MainManager::SelectMoveIntoMemberOK);
        hub.txtMoveIntoMemberCheckCancel = cancel;
        hub.txtMoveIntoMemberCheckOK = ok;
        hub.popupMoveIntoMemberCheck = p.root.go();
    }

    if (!hub.popupSelectableHouseArea.wasSet()) {
        Popup p = popup(hud, "popupSelectableHouseArea", {640, 760});
        hub.txtSelectableHouseAreaTitle =
            title(p.box, "txtSelectableHouseAreaTitle", "", {600, 60}, {0, 316}, 36);
        UiNode list = UiNode::make(p.box, "parentHouseList").at({600, 540}, {0, 10});
        list.go()->addComponent<ColumnLayout>();
        hub.parentHouseList = list.transform();
        captionButton(p.box, "btnClose", "Close", {200, 70}, {0, -320}, pal::kButtonAlt)
            .onClick(&hub, &MainManager::ClosePopup);
        hub.popupSelectableHouseArea = p.root.go();
    }
    hub.prefHouseStateItem = {
        "ListItemHouseState", [](Transform* parent) -> GameObject* {
            UiNode row = UiNode::make(parent, "ListItemHouseState").at({600, 250});
            kitPanel(row, {1, 1, 1, 0.7f}, {600, 250});
            auto* item = row.go()->addComponent<HouseListItem>();
            item->txtHouseTitle = label(row, "txtHouseTitle", "", {540, 50}, {0, 88}, 30);
            // One button per floor and one for the exterior.
            auto part = [&](const char* name, float x, engine::Ref<engine::Text>& title,
                            engine::Ref<engine::Text>* sub, engine::Ref<engine::Image>* thumb) {
                UiNode b = UiNode::make(row, name).at({180, 170}, {x, -25});
                kitPanel(b, pal::kButtonAlt, {180, 170});
                title = label(b, "Title", "", {160, 40}, {0, 54}, 24, pal::kText);
                if (thumb)
                    *thumb = UiNode::make(b, "Thumb")
                                 .at({70, 70}, {0, 5})
                                 .decor({1, 1, 1, 0.25f})
                                 .get<engine::Image>();
                if (sub) *sub = label(b, "Name", "", {170, 36}, {0, -55}, 22, pal::kText);
                return b;
            };
            part("Button1", -195, item->txtHouse1F, &item->txt1FOccupantName, &item->imgThumbnail_1F)
                .onClick(item, &HouseListItem::Select1F);
            UiNode second =
                part("Button2", 0, item->txtHouse2F, &item->txt2FOccupantName, &item->imgThumbnail_2F);
            second.onClick(item, &HouseListItem::Select2F);
            UiNode lock = UiNode::make(second, "Lock2F").stretch();
            // Light enough that the floor's name still reads under it.
            kitPanel(lock, {0.2f, 0.2f, 0.2f, 0.55f}, {180, 170});
            item->txtNeedExtension = label(lock, "txtNeedExtension", "", {170, 60}, {0, 0}, 22, pal::kText);
            item->Lock2F = lock.go();
            // The floor's name over its lock, as readable as the other floors'.
            if (engine::Text* name = item->txtHouse2F.get()) name->transform()->setAsLastSibling();
            part("Button3", 195, item->txtHouseExterior, &item->txtExteriorName, nullptr)
                .onClick(item, &HouseListItem::SelectExterior);
            return row.go();
        }};

    if (!hub.popupMemberView.wasSet()) {
        Popup p = popup(hud, "popupMemberView", {560, 460});
        title(p.box, "Title", "New Member", {520, 60}, {0, 180}, 36);
        // The joining member's own portrait.
        UiNode portrait =
            UiNode::make(p.box, "Portrait").at({150, 150}, {0, 60}).decor(engine::Color::white());
        portrait.get<engine::Image>()->setSprite(picture("Duviz_thumb", 1.28f, 1.28f, figureColor(2)));
        label(p.box, "Message", "Duviz would like to join the party.", {520, 90}, {0, -60}, 26);
        captionButton(p.box, "btnApprove", "Welcome!", {240, 76}, {0, -165}, pal::kButton)
            .onClick(&hub, &MainManager::MemberApproval);
        hub.popupMemberView = p.root.go();
    }
}

}  // namespace

void buildItemCatalogue(const content::Catalogue& catalogue,
                        const std::vector<content::RoomTemplate>& rooms) {
    buildCatalogue(catalogue, rooms);
}

void buildMainVillage(MainSceneParts& parts) {
    // Content first: a damaged file stops the village before any of it exists.
    content::Catalogue catalogue = content::loadCatalogue();
    std::vector<content::RoomTemplate> rooms = content::loadRooms(catalogue);
    std::vector<content::BuildingSpec> buildings = content::loadBuildings();
    if (rooms.size() < parts.roster.size())
        throw content::ContentError("rooms.json: every party member needs a room template; " +
                                    std::to_string(parts.roster.size()) + " members, " +
                                    std::to_string(rooms.size()) + " rooms");
    MainManager& hub = *parts.hub;
    Transform* world = parts.world->transform();

    // The camera: the controller sits on it, so drags and glides move the same object.
    GameObject* camObj = GameObject::create("Main Camera", parts.root->transform());
    camObj->transform()->setPosition(kCameraStart);
    auto* cam = camObj->addComponent<engine::Camera>();
    cam->setOrthographic(true);
    cam->setOrthographicSize(5);
    cam->setBackgroundColor(kSky);
    auto* ctrl = camObj->addComponent<CamCtrl>();
    ctrl->cam = cam;
    // The street runs from the entrance (x -84, the left end at -88) to the square's east end.
    ctrl->posLimitHorizontalLeft = 88;
    ctrl->posLimitHorizontalRight = 15;
    ctrl->posLimitVerticalTop = 1;
    // Low enough to bring house 0's yard whole above the menu bar at the default zoom.
    ctrl->posLimitVerticalBottom = 2.2f;
    // A view ten units high; the story's own zoom (7) lies inside the bounds,
    // so the wheel and pinch never snap it.
    ctrl->zoomInLimit = 4;
    ctrl->zoomOutLimit = 8;
    ctrl->zoomLevel = 5;

    buildCatalogue(catalogue, rooms);
    buildStreet(world);

    hub.BuildingDustPref = dustPrefab();
    for (size_t b = 0; b < buildings.size(); ++b)
        hub.Buildings.push_back(buildBuilding(world, b, buildings[b]));
    buildLodging(hub, world, catalogue);

    // House 0's furniture as last saved in the editor, at the village points
    // stored with it (behind the buildings).
    GameObject* houseItems = GameObject::create("House0Items", world);
    auto* display = GameObject::create("MainSceneItemDisplayManager", parts.root->transform())
                        ->addComponent<MainSceneItemDisplayManager>();
    display->itemContainer = houseItems;

    GameObject* figures = GameObject::create("Characters", world);
    hub.charParent = figures->transform();
    for (size_t c = 0; c < parts.roster.size(); ++c)
        hub.Characters.push_back(
            figurePrefab(c, parts.roster[c].name.empty() ? "Member" : parts.roster[c].name[0], kOrderFigure));

    buildPopups(hub, UiNode(parts.hudCanvas));
}

}  // namespace scenes
