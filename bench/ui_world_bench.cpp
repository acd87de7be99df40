// UI hit tests over 500 graphics and 2D ray intersections over 1,000
// colliders: each query must stay well under 50 µs. The frame's sprite sort
// with many siblings of one parent must grow as n log n, not n squared.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/world/Camera.h"
#include "engine/world/Collider2D.h"
#include "engine/world/Physics2D.h"
#include "engine/world/Sprite.h"
#include "engine/world/SpriteRenderer.h"

using namespace engine;

namespace {

// 25 rows of 19 cells, every one an image: 500 graphics on one overlay canvas.
GameObject* buildUi() {
    auto* root = GameObject::create<RectTransform>("Canvas");
    root->addComponent<Canvas>();
    root->addComponent<GraphicRaycaster>();
    for (int r = 0; r < 25; ++r) {
        auto* row = GameObject::create<RectTransform>("Row", root->transform());
        // Row centres run from -600 to 600 in steps of 50; with a height of 48, that leaves a gap
        // of 2 between rows.
        static_cast<RectTransform*>(row->transform())->setCentered({700, 48}, {0, -600 + r * 50.f});
        // The rows carry images too, which makes 25 * (1 + 19) = 500 graphics.
        row->addComponent<Image>();
        for (int c = 0; c < 19; ++c) {
            auto* cell = GameObject::create<RectTransform>("Cell", row->transform());
            // Cells are 34 wide and 36 apart, so neighbours in a row do not overlap and a point
            // meets at most one of them.
            static_cast<RectTransform*>(cell->transform())->setCentered({34, 40}, {-342 + c * 36.f, 0});
            cell->addComponent<Image>();
        }
    }
    // Lays everything out here, so that the first timed query does not have to work on a canvas
    // that was never updated.
    Canvas::forceUpdateCanvases();
    return root;
}

// The fixed seed gives the same points in every run, which keeps timings comparable. They cover
// the 720x1280 screen and are made before the timed loop starts.
std::vector<Vec2> points(int n) {
    Random rnd(7);
    std::vector<Vec2> out;
    for (int i = 0; i < n; ++i)
        out.push_back({rnd.range(0.f, 720.f), rnd.range(0.f, 1280.f)});
    return out;
}

void BM_GraphicRaycast500(benchmark::State& st) {
    Log::setConsole(false);
    Engine e;
    GameObject* root = buildUi();
    auto* raycaster = root->getComponent<GraphicRaycaster>();
    auto pts = points(256);
    std::vector<RaycastResult> results;
    PointerEventData d;
    size_t i = 0, hits = 0;
    for (auto _ : st) {
        // The mask wraps the index because 256 is a power of two: query 256 uses point 0 again.
        // The mask and the number of points have to change together.
        d.position = pts[i++ & 255];
        raycaster->raycast(d, results);
        hits += results.size();
        // Emptied on each pass so that size() above counts the hits of one query; the vector keeps
        // its memory, so later passes seldom allocate.
        results.clear();
    }
    // Using the total keeps the compiler from treating the queries' results as dead.
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_GraphicRaycast500);

// The event system's path: every raycaster, sorted results.
void BM_RaycastAll500(benchmark::State& st) {
    Log::setConsole(false);
    Engine e;
    buildUi();
    auto pts = points(256);
    std::vector<RaycastResult> results;
    PointerEventData d;
    size_t i = 0;
    for (auto _ : st) {
        d.position = pts[i++ & 255];
        EventSystem::raycastAll(d, results);
        benchmark::DoNotOptimize(results.data());
    }
}
BENCHMARK(BM_RaycastAll500);

// Laying out the 500 graphics (once before each frame's pointer events).
void BM_CanvasUpdate500(benchmark::State& st) {
    Log::setConsole(false);
    Engine e;
    // buildUi has already run one update, so the timed ones repeat the work on a canvas whose
    // objects have not changed.
    buildUi();
    for (auto _ : st)
        Canvas::forceUpdateCanvases();
}
BENCHMARK(BM_CanvasUpdate500);

void BM_RayIntersection1000(benchmark::State& st) {
    Log::setConsole(false);
    Engine e;
    // A fixed seed again: every run builds the same world.
    Random rnd(11);
    // Half the colliders sit at the root, half under parents, on a few depths.
    std::vector<GameObject*> parents;
    for (int p = 0; p < 10; ++p) {
        auto* g = GameObject::create("Group");
        g->transform()->setPosition({rnd.range(-20.f, 20.f), rnd.range(-20.f, 20.f), 0});
        parents.push_back(g);
    }
    for (int k = 0; k < 1000; ++k) {
        // Odd k goes under a group and even k to the root: 13 lands under group 3, 14 has no
        // parent.
        Transform* parent = k % 2 ? parents[static_cast<size_t>(k % 10)]->transform() : nullptr;
        auto* go = GameObject::create("Thing", parent);
        // The position is local, so a child is also shifted by its group, which lies up to 20
        // units from the origin on each axis.
        go->transform()->setLocalPosition(
            {rnd.range(-50.f, 50.f), rnd.range(-50.f, 50.f), float(rnd.range(0, 3))});
        // Multiples of 3 become circles: 334 circles and 666 boxes.
        if (k % 3)
            go->addComponent<BoxCollider2D>()->setSize({rnd.range(0.5f, 3.f), rnd.range(0.5f, 3.f)});
        else
            go->addComponent<CircleCollider2D>()->setRadius(rnd.range(0.25f, 1.5f));
    }
    auto* camObj = GameObject::create("Main Camera");
    // The camera stands 10 units in front of depth 0, where the nearest colliders lie.
    camObj->transform()->setPosition({0, 0, -10});
    auto* cam = camObj->addComponent<Camera>();
    cam->setOrthographicSize(50);
    auto pts = points(256);
    size_t i = 0, hits = 0;
    for (auto _ : st) {
        Vec2 p = pts[i++ & 255];
        // Turning the screen point into a ray is part of the measured time.
        RaycastHit2D h = Physics2D::getRayIntersection(cam->screenPointToRay({p.x, p.y, 0}));
        hits += h ? 1 : 0;
    }
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_RayIntersection1000);

// N sprites under one parent, in one layer, order and depth: every comparison
// of the sort is decided by sibling order, as with a house's many pieces of furniture.
void BM_DrawListSiblings(benchmark::State& st) {
    Log::setConsole(false);
    Engine e;
    Sprite* s = Sprite::make("bench tile", 1, 1);
    auto* parent = GameObject::create("HouseItems");
    const int n = static_cast<int>(st.range(0));
    for (int k = 0; k < n; ++k)
        GameObject::create("Item", parent->transform())->addComponent<SpriteRenderer>()->setSprite(s);
    std::vector<SpriteRenderer*> list;
    for (auto _ : st) {
        SpriteRenderer::drawList(list);
        benchmark::DoNotOptimize(list.data());
    }
    st.SetComplexityN(n);
}
BENCHMARK(BM_DrawListSiblings)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(60000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
