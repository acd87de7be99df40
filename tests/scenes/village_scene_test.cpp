// The village of "Main" as the game builds it: the camera and its limits
// against the story's camera positions, the objects the hub, the story and
// the taps find by name, the catalogue with its room templates and the
// figure templates, and a repair and a move-in played through the scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Animator.h"
#include "engine/world/Camera.h"
#include "engine/world/Collider2D.h"
#include "engine/world/SpriteRenderer.h"
#include "house/Room.h"
#include "hub/CamCtrl.h"
#include "hub/DecoItemDataMng.h"
#include "hub/HouseBuildingManager.h"
#include "hub/MainManager.h"
#include "scenes/Scenes.h"
#include "story/DialogueSystem.h"
#include "support/GameTest.h"

namespace {

using engine::GameObject;

// Loads the real "Main" through registerScenes, then takes the hub and the camera control from
// their singletons after one frame. Anything that should be in the store when the scene starts has
// to be written before load is called.
class VillageScene : public testing_support::EngineTest {
  protected:
    void load() {
        scenes::registerScenes(engine());
        engine().loadSceneNow("Main");
        step();
        hub = MainManager::Instance.get();
        ASSERT_NE(hub, nullptr);
        ctrl = CamCtrl::instance.get();
        ASSERT_NE(ctrl, nullptr);
    }
    // The reference is tested first, so an object the scene never set gives false and a failed
    // expectation instead of a crash.
    static bool hasCollider(const engine::Ref<GameObject>& go) {
        return go && go->getComponent<engine::Collider2D>() != nullptr;
    }
    // Taps the world object where it shows on the screen.
    void tapWorld(GameObject* go) {
        // The position is projected through the camera at the time of the tap, so it stays right
        // after the camera has moved. The tap then goes through the normal input path, where an
        // open panel can take it before the world does.
        engine::Vec3 s = ctrl->cam->worldToScreenPoint(go->transform()->position());
        tapAt({s.x, s.y});
    }
    MainManager* hub = nullptr;
    CamCtrl* ctrl = nullptr;
};

TEST_F(VillageScene, ThePairsFeetStayInViewOverTheMenuWhereverTheStoryStandsThem) {
    // Where the story places the first two members, with the camera it puts there.
    struct Place {
        float camX, zoda, diduzod;
    };
    for (int width : {1920, 2520}) {
        for (Place p : {Place{-82, -75, -77}, Place{-40, -37, -35}}) {
            SCOPED_TRACE(std::to_string(width) + " camera " + std::to_string(p.camX));
            useScreen(width, 1080);
            load();
            ctrl->MovePos({p.camX, -5, -10});
            hub->Zoda = hub->SetCharObj("Zoda", hub->Zoda.get(), p.zoda, -9, 0);
            hub->Diduzod = hub->SetCharObj("Diduzod", hub->Diduzod.get(), p.diduzod, -8.8f, 0);
            step(2);
            engine::Canvas::forceUpdateCanvases();
            engine::Vec2 bar[4];
            auto* menu = engine().find("CanvasHUD/UImenu/MenuBar")->getComponent<engine::Image>();
            ASSERT_TRUE(menu->screenCorners(bar));
            for (GameObject* figure : {hub->Zoda.get(), hub->Diduzod.get()}) {
                ASSERT_NE(figure, nullptr);
                engine::Bounds b = figure->getComponent<engine::SpriteRenderer>()->bounds();
                engine::Vec3 lo = ctrl->cam->worldToScreenPoint(b.min()),
                             hi = ctrl->cam->worldToScreenPoint(b.max());
                bool apart = hi.x < bar[0].x || lo.x > bar[2].x || lo.y > bar[1].y;
                EXPECT_TRUE(apart) << figure->name() << " stands behind the menu bar";
            }
            newGame();
        }
    }
}

// The limits are distances from the camera's starting position, not world coordinates: the allowed
// x runs from start.x minus the left limit to start.x plus the right one. Every place listed must
// fall inside, so moving the start shifts the whole range and may need new limits.
TEST_F(VillageScene, TheCameraLimitsHoldEveryPlaceTheStoryMovesItTo) {
    load();
    EXPECT_EQ(ctrl->gameObject(), engine::Camera::main()->gameObject());
    const engine::Vec3 start = ctrl->startCamPos;
    for (float x : {-82.f, -42.f, -13.f, -40.f, -32.f, 12.f, 10.f}) {
        EXPECT_GE(x, start.x - ctrl->posLimitHorizontalLeft) << x;
        EXPECT_LE(x, start.x + ctrl->posLimitHorizontalRight) << x;
    }
    EXPECT_GE(-5.f, start.y - ctrl->posLimitVerticalBottom);
    EXPECT_LE(-5.f, start.y + ctrl->posLimitVerticalTop);
    // The story's zoom, and the left end that leads west from step 17.
    EXPECT_LE(ctrl->zoomInLimit, 7);
    EXPECT_GE(ctrl->zoomOutLimit, 7);
    EXPECT_LT(start.x - ctrl->posLimitHorizontalLeft, 1 - ctrl->posLimitHorizontalLeft);
}

// House 0's yard, where the furniture placed in its editor stands, can be
// dragged into view whole, clear of the menu bar, at the default zoom.
TEST_F(VillageScene, HouseZerosYardComesWholeAboveTheMenuBarAtTheDefaultZoom) {
    store().setInt("StoryProgress", 20);
    store().setInt("DialogIndex", 20);
    load();
    step(2);
    ASSERT_TRUE(ctrl->controlable);
    ctrl->MovePos({-50.5f, -5, -10});
    // A drag upward takes the camera down, past its lowest point.
    auto& in = engine().input();
    in.pointerDown({960, 100});
    step();
    for (int i = 1; i <= 10; ++i) {
        in.pointerMove({960, 100 + 90.f * static_cast<float>(i)});
        step();
    }
    in.pointerUp({960, 1000});
    step();
    EXPECT_FLOAT_EQ(ctrl->cam->orthographicSize(), 5);
    GameObject* yard = engine().find("House0Yard");
    ASSERT_NE(yard, nullptr);
    const engine::Vec3 bottom = yard->transform()->position() - engine::Vec3{0, 2.2f, 0};  // 4.4 high
    engine::Vec3 bar[4];
    static_cast<engine::RectTransform*>(engine().find("CanvasHUD/UImenu/MenuBar")->transform())
        ->getWorldCorners(bar);
    EXPECT_GE(ctrl->cam->worldToScreenPoint(bottom).y, bar[1].y);
}

// Where the story points at a village object, the camera it has then shows
// that object clear of the screen-edge strips where the interface sits (300
// pixels left, 500 right, 100 at the top, 120 at the bottom), on every
// phone shape from 16:9 to 21:9.
TEST_F(VillageScene, EveryGuidedTargetIsOnTheScreenWhereTheStoryPointsAtIt) {
    struct Stop {
        const char* target;
        GameObject* (*find)(MainManager&);
        engine::Vec3 camera;
        float zoom;
    };
    // The lodging's guides follow the glide of event 1 and the tap on its ruin
    // (camera at x -13, zoom 7); the wood storage's follow the dispatch
    // board's close (x -40).
    const engine::Vec3 lodging{-13, -5, -10}, storage{-40, -5, -10};
    const Stop stops[] = {
        {"House0Point", [](MainManager& h) { return h.HousePoints[0].get(); }, lodging, 7},
        {"btnRepairComplete",
         [](MainManager& h) { return h.Houses[0].HouseCompleteObjs->findChild("btnRepairComplete"); },
         lodging, 7},
        {"Dummy0-1", [](MainManager& h) { return h.Houses[0].Dummys[0].get(); }, lodging, 7},
        {"Decoration", [](MainManager& h) { return h.Houses[0].HouseObj->findChild("HouseMenu/Decoration"); },
         lodging, 7},
        {"WoodStorageSign", [](MainManager& h) { return h.Buildings[0].BuildingPointSigns.get(); }, storage,
         7},
        {"BuildCompleteOK_0",
         [](MainManager& h) { return h.Buildings[0].BuildCompleteObjs->findChild("BuildCompleteOK_0"); },
         storage, 7},
    };
    for (int width : {1920, 2340, 2520}) {
        SCOPED_TRACE(width);
        restartProcess();
        useScreen(width, 1080);
        load();
        for (const Stop& s : stops) {
            SCOPED_TRACE(s.target);
            ctrl->MovePos(s.camera);
            ctrl->AutoZoom(s.zoom);
            GameObject* go = s.find(*hub);
            ASSERT_NE(go, nullptr);
            auto* collider = go->getComponent<engine::Collider2D>();
            ASSERT_NE(collider, nullptr);
            engine::Vec3 p = ctrl->cam->worldToScreenPoint(collider->bounds().center);
            EXPECT_GE(p.x, 300);
            EXPECT_LE(p.x, static_cast<float>(width) - 500);
            EXPECT_GE(p.y, 120);
            EXPECT_LE(p.y, 1080 - 100);
        }
    }
}

// Taps and story steps find these objects by name, so a renamed object still draws but no longer
// responds. The names, colliders and parents are checked together for that reason.
TEST_F(VillageScene, BuildingZeroCarriesTheNamesTheTapsAndTheStoryUse) {
    load();
    ASSERT_EQ(hub->Buildings.size(), 1u);
    const MainManager::Building& b = hub->Buildings[0];
    EXPECT_EQ(b.BuildingPointSigns->name(), "WoodStorageSign");
    EXPECT_TRUE(hasCollider(b.BuildingPointSigns));
    EXPECT_TRUE(b.BuildingPointSigns->activeSelf());  // shown with its site as soon as the story offers it
    // As a child of the site, the sign appears and disappears with it, which is why its own active
    // flag must already be set.
    EXPECT_EQ(b.BuildingPointSigns->transform()->parent(), b.BuildingPoints->transform());
    ASSERT_NE(b.BuildingFrames->findChild("TimerConstruction"), nullptr);
    // The number at the end of the name is the building's index, here 0.
    GameObject* collect = b.BuildCompleteObjs->findChild("BuildCompleteOK_0");
    ASSERT_NE(collect, nullptr);
    EXPECT_NE(collect->getComponent<engine::Collider2D>(), nullptr);
    EXPECT_TRUE(b.textLeftTime);
    EXPECT_GT(b.buildTime, 0);
    // The bounds leave 4 units on either side of -41, so the building stays near the story's
    // camera stops at -42 and -40.
    const float x = b.BuildingTransf->position().x;
    EXPECT_GT(x, -45);
    EXPECT_LT(x, -37);
    EXPECT_TRUE(hub->BuildingDustPref);
}

// The lodging's counterpart of the building test. The numbers in a target's name are the house and
// then the floor, counted from 1, so Dummys[1] is "Dummy0-2", the target of floor 2.
TEST_F(VillageScene, LodgingZeroCarriesTheNamesTheTapsAndTheStoryUse) {
    load();
    ASSERT_EQ(hub->Houses.size(), 1u);
    const MainManager::House& h = hub->Houses[0];
    EXPECT_EQ(hub->HousePoints[0]->name(), "House0Point");
    EXPECT_TRUE(hasCollider(hub->HousePoints[0]));
    EXPECT_TRUE(hasCollider(h.HouseObj));
    EXPECT_TRUE(hasCollider(h.Walls[0]));
    EXPECT_NE(h.HouseObj->findChild("HouseMenu/Decoration"), nullptr);
    EXPECT_NE(h.HouseCompleteObjs->findChild("btnRepairComplete"), nullptr);
    ASSERT_EQ(h.Dummys.size(), 2u);
    EXPECT_EQ(h.Dummys[0]->name(), "Dummy0-1");
    EXPECT_EQ(h.Dummys[1]->name(), "Dummy0-2");
    // Floor 2's target shows with its floor: nothing else shows it.
    EXPECT_TRUE(h.Dummys[1]->activeSelf());
    EXPECT_EQ(h.DummyMents[0]->text(), "Place Member");
    // These lists run parallel to Houses and are used with the same index, so one lodging means
    // one entry in each.
    EXPECT_EQ(hub->HouseFrames.size(), 1u);
    EXPECT_EQ(hub->HouseContruct.size(), 1u);
    EXPECT_EQ(hub->textLeftTime2.size(), 1u);
    const float x = h.HouseObj->transform()->position().x;
    EXPECT_GE(x, -22);
    EXPECT_LE(x, -13);
    EXPECT_EQ(HouseBuildingManager::Instance->houses[0].houseNumber, 0);
}

TEST_F(VillageScene, TheRepairCountdownReadsAtTheStartingZoom) {
    load();
    engine::Text* countdown = hub->textLeftTime2[0].get();
    ASSERT_NE(countdown, nullptr);
    // Canvas units are a hundredth of a world unit; the camera shows 2 x size units over 1080 pixels.
    float worldHeight =
        static_cast<float>(countdown->fontSize()) * countdown->transform()->parent()->lossyScale().y;
    float pixels = worldHeight * 1080 / (2 * ctrl->cam->orthographicSize());
    EXPECT_GE(pixels, 40) << "font " << countdown->fontSize();
}

// The world labels stand on plates beside what they name: at the village's
// zoom their letters are at least 30 pixels high, no plate covers the
// picture it labels, and the labels shown together do not cover each other.
TEST_F(VillageScene, WorldLabelsStandOnPlatesClearOfTheirPicturesAndReadAtTheVillagesZoom) {
    load();
    struct Box {
        float x0, y0, x1, y1;
        bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    };
    auto boxOf = [](const engine::Vec3 c[4]) {
        Box b{c[0].x, c[0].y, c[0].x, c[0].y};
        for (int i = 1; i < 4; ++i)
            b = {std::min(b.x0, c[i].x), std::min(b.y0, c[i].y), std::max(b.x1, c[i].x),
                 std::max(b.y1, c[i].y)};
        return b;
    };
    auto plateOf = [&](engine::Text* label) {
        engine::Vec3 c[4];
        static_cast<engine::RectTransform*>(label->transform()->parent())->getWorldCorners(c);
        return boxOf(c);
    };
    auto pictureOf = [&](GameObject* go) {
        engine::Vec3 c[4];
        EXPECT_TRUE(go->getComponent<engine::SpriteRenderer>()->worldCorners(c)) << go->name();
        return boxOf(c);
    };
    const MainManager::Building& b = hub->Buildings[0];
    const MainManager::House& h = hub->Houses[0];
    struct Case {
        const char* what;
        engine::Text* label;
        GameObject* picture;
    };
    const Case cases[] = {
        {"building name", b.textBuildingTitle.get(), b.BuildingFrames.get()},
        {"building countdown", b.textLeftTime.get(), b.BuildingFrames.get()},
        {"building complete", b.textBuildComplete.get(), b.BuildCompleteObjs->findChild("BuildCompleteOK_0")},
        {"repair title", hub->textBuildingTitle2[0].get(), hub->HouseFrames[0].get()},
        {"repair countdown", hub->textLeftTime2[0].get(), hub->HouseFrames[0].get()},
        {"repair complete", hub->textBuildComplete2[0].get(),
         h.HouseCompleteObjs->findChild("btnRepairComplete")},
        {"place member", h.DummyMents[0].get(), h.Dummys[0].get()},
    };
    const float pixelsPerUnit = 1080 / (2 * ctrl->cam->orthographicSize());
    EXPECT_FLOAT_EQ(ctrl->cam->orthographicSize(), 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.label && c.picture);
        EXPECT_NE(c.label->transform()->parent()->find("Plate"), nullptr);
        float letters =
            static_cast<float>(c.label->fontSize()) * c.label->transform()->parent()->lossyScale().y;
        EXPECT_GE(letters * pixelsPerUnit, 30) << "font " << c.label->fontSize();
        EXPECT_FALSE(plateOf(c.label).overlaps(pictureOf(c.picture)));
    }
    // Shown together: a building's name over its countdown, the repair's title over its countdown.
    EXPECT_FALSE(plateOf(b.textBuildingTitle.get()).overlaps(plateOf(b.textLeftTime.get())));
    EXPECT_FALSE(plateOf(b.textBuildingTitle.get()).overlaps(plateOf(b.textBuildComplete.get())));
    EXPECT_FALSE(plateOf(hub->textBuildingTitle2[0].get()).overlaps(plateOf(hub->textLeftTime2[0].get())));
}

TEST_F(VillageScene, TheCatalogueFigureAndRoomTemplatesAreInPlace) {
    load();
    DecoItemDataMng* catalogue = DecoItemDataMng::instance();
    ASSERT_NE(catalogue, nullptr);
    EXPECT_EQ(catalogue->gameObject()->sceneId(), engine::kPersistentScene);
    EXPECT_TRUE(catalogue->isLoaded);
    EXPECT_EQ(catalogue->WallItems[0].Index, 1);
    EXPECT_EQ(catalogue->RoofItems[0].Index, 1);

    ASSERT_GE(catalogue->Rooms.size(), 4u);
    // The templates are checked through a copy, as the game uses them, so the slot references must
    // point into the copy and not back to the template.
    GameObject* room = engine::instantiate(catalogue->Rooms[1]);
    Room* slots = room->getComponent<Room>();
    ASSERT_NE(slots, nullptr);
    ASSERT_GE(slots->slotCount(), 9);
    // Three things have to agree for every slot: the child's order, its name and its entry in pos.
    // For i = 8 that is the ninth child, "Pos9" and pos[8]. Each slot also needs a collider to be
    // tapped.
    for (int i = 0; i < slots->slotCount(); ++i) {
        EXPECT_EQ(room->child(i)->name(), "Pos" + std::to_string(i + 1));
        EXPECT_EQ(slots->pos[static_cast<size_t>(i)].get(), room->child(i));
        EXPECT_NE(room->child(i)->getComponent<engine::Collider2D>(), nullptr);
    }
    // Pos9 is bought with the single magic stone the repair pays, so a higher cost would leave the
    // player stuck there.
    EXPECT_LE(slots->cost[8], 1);

    ASSERT_EQ(hub->Characters.size(), 4u);
    // One figure for each of the four members, created under the hub's own parent object.
    for (size_t c = 0; c < 4; ++c) {
        GameObject* figure = engine::instantiate(hub->Characters[c], hub->charParent.get());
        auto* anim = figure->getComponent<engine::Animator>();
        ASSERT_NE(anim, nullptr);
        // Village figures take no taps.
        EXPECT_EQ(figure->getComponent<engine::Collider2D>(), nullptr);
    }
}

TEST_F(VillageScene, ThePopupsOfBuildingsAndLodgingsAreHiddenAndCarryTheirTexts) {
    load();
    // The list holds pointers to the hub's references, so a popup that was never set is caught by
    // the assertion before its state and name are read.
    for (auto* popup : {&hub->popupBuildCondition, &hub->popupHouseRepair, &hub->PopupReduceConstruction,
                        &hub->popupReward2, &hub->popupMoveIntoMember, &hub->popupMoveIntoMemberCheck,
                        &hub->popupSelectableHouseArea, &hub->popupMemberView}) {
        ASSERT_TRUE(*popup);
        EXPECT_FALSE((*popup)->activeSelf()) << (*popup)->name();
    }
    EXPECT_EQ(hub->txtHouseRepairTitle->text(), "Repair Home");
    EXPECT_EQ(hub->txtHouseRepairFree->text(), "Repair for Free");
    EXPECT_EQ(hub->txtBuildConditionOK->text(), "OK");
    EXPECT_EQ(hub->txtMoveIntoMemberCheckContent->text(), "Do you want to move this member into the room?");
    EXPECT_EQ(hub->txtSelectableHouseAreaTitle->text(), "Select Interior Area");
    // The title ends in the single ellipsis character, not in three dots.
    EXPECT_EQ(hub->textBuildingTitle2[0]->text(), "Repairing\u2026");
    EXPECT_TRUE(hub->conditionParent);
    EXPECT_TRUE(hub->prefMoveIntoMemberItem);
    EXPECT_TRUE(hub->prefHouseStateItem);
}

TEST_F(VillageScene, TheRepairAndTheFirstMoveInPlayThroughTheScene) {
    setDt(0.05);
    store().setInt("StoryProgress", 3);
    store().setInt("DialogIndex", 1);
    load();
    // The story's lines are not what this test plays: keep its panel out of the way.
    DialogueSystem* story = DialogueSystem::instance();
    auto quiet = [&] {
        story->PanelDialog->setActive(false);
        hub->UiModeDisable();
    };
    quiet();
    tapWorld(hub->HousePoints[0].get());
    ASSERT_TRUE(hub->popupHouseRepair->activeSelf());
    ASSERT_TRUE(engine::EventSystem::click(hub->btnRepairHouse.get()));
    // Hurrying the repair can be put off: the scaffold's popup closes again.
    runFor(0.5);
    tapWorld(hub->HouseContruct[0]->findChild("btnReduceConstruction"));
    ASSERT_TRUE(hub->PopupReduceConstruction->activeSelf());
    ASSERT_TRUE(engine::EventSystem::click(hub->PopupReduceConstruction->findChild("Box/btnReduceCancel")));
    EXPECT_FALSE(hub->PopupReduceConstruction->activeSelf());
    EXPECT_FALSE(hub->isUImode);
    runFor(3.6);
    EXPECT_EQ(store().getInt("HouseCnt", 0), 1);
    EXPECT_TRUE(hub->Houses[0].HouseObj->activeSelf());
    // The scaffold goes with the work: it would cover the lodging's captions.
    EXPECT_FALSE(hub->HouseFrames[0]->activeInHierarchy());

    // The reward marker pays at step 4; the first floor's target then opens the list.
    store().setInt("StoryProgress", 4);
    quiet();
    tapWorld(hub->Houses[0].HouseCompleteObjs->findChild("btnRepairComplete"));
    EXPECT_EQ(store().getInt("MagicStoneAmount", 0), 1);
    EXPECT_TRUE(hub->Houses[0].Dummys[0]->activeSelf());
    hub->ClosePopup();
    runFor(0.5);
    store().setInt("StoryProgress", 5);
    quiet();
    tapWorld(hub->Houses[0].Dummys[0].get());
    ASSERT_TRUE(hub->popupMoveIntoMember->activeSelf());
    step();
    ASSERT_GE(hub->parentMoveIntoMemeberList->childCount(), 1);
    GameObject* first = hub->parentMoveIntoMemeberList->getChild(0)->gameObject();
    EXPECT_EQ(first->name(), "ListItemHouseMember0");
    ASSERT_TRUE(engine::EventSystem::click(first->findChild("Button")));
    ASSERT_TRUE(hub->popupMoveIntoMemberCheck->activeSelf());
    ASSERT_TRUE(engine::EventSystem::click(
        hub->txtMoveIntoMemberCheckOK->gameObject()->transform()->parent()->gameObject()));
    EXPECT_EQ(store().getInt("House0-1_isEmpty", -1), 0);
    EXPECT_EQ(store().getInt("DecoItemInWall1_Type", 0), 1);
    ASSERT_TRUE(hub->Zoda);
    EXPECT_FLOAT_EQ(hub->Zoda->transform()->position().x, -13);
}

}  // namespace
