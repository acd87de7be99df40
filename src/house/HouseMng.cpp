/*
 * Runs the exterior and room views of the house scene, showing what SaveStore and the catalogue
 * hold and carrying out purchases, swaps and the building of the second floor. start() reads the
 * chosen house, floor and room, sets up the matching view and, at one story step, begins the
 * guided purchase. A tap on a slot marker then leads through a popup to CheckUnlockInterior and
 * UnlockInterior, while a list row goes through SelectItem to ChangeItem. Choices are stored as
 * integers under keys built from the house and, where needed, floor, room and slot, so the view
 * can be rebuilt from them. Popups set isUImode, which holds back taps on the world.
 */
#include "house/HouseMng.h"

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "engine/world/Physics2D.h"
#include "engine/world/SpriteRenderer.h"
#include "foundation/RewardItem.h"
#include "foundation/SaveStore.h"
#include "foundation/SoundManager.h"
#include "foundation/Util.h"
#include "foundation/WorldTap.h"
#include "house/DecoItem.h"
#include "house/HouseDecorationManager.h"
#include "house/HouseItem.h"
#include "house/Room.h"
#include "hub/CamCtrl.h"
#include "hub/DecoItemDataMng.h"
#include "hub/HouseBuildingManager.h"
#include "hub/HubLabels.h"
#include "story/DialogueSystem.h"
#include "story/StoryLinks.h"

using engine::GameObject;
using engine::Log;

namespace {

// This and the next helpers skip a reference that does not resolve, so callers can pass scene
// references without testing them.
void show(const engine::Ref<GameObject>& obj, bool on) {
    if (GameObject* go = obj.get()) go->setActive(on);
}

void setText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.get()) t->setText(value);
}

// A picture the catalogue has no entry for leaves the scene's picture in place.
void setPicture(const engine::Ref<GameObject>& obj, engine::Sprite* picture) {
    if (!picture) return;
    if (GameObject* go = obj.get())
        if (auto* r = go->getComponent<engine::SpriteRenderer>()) r->setSprite(picture);
}

// A room's piece swapped for another keeps its foot where it stood: a taller
// piece grows up from the floor, not into it.
void setStandingPicture(const engine::Ref<GameObject>& obj, engine::Sprite* picture) {
    GameObject* go = obj.get();
    auto* r = go && picture ? go->getComponent<engine::SpriteRenderer>() : nullptr;
    if (!r) return setPicture(obj, picture);
    // With no sprite shown before, the new height stands in for the old one, the difference is 0
    // and the piece stays where it is.
    const float before = r->sprite() ? r->sprite()->size().y : picture->size().y;
    r->setSprite(picture);
    engine::Vec3 at = go->transform()->localPosition();
    // For a picture drawn around its centre, half the difference in height keeps the lower edge in
    // place: going from height 2 to 3 lifts the centre by 0.5.
    at.y += (picture->size().y - before) / 2;
    go->transform()->setLocalPosition(at);
}

// Unlike setPicture, this hands a null picture on to the image.
void setImage(const engine::Ref<engine::Image>& img, engine::Sprite* picture) {
    if (engine::Image* i = img.get()) i->setSprite(picture);
}

// A bought slot's thumbnail in full colour: the template's faint tint marks an empty slot.
void showThumb(engine::Image* img, engine::Sprite* picture) {
    if (!img) return;
    img->setSprite(picture);
    img->setColor(engine::Color::white());
}

void destroyChildren(const engine::Ref<engine::Transform>& parent) {
    engine::Transform* p = parent.get();
    if (!p) return;
    // Works on a copy of the child list, so destroying a child cannot disturb the loop.
    std::vector<engine::Transform*> children = p->children();
    for (engine::Transform* c : children)
        engine::destroy(c->gameObject());
}

// A copy of a list template under parent, named, at local (0, 0, 0) with the template's scale.
GameObject* listCopy(const engine::Prefab& pref, const engine::Ref<engine::Transform>& parent,
                     const std::string& name) {
    // A missing template or parent gives null and no stray copy in the scene; callers test the
    // result.
    if (!pref || !parent) return nullptr;
    GameObject* go = engine::instantiate(pref, parent.get());
    if (!go) return nullptr;
    go->setName(name);
    go->transform()->setLocalPosition({0, 0, 0});
    return go;
}

void playClick() {
    if (SoundManager* sound = SoundManager::instance()) sound->PlayClick();
}

// The number follows the prefix directly: key("House", 2) gives House2, to which callers add an
// ending such as _nowFloor.
std::string key(const std::string& prefix, int h) {
    return prefix + std::to_string(h);
}

// House 0 and floor 2 give CurrentWall_0_2. Writers and readers of a wall choice both build the
// key here, so they cannot drift apart.
std::string wallKey(int h, int f) {
    return "CurrentWall_" + std::to_string(h) + "_" + std::to_string(f);
}

// Null stands both for a room that was not built and for an object without a Room component.
Room* roomOf(const engine::Ref<GameObject>& room) {
    GameObject* go = room.get();
    return go ? go->getComponent<Room>() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- start

void HouseMng::awake() {
    if (Instance && Instance.get() != this) {
        engine::destroy(gameObject());
        return;
    }
    Instance = this;
    // ClosePopup calls the method by this string through invoke, so both places must keep the same
    // name.
    invokable("UiModeDisable", &HouseMng::UiModeDisable);
}

// The stored numbers come first, because showFloors, applyPictures and slotKey all build on them.
// The guided step comes after the view, since it needs the room that the Interior branch creates.
void HouseMng::start() {
    langNum = 0;
    SetMoneyState();

    const int h = SelectedHouseNumber = SaveStore::fetchInt("SelectedHouseNumber", 0);
    const int f = SelectedFloor = SaveStore::fetchInt("SelectedFloor", 0);
    houseFloor = SaveStore::fetchInt(key("House", h) + "_nowFloor", 0);
    // For house 1 and floor 2 the key is House1-2_isEmpty. Its value is used as a position in the
    // catalogue's Rooms, and -1, the default, means that no room is built.
    roomNumber = SaveStore::fetchInt("House" + std::to_string(h) + "-" + std::to_string(f) + "_isEmpty", -1);

    showFloors();
    applyPictures();

    const std::string mode = houseMode();
    // houseMode() has already replaced an unknown view by Area; the raw text is read again just to
    // report it.
    if (mode != SaveStore::fetchText("HouseMode", ""))
        Log::warning("HouseMode \"" + SaveStore::fetchText("HouseMode", "") +
                     "\" is no view of the house; the exterior is shown");
    if (mode == "Area") {
        show(AreaList, true);
        show(InteriorList, false);
        // Houses count from 0 in the store and from 1 on the screen, so house 0 is titled with 1.
        setText(txtAreaTitle, HubLabels::strLodgment + " " + std::to_string(h + 1));
        placeCamera(6, -3, 9);
    } else if (mode == "Interior") {
        Log::info("roomNumber : " + std::to_string(roomNumber));
        DecoItemDataMng* catalogue = DecoItemDataMng::instance();
        // The stored number is checked against the list before it is used as a position; one past
        // the end builds no room and ends in the warning below.
        if (roomNumber >= 0 && catalogue && roomNumber < static_cast<int>(catalogue->Rooms.size())) {
            GameObject* room =
                engine::instantiate(catalogue->Rooms[static_cast<size_t>(roomNumber)], nullptr);
            if (room) room->setName("Room" + std::to_string(roomNumber));
            // Set before anchorAt runs, because LoadNowInterior finds the room through this
            // member.
            roomObject = room;
            if (engine::Camera* c = cam.get(); c && c->orthographic()) c->setOrthographicSize(6);
            // Hangs the room under its floor's back wall at local zero, so it follows the wall,
            // then fills the slots. The two floors differ in wall, title and camera height, -6 for
            // the first and -2 for the second.
            auto anchorAt = [this, room](const engine::Ref<GameObject>& wall, const std::string& title,
                                         float camY) {
                setText(txtInteriorTitle, title + " " + strInterior);
                if (GameObject* w = wall.get(); w && room) {
                    room->transform()->setParent(w->transform(), false);
                    room->transform()->setLocalPosition({0, 0, 0});
                }
                if (engine::Camera* c = cam.get()) c->transform()->setPosition({4, camY, -10});
                LoadNowInterior(SelectedFloor);
            };
            if (SelectedFloor == 1)
                anchorAt(BackWallObj1F, HubLabels::str1F, -6);
            else if (SelectedFloor == 2)
                anchorAt(BackWallObj2F, HubLabels::str2F, -2);
        } else if (roomNumber >= 0) {
            Log::warning("HouseMng: no room template for member " + std::to_string(roomNumber));
        }
        show(AreaList, false);
        show(InteriorList, true);
    }

    // Must be read before startGuidedRoomStep, which compares it with 6.
    currentProgressNum = SaveStore::fetchInt("StoryProgress", 0);
    startGuidedRoomStep();
    SetLanguage(langNum);
}

// Called again after an extension, so the two-floor branch also hides the lock and the one-floor
// house that the other branch shows. Any other value of houseFloor leaves the scene's objects as
// they are.
void HouseMng::showFloors() {
    if (houseFloor == 2) {
        show(Floor2LockObj, false);
        show(HouseObj1f, false);
        show(HouseObj2f, true);
        show(FloorObj2f, true);
    } else if (houseFloor == 1) {
        show(Floor2LockObj, true);
        show(HouseObj1f, true);
        show(HouseObj2f, false);
    }
}

// The store holds catalogue Indexes, while the lists are addressed by position, so each value is
// translated first. A negative position means no entry, and the picture set in the scene then
// stays.
void HouseMng::applyPictures() {
    DecoItemDataMng* catalogue = DecoItemDataMng::instance();
    if (!catalogue) return;
    const int h = SelectedHouseNumber;
    // An unset key reads as 0, so a house without a chosen roof gets the entry with Index 0 if the
    // catalogue has one. The wall keys below work the same way.
    const int r = SaveStore::fetchInt(key("CurrentRoof_", h), 0);
    auto roof = [catalogue](int index) -> const DecoItemDataMng::Roof* {
        int at = catalogue->GetRoofItemArrayNum(index);
        return at < 0 ? nullptr : &catalogue->RoofItems[static_cast<size_t>(at)];
    };
    auto wall = [catalogue](int index) -> engine::Sprite* {
        int at = catalogue->GetWallItemArrayNum(index);
        return at < 0 ? nullptr : catalogue->WallItems[static_cast<size_t>(at)].Image.get();
    };
    // A roof entry has one picture for each height of house, Image2 for two floors and Image1 for
    // one. The stored Index therefore stays valid when the house grows.
    if (houseFloor == 2) {
        if (const DecoItemDataMng::Roof* rf = roof(r)) setPicture(HouseObj2f, rf->Image2.get());
        setPicture(BackWallObj1F, wall(SaveStore::fetchInt(wallKey(h, 1), 0)));
        setPicture(BackWallObj2F, wall(SaveStore::fetchInt(wallKey(h, 2), 0)));
    } else if (houseFloor == 1) {
        if (const DecoItemDataMng::Roof* rf = roof(r)) setPicture(HouseObj1f, rf->Image1.get());
        setPicture(BackWallObj1F, wall(SaveStore::fetchInt(wallKey(h, 1), 0)));
    }
}

void HouseMng::placeCamera(float x, float y, float size) {
    engine::Camera* c = cam.get();
    if (!c) return;
    c->transform()->setPosition({x, y, -10});
    if (c->orthographic()) c->setOrthographicSize(size);
}

// Leaves the child named Pos9 as the one slot to tap and hands over to the story. It has to follow
// LoadNowInterior, which shows the markers of unbought slots and would bring the others back. In
// the exterior view there is no room and nothing happens.
void HouseMng::startGuidedRoomStep() {
    GameObject* room = roomObject.get();
    DialogueSystem* story = DialogueSystem::instance();
    // Only before the slot is bought (step 6): at 7 it stands in the room with the others.
    if (!room || !story || story->DialogIndex != 2 || story->dialogParts.size() <= 2 ||
        currentProgressNum > 6 || room->transform()->childCount() == 0)
        return;
    std::vector<engine::Transform*> children = room->transform()->children();
    for (engine::Transform* child : children) {
        if (child->gameObject()->name() == "Pos9")
            tutorialTransf = child->gameObject();
        else
            child->gameObject()->setActive(false);
    }
    // A room left before the slot was bought (back to the village, or out of
    // the editor and away) finds the story still on the purchase's break: it
    // points at the slot again instead of reading on past the purchase.
    const auto& lines = story->dialogParts[2].dialogs;
    const int at = story->currentDialogIndex;
    // The range is tested before the line is read. An index outside the part counts as not
    // standing on the break, and the story reads on.
    if (at >= 0 && at < static_cast<int>(lines.size()) && lines[static_cast<size_t>(at)].isBreakDialog &&
        lines[static_cast<size_t>(at)].dialogEventNum == kGuidedRoomEvent)
        startRoutine(pointAtTheSlotAgain());
    else
        startDelayGoNext();
}

engine::Routine HouseMng::pointAtTheSlotAgain() {
    co_await engine::seconds(0.3);
    // The story is looked up after the wait, because it may have gone in the meantime.
    if (DialogueSystem* story = DialogueSystem::instance()) story->NextDialog();
}

void HouseMng::startDelayGoNext() {
    if (DialogueSystem* story = DialogueSystem::instance()) startRoutine(story->DelayGoNext());
}

// ---------------------------------------------------------------- UI mode and world taps

void HouseMng::UiModeEnable() {
    isUImode = true;
    if (CamCtrl* village = CamCtrl::instance.get()) village->controlable = false;
}

void HouseMng::UiModeDisable() {
    isUImode = false;
}

void HouseMng::update() {
    // While isUImode is set, a release is ignored here, so pressing a popup's button does not also
    // pick a marker behind it.
    if (!WorldTap::released() || isUImode) return;
    engine::Camera* c = cam.get();
    if (!c) c = engine::Camera::main();
    if (!c) return;
    engine::Vec2 p = engine::Input::mousePosition();
    engine::Vec3 world = c->screenToWorldPoint({p.x, p.y, c->nearClipPlane()});
    if (engine::Collider2D* hit = engine::Physics2D::overlapPoint({world.x, world.y}))
        TapWorldObject(hit->gameObject());
}

// Turns a marker's name into a slot and prepares its purchase. Names count from 1 and the arrays
// from 0, so Pos9 is slot 8. Price and default furniture are left in members, which
// CheckUnlockInterior and UnlockInterior read once the popup is confirmed.
void HouseMng::TapWorldObject(GameObject* hit) {
    if (!hit || isUImode) return;
    // Read again because the story may have moved on since start(); UnlockInterior compares this
    // value with 6.
    currentProgressNum = SaveStore::fetchInt("StoryProgress", 0);
    const std::string& name = hit->name();
    // With the search position 0 the text can match at the beginning alone, so this tests for the
    // prefix.
    if (name.rfind("Pos", 0) != 0) return;
    playClick();
    int number = 0;
    // stoi throws when no digits follow the prefix, as in PosA, and when the number does not fit
    // an int. Both end as an ignored tap.
    try {
        number = std::stoi(name.substr(3));
    } catch (...) {
        Log::warning("A slot marker without a number: " + name);
        return;
    }
    selectedArrayNum = number - 1;
    Log::info("selectedArrayNum : " + std::to_string(selectedArrayNum));
    Room* room = roomOf(roomObject);
    // Pos0 gives slot -1 and is turned away here, as is a number beyond the room's slots; the
    // arrays below are read without a further check.
    if (!room || selectedArrayNum < 0 || selectedArrayNum >= room->slotCount()) {
        Log::warning("No slot " + std::to_string(selectedArrayNum) + " in the room shown");
        return;
    }
    const size_t i = static_cast<size_t>(selectedArrayNum);
    costMagicStone = room->cost[i];
    setText(txtUnlockInteriorMagicStone, std::to_string(costMagicStone));
    def_item_index = room->def_item_index[i];
    OpenPopup(PopupUnlockInterior.get());
    story::guideConfirm(PopupUnlockInterior.get(), "Box/btnOK");
}

// ---------------------------------------------------------------- slots

std::string HouseMng::slotKey(const char* prefix, int slot) const {
    // House 1, floor 2, room 3 and slot 0 with the prefix isOpenInterior_ give
    // isOpenInterior_1_2_3_0. The room number is part of the key, so another room on the same
    // floor has its own purchases.
    return std::string(prefix) + std::to_string(SelectedHouseNumber) + "_" + std::to_string(SelectedFloor) +
           "_" + std::to_string(roomNumber) + "_" + std::to_string(slot);
}

// Rebuilds the slot bar and dresses the room from two keys per slot: isOpenInterior_ tells whether
// it is bought, CurrentInterior_ which furniture Index stands there, with -1 for none. The
// argument is ignored; the floor comes from SelectedFloor through slotKey.
void HouseMng::LoadNowInterior(int /*floor*/) {
    destroyChildren(positionedParent);
    Room* room = roomOf(roomObject);
    if (!room) return;
    DecoItemDataMng* catalogue = DecoItemDataMng::instance();
    for (int i = 0; i < room->slotCount(); ++i) {
        const size_t s = static_cast<size_t>(i);
        // One button is added per slot, in slot order, and UnlockInterior later finds a slot's
        // button by its child number.
        GameObject* button = listCopy(positionedPref, positionedParent, "PositionedItem" + std::to_string(i));
        DecoItem* item = button ? button->getComponent<DecoItem>() : nullptr;
        const int index = SaveStore::fetchInt(slotKey("CurrentInterior_", i), -1);
        if (item) item->Index = index;
        if (SaveStore::fetchInt(slotKey("isOpenInterior_", i), 0) != 0) {
            show(room->pos[s], false);
            show(room->interior[s], true);
            if (index != -1) {
                int at = catalogue ? catalogue->GetDecoItemArrayNum(index) : -1;
                if (at >= 0) {
                    const DecoItemDataMng::Item& entry = catalogue->DecoItems[static_cast<size_t>(at)];
                    setStandingPicture(room->interior[s], entry.Image.get());
                    if (item) showThumb(item->imgThumb.get(), entry.Thumb.get());
                }
                // Done even when the Index is not in the catalogue: the pictures then stay as they
                // are, but the slot has been bought and its button must not look locked.
                if (item) {
                    show(item->lockObj, false);
                    item->posNum = i;
                }
            }
        } else {
            // For an unbought slot the marker takes the furniture's place, and it is the marker
            // that TapWorldObject responds to.
            show(room->pos[s], true);
            show(room->interior[s], false);
        }
    }
}

// Checks the price and takes it; UnlockInterior does neither, so it relies on this step coming
// first. A balance equal to the cost is enough, so 5 stones buy a slot costing 5, and a missing
// wallet counts as too little money.
void HouseMng::CheckUnlockInterior() {
    Util* wallet = Util::instance();
    if (!wallet || wallet->GetMagicStoneInfo() < costMagicStone) {
        // Opened as the second layer, so the purchase popup is still there when the message is
        // closed.
        OpenPopup2(PopupFailedUnlockInterior.get());
        return;
    }
    playClick();
    wallet->SubMagicStone(costMagicStone);
    SetMoneyState();
    UnlockInterior();
}

// Changes the room and the slot's button in place instead of rebuilding the bar, then stores the
// purchase, closes the popup and, at the guided step, pays the reward. The visible parts are each
// skipped if missing, while the two slot keys are stored in any case.
void HouseMng::UnlockInterior() {
    Log::info("UnlockInterior() in selectedArrayNum : " + std::to_string(selectedArrayNum));
    DecoItemDataMng* catalogue = DecoItemDataMng::instance();
    const int d = catalogue ? catalogue->GetDecoItemArrayNum(def_item_index) : -1;
    GameObject* roomGo = roomObject.get();
    Room* room = roomOf(roomObject);
    const int slot = selectedArrayNum;
    const size_t s = static_cast<size_t>(slot);
    // The marker is found by child number, so the room's first children must be its markers in
    // slot order.
    if (roomGo && slot >= 0 && slot < static_cast<int>(roomGo->transform()->childCount()))
        roomGo->transform()->getChild(slot)->gameObject()->setActive(false);
    if (room && slot >= 0 && slot < room->slotCount()) show(room->interior[s], true);

    const DecoItemDataMng::Item* entry = d >= 0 ? &catalogue->DecoItems[static_cast<size_t>(d)] : nullptr;
    // Without a catalogue entry the room's default Index is stored itself, so the purchase is
    // still recorded.
    const int index = entry ? entry->Index : def_item_index;
    if (engine::Transform* parent = positionedParent.get();
        parent && slot >= 0 && slot < static_cast<int>(parent->childCount())) {
        GameObject* button = parent->getChild(slot)->gameObject();
        // Image and Lock are names of children in the button template; if one is renamed there,
        // its step here is silently skipped.
        if (engine::Transform* image = button->transform()->find("Image"); image && entry)
            showThumb(image->gameObject()->getComponent<engine::Image>(), entry->Thumb.get());
        if (engine::Transform* lock = button->transform()->find("Lock")) lock->gameObject()->setActive(false);
        if (auto* item = button->getComponent<DecoItem>()) {
            item->Index = index;
            item->posNum = slot;
        }
    }
    // LoadNowInterior reads these two keys on the next visit. The flag alone would give an open
    // slot without furniture, so both are written before the flush.
    SaveStore::storeInt(slotKey("isOpenInterior_", slot), 1);
    SaveStore::storeInt(slotKey("CurrentInterior_", slot), index);
    SaveStore::flush();

    if (entry) {
        DecoItemDataMng::Item& owned = catalogue->DecoItems[static_cast<size_t>(d)];
        // Asked before Type is overwritten, because the counter below must follow the state before
        // the purchase.
        const bool wasForSale = DecoItemDataMng::isForSale(owned);
        // LoadAbleInteriorList offers entries of Type 1, so the bought piece can from now on be
        // chosen in that list.
        owned.Type = 1;
        SaveStore::storeInt("DecoItemInFurniture" + std::to_string(owned.Index) + "_Type", 1);
        if (wasForSale && catalogue->PickableItemCountFurniture > 0)
            catalogue->PickableItemCountFurniture -= 1;
        SaveStore::flush();
    }

    // Closed while the progress is still 6. ClosePopup moves the story on at 7, so raising the
    // number first would do so now and not when the reward popup is closed.
    ClosePopup();
    if (currentProgressNum == 6) {
        currentProgressNum = 7;
        SaveStore::storeInt("StoryProgress", 7);
        SaveStore::flush();
        // By position this is 3 Magic Stones and 50 coins.
        ShowReward(3, 0, 50, 0, 0, 0);
    }
}

// ---------------------------------------------------------------- item lists

void HouseMng::SetItemList() {
    show(AreaList, false);
    show(ItemList, true);
}

void HouseMng::LoadExteriaList() {
    playClick();
    destroyChildren(ItemParent);
    const int current = SaveStore::fetchInt(key("CurrentRoof_", SelectedHouseNumber), 0);
    if (DecoItemDataMng* catalogue = DecoItemDataMng::instance()) {
        for (size_t i = 0; i < catalogue->RoofItems.size(); ++i) {
            const DecoItemDataMng::Roof& roof = catalogue->RoofItems[i];
            // The list offers entries of category 3 whose Type is 1.
            if (roof.Category != 3 || roof.Type != 1) continue;
            GameObject* row = listCopy(ItemPref, ItemParent, "HouseItem" + std::to_string(i));
            HouseItem* item = row ? row->getComponent<HouseItem>() : nullptr;
            if (!item) continue;
            // The row carries the catalogue Index, while the object's name carries the list
            // position. Selecting and storing go by the Index, so the two must not be mixed up.
            item->index = roof.Index;
            item->category = roof.Category;
            setImage(item->img, roof.Thumb.get());
            show(item->selectImg, roof.Index == current);
            show(item->nameTag, false);
        }
    }
    setText(txtItemTitle, HubLabels::strExterior + " " + HubLabels::strRoofAndWall);
    SetItemList();
}

namespace {

// Shared by the lists of both floors. It just adds rows, so the caller has to empty ItemParent
// first.
void wallRows(HouseMng& house, int current) {
    DecoItemDataMng* catalogue = DecoItemDataMng::instance();
    if (!catalogue) return;
    for (size_t i = 0; i < catalogue->WallItems.size(); ++i) {
        const DecoItemDataMng::Item& wall = catalogue->WallItems[i];
        if (wall.Category != 2 || wall.Type != 1) continue;
        GameObject* row = listCopy(house.ItemPref, house.ItemParent, "HouseItem" + std::to_string(i));
        HouseItem* item = row ? row->getComponent<HouseItem>() : nullptr;
        if (!item) continue;
        item->index = wall.Index;
        item->category = wall.Category;
        setImage(item->img, wall.Thumb.get());
        show(item->selectImg, wall.Index == current);
        show(item->nameTag, false);
    }
}

}  // namespace

void HouseMng::Load1F_WallList() {
    playClick();
    // changeWallItem picks both the key and the wall to repaint by SelectedFloor, so it has to
    // match the list on show. slotKey reads the same member.
    SelectedFloor = 1;
    destroyChildren(ItemParent);
    wallRows(*this, SaveStore::fetchInt(wallKey(SelectedHouseNumber, 1), 0));
    setText(txtItemTitle, HubLabels::str1F + " " + strWall);
    SetItemList();
}

void HouseMng::Load2F_WallList() {
    playClick();
    SelectedFloor = 2;
    destroyChildren(ItemParent);
    wallRows(*this, SaveStore::fetchInt(wallKey(SelectedHouseNumber, 2), 0));
    setText(txtItemTitle, HubLabels::str2F + " " + strWall);
    SetItemList();
}

// Lists what may replace the piece with Index k: same category, same width and height, Type 1, and
// either public or private to this room. Width and height are compared separately, so a 2 by 1
// piece brings up other 2 by 1 pieces but not 1 by 2 ones.
void HouseMng::LoadAbleInteriorList(int k) {
    Log::info("LoadAbleInteriorList(" + std::to_string(k) + ")");
    destroyChildren(ItemParent);
    DecoItemDataMng* catalogue = DecoItemDataMng::instance();
    // A slot not bought (k -1) matches nothing: the list stays empty and closed.
    const int at = catalogue ? catalogue->GetDecoItemArrayNum(k) : -1;
    // Returns after the old rows are gone but before SetItemList, so the panel is not opened.
    if (at < 0) return;
    const DecoItemDataMng::Item& slotItem = catalogue->DecoItems[static_cast<size_t>(at)];
    DialogueSystem* story = DialogueSystem::instance();
    for (size_t i = 0; i < catalogue->DecoItems.size(); ++i) {
        const DecoItemDataMng::Item& e = catalogue->DecoItems[i];
        if (e.Category != slotItem.Category || e.gridWidth != slotItem.gridWidth ||
            e.gridHeight != slotItem.gridHeight || e.Type != 1 || !(e.isPublic || e.privateNum == roomNumber))
            continue;
        GameObject* row = listCopy(ItemPref, ItemParent, "HouseItem" + std::to_string(i));
        HouseItem* item = row ? row->getComponent<HouseItem>() : nullptr;
        if (!item) continue;
        item->index = e.Index;
        item->category = e.Category;
        setImage(item->img, e.Thumb.get());
        show(item->selectImg, e.Index == k);
        if (e.isPublic) {
            show(item->nameTag, false);
            continue;
        }
        // privateNum serves as a position in the story's characters here and is compared with the
        // room number above, so rooms and characters must keep the same numbering.
        const DialogueSystem::Character* owner = nullptr;
        if (story && e.privateNum >= 0 && e.privateNum < static_cast<int>(story->characters.size()))
            owner = &story->characters[static_cast<size_t>(e.privateNum)];
        if (owner) {
            // The tag uses the second thumbnail; an owner with fewer than two keeps the template's
            // picture.
            if (owner->thumb.size() > 1) setImage(item->charThumb, owner->thumb[1].get());
            std::string name;
            // A language without its own name falls back to the first one: with langNum 1 and a
            // single name, that name is shown. With no names the tag holds just the suffix.
            if (langNum >= 0 && langNum < static_cast<int>(owner->name.size()))
                name = owner->name[static_cast<size_t>(langNum)];
            else if (!owner->name.empty())
                name = owner->name[0];
            setText(item->txtName, name + strOnly);
        }
        show(item->nameTag, true);
    }
    if (k >= 0) setText(txtItemTitle, strInterior);
    SetItemList();
}

// Remembers the choice and moves the mark among the rows; nothing is stored and no picture changes
// until ChangeItem. The mode has to be exactly Deco, Wall or Roof, the strings that method
// compares with.
void HouseMng::SelectItem(int index, std::string mode) {
    Log::info("SelectItem(" + std::to_string(index) + ", " + mode + ")");
    changeItemMode = mode;
    selectedItemIndex = index;
    if (engine::Transform* parent = ItemParent.get())
        for (engine::Transform* child : parent->children())
            if (auto* item = child->gameObject()->getComponent<HouseItem>())
                show(item->selectImg, item->index == index);
}

// Applies the remembered choice by its mode; any other string does nothing.
void HouseMng::ChangeItem() {
    if (changeItemMode == "Deco")
        changeDecoItem();
    else if (changeItemMode == "Wall")
        changeWallItem();
    else if (changeItemMode == "Roof")
        changeRoofItem();
}

namespace {

// The rows of the list showing that catalogue Index (normally one).
int rowsWithIndex(const engine::Ref<engine::Transform>& parent, int index) {
    // A result of 0 means that the selected Index is not in the list on show, and the callers'
    // loops then store nothing.
    int n = 0;
    if (engine::Transform* p = parent.get())
        for (engine::Transform* child : p->children())
            if (auto* item = child->gameObject()->getComponent<HouseItem>(); item && item->index == index)
                ++n;
    return n;
}

}  // namespace

void HouseMng::changeDecoItem() {
    playClick();
    DecoItemDataMng* catalogue = DecoItemDataMng::instance();
    Room* room = roomOf(roomObject);
    for (int n = rowsWithIndex(ItemParent, selectedItemIndex); n > 0; --n) {
        // The target slot is selectedDecoPosNum, which has to be set before this runs, unlike
        // selectedArrayNum, which belongs to the purchase of a slot.
        SaveStore::storeInt(slotKey("CurrentInterior_", selectedDecoPosNum), selectedItemIndex);
        SaveStore::flush();
        const int at = catalogue ? catalogue->GetDecoItemArrayNum(selectedItemIndex) : -1;
        if (room && at >= 0 && selectedDecoPosNum >= 0 && selectedDecoPosNum < room->slotCount())
            setStandingPicture(room->interior[static_cast<size_t>(selectedDecoPosNum)],
                               catalogue->DecoItems[static_cast<size_t>(at)].Image.get());
        // Rebuilds the bar so the button shows the new thumbnail and Index. The room's picture is
        // set a second time on the way, but the heights are then equal, so the shift is 0 and the
        // piece does not creep upwards.
        LoadNowInterior(SelectedFloor);
    }
}

void HouseMng::changeWallItem() {
    playClick();
    DecoItemDataMng* catalogue = DecoItemDataMng::instance();
    for (int n = rowsWithIndex(ItemParent, selectedItemIndex); n > 0; --n) {
        SaveStore::storeInt(wallKey(SelectedHouseNumber, SelectedFloor), selectedItemIndex);
        SaveStore::flush();
        Log::info("저장한 벽지의 selectedItemIndex 값 : " + std::to_string(selectedItemIndex));
        const int at = catalogue ? catalogue->GetWallItemArrayNum(selectedItemIndex) : -1;
        // An Index without an entry gives null, and setPicture then leaves the old wallpaper in
        // place.
        engine::Sprite* picture =
            at >= 0 ? catalogue->WallItems[static_cast<size_t>(at)].Image.get() : nullptr;
        if (SelectedFloor == 2)
            setPicture(BackWallObj2F, picture);
        else if (SelectedFloor == 1)
            setPicture(BackWallObj1F, picture);
    }
}

void HouseMng::changeRoofItem() {
    playClick();
    DecoItemDataMng* catalogue = DecoItemDataMng::instance();
    for (int n = rowsWithIndex(ItemParent, selectedItemIndex); n > 0; --n) {
        SaveStore::storeInt(key("CurrentRoof_", SelectedHouseNumber), selectedItemIndex);
        SaveStore::flush();
        const int at = catalogue ? catalogue->GetRoofItemArrayNum(selectedItemIndex) : -1;
        if (at < 0) continue;
        const DecoItemDataMng::Roof& roof = catalogue->RoofItems[static_cast<size_t>(at)];
        // The same split by height as in applyPictures, which shows the two-floor picture of this
        // stored roof after an extension.
        if (houseFloor == 2)
            setPicture(HouseObj2f, roof.Image2.get());
        else if (houseFloor == 1)
            setPicture(HouseObj1f, roof.Image1.get());
    }
}

// Everything but Interior, a missing key included, becomes Area, so callers have just two values
// to handle.
std::string HouseMng::houseMode() {
    const std::string mode = SaveStore::fetchText("HouseMode", "");
    Log::info("HouseMode : " + mode);
    // An unknown view would leave the exterior's menu over an empty slot bar.
    return mode == "Interior" ? mode : "Area";
}

void HouseMng::BackToUpperDepth() {
    // Both views share the one item list, so the stored mode decides which menu comes back when it
    // closes.
    const std::string mode = houseMode();
    if (mode == "Area") {
        show(AreaList, true);
        show(ItemList, false);
    } else if (mode == "Interior") {
        show(InteriorList, true);
        show(ItemList, false);
    }
}

// ---------------------------------------------------------------- second floor

namespace {

// Entry 0 is the price for a house with one floor, entry 1 the price for any other number of
// floors. Null means no catalogue, a house outside the list or no such entry. The pointer leads
// into the catalogue's own vector, so it must not be kept across a change of that list.
const DecoItemDataMng::Cost* extensionCost(int house, int floors) {
    DecoItemDataMng* catalogue = DecoItemDataMng::instance();
    if (!catalogue || house < 0 || house >= static_cast<int>(catalogue->Extension.size())) return nullptr;
    const std::vector<DecoItemDataMng::Cost>& costs =
        catalogue->Extension[static_cast<size_t>(house)].costFloor;
    const size_t k = floors == 1 ? 0 : 1;
    return k < costs.size() ? &costs[k] : nullptr;
}

}  // namespace

// Shows the price and takes nothing; ExtentionFloor does the paying. The method picks which of the
// two buttons appears from the balances of the moment.
void HouseMng::CheckExtentionFloor() {
    playClick();
    const DecoItemDataMng::Cost* cost = extensionCost(SelectedHouseNumber, houseFloor);
    Util* wallet = Util::instance();
    if (!cost || !wallet) {
        Log::warning("CheckExtentionFloor: no extension price for house " +
                     std::to_string(SelectedHouseNumber));
        return;
    }
    // A tile can turn this off but not on again, so a single shortage decides. With 30 of 50 coins
    // the tile reads 30 / 50 and the confirming button is hidden, whatever the other tiles say.
    bool affordable = true;
    auto tile = [&affordable](const engine::Ref<GameObject>& obj, const engine::Ref<engine::Text>& text,
                              int have, int need) {
        // A resource that is not needed loses its tile and cannot block the extension.
        if (need <= 0) {
            show(obj, false);
            return;
        }
        show(obj, true);
        setText(text, std::to_string(have) + " / " + std::to_string(need));
        if (have < need) affordable = false;
    };
    tile(NeedCoinItemObj, txtNeedExtensionCoin, wallet->GetCoinInfo(), cost->Coin);
    tile(NeedMagicStoneItemObj, txtNeedExtensionMagicStone, wallet->GetMagicStoneInfo(), cost->MagicStone);
    tile(NeedWoodItemObj, txtNeedExtensionWood, wallet->GetWoodInfo(), cost->Wood);
    show(NotEnoughResourceObj, !affordable);
    // The two buttons exclude each other, so the player sees one of them.
    show(btnExtensionNone, !affordable);
    show(btnExtensionOK, affordable);
    OpenPopup(PopupExtensionFloor.get());
}

// Works out the price again from the same house and floor count as CheckExtentionFloor, which has
// to have settled beforehand that it can be paid.
void HouseMng::ExtentionFloor() {
    // Looked up while houseFloor still has its old value; once it is 2, a house that had one floor
    // would get the other entry.
    const DecoItemDataMng::Cost* cost = extensionCost(SelectedHouseNumber, houseFloor);
    Util* wallet = Util::instance();
    if (!cost || !wallet) return;
    if (cost->Coin > 0) wallet->SubCoin(cost->Coin);
    if (cost->MagicStone > 0) wallet->SubMagicStone(cost->MagicStone);
    if (cost->Wood > 0) wallet->SubWood(cost->Wood);
    SetMoneyState();
    const int h = SelectedHouseNumber;
    SaveStore::storeInt(key("House", h) + "_nowFloor", 2);
    // The new floor starts with the wallpaper of Index 1 instead of the 0 that an unset key would
    // give.
    SaveStore::storeInt(wallKey(h, 2), 1);
    SaveStore::flush();
    // Set before the steps below, which all read it: the level loop climbs to this number or stops
    // when UpgradeHouse refuses, and showFloors and applyPictures choose their branch by it.
    houseFloor = 2;
    // The house's level follows its built floors, so the editor offers the new one from this visit on.
    if (HouseBuildingManager* levels = HouseBuildingManager::Instance.get())
        while (levels->GetHouseLevel(h) < houseFloor && levels->UpgradeHouse(h)) {
        }
    // The editor of this scene offers the new floor in this visit.
    if (HouseBuildingManager* levels = HouseBuildingManager::Instance.get())
        if (auto* editor = engine::findObjectOfType<HouseDecorationManager>())
            editor->OnHouseLevelChanged(levels->GetHouseLevel(h));
    showFloors();
    applyPictures();
    placeCamera(6, -3, 9);
    ClosePopup();
}

// ---------------------------------------------------------------- popups and reward

void HouseMng::OpenPopup(GameObject* p) {
    // Returning here keeps UI mode off when there is no popup, since no closing would follow to
    // end it.
    if (!p) return;
    CurrentPopup = p;
    p->setActive(true);
    UiModeEnable();
    show(moneyState, true);
}

void HouseMng::OpenPopup2(GameObject* p) {
    if (!p) return;
    // The upper layer has its own member, so ClosePopup can take it off and leave the first popup
    // open.
    CurrentPopup2 = p;
    p->setActive(true);
    UiModeEnable();
}

// Closes one layer per call, the upper one first. The money bar and UI mode end with the first
// layer, so after a failed purchase two calls are needed to get back to the room.
void HouseMng::ClosePopup() {
    if (GameObject* top = CurrentPopup2.get()) {
        top->setActive(false);
        // Without this the next call would close the same layer again and not reach the popup
        // beneath.
        CurrentPopup2 = nullptr;
    } else {
        if (GameObject* first = CurrentPopup.get()) first->setActive(false);
        show(moneyState, false);
        CurrentPopup = nullptr;
        // For another 0.1 seconds update() goes on ignoring releases, so the tap that closed the
        // popup does not also hit a marker behind it.
        invoke("UiModeDisable", 0.1f);
    }
    // UnlockInterior sets 7 just before it opens the reward popup, so closing that popup is what
    // lets the story go on.
    if (currentProgressNum == 7) startDelayGoNext();
}

// SetReward has to come first, because it fills the members GetReward pays from. The payment is
// made before the popup opens, so it does not depend on the player closing it.
void HouseMng::ShowReward(int MagicStoneAmount, int PowerStoneAmount, int CoinAmount, int JewelAmount,
                          int ReputationAmount, int WoodAmount) {
    SetReward(MagicStoneAmount, PowerStoneAmount, CoinAmount, JewelAmount, ReputationAmount, WoodAmount);
    GetReward();
    OpenPopup(popupReward.get());
    story::guideConfirm(popupReward.get(), "Box");
    if (SoundManager* sound = SoundManager::instance()) sound->PlayOneTime(sound->soundReward.get());
}

void HouseMng::SetReward(int MagicStoneAmount, int PowerStoneAmount, int CoinAmount, int JewelAmount,
                         int ReputationAmount, int WoodAmount) {
    destroyChildren(rewardParent);
    RewardMagicStone = MagicStoneAmount;
    RewardPowerStone = PowerStoneAmount;
    RewardCoin = CoinAmount;
    RewardJewel = JewelAmount;
    RewardReputation = ReputationAmount;
    RewardWood = WoodAmount;
    struct Tile {
        int amount;
        const engine::Prefab& pref;
        const char* name;
    };
    // The order of this table, not that of the parameters, is the order of the tiles: 3 Magic
    // Stones and 50 coins give the coin tile first and the Magic Stone tile after it.
    const Tile tiles[] = {
        {JewelAmount, rewardJewelPref, "RewardJewel"},
        {CoinAmount, rewardCoinPref, "RewardCoin"},
        {MagicStoneAmount, rewardMagicStonePref, "RewardMagicStone"},
        {PowerStoneAmount, rewardPowerStonePref, "RewardPowerStone"},
        {ReputationAmount, rewardReputationPref, "RewardReputation"},
        {WoodAmount, rewardWoodPref, "RewardWood"},
    };
    for (const Tile& t : tiles) {
        // An amount of 0 gets no tile.
        if (t.amount == 0) continue;
        GameObject* tile = listCopy(t.pref, rewardParent, t.name);
        if (RewardItem* item = tile ? tile->getComponent<RewardItem>() : nullptr) item->amount = t.amount;
    }
}

// Pays what SetReward left in the members and does not reset them, so it must run once for each
// SetReward. Amounts of zero or less are skipped.
void HouseMng::GetReward() {
    if (Util* wallet = Util::instance()) {
        // The house scene pays no reputation.
        if (RewardMagicStone > 0) wallet->AddMagicStone(RewardMagicStone);
        if (RewardPowerStone > 0) wallet->AddPowerStone(RewardPowerStone);
        if (RewardCoin > 0) wallet->AddCoin(RewardCoin);
        if (RewardJewel > 0) wallet->AddJewel(RewardJewel);
        if (RewardWood > 0) wallet->AddWood(RewardWood);
    }
    SetMoneyState();
}

// The labels hold copies of the balances, so the methods here that pay or take something call this
// afterwards. Without a wallet the old texts stay.
void HouseMng::SetMoneyState() {
    Util* wallet = Util::instance();
    if (!wallet) return;
    setText(txtCoin, Util::convertNumber(wallet->GetCoinInfo()));
    setText(txtJewel, Util::convertNumber(wallet->GetJewelInfo()));
    setText(txtMagicStone, Util::convertNumber(wallet->GetMagicStoneInfo()));
    setText(txtWood, Util::convertNumber(wallet->GetWoodInfo()));
}

// ---------------------------------------------------------------- texts and leaving

void HouseMng::SetLanguage(int n) {
    // The value 1 selects Korean and any other value English. langNum is not changed here, though
    // the owner's name in the item list is chosen by it.
    const bool kr = n == 1;
    auto put = [kr](const engine::Ref<engine::Text>& target, const char* en, const char* ko) {
        setText(target, kr ? ko : en);
    };
    // These five are kept as members because other methods build on them: the item lists put their
    // titles and name tags together from them when they open.
    strInterior = kr ? "인테리어" : "Interior";
    strWall = kr ? "벽지" : "Wall";
    strMenuChange = kr ? "교체하기" : "Swap";
    strMenuExtension = kr ? "증축하기" : "Expand";
    strOnly = kr ? " 전용" : " Only";
    put(txtInteriorListInfo, "Tap an item to swap it.", "아이템을 선택해 교체 할 수 있습니다.");
    put(txtItemListInfo, "Tap an item to swap it.", "아이템을 선택해 교체 할 수 있습니다.");
    put(txtItemApply, "Swap", "완료");
    put(txtUnlockInteriorTitle, "Purchase", "구매");
    put(txtUnlockInteriorContent, "Do you want to buy this furniture?", "가구를 구매하시겠습니까?");
    put(txtUnlockInteriorCancel, "Cancel", "취소");
    put(txtUnlockInteriorOK, "Buy", "구매");
    put(txtAreaMenu1FSubTitle, "►► Interior Wall", "►► 내부벽지");
    put(txtAreaMenu2FSubTitle, "►► Interior Wall", "►► 내부벽지");
    put(txtAreaMenu2F_LockSubTitle, "►► Interior Wall", "►► 내부벽지");
    put(txtHouseRewardTitle, "Reward Claimed", "보상을 획득하셨습니다.");
    put(txtHouseRewardInfo, "Tap to continue", "터치 시 팝업이 닫힙니다.");
    put(txtFailedUnlockInteriorTitle, "Failed to purchase", "구매 실패");
    put(txtFailedUnlockInteriorContent, "There are not enough Magic Stones.", "마법석이 부족합니다.");
    put(txtFailedUnlockInteriorOK, "OK", "확인");
    put(txtExtensionFloorTitle, "Build 2nd Floor?", "증축 안내");
    put(txtExtensionFloorSubTitle, "Do you want to build the 2nd floor?", "2층을 건설 하시겠습니까?");
    put(txtNotEnoughResource, "Not enough materials! Complete quests with your party.",
        "재료가 부족해요! 재료를 얻으러 길드원들과 의뢰를 진행하세요");
    put(txtExtensionCancel, "Cancel", "취소");
    put(txtExtensionNone, "OK", "건설");
    put(txtExtensionOK, "OK", "건설");

    // These titles are taken from HubLabels as they stand and do not depend on the argument.
    setText(txtAreaMenuExteriorTitle, HubLabels::strExterior);
    setText(txtAreaMenuExteriorSubTitle, "►► " + HubLabels::strRoofAndWall);
    setText(txtAreaMenu1FTitle, HubLabels::str1F);
    setText(txtAreaMenu2FTitle, HubLabels::str2F);
    setText(txtAreaMenu2F_LockTitle, HubLabels::str2F);
    // Uses the members assigned at the top of this method, so these lines have to stay below them.
    setText(txtAreaMenuExterior, strMenuChange);
    setText(txtAreaMenu1F, strMenuChange);
    setText(txtAreaMenu2F, strMenuChange);
    setText(txtAreaMenu2F_Lock, strMenuExtension);
}

// Stores nothing itself; the purchases and swaps above flush their keys as they are made.
void HouseMng::BackToMain() {
    playClick();
    engine::SceneManager::loadScene("Main");
}
