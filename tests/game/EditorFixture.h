#pragma once
// The house editor on its own: a screen canvas with the editor's part of
// "House" (scenes::buildHouseEditorOn), a small catalogue, a main camera and
// the house-level manager. Tests set saved keys or the catalogue's counts
// before start(), then drag, tap and step as a player would.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "engine/world/Sprite.h"
#include "house/GridSlot.h"
#include "house/HouseDecorationManager.h"
#include "house/HouseEditorView.h"
#include "house/HouseManager.h"
#include "house/InventoryItem.h"
#include "house/InventoryTracker.h"
#include "house/PlacedItem.h"
#include "hub/DecoItemDataMng.h"
#include "hub/HouseBuildingManager.h"
#include "scenes/HouseSceneEditor.h"
#include "story/DialogueSystem.h"
#include "support/GameTest.h"
#include "support/TempDir.h"

namespace editor_test {

using engine::Vec2;
using State = GridSlot::SlotState;

struct ItemSpec {
    int index;
    std::string name;
    int w, h, count;
};

// Sofa 3x2, Table 2x2, Bed 2x1, Lamp 1x1: the guide's first two items are 0 and 1.
inline std::vector<ItemSpec> defaultItems() {
    return {{0, "Sofa", 3, 2, 2}, {1, "Table", 2, 2, 2}, {2, "Bed", 2, 1, 1}, {3, "Lamp", 1, 1, 5}};
}

class EditorTest : public testing_support::EngineTest {
  protected:
    // A save file on disk goes before its folder does.
    ~EditorTest() override {
        if (!fileStore.empty())
            engine().setPreferenceStore(std::make_unique<engine::MemoryPreferenceStore>());
    }

    std::vector<ItemSpec> items = defaultItems();
    int level = 1;                    // "House_0_Level"
    int level1 = 1;                   // "House_1_Level"
    int storyProgress = 14;           // past the guided first decoration unless a test says otherwise
    int house = 0;                    // "SelectedHouseNumber"
    bool withStory = false;           // a story player of one three-line block in the scene
    std::filesystem::path fileStore;  // set by useFileStore: the save is a file on disk
    std::unique_ptr<testing_support::TempDir> saveDir;  // made by tempSave

    scenes::HouseEditorParts parts;
    HouseDecorationManager* editor = nullptr;
    DialogueSystem* story = nullptr;

    // The save the game reads and writes (the memory store, or the file).
    engine::PreferenceStore& prefs() { return engine().prefs(); }
    // From now on the save is the file `path`, written at the end of a frame as in
    // the game (store() is no longer the save then).
    void useFileStore(const std::filesystem::path& path) {
        fileStore = path;
        engine().setPreferenceStore(std::make_unique<engine::FilePreferenceStore>(path));
    }
    // The save file in a folder of this case's own, removed when the case ends.
    std::filesystem::path tempSave(const std::string& tag) {
        saveDir = std::make_unique<testing_support::TempDir>("layout-" + tag);
        return *saveDir / "prefs.json";
    }
    // Kills the process (writes not yet made are lost) and launches a fresh
    // engine on the same save, with the editor's scene registered again.
    void killAndRelaunch() {
        if (!fileStore.empty()) static_cast<engine::FilePreferenceStore&>(prefs()).abandon();
        story = nullptr;
        if (fileStore.empty()) {
            restartProcess();
            return;
        }
        newGame();
        useFileStore(fileStore);
    }

    content::Catalogue catalogue() const {
        content::Catalogue c;
        for (const auto& s : items) {
            DecoItemDataMng::Item it;
            it.Index = s.index;
            it.Name = {s.name};
            it.gridWidth = s.w;
            it.gridHeight = s.h;
            it.count = s.count;
            it.Thumb = sprite(s.name + " icon");
            it.Image = sprite(s.name);
            c.DecoItems.push_back(it);
        }
        return c;
    }
    static engine::Sprite* sprite(const std::string& name) {
        engine::Sprite* s = engine::Sprite::find(name);
        return s ? s : engine::Sprite::make(name, 1, 1);
    }

    // Builds the scene and runs until the editor is set up and the layout loaded.
    void build() {
        engine().registerScene("House", [this] {
            content::Catalogue c = catalogue();
            auto* cat = engine::GameObject::create("DecoItemDataMng")->addComponent<DecoItemDataMng>();
            cat->DecoItems = c.DecoItems;
            auto* levels =
                engine::GameObject::create("HouseBuildingManager")->addComponent<HouseBuildingManager>();
            levels->isHouseScene = true;
            for (int n = 0; n < 2; ++n) {
                HouseBuildingManager::HouseData h;
                h.houseNumber = n;
                h.maxLevel = 2;
                levels->houses.push_back(h);
            }
            engine::GameObject::create("Main Camera")->addComponent<engine::Camera>();
            if (withStory && !DialogueSystem::instance()) {
                engine::Resources::overrideText(
                    "Data/DialogueData",
                    "dialogueID,isBreak,eventNum,charIndex,position,faceNum,Kor,Eng\n"
                    "0,FALSE,0,,0,0,a,One\n0,FALSE,0,,0,0,b,Two\n0,FALSE,0,,0,0,c,Three\n");
                story = engine::GameObject::create("DialogueSystem")->addComponent<DialogueSystem>();
                story->clickGuide = {"ClickGuide", [](engine::Transform* parent) {
                                         return engine::GameObject::create<engine::RectTransform>(
                                             "ClickGuide", parent);
                                     }};
            }
            auto* canvas = engine::GameObject::create<engine::RectTransform>("CanvasHouse");
            canvas->addComponent<engine::Canvas>();
            canvas->addComponent<engine::GraphicRaycaster>();
            parts = scenes::buildHouseEditorOn(canvas, nullptr, &c);
        });
        prefs().setInt("House_0_Level", level);
        prefs().setInt("House_1_Level", level1);
        prefs().setInt("StoryProgress", storyProgress);
        prefs().setInt("SelectedHouseNumber", house);
        engine().loadSceneNow("House");
        editor = parts.editor;
    }
    void start(bool open = true) {
        build();
        runFor(0.6);
        ASSERT_TRUE(editor->IsInitialized());
        if (open) parts.view->Open();
        step();
    }

    // --- what the player sees ---
    GridSlot* cell(int x, int y, int floor = 1) const { return editor->slotAt(floor - 1, x, y); }
    State state(int x, int y, int floor = 1) const { return cell(x, y, floor)->GetCurrentState(); }

  public:
    engine::Color cellColour(int x, int y, int floor = 1) const {
        return cell(x, y, floor)->getComponent<engine::Image>()->color();
    }

  protected:
    Vec2 screenOf(engine::GameObject* go) const {
        auto* rt = static_cast<engine::RectTransform*>(go->transform());
        return editor->toScreen(rt->worldCenter());
    }
    // The centre of cell (x, y) on screen, also for cells beyond the grid's edges.
    Vec2 cellCentre(int x, int y, int floor = 1) const {
        Vec2 origin = screenOf(cell(0, 0, floor)->gameObject());
        Vec2 diagonal = screenOf(cell(1, 1, floor)->gameObject()) - origin;
        return origin + Vec2{diagonal.x * static_cast<float>(x), diagonal.y * static_cast<float>(y)};
    }
    // Where the pointer goes so that an item of w x h cells starts at (x, y).
    Vec2 footprintCentre(int x, int y, int w, int h, int floor = 1) const {
        Vec2 a = cellCentre(x, y, floor), b = cellCentre(x + w - 1, y + h - 1, floor);
        return (a + b) * 0.5f;
    }
    Tovrin::InventoryItem* entry(int index) const {
        engine::GameObject* go = engine::findObject("InventoryItem_" + std::to_string(index));
        return go ? go->getComponent<Tovrin::InventoryItem>() : nullptr;
    }
    const ItemSpec& spec(int index) const {
        for (const auto& s : items)
            if (s.index == index) return s;
        return items.front();
    }
    engine::GameObject* placed(const std::string& name) const { return engine::findObject(name); }
    int count(int position) const { return editor->decoItemCounts[static_cast<size_t>(position)]; }
    std::string saved(int n = 0) { return prefs().getString("HouseData_" + std::to_string(n), ""); }

    // --- what the player does (the pointer in screen pixels, one frame a step) ---
    void press(Vec2 p) {
        engine().input().pointerDown(p);
        step();
    }
    void moveTo(Vec2 from, Vec2 to, int steps = 6) {
        for (int i = 1; i <= steps; ++i) {
            engine().input().pointerMove(
                Vec2::lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
            step();
        }
    }
    void release(Vec2 p) {
        engine().input().pointerUp(p);
        step();
    }
    void drag(Vec2 from, Vec2 to) {
        press(from);
        moveTo(from, to);
        release(to);
    }
    // Drags bar entry `index` so that the item starts at cell (x, y) of `floor`.
    void dragToCell(int index, int x, int y, int floor = 1) {
        const ItemSpec& s = spec(index);
        drag(screenOf(entry(index)->gameObject()), footprintCentre(x, y, s.w, s.h, floor));
    }
    // Presses an entry and holds the drag over cell (x, y) (not released).
    void holdOver(int index, int x, int y) {
        const ItemSpec& s = spec(index);
        Vec2 from = screenOf(entry(index)->gameObject());
        press(from);
        moveTo(from, footprintCentre(x, y, s.w, s.h));
    }
    void tap(Vec2 p) {
        press(p);
        release(p);
    }
};

}  // namespace editor_test
