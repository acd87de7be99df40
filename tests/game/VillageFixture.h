/*
 * Builds a small in-memory village under the hub and gives tests short helpers to find, show and
 * check its parts. The free functions make sprites, scene objects and UI objects. VillageTest uses
 * them in addVillage(), which fills the hub's lists and templates from inside the callback handed
 * to start(). The pointers it leaves in catalogue, buildingTime and repairTime are null until that
 * callback has run. Templates are stored as callbacks, so their rows, rooms and figures come into
 * being only when a template is instantiated.
 */
#pragma once
// The hub's small "Main" (HubTest) with a village in it: building 0 with its
// scaffold, timer and completion marker, lodging 0 with both floors, a small
// catalogue with four room templates, the move-in and lodging lists with their
// row templates, and the party's figure templates. Tests change keys or
// objects before startVillage(), then tap, step and read.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Animator.h"
#include "engine/world/Collider2D.h"
#include "engine/world/Sprite.h"
#include "engine/world/SpriteRenderer.h"
#include "house/Room.h"
#include "hub/DecoItemDataMng.h"
#include "hub/HouseListItem.h"
#include "hub/MainManager.h"
#include "hub/MemberListItem.h"
#include "story/DialogueSystem.h"
#include "support/HubFixture.h"

namespace village_test {

// Looks the name up before making a 1x1 sprite, so asking again for a registered name gives back
// the same pointer. Tests can therefore compare what an object shows with pic("Wall 1") by
// address.
inline engine::Sprite* pic(const std::string& name) {
    if (engine::Sprite* s = engine::Sprite::find(name)) return s;
    return engine::Sprite::make(name, 1, 1);
}

// The flag is the object's own. A node made active under an inactive parent stays hidden until
// that parent is switched on, which the village uses for its signs and timers.
inline engine::GameObject* node(const std::string& name, engine::Transform* parent, bool active = true) {
    engine::GameObject* go = engine::GameObject::create(name, parent);
    go->setActive(active);
    return go;
}

// Same as node(), but the object is created with a RectTransform in place of the plain transform.
inline engine::GameObject* uiNode(const std::string& name, engine::Transform* parent, bool active = true) {
    engine::GameObject* go = engine::GameObject::create<engine::RectTransform>(name, parent);
    go->setActive(active);
    return go;
}

// Returns the Text component and not its object, so the result can go straight into a hub field
// and be read by a test.
inline engine::Text* uiText(const std::string& name, engine::Transform* parent) {
    return uiNode(name, parent)->addComponent<engine::Text>();
}

// The collider is what sets this apart from node(): objects that a test is to tap are made here.
inline engine::GameObject* target(const std::string& name, engine::Transform* parent, bool active = true) {
    engine::GameObject* go = node(name, parent, active);
    go->addComponent<engine::BoxCollider2D>();
    return go;
}

inline engine::GameObject* pictured(const std::string& name, engine::Transform* parent,
                                    const std::string& sprite, bool active = true) {
    engine::GameObject* go = node(name, parent, active);
    go->addComponent<engine::SpriteRenderer>()->setSprite(pic(sprite));
    return go;
}

// Gives null for a null object and for one without a SpriteRenderer, so a check on a name that was
// not found fails as a comparison and does not crash.
inline engine::Sprite* shown(engine::GameObject* go) {
    auto* r = go ? go->getComponent<engine::SpriteRenderer>() : nullptr;
    return r ? r->sprite() : nullptr;
}

// A room of nine slots; slot i's picture starts as "Default i".
inline engine::Prefab roomTemplate(int member) {
    // The member number goes only into the template's name, for example "Room2". The object it
    // creates is called "Room" for each member, so a search by object name can't tell two rooms
    // apart.
    return {"Room" + std::to_string(member), [](engine::Transform* parent) {
                engine::GameObject* room = engine::GameObject::create("Room", parent);
                auto* r = room->addComponent<Room>();
                for (int i = 0; i < 9; ++i) {
                    r->pos.push_back(target("Pos" + std::to_string(i + 1), room->transform()));
                    // Slots 0 to 7 cost 0 and slot 8 costs 1, so one slot in the room differs from
                    // the free ones.
                    r->cost.push_back(i == 8 ? 1 : 0);
                    // The default indices run 0, 1, 2, 3, 0, 1, 2, 3, 0 and so stay within the six
                    // pieces of furniture in the catalogue.
                    r->def_item_index.push_back(i % 4);
                }
                // A second loop puts the nine pictures after the nine positions among the room's
                // children. Object names count from 1 and sprites from 0: "Interior1" shows
                // "Default 0". The pictures start inactive.
                for (int i = 0; i < 9; ++i)
                    r->interior.push_back(pictured("Interior" + std::to_string(i + 1), room->transform(),
                                                   "Default " + std::to_string(i), false));
                return room;
            }};
}

// Index, picture and name share one number, so a test can work out the expected sprite from the
// index. With the default prices the piece is free in both currencies.
inline DecoItemDataMng::Item furniture(int index, int price = 0, int jewels = 0) {
    DecoItemDataMng::Item it;
    it.Index = index;
    it.Image = pic("Furniture " + std::to_string(index));
    it.Name = {"Furniture " + std::to_string(index)};
    it.Price = price;
    it.JewelPrice = jewels;
    return it;
}

// Fixture for tests that need the village. Nothing is built in a constructor, which leaves each
// test free to write saved keys first and then call startVillage().
class VillageTest : public testing_support::HubTest {
  protected:
    // The village is added before the test's own changes run, so they can rely on its objects and
    // replace them. Both run inside the callback given to start(), and the extra callback may be
    // left empty.
    void startVillage(std::function<void(MainManager&)> more = {}) {
        start([this, more](MainManager& h) {
            addVillage(h);
            if (more) more(h);
        });
    }
    // A building, lodging or list object by name (also inactive ones).
    engine::GameObject* find(const std::string& name) const {
        // The const_cast is needed because this method is const while engine() is called on a
        // mutable fixture. The first match wins, so for names shared by several objects, such as
        // "Figure" or "Room", the result depends on the engine's object order.
        for (engine::GameObject* go : const_cast<VillageTest*>(this)->engine().objects())
            if (go->name() == name) return go;
        return nullptr;
    }
    // False means either hidden, by itself or by a parent, or not found at all. A test that needs
    // the object to exist has to check find() as well.
    bool active(const std::string& name) const {
        engine::GameObject* go = find(name);
        return go && go->activeInHierarchy();
    }
    // The default of -99 keeps a key that was not written apart from a stored 0.
    int saved(const std::string& key, int def = -99) { return store().getInt(key, def); }
    // Reads only what has been flushed, so a value that was set but not flushed gives -99 or the
    // older value, where saved() gives the new one. The key must hold an integer: std::get throws
    // for another type.
    int flushed(const std::string& key) {
        auto it = store().flushedValues().find(key);
        return it == store().flushedValues().end() ? -99 : std::get<int32_t>(it->second);
    }
    // Sets the flags from member 0 upwards: a count of 2 writes Character0_Unlock and
    // Character1_Unlock. Flags of later members are left as they are.
    void unlockMembers(int count) {
        for (int c = 0; c < count; ++c)
            store().setInt("Character" + std::to_string(c) + "_Unlock", 1);
    }

    DecoItemDataMng* catalogue = nullptr;
    engine::Text* buildingTime = nullptr;
    engine::Text* repairTime = nullptr;

  private:
    // Relies on the hub already having popupReward, popupBuildCondition and popupMoveIntoMember,
    // and on world and story being set. Most lists are replaced outright, while Characters is
    // appended to.
    void addVillage(MainManager& h) {
        engine::Transform* w = world->transform();
        // The reward popup's parent serves as the common parent for the new popups, which start
        // hidden there.
        engine::Transform* hud = h.popupReward->transform()->parent();

        // Building 0: a 10-second build, free.
        MainManager::Building b;
        b.BuildingTransf = node("Building0", w)->transform();
        b.BuildingPoints = node("BuildingPoints0", b.BuildingTransf.get(), false);
        // The sign is active itself but its parent is not, so switching on BuildingPoints is
        // enough to make it appear. Its height of 3 and the completion button's -3 keep the two
        // tap targets apart.
        b.BuildingPointSigns = target("WoodStorageSign", b.BuildingPoints->transform());
        b.BuildingPointSigns->transform()->setPosition({0, 3, 0});
        b.BuildingFrames = node("BuildingFrames0", b.BuildingTransf.get(), false);
        b.BuildingTimer = node("TimerConstruction", b.BuildingFrames->transform());
        buildingTime = uiText("textLeftTime", b.BuildingTimer->transform());
        b.textLeftTime = buildingTime;
        // Hidden twice over: both this object and BuildingFrames must be switched on before the
        // completion button can be seen. The timer beside it needs only the frames.
        b.BuildCompleteObjs = node("BuildCompleteObjs0", b.BuildingFrames->transform(), false);
        target("BuildCompleteOK_0", b.BuildCompleteObjs->transform())->transform()->setPosition({0, -3, 0});
        b.BuildingObj = node("WoodStorage", b.BuildingTransf.get(), false);
        b.buildTime = 10;
        // The list receives a copy of b, so every field has to be filled in before this line. The
        // same holds for house further down.
        h.Buildings = {b};
        h.BuildingDustPref = {"Dust", [](engine::Transform* parent) { return node("DustCloud", parent); }};
        h.conditionParent = uiNode("conditionParent", h.popupBuildCondition->transform())->transform();

        // Lodging 0, unrepaired.
        engine::Transform* lodging = node("Lodging0", w)->transform();
        lodging->setPosition({-13, 0, 0});
        engine::GameObject* point = target("House0Point", lodging);
        h.HousePoints = {point};
        h.HousePointSigns = {node("House0PointSign", point->transform())};
        // The frame, the construction site, the finished house and the completion marker all start
        // inactive. Only the point and its sign show, which is the look of a lodging before
        // repair.
        h.HouseFrames = {node("House0Frame", lodging, false)};
        engine::GameObject* construct = node("House0Construct", lodging, false);
        h.HouseContruct = {construct};
        repairTime = uiText("textLeftTime2", construct->transform());
        h.textLeftTime2 = {repairTime};
        MainManager::House house;
        house.HouseObj = target("House0", lodging, false);
        // Neither node is kept in a field; code or tests that want them must go through the
        // hierarchy or the name.
        node("Decoration", node("HouseMenu", house.HouseObj->transform())->transform());
        house.HouseCompleteObjs = node("House0Complete", lodging, false);
        target("btnRepairComplete", house.HouseCompleteObjs->transform());
        // Both roof parts start with the same "scene roof" sprite, which is not in the catalogue,
        // so a roof applied from the catalogue shows up as a change.
        house.House1fObj = pictured("House0_1F", house.HouseObj->transform(), "scene roof");
        house.House2fObj = pictured("House0_2F", house.HouseObj->transform(), "scene roof", false);
        // The two floors start in opposite states. For f = 1 the floor and wall are active and the
        // dummy is not; for f = 2 the floor and wall are inactive and the dummy is active, though
        // still hidden by its floor. The heights are 3 and 6.
        for (int f = 1; f <= 2; ++f) {
            std::string fs = std::to_string(f);
            engine::GameObject* fl = node("House0Floor" + fs, house.HouseObj->transform(), f == 1);
            fl->transform()->setPosition({-13, 3.0f * static_cast<float>(f), 0});
            engine::GameObject* wall = pictured("House0Wall" + fs, fl->transform(), "scene wall", f == 1);
            wall->addComponent<engine::BoxCollider2D>();
            house.Floors.push_back(fl);
            house.Walls.push_back(wall);
            house.Dummys.push_back(target("Dummy0-" + fs, fl->transform(), f == 2));
            // The dummy takes its floor's x and y, so only the z of -0.5 sets it apart from the
            // floor's 0.
            house.Dummys.back()->transform()->setPosition({-13, 3.0f * static_cast<float>(f), -0.5f});
            // These texts hang under the HUD and not under the floor, so switching a floor off
            // does not hide its text.
            house.DummyMents.push_back(uiText("DummyMent" + fs, hud));
        }
        h.Houses = {house};

        // The catalogue: six pieces of furniture, two wallpapers, two roofs, four rooms.
        catalogue = engine::GameObject::create("DecoItemDataMng")->addComponent<DecoItemDataMng>();
        // Even indices are free and odd ones cost 50, which gives tests both kinds: 0, 2 and 4
        // against 1, 3 and 5.
        for (int i = 0; i < 6; ++i)
            catalogue->DecoItems.push_back(furniture(i, i % 2 ? 50 : 0));
        // Indices start at 1 here, so wallpaper 1 sits at list position 0. Code that mixes up
        // index and position picks the wrong entry and is noticed.
        for (int id : {1, 2}) {
            DecoItemDataMng::Item wall = furniture(id, 100);
            wall.Category = 2;
            // Replaces the picture furniture() set, so wallpaper 1 and furniture 1 can be told
            // apart by sprite although they share an index and a name.
            wall.Image = pic("Wall " + std::to_string(id));
            catalogue->WallItems.push_back(wall);
            DecoItemDataMng::Roof roof;
            roof.Index = id;
            roof.Image1 = pic("Roof " + std::to_string(id) + " low");
            roof.Image2 = pic("Roof " + std::to_string(id) + " high");
            roof.Price = 100;
            catalogue->RoofItems.push_back(roof);
        }
        for (int c = 0; c < 4; ++c)
            catalogue->Rooms.push_back(roomTemplate(c));

        // The move-in list and its check popup.
        h.parentMoveIntoMemeberList =
            uiNode("parentMoveIntoMemeberList", h.popupMoveIntoMember->transform())->transform();
        // The item component is added before the button because onClick is bound to that very
        // instance. Each row therefore reports its own member when tapped.
        h.prefMoveIntoMemberItem = {
            "ListItemHouseMember", [](engine::Transform* parent) {
                engine::GameObject* row = uiNode("ListItemHouseMember", parent);
                auto* item = row->addComponent<MemberListItem>();
                item->charImg = uiNode("charImg", row->transform())->addComponent<engine::Image>();
                item->txtCharName = uiText("txtCharName", row->transform());
                engine::GameObject* button = uiNode("Button", row->transform());
                button->addComponent<engine::Button>()->onClick.bind(item,
                                                                     &MemberListItem::SelectMoveIntoMember);
                // The background image sits on the button's own object, next to the Button
                // component, and the label is a child of it.
                item->btnMoveInBg = button->addComponent<engine::Image>();
                item->txtMoveIn = uiText("txtMoveIn", button->transform());
                return row;
            }};
        h.popupMoveIntoMemberCheck = uiNode("popupMoveIntoMemberCheck", hud, false);
        h.MemberCheckCharThumb = uiNode("MemberCheckCharThumb", h.popupMoveIntoMemberCheck->transform())
                                     ->addComponent<engine::Image>();
        h.MoveInBtnBgs = {pic("Move in"), pic("Moved in")};

        // The lodging list.
        h.popupSelectableHouseArea = uiNode("popupSelectableHouseArea", hud, false);
        h.parentHouseList = uiNode("parentHouseList", h.popupSelectableHouseArea->transform())->transform();
        h.prefHouseStateItem = {
            "ListItemHouseState", [](engine::Transform* parent) {
                engine::GameObject* row = uiNode("ListItemHouseState", parent);
                auto* item = row->addComponent<HouseListItem>();
                item->txtHouseTitle = uiText("txtHouseTitle", row->transform());
                engine::GameObject* b1 = uiNode("Button1", row->transform());
                item->txtHouse1F = uiText("txtHouse1F", b1->transform());
                item->txt1FOccupantName = uiText("txt1FOccupantName", b1->transform());
                item->imgThumbnail_1F = uiNode("Thumb1", b1->transform())->addComponent<engine::Image>();
                engine::GameObject* b2 = uiNode("Button2", row->transform());
                item->txtHouse2F = uiText("txtHouse2F", b2->transform());
                item->txt2FOccupantName = uiText("txt2FOccupantName", b2->transform());
                // The extension text is a child of the lock, so hiding the lock hides both.
                item->Lock2F = uiNode("Lock2F", b2->transform());
                item->txtNeedExtension = uiText("txtNeedExtension", item->Lock2F->transform());
                engine::GameObject* b3 = uiNode("Button3", row->transform());
                item->txtHouseExterior = uiText("txtHouseExterior", b3->transform());
                item->txtExteriorName = uiText("txtExteriorName", b3->transform());
                return row;
            }};
        h.popupMemberView = uiNode("popupMemberView", hud, false);

        // Figures: templates by roster position, and their parent.
        h.charParent = node("Characters", w)->transform();
        // The lambda captures c by value, since it is called after the loop has ended. All figures
        // are named "Figure"; the sprite, such as "Figure 2", tells which member one belongs to.
        for (int c = 0; c < 4; ++c)
            h.Characters.push_back({"Figure" + std::to_string(c), [c](engine::Transform* parent) {
                                        engine::GameObject* fig =
                                            pictured("Figure", parent, "Figure " + std::to_string(c));
                                        fig->addComponent<engine::Animator>();
                                        return fig;
                                    }});
        // Goes by the size of the story's own roster, not by the four figures, so each character
        // there gets a thumbnail.
        for (size_t c = 0; c < story->characters.size(); ++c)
            story->characters[c].thumb = {pic("Thumb " + std::to_string(c))};
    }
};

}  // namespace village_test
