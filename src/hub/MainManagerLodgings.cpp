// MainManager: the village's lodgings. A lodging starts as ruins, is repaired
// for free in three seconds, and its floors are moved into one by one; each
// occupied floor shows its occupant's room template. The lodging list hands a
// floor or the exterior over to the house scene. Also the party's figures.
#include <algorithm>
#include <exception>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/SpriteRenderer.h"
#include "foundation/SaveStore.h"
#include "foundation/Util.h"
#include "house/Room.h"
#include "hub/DecoItemDataMng.h"
#include "hub/HouseBuildingManager.h"
#include "hub/HouseListItem.h"
#include "hub/MainManager.h"
#include "hub/MainManagerHelpers.h"
#include "hub/MemberListItem.h"
#include "story/DialogueSystem.h"

using engine::Log;

namespace {

// Construct displays 3, 2, 1 and 0 and waits a second after each, so the lodging is finished about
// four seconds after the start.
constexpr int kRepairSeconds = 3;

// Lodgings are numbered from 0 in the keys: houseKey(0, "_nowFloor") gives "House0_nowFloor".
std::string houseKey(size_t h, const char* suffix) {
    return "House" + std::to_string(h) + suffix;
}
// Despite its ending, the value under this key is the occupant's index in the story's characters;
// a missing key is read as -1, nobody. Floors count from 1, so the ground floor of the first
// lodging is "House0-1_isEmpty".
std::string occupantKey(size_t h, int f) {
    return "House" + std::to_string(h) + "-" + std::to_string(f) + "_isEmpty";
}
// The floor is 1 or 2 here, while the Walls, Floors and Dummys lists are indexed from 0; callers
// subtract 1 for the lists but not for the key.
std::string wallKey(size_t h, int f) {
    return "CurrentWall_" + std::to_string(h) + "_" + std::to_string(f);
}
std::string roofKey(size_t h) {
    return "CurrentRoof_" + std::to_string(h);
}
// For lodging 0, floor 1, occupant 3 and slot 2 the prefix "CurrentInterior_" gives
// "CurrentInterior_0_1_3_2". The occupant is part of the key, so two members' furniture on the
// same floor never shares an entry.
std::string slotKey(const char* prefix, size_t h, int f, int c, int i) {
    return std::string(prefix) + std::to_string(h) + "_" + std::to_string(f) + "_" + std::to_string(c) + "_" +
           std::to_string(i);
}

// Scene lists can be shorter than the number of lodgings or floors, so an index past the end gives
// null instead of reading outside the vector. Callers test the pointer before using it.
template <class T>
T* at(const std::vector<engine::Ref<T>>& list, size_t i) {
    return i < list.size() ? list[i].get() : nullptr;
}
// The counterpart of at() for the hub helpers that take a Ref: past the end it yields an empty
// one, which hub::show and hub::setText skip.
template <class T>
engine::Ref<T> refAt(const std::vector<engine::Ref<T>>& list, size_t i) {
    return i < list.size() ? list[i] : engine::Ref<T>();
}

// The world picture of a village object; a missing picture leaves it as it is.
void setPicture(engine::GameObject* obj, engine::Sprite* picture) {
    if (!obj || !picture) return;
    if (auto* r = obj->getComponent<engine::SpriteRenderer>()) r->setSprite(picture);
}

// The saved id is not an array position; the catalogue translates it, and a negative answer means
// the id is not listed. Null then makes setPicture keep the picture the scene already has. Image2
// belongs to the two-floor shape of the lodging, Image1 to the one-floor shape.
engine::Sprite* roofPicture(const DecoItemDataMng* catalogue, int id, bool twoFloors) {
    if (!catalogue) return nullptr;
    int i = catalogue->GetRoofItemArrayNum(id);
    if (i < 0) return nullptr;
    const DecoItemDataMng::Roof& roof = catalogue->RoofItems[static_cast<size_t>(i)];
    return twoFloors ? roof.Image2.get() : roof.Image1.get();
}

// Same lookup as for roofs, but a wall has a single picture, whichever floor it is on.
engine::Sprite* wallPicture(const DecoItemDataMng* catalogue, int id) {
    if (!catalogue) return nullptr;
    int i = catalogue->GetWallItemArrayNum(id);
    return i < 0 ? nullptr : catalogue->WallItems[static_cast<size_t>(i)].Image.get();
}

engine::Sprite* furniturePicture(const DecoItemDataMng* catalogue, int id) {
    if (!catalogue) return nullptr;
    int i = catalogue->GetDecoItemArrayNum(id);
    return i < 0 ? nullptr : catalogue->DecoItems[static_cast<size_t>(i)].Image.get();
}

// The centre, in canvas coordinates, of a named child of the first row of a list.
bool firstRowChildCenter(DialogueSystem* story, engine::Transform* list, const char* child,
                         engine::Vec2& out) {
    // The child count is tested before getChild(0), because the list is empty when no member or
    // lodging qualifies for a row. The output is written only when the result is true, so callers
    // must not use it otherwise.
    if (!story || !list || list->childCount() == 0) return false;
    engine::Transform* target = list->getChild(0)->find(child);
    auto* rect = target ? dynamic_cast<engine::RectTransform*>(target) : nullptr;
    if (!rect) return false;
    out = story->GetCenterInCanvas(rect);
    return true;
}

}  // namespace

// Ties handler names to methods, so they can be started by string. The delayed invoke calls for
// "EventNum5" and "EventNum6" pass these same strings; a renamed entry must be renamed there too,
// and the compiler will not point out a mismatch.
void MainManager::villageInvokables() {
    invokable("EventNum5", &MainManager::EventNum5);
    invokable("EventNum6", &MainManager::EventNum6);
    invokable("BuildConditionCheck", &MainManager::BuildConditionCheck);
    invokable("SetBuildings", &MainManager::SetBuildings);
    invokable("SetHouse", &MainManager::SetHouse);
    invokable("GetRewardConstruction", &MainManager::GetRewardConstruction);
    invokable("SetMoveIntoMemberList", &MainManager::SetMoveIntoMemberList);
    invokable("SelectMoveIntoMemberOK", &MainManager::SelectMoveIntoMemberOK);
    invokable("Interior", &MainManager::Interior);
    invokable("SetHouseStateList", &MainManager::SetHouseStateList);
    invokable("MemberApproval", &MainManager::MemberApproval);
}

// ---------------------------------------------------------------- the village from the save

void MainManager::SetHouse() {
    // The catalogue may be absent. The picture helpers then return null and the lodgings still
    // appear, with the pictures set in the scene but without occupants' rooms.
    DecoItemDataMng* catalogue = DecoItemDataMng::instance();
    for (size_t h = 0; h < Houses.size(); ++h) {
        House& house = Houses[h];
        // A lodging that was never repaired has no key and reads as 0, which leaves its ruins as
        // the scene has them.
        const int floors = SaveStore::fetchInt(houseKey(h, "_nowFloor"), 0);
        Log::info("house[" + std::to_string(h) + "]Floor : " + std::to_string(floors));
        if (floors > 0) {
            hub::show(refAt(HousePoints, h), false);
            hub::show(house.HouseObj, true);
            const int roof = SaveStore::fetchInt(roofKey(h), 0);
            const int wall1 = SaveStore::fetchInt(wallKey(h, 1), 0);
            // The one-floor and two-floor exteriors are separate objects, so exactly one is shown
            // and the roof picture goes on that one. Floor 1 sits at index 0 of Floors and Walls,
            // floor 2 at index 1.
            if (floors == 2) {
                hub::show(house.House1fObj, false);
                hub::show(house.House2fObj, true);
                setPicture(house.House2fObj.get(), roofPicture(catalogue, roof, true));
                hub::show(refAt(house.Floors, 0), true);
                hub::show(refAt(house.Floors, 1), true);
                setPicture(at(house.Walls, 0), wallPicture(catalogue, wall1));
                setPicture(at(house.Walls, 1), wallPicture(catalogue, SaveStore::fetchInt(wallKey(h, 2), 0)));
                hub::show(refAt(house.Walls, 0), true);
                hub::show(refAt(house.Walls, 1), true);
            } else if (floors == 1) {
                hub::show(house.House1fObj, true);
                hub::show(house.House2fObj, false);
                setPicture(house.House1fObj.get(), roofPicture(catalogue, roof, false));
                hub::show(refAt(house.Floors, 0), true);
                setPicture(at(house.Walls, 0), wallPicture(catalogue, wall1));
                hub::show(refAt(house.Walls, 0), true);
            }
        }

        // Occupied floors, whatever the floor count: the occupant's room.
        for (int f = 1; f <= 2; ++f) {
            // The default must be -1, since 0 is a valid occupant: the first character.
            const int occupant = SaveStore::fetchInt(occupantKey(h, f), -1);
            Log::info("roomNumber : " + std::to_string(occupant));
            if (occupant < 0) continue;
            // Hidden before the template is checked, so an occupied floor loses its dummy even
            // when no room can be made for the member.
            hub::show(refAt(house.Dummys, static_cast<size_t>(f - 1)), false);
            // Rooms is indexed by the occupant's number, which comes from the save, so it is
            // checked against the list's size and for an empty template before use.
            if (!catalogue || occupant >= static_cast<int>(catalogue->Rooms.size()) ||
                !catalogue->Rooms[static_cast<size_t>(occupant)]) {
                Log::warning("SetHouse: no room template for member " + std::to_string(occupant));
                continue;
            }
            engine::GameObject* wall = at(house.Walls, static_cast<size_t>(f - 1));
            // The room becomes a child of its floor's wall, so it is shown and hidden along with
            // it. Without a wall it is created with no parent and keeps its own position.
            engine::GameObject* room = engine::instantiate(catalogue->Rooms[static_cast<size_t>(occupant)],
                                                           wall ? wall->transform() : nullptr);
            if (!room) continue;
            room->setName("Room" + std::to_string(occupant));
            Log::info("HouseNumber : " + std::to_string(h) + " / Floor : " + std::to_string(f));
            if (wall) room->transform()->setPosition(wall->transform()->position());

            Room* slots = room->getComponent<Room>();
            if (!slots) continue;
            for (int i = 0; i < slots->slotCount(); ++i) {
                const auto si = static_cast<size_t>(i);
                hub::show(slots->pos[si], false);
                // A slot with no saved entry counts as closed, and its furniture object is hidden
                // below.
                const bool open = SaveStore::fetchInt(slotKey("isOpenInterior_", h, f, occupant, i), 0) != 0;
                const int furniture = SaveStore::fetchInt(slotKey("CurrentInterior_", h, f, occupant, i), -1);
                // An open slot with no saved furniture (-1) keeps the template's own picture. With
                // 7 saved, the picture of catalogue id 7 replaces it, provided the catalogue lists
                // that id.
                if (open && furniture != -1)
                    setPicture(slots->interior[si].get(), furniturePicture(catalogue, furniture));
                hub::show(slots->interior[si], open);
            }
        }
    }
}

// ---------------------------------------------------------------- repair

void MainManager::BuildHouseConditionCheck(int houseNum) {
    // The repair is free, so no wallet is consulted here, unlike BuildConditionCheck for the other
    // buildings.
    StartBuildHouse(houseNum);
}

void MainManager::StartBuildHouse(int houseNum) {
    if (houseNum < 0 || houseNum >= static_cast<int>(Houses.size())) {
        Log::warning("StartBuildHouse: no lodging " + std::to_string(houseNum));
        return;
    }
    const auto h = static_cast<size_t>(houseNum);
    // The first lodging's repair is a guided step of the story, so its click guide is removed once
    // the repair starts.
    if (houseNum == 0)
        if (DialogueSystem* story = DialogueSystem::instance()) DeleteObject(story->nowGuideObj.get());
    hub::show(popupHouseRepair, false);
    hub::show(refAt(HousePointSigns, h), false);
    hub::show(refAt(HouseFrames, h), true);
    hub::show(refAt(HouseContruct, h), true);
    startRoutine(Construct(houseNum, kRepairSeconds));
    // The dust is made as a child of the scaffold under the name "Dust"; DeleteDustHouse searches
    // the same scaffold for that name, so parent and name must stay in step.
    if (engine::GameObject* frame = at(HouseFrames, h)) SetDustBuilding(frame->transform());
    isUImode = false;
    PlayClickAC();
}

engine::Routine MainManager::Construct(int houseNum, int seconds) {
    Log::info("Construct Num : " + std::to_string(houseNum));
    // Checked again although StartBuildHouse has done it, because the code after the wait indexes
    // Houses directly.
    if (houseNum < 0 || houseNum >= static_cast<int>(Houses.size())) co_return;
    const auto h = static_cast<size_t>(houseNum);
    while (seconds >= 0) {
        // The countdown is written to the first entry of textLeftTime2, whichever lodging is under
        // repair.
        hub::setText(refAt(textLeftTime2, 0),
                     langNum == 1 ? Util::secToTimeTextKor(seconds) : Util::secToTimeText(seconds));
        seconds -= 1;
        // Nothing is saved during the wait. If the routine ends here, "_nowFloor" still reads 0
        // and the next SetHouse leaves the lodging in ruins.
        co_await engine::seconds(1);
    }

    House& house = Houses[h];
    hub::show(refAt(HouseContruct, h), false);
    // The scaffold goes with the work: left standing it covers the repaired lodging's captions.
    hub::show(refAt(HouseFrames, h), false);
    DeleteDustHouse(houseNum);
    hub::show(refAt(HousePoints, h), false);
    hub::show(house.HouseObj, true);
    hub::show(house.HouseCompleteObjs, true);
    hub::enableCollider(house.HouseObj, false);

    // The lodging list makes rows 0 to currentHouseCnt - 1, so the count stands for the first
    // lodgings in order: a count of 2 lists lodgings 0 and 1.
    currentHouseCnt += 1;
    // These entries are what SetHouse rebuilds the lodging from: one floor, wallpaper 1 on floor 1
    // and roof 1. The flush follows the last of them, so floor, count and decoration are written
    // out together.
    SaveStore::storeInt(houseKey(h, "_nowFloor"), 1);
    SaveStore::storeInt("HouseCnt", currentHouseCnt);
    SaveStore::storeInt(wallKey(h, 1), 1);
    SaveStore::storeInt(roofKey(h), 1);
    SaveStore::flush();

    // Only the first lodging carries the story on: the hub enters its UI mode before the next
    // dialogue opens.
    if (houseNum == 0) {
        UiModeEnable();
        NextDialog();
    }
}

void MainManager::ReduceConstruction(int houseNum) {
    hub::show(PopupReduceConstruction, false);
    if (houseNum >= 0 && houseNum < static_cast<int>(Houses.size())) {
        hub::show(refAt(HouseContruct, static_cast<size_t>(houseNum)), false);
        hub::show(Houses[static_cast<size_t>(houseNum)].HouseCompleteObjs, true);
    }
    isUImode = false;
}

void MainManager::GetRewardConstruction() {
    hub::show(popupReward2, false);
}

void MainManager::DeleteDustHouse(int houseNum) {
    // A negative number must stop here, since the cast to size_t would turn it into a huge index;
    // numbers past the end are caught by at().
    if (houseNum < 0) return;
    if (engine::GameObject* frame = at(HouseFrames, static_cast<size_t>(houseNum)))
        if (engine::Transform* dust = frame->transform()->find("Dust")) engine::destroy(dust->gameObject());
}

// ---------------------------------------------------------------- move-in

void MainManager::SetMoveIntoMemberList() {
    engine::Transform* list = parentMoveIntoMemeberList.get();
    if (list) hub::destroyChildren(list);
    DialogueSystem* story = DialogueSystem::instance();
    if (story && list && prefMoveIntoMemberItem) {
        // Bounded by both the party's size and the character list, so a saved party count larger
        // than the list cannot index past its end.
        const int count = std::min(currentMemberCnt, static_cast<int>(story->characters.size()));
        for (int c = 0; c < count; ++c) {
            const DialogueSystem::Character& m = story->characters[static_cast<size_t>(c)];
            // Offers only members who are unlocked, are not of type 2 and have no room yet, so
            // nobody can be moved into two floors from this list.
            if (!m.unlock || m.type == 2 || m.haveRoom) continue;
            engine::GameObject* row = engine::instantiate(prefMoveIntoMemberItem, list);
            if (!row) continue;
            row->setName("ListItemHouseMember" + std::to_string(c));
            row->transform()->setLocalPosition({0, 0, 0});
            // The row carries the index into the story's characters, not its position in the list,
            // since skipped members make the two differ. If character 0 has a room, the first row
            // may stand for character 1.
            if (auto* item = row->getComponent<MemberListItem>()) item->CharNum = c;
        }
    }
    OpenPopup(popupMoveIntoMember.get());
    // EventNum5 measures where the first row's button is, so it runs half a second after the rows
    // are made and the popup is opened.
    if (currentProgressNum == 5) invoke("EventNum5", 0.5f);
}

void MainManager::SelectMoveIntoMemberOK() {
    // Copied before the popups close, so the rest of the method works on the selection as it stood
    // at the tap.
    const int h = selectedHouseNum, f = selectedFloorNum, c = selectedCharNum;
    ClosePopup();
    ClosePopup();
    PlayClickAC();
    DialogueSystem* story = DialogueSystem::instance();
    // The selection fields are checked together before any is used as an index; floors are 1 or 2,
    // so f - 1 below is 0 or 1.
    if (h < 0 || h >= static_cast<int>(Houses.size()) || f < 1 || f > 2 || !story || c < 0 ||
        c >= static_cast<int>(story->characters.size())) {
        Log::warning("SelectMoveIntoMemberOK: no floor " + std::to_string(h) + "-" + std::to_string(f) +
                     " or member " + std::to_string(c));
        return;
    }
    const auto hs = static_cast<size_t>(h);
    hub::show(refAt(Houses[hs].Dummys, static_cast<size_t>(f - 1)), false);
    // Set in memory as well as in the save: the next SetMoveIntoMemberList reads this flag, while
    // the stored entry outlives the session.
    story->characters[static_cast<size_t>(c)].haveRoom = true;
    // The room itself is not created here; SetHouse instantiates it from this entry when it next
    // runs.
    SaveStore::storeInt(occupantKey(hs, f), c);
    SaveStore::storeInt("haveRoom_Char" + std::to_string(c), 1);
    SaveStore::storeInt(wallKey(hs, f), 1);
    SaveStore::flush();

    if (currentProgressNum != 5) return;
    // The guided first move-in: the first wallpaper and roof become the player's.
    if (DecoItemDataMng* catalogue = DecoItemDataMng::instance()) {
        if (!catalogue->WallItems.empty()) {
            // The save counts catalogue items from 1, so array entry 0 is stored as
            // "DecoItemInWall1_Type". The roof below follows the same rule.
            catalogue->WallItems[0].Type = 1;
            SaveStore::storeInt("DecoItemInWall1_Type", 1);
            SaveStore::flush();
            catalogue->PickableItemCountWall -= 1;
        }
        if (!catalogue->RoofItems.empty()) {
            catalogue->RoofItems[0].Type = 1;
            SaveStore::storeInt("DecoItemInRoof1_Type", 1);
            SaveStore::flush();
            catalogue->PickableItemCountRoof -= 1;
        }
    }
    // The pair is placed before the story is told to go on, so the next dialogue finds them in
    // front of the lodging.
    placeMember(0, {-13, -8.7f, 0}, "idleRight");
    placeMember(1, {-11, -8.7f, 0}, "idleLeft");
    startRoutine(story->DelayGoNext());
}

void MainManager::EventNum5() {
    DialogueSystem* story = DialogueSystem::instance();
    engine::Vec2 centre;
    // Half a second has passed since the list was filled, so the popup is tested again. With no
    // member left to move in there is no first row, and no guide is placed.
    if (!popupMoveIntoMember ||
        !firstRowChildCenter(story, parentMoveIntoMemeberList.get(), "Button", centre))
        return;
    // Kept in nowGuideObj so that a later handler can find the guide and delete it.
    story->nowGuideObj = story->ShowClickGuide(popupMoveIntoMember->transform(), centre);
}

void MainManager::EventNum6() {
    DialogueSystem* story = DialogueSystem::instance();
    // The room visit at step 6, and the way to the first decoration at step 13.
    const bool guided = story && ((story->DialogIndex == 2 && currentProgressNum == 6) ||
                                  (story->DialogIndex == 4 && currentProgressNum == 13));
    // SetHouseStateList schedules this at every opening of the list, so the story step is tested
    // here. Both numbers of a pair must match: dialogue block 2 with step 6, or block 4 with step
    // 13.
    if (!guided) return;
    engine::Vec2 centre;
    if (!popupSelectableHouseArea || !firstRowChildCenter(story, parentHouseList.get(), "Button1", centre))
        return;
    story->nowGuideObj = story->ShowClickGuide(popupSelectableHouseArea->transform(), centre);
}

// ---------------------------------------------------------------- the lodging list

void MainManager::Interior() {
    // The guide that led to this button goes first; EventNum6 may place a new one on the list half
    // a second later.
    if (DialogueSystem* story = DialogueSystem::instance()) DeleteObject(story->nowGuideObj.get());
    SetHouseStateList();
}

void MainManager::SetHouseStateList() {
    engine::Transform* list = parentHouseList.get();
    if (list) hub::destroyChildren(list);
    if (list && prefHouseStateItem) {
        for (int h = 0; h < currentHouseCnt; ++h) {
            engine::GameObject* row = engine::instantiate(prefHouseStateItem, list);
            if (!row) continue;
            row->setName("ListItemHouseState" + std::to_string(h));
            row->transform()->setLocalPosition({0, 0, 0});
            auto* item = row->getComponent<HouseListItem>();
            if (!item) continue;
            item->houseNum = h;
            // The second floor's lock is lifted only for a lodging saved with two floors; other
            // rows keep the lock as the row template has it.
            if (SaveStore::fetchInt(houseKey(static_cast<size_t>(h), "_nowFloor"), 0) == 2)
                hub::show(item->Lock2F, false);
        }
    }
    OpenPopup(popupSelectableHouseArea.get());
    DialogueSystem* story = DialogueSystem::instance();
    Log::info("DialogueSystem.instance.DialogIndex : " + std::to_string(story ? story->DialogIndex : 0));
    Log::info("currentProgressNum : " + std::to_string(currentProgressNum));
    invoke("EventNum6", 0.5f);
}

void MainManager::GoToHouse(std::string mode) {
    // The mode is handed over through the save, so it must be stored and flushed before the scene
    // is loaded.
    SaveStore::storeText("HouseMode", mode);
    SaveStore::flush();
    engine::SceneManager::loadScene(houseSceneName);
}

// With 2 floors saved and no level stored, the level reads 1, one upgrade is made, and the loop
// ends once the level reads 2. With 0 or 1 floors nothing is upgraded by default. The tries limit
// ends the loop even if an upgrade reports success without the stored level rising.
void MainManager::levelsFollowFloors() {
    HouseBuildingManager* levels = HouseBuildingManager::Instance.get();
    if (!levels) return;
    for (size_t h = 0; h < Houses.size(); ++h) {
        const int n = static_cast<int>(h);
        const int floors = SaveStore::fetchInt(houseKey(h, "_nowFloor"), 0);
        // The second floor is built in the house scene; the level that lets the
        // editor use it is raised here, one step per floor still missing.
        for (int tries = 0;
             tries < floors && SaveStore::fetchInt("House_" + std::to_string(n) + "_Level", 1) < floors;
             ++tries)
            if (!levels->UpgradeHouse(n)) break;
    }
}

void MainManager::UpgradeHouse(int houseNum) {
    if (HouseBuildingManager* levels = HouseBuildingManager::Instance.get())
        levels->UpgradeHouse(houseNum);
    else
        Log::warning("UpgradeHouse: no house levels in this scene");
    PlayClickAC();
}

void MainManager::MemberApproval() {
    // The step moves on only from 12, so a second approval just closes a popup and cannot advance
    // the story twice. Step 13 is saved before the story continues, and it is the step EventNum6
    // looks for in block 4.
    if (currentProgressNum == 12) {
        currentProgressNum = 13;
        SaveStore::storeInt("StoryProgress", 13);
        SaveStore::flush();
        if (DialogueSystem* story = DialogueSystem::instance()) startRoutine(story->DelayGoNext());
    }
    ClosePopup();
}

void MainManager::SetMemberView(int) {}

// ---------------------------------------------------------------- party figures

engine::GameObject* MainManager::SetCharObj(std::string name, engine::GameObject* figure, float x, float y,
                                            float z) {
    // An existing figure is only moved, and the name is then not looked at; a new one is made only
    // when the caller passes null.
    if (figure) {
        figure->transform()->setPosition({x, y, z});
        return figure;
    }
    DialogueSystem* story = DialogueSystem::instance();
    if (!story) return nullptr;
    // The order matters: entry n here, the story's character n and the figure template
    // Characters[n] must be the same member. A name that matches character 2, for example, uses
    // Characters[2] and is kept in Duviz.
    engine::Ref<engine::GameObject>* slots[] = {&Zoda, &Diduzod, &Duviz, &Zeroze};
    for (size_t pos = 0; pos < 4 && pos < story->characters.size(); ++pos) {
        const auto& names = story->characters[pos].name;
        // Only the first of a character's names is compared, so callers must pass that one,
        // whatever language is shown.
        if (names.empty() || names[0] != name) continue;
        if (pos >= Characters.size() || !Characters[pos]) {
            Log::warning("SetCharObj: no figure template for " + name);
            return nullptr;
        }
        engine::Transform* t = CreateCharObj(name, Characters[pos], x, y, z);
        if (!t) return nullptr;
        *slots[pos] = t->gameObject();
        return t->gameObject();
    }
    // Reached when the name belongs to none of the first four characters; callers must expect
    // null.
    return nullptr;
}

engine::Transform* MainManager::CreateCharObj(std::string name, const engine::Prefab& figureTemplate, float x,
                                              float y, float z) {
    engine::GameObject* copy = engine::instantiate(figureTemplate, charParent.get());
    if (!copy) return nullptr;
    copy->setName(std::move(name));
    // Set after parenting and as a world position, so the coordinates mean the same wherever
    // charParent stands.
    copy->transform()->setPosition({x, y, z});
    return copy->transform();
}

engine::Routine MainManager::SetCharDelay(std::string name, engine::GameObject* figure, float x, float y,
                                          float z, float delay) {
    // The routine may run on another object (the story player): hold weak
    // handles across the wait, the hub or the figure may be gone by then.
    engine::Ref<MainManager> self = this;
    // The name is taken by value for the same reason: the coroutine keeps its own copy, while a
    // reference could outlive the caller's string.
    engine::Ref<engine::GameObject> fig = figure;
    co_await engine::seconds(delay);
    // If the figure has gone in the meantime, fig.get() is null and SetCharObj creates a new one
    // from the name. If the hub has gone, nothing happens.
    if (MainManager* hub = self.get()) hub->SetCharObj(name, fig.get(), x, y, z);
}
