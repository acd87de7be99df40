// Lodgings: the free three-second repair, the village rebuilt from the saved
// floors, roofs, walls and rooms, the move-in list and its confirmation with
// the guided first move-in, the lodging list and the keys it hands to the
// house scene, and the party's figures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/Animator.h"
#include "engine/world/Collider2D.h"
#include "game/VillageFixture.h"
#include "house/Room.h"
#include "hub/HouseBuildingManager.h"
#include "hub/HouseListItem.h"
#include "hub/MainManager.h"
#include "hub/MemberListItem.h"
#include "story/DialogueSystem.h"

namespace {

using engine::Vec3;
using village_test::shown;
using village_test::VillageTest;

// Drives the village hub through the shared fixture and checks lodgings from repair to move-in and
// on to the house scene. A test writes saved keys, calls startVillage() so that start-up reads
// them, then calls hub methods or a row's handlers and compares scene objects, texts, log lines
// and flushed keys. The order matters: a key written after startVillage() reaches only code that
// reads the store later, and some tests rely on that. Rows, countdowns and guides need frames, so
// step() or runFor() stands before many of the checks. Loops that start the village several times
// call restartProcess() or newGame() first, so no case inherits the running scene of the one
// before.
class LodgingTest : public VillageTest {
  protected:
    // Twenty steps make one second, so waits such as runFor(0.4) and runFor(1) are whole numbers
    // of frames and the timing checks don't drift.
    LodgingTest() { setDt(0.05); }
    MainManager::House& house() { return hub->Houses[0]; }
    // Names come back in child order, so comparing the vector checks the number and the order of
    // the rows as well as their names.
    std::vector<std::string> rows(engine::Transform* list) {
        std::vector<std::string> names;
        for (engine::Transform* t : list->children())
            names.push_back(t->gameObject()->name());
        return names;
    }
    // The index is the position in the list, not a member or lodging number: when member 2 is the
    // only one listed, its row is at 0. The list must already hold that many children.
    template <class T>
    T* row(engine::Transform* list, int i = 0) {
        return list->getChild(i)->gameObject()->getComponent<T>();
    }
    // A missing sprite becomes the text "(none)", so a wrong picture fails as a readable string
    // comparison instead of a null access.
    std::string spriteName(engine::GameObject* go) {
        engine::Sprite* s = shown(go);
        return s ? s->name() : "(none)";
    }
    std::string imageName(engine::Image* img) {
        return img && img->sprite() ? img->sprite()->name() : "(none)";
    }
    // Lodging 0 repaired with one floor.
    void repaired(int floors = 1) {
        // Lodgings count from 0 and floors from 1 in the keys, so CurrentWall_0_1 is the ground
        // floor of lodging 0, whose wall is Walls[0] in the scene. These keys only take effect if
        // written before startVillage().
        store().setInt("House0_nowFloor", floors);
        store().setInt("HouseCnt", 1);
        store().setInt("CurrentRoof_0", 1);
        store().setInt("CurrentWall_0_1", 1);
    }
    bool colliderOn(engine::GameObject* go) { return go->getComponent<engine::BoxCollider2D>()->enabled(); }
};

TEST_F(LodgingTest, TheRepairTakesThreeSecondsShowsItsCountdownAndLeavesAOneFloorLodging) {
    store().setInt("StoryProgress", 3);
    startVillage();
    hub->OpenPopup(hub->popupHouseRepair.get());
    // A guide is planted here so that the check below proves the repair removed it; without it the
    // pointer could have been empty all along.
    story->nowGuideObj = engine::GameObject::create("guide");
    hub->BuildHouseConditionCheck(0);
    EXPECT_TRUE(log().contains("Construct Num : 0"));
    EXPECT_FALSE(hub->popupHouseRepair->activeSelf());
    EXPECT_FALSE(story->nowGuideObj);
    // The sign on the plot gives way to the frame and the construction display, and a "Dust" child
    // is added to the frame for as long as the repair runs.
    EXPECT_FALSE(hub->HousePointSigns[0]->activeSelf());
    EXPECT_TRUE(hub->HouseFrames[0]->activeSelf());
    EXPECT_TRUE(hub->HouseContruct[0]->activeSelf());
    ASSERT_NE(hub->HouseFrames[0]->transform()->find("Dust"), nullptr);
    EXPECT_FALSE(hub->isUImode);

    // The first text is read before any time passes, so three seconds of running yield four texts,
    // from "00:03" down to "00:00".
    std::vector<std::string> shownTimes{repairTime->text()};
    for (int s = 0; s < 3; ++s) {
        runFor(1);
        shownTimes.push_back(repairTime->text());
    }
    EXPECT_EQ(shownTimes, (std::vector<std::string>{"00:03", "00:02", "00:01", "00:00"}));
    // Reaching "00:00" does not yet finish the repair: nothing is saved until the countdown's last
    // wait has run out, which the next runFor(1) covers.
    EXPECT_FALSE(store().values().count("House0_nowFloor"));
    runFor(1);

    EXPECT_FALSE(hub->HouseContruct[0]->activeSelf());
    EXPECT_EQ(hub->HouseFrames[0]->transform()->find("Dust"), nullptr);
    EXPECT_FALSE(hub->HousePoints[0]->activeSelf());
    EXPECT_TRUE(house().HouseObj->activeSelf());
    EXPECT_TRUE(house().HouseCompleteObjs->activeSelf());
    // The finished lodging is visible with its completion marker, but its own collider is still
    // off at this point.
    EXPECT_FALSE(colliderOn(house().HouseObj.get()));
    EXPECT_EQ(hub->currentHouseCnt, 1);
    // flushed() reads what was written out, not just what was set, because a value that is set but
    // not flushed would be lost when the process ends.
    for (const char* key : {"House0_nowFloor", "HouseCnt", "CurrentWall_0_1", "CurrentRoof_0"})
        EXPECT_EQ(flushed(key), 1) << key;
    // Lodging 0's repair hands the tutorial on.
    EXPECT_TRUE(hub->isUImode);
    EXPECT_TRUE(log().contains("NextDialog()"));
}

// The language is set on the hub after start-up and before the repair begins, since
// StartBuildHouse writes the first countdown text at once. The repair test above shows the "00:03"
// form for the same moment.
TEST_F(LodgingTest, TheRepairCountdownUsesTheKoreanTextOnlyForLanguageOne) {
    startVillage();
    hub->langNum = 1;
    hub->StartBuildHouse(0);
    EXPECT_EQ(repairTime->text(), "3초");
}

// ReduceConstruction changes only what is on screen. The countdown routine keeps running and
// remains the one place where the lodging is counted and saved, so HouseCnt must be absent right
// after hurrying and present once the routine ends.
TEST_F(LodgingTest, HurryingTheRepairShowsTheMarkerAtOnceAndTheCountdownStillEnds) {
    startVillage();
    hub->StartBuildHouse(0);
    hub->OpenPopup(hub->PopupReduceConstruction.get());
    hub->ReduceConstruction(0);
    EXPECT_FALSE(hub->PopupReduceConstruction->activeSelf());
    EXPECT_FALSE(hub->HouseContruct[0]->activeSelf());
    EXPECT_TRUE(house().HouseCompleteObjs->activeSelf());
    EXPECT_FALSE(hub->isUImode);
    EXPECT_FALSE(store().values().count("HouseCnt"));
    // Four seconds cover the three counted ones and the final wait before the result is stored.
    runFor(4);
    EXPECT_EQ(flushed("HouseCnt"), 1);
}

TEST_F(LodgingTest, ARepairedLodgingShowsItsFloorsRoofAndWallsFromTheKeys) {
    // The first four fields are saved values; the rest is what start-up must make of them. A roof
    // picture depends on the number of floors too: roof 1 on one floor is "Roof 1 low", roof 2 on
    // two floors is "Roof 2 high".
    struct Case {
        int floors, roof, wall1, wall2;
        bool oneFloorLook, twoFloorLook, secondFloor;
        const char *roofPicture, *wall1Picture, *wall2Picture;
    };
    // With 0 floors the lodging stays hidden and its plot is shown, so the saved roof and walls
    // are ignored and the scene's pictures remain. In the first case wall id 0 likewise leaves the
    // second wall as it was.
    for (Case c : {Case{1, 1, 1, 0, true, false, false, "Roof 1 low", "Wall 1", "scene wall"},
                   Case{2, 2, 1, 2, false, true, true, "Roof 2 high", "Wall 1", "Wall 2"},
                   // Ids the catalogue lacks leave the pictures the scene gave.
                   Case{2, 9, 9, 1, false, true, true, "scene roof", "scene wall", "Wall 1"},
                   Case{0, 1, 1, 1, true, false, false, "scene roof", "scene wall", "scene wall"}}) {
        // The trace number combines floors and roof, so 209 means two floors with roof id 9.
        SCOPED_TRACE(c.floors * 100 + c.roof);
        restartProcess();
        // All four keys are written in each pass, even when 0, so no value can carry over from the
        // previous case.
        store().setInt("House0_nowFloor", c.floors);
        store().setInt("CurrentRoof_0", c.roof);
        store().setInt("CurrentWall_0_1", c.wall1);
        store().setInt("CurrentWall_0_2", c.wall2);
        startVillage();
        EXPECT_EQ(house().HouseObj->activeSelf(), c.floors > 0);
        EXPECT_EQ(hub->HousePoints[0]->activeSelf(), c.floors == 0);
        EXPECT_EQ(house().House1fObj->activeSelf(), c.oneFloorLook);
        EXPECT_EQ(house().House2fObj->activeSelf(), c.twoFloorLook);
        EXPECT_EQ(house().Floors[1]->activeSelf(), c.secondFloor);
        EXPECT_EQ(house().Walls[1]->activeSelf(), c.secondFloor);
        // The one-floor and two-floor looks are separate objects with a roof picture each, so the
        // picture must be read from the one that is switched on.
        engine::GameObject* roof = c.twoFloorLook ? house().House2fObj.get() : house().House1fObj.get();
        EXPECT_EQ(spriteName(roof), c.roofPicture);
        EXPECT_EQ(spriteName(house().Walls[0].get()), c.wall1Picture);
        EXPECT_EQ(spriteName(house().Walls[1].get()), c.wall2Picture);
    }
}

TEST_F(LodgingTest, AnOccupiedFloorGetsItsOccupantsRoomWithTheOpenSlotsFurnished) {
    repaired(1);
    // Despite its name, the key holds the occupant's member number: 2 means member 2 lives there,
    // and 0 would mean member 0. A floor without an occupant has no such key in these tests.
    store().setInt("House0-1_isEmpty", 2);
    // The numbers in the interior keys are lodging, floor, member and slot, so this opens slot 8
    // of member 2's room on floor 1 of lodging 0.
    store().setInt("isOpenInterior_0_1_2_8", 1);
    store().setInt("CurrentInterior_0_1_2_8", 5);
    store().setInt("isOpenInterior_0_1_2_3", 1);   // open, still with its default piece
    store().setInt("CurrentInterior_0_1_2_0", 4);  // a piece in a closed slot is not shown
    store().setInt("House0-2_isEmpty", 3);         // floor 2 occupied although not built yet
    startVillage();
    EXPECT_FALSE(house().Dummys[0]->activeSelf());
    EXPECT_FALSE(house().Dummys[1]->activeSelf());
    engine::Transform* roomT = house().Walls[0]->transform()->find("Room2");
    ASSERT_NE(roomT, nullptr);
    // The room is a child of the floor's wall and must sit exactly on it, without an offset from
    // its template.
    EXPECT_EQ(roomT->position(), house().Walls[0]->transform()->position());
    Room* room = roomT->gameObject()->getComponent<Room>();
    // Start-up turns every slot marker off and shows furniture just for the two open slots, 8 and
    // 3.
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(room->pos[i]->activeSelf());
        EXPECT_EQ(room->interior[i]->activeSelf(), i == 8 || i == 3);
    }
    // Slot 8 shows the saved piece 5, slot 3 has no saved piece and keeps its default, and closed
    // slot 0 keeps its default picture although piece 4 is saved for it.
    EXPECT_EQ(spriteName(room->interior[8].get()), "Furniture 5");
    EXPECT_EQ(spriteName(room->interior[3].get()), "Default 3");
    EXPECT_EQ(spriteName(room->interior[0].get()), "Default 0");
    // Rooms follow the occupant key, not the floor count: member 3's room is built on the second
    // wall while the lodging has one floor.
    EXPECT_NE(house().Walls[1]->transform()->find("Room3"), nullptr);
    EXPECT_TRUE(log().contains("HouseNumber : 0 / Floor : 1"));
    EXPECT_TRUE(log().contains("roomNumber : 2"));
}

// The floor still counts as occupied, so its move-in target is hidden, but no room is attached to
// the wall. The warning names the member, and start-up carries on.
TEST_F(LodgingTest, AnOccupantWithoutARoomTemplateIsReportedAndSkipped) {
    repaired(1);
    store().setInt("House0-1_isEmpty", 7);
    startVillage();
    EXPECT_FALSE(house().Dummys[0]->activeSelf());
    EXPECT_EQ(house().Walls[0]->transform()->childCount(), 0);
    EXPECT_TRUE(log().contains(engine::LogLevel::Warning, "SetHouse: no room template for member 7"));
}

TEST_F(LodgingTest, TheMoveInListHoldsUnlockedLodgeableMembersWithoutARoom) {
    unlockMembers(4);
    store().setInt("haveRoom_Char0", 1);
    store().setInt("haveRoom_Char1", 1);
    store().setInt("StoryProgress", 6);
    // Of the four unlocked members, 0 and 1 have rooms and 3 is given type 2, which the list
    // leaves out. Member 2 remains. The count of 4 checked next shows that the filtering happens
    // in the list and not in the roster count.
    startVillage([this](MainManager&) { story->characters[3].type = 2; });
    ASSERT_EQ(hub->currentMemberCnt, 4);
    hub->SetMoveIntoMemberList();
    EXPECT_EQ(rows(hub->parentMoveIntoMemeberList.get()), (std::vector<std::string>{"ListItemHouseMember2"}));
    EXPECT_EQ(hub->CurrentPopup.get(), hub->popupMoveIntoMember.get());
    EXPECT_TRUE(hub->isUImode);
    // A row fills in its texts and pictures when it starts, so a frame has to run before they can
    // be read.
    step();
    auto* item = row<MemberListItem>(hub->parentMoveIntoMemeberList.get());
    EXPECT_EQ(item->CharNum, 2);
    EXPECT_EQ(item->txtCharName->text(), "Duviz");
    EXPECT_EQ(imageName(item->charImg.get()), "Thumb 2");
    EXPECT_EQ(imageName(item->btnMoveInBg.get()), "Move in");
    EXPECT_EQ(item->txtMoveIn->text(), "Move In");
    // Opening it again rebuilds it.
    hub->SetMoveIntoMemberList();
    step();
    EXPECT_EQ(hub->parentMoveIntoMemeberList->childCount(), 1);

    // The rebuilt list holds a new row, so the pointer taken from the earlier one must not be used
    // any more.
    item = row<MemberListItem>(hub->parentMoveIntoMemeberList.get());
    // The choice is reset to -1 so that the 2 expected below can only have come from the row.
    hub->selectedCharNum = -1;
    item->SelectMoveIntoMember();
    EXPECT_EQ(hub->selectedCharNum, 2);
    EXPECT_EQ(hub->CurrentPopup2.get(), hub->popupMoveIntoMemberCheck.get());
    EXPECT_EQ(imageName(hub->MemberCheckCharThumb.get()), "Thumb 2");
}

TEST_F(LodgingTest, ARowWhoseMemberHadARoomWhenItStartedShowsMovingInAndDoesNothing) {
    unlockMembers(3);
    startVillage();
    // The list filters by the roster entry, filled at start-up, while the row reads the saved key
    // when it starts. Writing the key now makes the two disagree: member 2 is listed, yet its row
    // shows the moved-in state.
    store().setInt("haveRoom_Char2", 1);  // saved, while the roster entry still says no room
    hub->SetMoveIntoMemberList();
    step();
    // All three members are listed, so position 2 is member 2.
    auto* item = row<MemberListItem>(hub->parentMoveIntoMemeberList.get(), 2);
    EXPECT_EQ(item->txtMoveIn->text(), "Moving In");
    EXPECT_EQ(imageName(item->btnMoveInBg.get()), "Moved in");
    item->SelectMoveIntoMember();
    EXPECT_FALSE(hub->CurrentPopup2);
}

TEST_F(LodgingTest, MovingInStoresTheOccupantAndHidesTheFloorTarget) {
    unlockMembers(3);
    // Step 6 is past the guided move-in at step 5, so this is the plain path without gifts or a
    // story advance.
    store().setInt("StoryProgress", 6);
    startVillage();
    step();
    hub->selectedHouseNum = 0;
    hub->selectedFloorNum = 1;
    hub->SetMoveIntoMemberList();
    // Setting the member and opening the confirmation by hand stands in for pressing a row.
    // SelectMoveIntoMemberOK works from the selected lodging, floor and member, so all three must
    // be set before it is called.
    hub->selectedCharNum = 2;
    hub->OpenPopup2(hub->popupMoveIntoMemberCheck.get());
    // The target is switched on first so that the check below can show that confirming hides it.
    house().Dummys[0]->setActive(true);
    hub->SelectMoveIntoMemberOK();
    EXPECT_FALSE(hub->CurrentPopup2);
    EXPECT_FALSE(hub->CurrentPopup);
    EXPECT_FALSE(hub->popupMoveIntoMember->activeSelf());
    EXPECT_FALSE(house().Dummys[0]->activeSelf());
    // The roster entry and the saved key must change together: the list filters by the first, a
    // starting row reads the second.
    EXPECT_TRUE(story->characters[2].haveRoom);
    EXPECT_EQ(flushed("House0-1_isEmpty"), 2);
    EXPECT_EQ(flushed("haveRoom_Char2"), 1);
    EXPECT_EQ(flushed("CurrentWall_0_1"), 1);
    // Only the guided first move-in gives the wallpaper and roof.
    EXPECT_EQ(catalogue->WallItems[0].Type, 0);
    EXPECT_FALSE(log().contains("DelayGoNext()"));

    // The room follows at the next start-up.
    restartProcess();
    // This test never saved the repair itself, so the lodging's keys are written here. The
    // occupant is not written again and must come from what the move-in flushed.
    repaired(1);
    startVillage();
    EXPECT_NE(house().Walls[0]->transform()->find("Room2"), nullptr);
}

TEST_F(LodgingTest, TheGuidedFirstMoveInGivesTheFirstWallAndRoofAndPlacesTheFigures) {
    unlockMembers(2);
    store().setInt("StoryProgress", 5);
    startVillage();
    step();  // the catalogue's overlay
    // Two walls can be picked before the gift and one after it, so the gift has to lower the count
    // as well as change the item's type.
    ASSERT_EQ(catalogue->PickableItemCountWall, 2);
    hub->selectedHouseNum = 0;
    hub->selectedFloorNum = 1;
    hub->selectedCharNum = 0;
    hub->SelectMoveIntoMemberOK();
    EXPECT_EQ(catalogue->WallItems[0].Type, 1);
    EXPECT_EQ(catalogue->RoofItems[0].Type, 1);
    // The item keys count from 1 while the arrays count from 0, so WallItems[0] is saved as
    // DecoItemInWall1_Type.
    EXPECT_EQ(flushed("DecoItemInWall1_Type"), 1);
    EXPECT_EQ(flushed("DecoItemInRoof1_Type"), 1);
    EXPECT_EQ(catalogue->PickableItemCountWall, 1);
    EXPECT_EQ(catalogue->PickableItemCountRoof, 1);
    ASSERT_TRUE(hub->Zoda);
    ASSERT_TRUE(hub->Diduzod);
    // The two figures stand two units apart at the same height and face each other: the left one
    // idles to the right, the right one to the left.
    EXPECT_EQ(hub->Zoda->transform()->position(), Vec3(-13, -8.7f, 0));
    EXPECT_EQ(hub->Diduzod->transform()->position(), Vec3(-11, -8.7f, 0));
    EXPECT_EQ(hub->Zoda->getComponent<engine::Animator>()->currentState(), "idleRight");
    EXPECT_EQ(hub->Diduzod->getComponent<engine::Animator>()->currentState(), "idleLeft");
    EXPECT_TRUE(log().contains("DelayGoNext()"));
}

TEST_F(LodgingTest, TheMoveInGuidePointsAtTheFirstRowsButtonHalfASecondLaterAtStep5Only) {
    struct Case {
        int progress, unlocked;
        bool guide;
    };
    // The guide needs both step 5 and at least one member. The second case breaks the first
    // condition and the third breaks the other.
    for (Case c : {Case{5, 2, true}, Case{6, 2, false}, Case{5, 0, false}}) {
        SCOPED_TRACE(c.progress * 10 + c.unlocked);
        restartProcess();
        store().setInt("StoryProgress", c.progress);
        startVillage();
        // No member at all: the story's own start-up unlocks members 0 and 1.
        if (c.unlocked == 0) hub->currentMemberCnt = 0;
        // Any guide left by start-up is dropped, so one found later must come from opening the
        // list.
        story->nowGuideObj = nullptr;
        hub->SetMoveIntoMemberList();
        // The checks at 0.4 s and 0.6 s lie on either side of the half-second delay, so a guide
        // that comes too early fails as well as one that comes too late.
        runFor(0.4);
        EXPECT_FALSE(story->nowGuideObj);
        runFor(0.2);
        ASSERT_EQ(static_cast<bool>(story->nowGuideObj), c.guide);
        if (c.guide) {
            EXPECT_EQ(story->nowGuideObj->transform()->parent(), hub->popupMoveIntoMember->transform());
        }
    }
}

TEST_F(LodgingTest, TheLodgingListShowsEveryRepairedLodgingWithItsOccupantsAndLabels) {
    repaired(2);
    store().setInt("House0-1_isEmpty", 0);
    startVillage();
    // Interior() both fills the list and opens its popup, so no separate OpenPopup call is needed.
    hub->Interior();
    EXPECT_EQ(rows(hub->parentHouseList.get()), (std::vector<std::string>{"ListItemHouseState0"}));
    EXPECT_EQ(hub->CurrentPopup.get(), hub->popupSelectableHouseArea.get());
    step();
    auto* item = row<HouseListItem>(hub->parentHouseList.get());
    EXPECT_EQ(item->houseNum, 0);
    EXPECT_FALSE(item->Lock2F->activeSelf());  // two floors
    // Titles count from 1, so lodging 0 is "Home 1".
    EXPECT_EQ(item->txtHouseTitle->text(), "Home 1");
    // Member 0 is a real occupant, which is why an empty floor is marked -1 and has an empty name.
    EXPECT_EQ(item->charNum1F, 0);
    EXPECT_EQ(item->charNum2F, -1);
    EXPECT_EQ(item->txt1FOccupantName->text(), "Zoda");
    EXPECT_EQ(imageName(item->imgThumbnail_1F.get()), "Thumb 0");
    EXPECT_EQ(item->txt2FOccupantName->text(), "");
    EXPECT_EQ(item->txtHouse1F->text(), "1st Floor");
    EXPECT_EQ(item->txtHouse2F->text(), "2nd Floor");
    EXPECT_EQ(item->txtHouseExterior->text(), "Appearance");
    EXPECT_EQ(item->txtExteriorName->text(), "Roof & Walls");
    EXPECT_EQ(item->txtNeedExtension->text(), "Expansion Needed");
    EXPECT_TRUE(log().contains("currentProgressNum : 0"));
}

// The list makes one row per counted lodging: a damaged count cannot make more.
TEST_F(LodgingTest, ASavedLodgingCountBeyondTheVillagesLodgingsIsHeldToThemWithAWarning) {
    struct Case {
        int saved;
        size_t rows;  // beyond the lodgings: one row each
    };
    // A count of 50 is cut to the number of lodgings in the scene and -5 is raised to 0, both with
    // a warning; 1 is in range and passes silently.
    for (const Case& c : {Case{50, 0}, Case{-5, 0}, Case{1, 1}}) {
        SCOPED_TRACE(c.saved);
        newGame();
        repaired(1);
        store().setInt("HouseCnt", c.saved);
        // The log is emptied so that a warning from an earlier case cannot satisfy this one.
        log().clear();
        startVillage();
        // The expected number for an oversized count comes from the hub itself, so adding lodgings
        // to the scene does not break the test.
        const size_t expected = c.saved > 1 ? hub->Houses.size() : c.rows;
        hub->SetHouseStateList();
        EXPECT_EQ(hub->parentHouseList->children().size(), expected);
        EXPECT_EQ(
            log().contains(engine::LogLevel::Warning, "The saved \"HouseCnt\" " + std::to_string(c.saved)),
            c.saved != 1);
    }
}

TEST_F(LodgingTest, AOneFloorLodgingKeepsItsUpperFloorCovered) {
    repaired(1);
    startVillage();
    hub->SetHouseStateList();
    // No frame runs between building the list and this check, so the cover must already be in
    // place when the list opens.
    EXPECT_TRUE(row<HouseListItem>(hub->parentHouseList.get())->Lock2F->activeSelf());
}

TEST_F(LodgingTest, TheLodgingListGuideNeedsBlock2AndStep6) {
    struct Case {
        int block, progress;
        bool guide;
    };
    // The second case has the right block but the wrong step, the third the right step but the
    // wrong block; either mismatch must suppress the guide.
    for (Case c : {Case{2, 6, true}, Case{2, 7, false}, Case{3, 6, false}}) {
        SCOPED_TRACE(c.block * 10 + c.progress);
        restartProcess();
        repaired(1);
        store().setInt("House0-1_isEmpty", 0);
        startVillage();
        // Block and step are set on the running objects after start-up, so the list is judged by
        // their current values and not by the save.
        hub->currentProgressNum = c.progress;
        story->DialogIndex = c.block;
        story->nowGuideObj = nullptr;
        hub->SetHouseStateList();
        runFor(0.6);
        ASSERT_EQ(static_cast<bool>(story->nowGuideObj), c.guide);
        if (c.guide) {
            EXPECT_EQ(story->nowGuideObj->transform()->parent(), hub->popupSelectableHouseArea->transform());
        }
    }
}

TEST_F(LodgingTest, TheRowButtonsHandTheChoiceOverToTheHouseScene) {
    struct Case {
        const char* button;
        int progress;
        bool loads;
        int floor;
        const char* mode;
    };
    // The upper floor has no occupant, so its button does nothing. The exterior opens from step 7
    // on: at 6 it is ignored, at 7 it loads with floor 0, which stands for no single floor.
    for (Case c : {Case{"1F", 0, true, 1, "Interior"}, Case{"2F", 0, false, 0, ""},
                   Case{"Exterior", 6, false, 0, ""}, Case{"Exterior", 7, true, 0, "Area"}}) {
        SCOPED_TRACE(std::string(c.button) + " at " + std::to_string(c.progress));
        restartProcess();
        repaired(1);
        store().setInt("House0-1_isEmpty", 0);
        // An empty scene is enough here, because the test looks only at which scene becomes active
        // and which keys were handed over.
        engine().registerScene("House", [] {});
        startVillage();
        hub->currentProgressNum = c.progress;
        // This marker value reveals whether a refused button wrote the mode anyway.
        store().setString("HouseMode", "untouched");
        hub->SetHouseStateList();
        step();
        auto* item = row<HouseListItem>(hub->parentHouseList.get());
        std::string button = c.button;
        if (button == "1F") item->Select1F();
        if (button == "2F") item->Select2F();
        if (button == "Exterior") item->SelectExterior();
        step();
        EXPECT_EQ(engine().activeSceneName(), c.loads ? "House" : "Main");
        if (!c.loads) {
            EXPECT_EQ(store().getString("HouseMode", ""), "untouched");
            continue;
        }
        // The store carries the choice to the house scene, so lodging, floor and mode must all be
        // flushed by the time it is active.
        EXPECT_EQ(flushed("SelectedHouseNumber"), 0);
        EXPECT_EQ(flushed("SelectedFloor"), c.floor);
        EXPECT_EQ(std::get<std::string>(store().flushedValues().at("HouseMode")), c.mode);
    }
}

TEST_F(LodgingTest, GoToHouseStoresTheModeAndLoadsTheHouseScene) {
    engine().registerScene("House", [] {});
    startVillage();
    hub->GoToHouse("Area");
    step();
    // at() throws if the mode was never flushed and std::get throws if it was stored as another
    // type, so either mistake fails the test.
    EXPECT_EQ(std::get<std::string>(store().flushedValues().at("HouseMode")), "Area");
    EXPECT_EQ(engine().activeSceneName(), "House");
}

// The step advances in the hub and in the store only from 12; at 11 both stay as they are and the
// story gets no signal. The popup closes in either case.
TEST_F(LodgingTest, MemberApprovalMovesStep12To13AndClosesThePopup) {
    struct Case {
        int progress, after;
        bool advances;
    };
    for (Case c : {Case{12, 13, true}, Case{11, 11, false}}) {
        SCOPED_TRACE(c.progress);
        restartProcess();
        store().setInt("StoryProgress", c.progress);
        startVillage();
        ASSERT_EQ(hub->currentProgressNum, c.progress);
        hub->OpenPopup(hub->popupMemberView.get());
        // Clearing the log keeps start-up lines out of the DelayGoNext() check.
        log().clear();
        hub->MemberApproval();
        EXPECT_EQ(hub->currentProgressNum, c.after);
        EXPECT_EQ(store().getInt("StoryProgress", 0), c.after);
        EXPECT_EQ(log().contains("DelayGoNext()"), c.advances);
        EXPECT_FALSE(hub->popupMemberView->activeSelf());
    }
}

TEST_F(LodgingTest, AFigureIsMovedWhenThereAndMadeFromItsTemplateByRosterNameWhenNot) {
    startVillage();
    // With the hub's own figure cleared, the call has to make a new one and put it back into this
    // field.
    hub->Zeroze = nullptr;
    engine::GameObject* made = hub->SetCharObj("Zeroze", nullptr, 3, -9, 0);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(hub->Zeroze.get(), made);
    EXPECT_EQ(made->name(), "Zeroze");
    EXPECT_EQ(made->transform()->parent(), hub->charParent.get());
    EXPECT_EQ(made->transform()->position(), Vec3(3, -9, 0));
    EXPECT_EQ(spriteName(made), "Figure 3");

    // When a figure is passed in, it is just moved. The name plays no part, which is why one that
    // is not in the roster works here.
    engine::GameObject* moved = hub->SetCharObj("anything", made, -1, -8, 0);
    EXPECT_EQ(moved, made);
    EXPECT_EQ(made->transform()->position(), Vec3(-1, -8, 0));
    // Each Animator in the scene must be matched by a child of charParent, so an extra figure made
    // outside it would break the equality.
    EXPECT_EQ(hub->charParent->childCount(),
              static_cast<int>(engine::findObjectsOfType<engine::Animator>().size()));

    // Without a figure and without a roster entry there is nothing to make, and the result is
    // null.
    EXPECT_EQ(hub->SetCharObj("Nobody", nullptr, 0, 0, 0), nullptr);
}

TEST_F(LodgingTest, ADelayedPlacementWaitsAndSurvivesTheHubGoingAway) {
    startVillage();
    engine::GameObject* figure = hub->SetCharObj("Duviz", nullptr, 0, 0, 0);
    story->startRoutine(hub->SetCharDelay("Duviz", figure, 5, -9, 0, 1.0f));
    // 0.9 s is just short of the one-second delay and the next 0.2 s passes it.
    runFor(0.9);
    EXPECT_EQ(figure->transform()->position(), Vec3(0, 0, 0));
    runFor(0.2);
    EXPECT_EQ(figure->transform()->position(), Vec3(5, -9, 0));

    // The routine runs on the story player, which outlives the hub.
    story->startRoutine(hub->SetCharDelay("Duviz", figure, 1, 1, 0, 1.0f));
    // The wait is still running when the hub is destroyed. After 1.5 s it has ended, and the
    // figure must still be at its last place: a placement whose hub is gone is dropped.
    engine::destroy(hub->gameObject());
    runFor(1.5);
    EXPECT_EQ(figure->transform()->position(), Vec3(5, -9, 0));
}

TEST_F(LodgingTest, UpgradingAHouseGoesThroughTheHouseLevels) {
    // The level manager is created inside the start-up callback, so it is part of the scene the
    // hub works with. One upgrade takes the house to level 2, which is also its maximum here.
    startVillage([](MainManager&) {
        auto* levels =
            engine::GameObject::create("HouseBuildingManager")->addComponent<HouseBuildingManager>();
        HouseBuildingManager::HouseData house;
        house.maxLevel = 2;
        levels->houses.push_back(house);
    });
    hub->UpgradeHouse(0);
    EXPECT_EQ(store().getInt("House_0_Level", 0), 2);
    EXPECT_EQ(HouseBuildingManager::Instance->GetHouse(0)->currentLevel, 2);
    // With the manager destroyed, the same call must end in a warning instead of using the old
    // instance.
    engine::destroy(HouseBuildingManager::Instance->gameObject());
    hub->UpgradeHouse(0);
    EXPECT_TRUE(log().contains(engine::LogLevel::Warning, "UpgradeHouse: no house levels in this scene"));
}

}  // namespace
