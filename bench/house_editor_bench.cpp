// The house editor under load: one frame while an item from the bar is
// dragged over a grid holding 100 placed items (goal: under 0.3 ms), and the
// save and the load of a house with 100 placed items on two floors (goal:
// under 1 ms each). Nobody reads the log here, so its lines are not put together.
#include <benchmark/benchmark.h>

#include <memory>

#include "content/CatalogueData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"
#include "house/HouseDecorationManager.h"
#include "house/HouseEditorView.h"
#include "house/HouseManager.h"
#include "house/InventoryItem.h"
#include "hub/DecoItemDataMng.h"
#include "hub/HouseBuildingManager.h"
#include "scenes/HouseSceneEditor.h"

using namespace engine;

namespace {

constexpr double kDt = 1.0 / 60.0;

// The editor's part of "House" on a level-2 house, initialised and loaded.
struct Editor {
    Engine e;
    scenes::HouseEditorParts parts;
    HouseDecorationManager* m = nullptr;

    explicit Editor(int gridWidth, int gridHeight) {
        Log::setConsole(false);
        e.setPreferenceStore(std::make_unique<MemoryPreferenceStore>());
        e.prefs().setInt("House_0_Level", 2);
        e.prefs().setInt("StoryProgress", 20);
        content::Catalogue catalogue = content::loadCatalogue();
        e.registerScene("House", [&] {
            auto* cat = GameObject::create("DecoItemDataMng")->addComponent<DecoItemDataMng>();
            cat->DecoItems = catalogue.DecoItems;
            auto* levels = GameObject::create("HouseBuildingManager")->addComponent<HouseBuildingManager>();
            levels->isHouseScene = true;
            HouseBuildingManager::HouseData house0;
            house0.maxLevel = 2;
            levels->houses.push_back(house0);
            GameObject::create("Main Camera")->addComponent<Camera>();
            auto* canvas = GameObject::create<RectTransform>("CanvasHouse");
            canvas->addComponent<Canvas>();
            canvas->addComponent<GraphicRaycaster>();
            parts = scenes::buildHouseEditorOn(canvas, nullptr, &catalogue);
            parts.editor->gridWidth = gridWidth;
            parts.editor->gridHeight = gridHeight;
        });
        e.loadSceneNow("House");
        m = parts.editor;
        for (int i = 0; i < 40; ++i)
            e.step(kDt);
        parts.view->Open();
        e.step(kDt);
    }
    // 1 x 1 pieces (the armchair) on every other cell, row by row, floor 1 then floor 2.
    void place(int pieces) {
        ItemDataPtr chair = m->ConvertDecoItemToItemData(m->GetDecoItem(8));
        int placedCount = 0;
        for (int f = 1; f <= 2 && placedCount < pieces; ++f)
            for (int y = 0; y < m->gridHeight && placedCount < pieces; ++y)
                for (int x = 0; x < m->gridWidth && placedCount < pieces; ++x) {
                    // A grid with room for twice the pieces gets every other cell; a full one every cell.
                    bool roomy = m->gridWidth * m->gridHeight >= 2 * pieces;
                    if (roomy && (x + y) % 2 != 0) continue;
                    m->PlaceItemAt({x, y}, chair.get(), f);
                    m->CreateVisualItemAt({x, y}, chair, f, -1);
                    ++placedCount;
                }
        e.step(kDt);
    }
    Vec2 centreOf(GameObject* go) const {
        return m->toScreen(static_cast<RectTransform*>(go->transform())->worldCenter());
    }
};

void BM_EditorFrameWhileDraggingOver100Pieces(benchmark::State& state) {
    Editor ed(20, 10);
    ed.place(100);
    GameObject* lamp = findObject("InventoryItem_12");  // the stool, 1 x 1
    Vec2 from = ed.centreOf(lamp);
    Vec2 over = ed.centreOf(ed.m->slotAt(0, 10, 5)->gameObject());
    ed.e.input().pointerDown(from);
    ed.e.step(kDt);
    for (int i = 1; i <= 10; ++i) {
        ed.e.input().pointerMove(Vec2::lerp(from, over, static_cast<float>(i) / 10));
        ed.e.step(kDt);
    }
    float dx = 1;
    for (auto _ : state) {
        over.x += dx;
        if (over.x > 600 || over.x < 100) dx = -dx;
        ed.e.input().pointerMove(over);
        ed.e.step(kDt);
    }
    ed.e.input().pointerUp(over);
    ed.e.step(kDt);
}
BENCHMARK(BM_EditorFrameWhileDraggingOver100Pieces)->Unit(benchmark::kMicrosecond);

void BM_SaveLayoutOf100PiecesOnTwoFloors(benchmark::State& state) {
    Editor ed(14, 5);
    ed.place(100);
    Tovrin::HouseManager* layout = ed.parts.layout;
    for (auto _ : state)
        layout->SaveCurrentHouseData();
}
BENCHMARK(BM_SaveLayoutOf100PiecesOnTwoFloors)->Unit(benchmark::kMicrosecond);

void BM_LoadLayoutOf100PiecesOnTwoFloors(benchmark::State& state) {
    Editor ed(14, 5);
    ed.place(100);
    Tovrin::HouseManager* layout = ed.parts.layout;
    layout->SaveCurrentHouseData();
    for (auto _ : state) {
        state.PauseTiming();
        layout->ClearCurrentPlacements();
        ed.e.step(kDt);  // frees the cleared pictures
        state.ResumeTiming();
        layout->LoadHouseData(0);
    }
    state.counters["pieces"] = static_cast<double>(ed.m->placedItemInfos.size());
}
BENCHMARK(BM_LoadLayoutOf100PiecesOnTwoFloors)->Unit(benchmark::kMicrosecond);

}  // namespace
