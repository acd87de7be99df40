// Engine rules that game code relies on at the edges: guarded signal
// subscribers, routine errors after the host went away, objects made while a
// scene unloads, hits through nested canvases, the object list after destroy.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/Engine.h"
#include "ui_fixture.h"

using namespace engine;

namespace {

bool logged(LogCapture& log, const std::string& part) {
    for (const auto& line : log.lines())
        if (line.text.find(part) != std::string::npos) return true;
    return false;
}

class Rules : public testing_support::EngineTest {};

TEST_F(Rules, AThrowingSceneLoadedSubscriberIsLoggedAndTheOthersStillRun) {
    engine().registerScene("Next", [] { GameObject::create("InNext"); });
    int after = 0;
    engine().sceneLoaded().subscribe(
        [](const std::string&) { throw std::runtime_error("subscriber broke"); });
    engine().sceneLoaded().subscribe([&](const std::string&) { ++after; });
    SceneManager::loadScene("Next");
    EXPECT_NO_THROW(step());
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(logged(log(), "subscriber broke"));
    EXPECT_EQ(SceneManager::activeSceneName(), "Next");
    EXPECT_NO_THROW(step());
}

struct SelfDestroyer : Behaviour {
    Routine Fail() {
        co_await nextFrame();
        engine::destroy(gameObject());
        throw std::runtime_error("after the host went");
    }
};

TEST_F(Rules, ARoutineThatFailsAfterDestroyingItsHostIsLoggedWithTypeAndName) {
    auto* host = GameObject::create("Bomb")->addComponent<SelfDestroyer>();
    host->startRoutine(host->Fail());
    step(2);
    EXPECT_TRUE(logged(log(), "SelfDestroyer"));
    EXPECT_TRUE(logged(log(), "'Bomb'"));
    EXPECT_TRUE(logged(log(), "after the host went"));
    EXPECT_EQ(engine().runningRoutineCount(), 0u);
}

// Makes a farewell object as it goes, as a sound or effect spawner would.
struct LeavesSomething : Behaviour {
    int chain = 1;
    void onDestroy() override {
        if (chain <= 0) return;
        auto* go = GameObject::create("Farewell");
        go->addComponent<LeavesSomething>()->chain = chain - 1;
    }
};

TEST_F(Rules, ObjectsMadeInOnDestroyWhileASceneUnloadsGoWithIt) {
    for (int chain : {1, 3}) {
        SCOPED_TRACE(chain);
        engine().registerScene(
            "Old", [chain] { GameObject::create("Leaver")->addComponent<LeavesSomething>()->chain = chain; });
        engine().registerScene("New", [] { GameObject::create("Fresh"); });
        engine().loadSceneNow("Old");
        step();
        SceneManager::loadScene("New");
        step();
        EXPECT_EQ(findObject("Farewell"), nullptr);
        EXPECT_NE(findObject("Fresh"), nullptr);
        EXPECT_EQ(findObjectsOfType<LeavesSomething>(true).size(), 0u);
    }
}

TEST_F(Rules, AKeptObjectSurvivesTheUnloadWhatTheOldSceneMadeDoesNot) {
    engine().registerScene("Old", [] { GameObject::create("Leaver")->addComponent<LeavesSomething>(); });
    engine().registerScene("New", [] {});
    engine().loadSceneNow("Old");
    auto* kept = GameObject::create("Manager");
    keepAcrossScenes(kept);
    SceneManager::loadScene("New");
    step();
    EXPECT_EQ(findObject("Manager"), kept);
    EXPECT_EQ(findObject("Farewell"), nullptr);
}

TEST_F(Rules, ADestroyedObjectLeavesTheObjectListAtOnce) {
    auto* a = GameObject::create("A");
    auto* b = GameObject::create("B", a->transform());
    auto* c = GameObject::create("C");
    step();
    engine::destroy(a);
    const auto& list = engine().objects();
    EXPECT_EQ(std::count(list.begin(), list.end(), a), 0);
    EXPECT_EQ(std::count(list.begin(), list.end(), b), 0);
    EXPECT_EQ(std::count(list.begin(), list.end(), c), 1);
    step();
    auto* d = GameObject::create("D");
    EXPECT_EQ(engine().objects(), (std::vector<GameObject*>{c, d}));
}

// A caller that destroys or creates objects while walking the object list
// never meets a null entry, and what it destroyed reads as not alive.
TEST_F(Rules, WalkingTheObjectListWhileDestroyingOrCreatingMeetsNoNull) {
    struct Case {
        const char* name;
        // What the walk does at the object named "A".
        void (*act)(GameObject* a);
    };
    const Case cases[] = {
        {"destroys a later object", [](GameObject*) { engine::destroy(findObject("C")); }},
        {"destroys itself and its child", [](GameObject* a) { engine::destroy(a); }},
        {"destroys every object",
         [](GameObject*) {
             for (GameObject* g : Engine::current().rootObjects())
                 engine::destroy(g);
         }},
        {"creates many objects",
         [](GameObject*) {
             for (int i = 0; i < 100; ++i)
                 GameObject::create("Made" + std::to_string(i));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        newGame();
        auto* a = GameObject::create("A");
        GameObject::create("AChild", a->transform());
        GameObject::create("B");
        GameObject::create("C");
        step();
        size_t walked = 0;
        for (GameObject* g : engine().objects()) {
            ASSERT_NE(g, nullptr);
            ++walked;
            if (g == a) c.act(a);
        }
        EXPECT_EQ(walked, 4u);
        for (GameObject* g : engine().objects()) {
            ASSERT_NE(g, nullptr);
            EXPECT_TRUE(g->alive());
        }
        step();
    }
}

class NestedCanvasHits : public ui_fixture::UiTest {};

// An outer canvas and a canvas nested in it, each with its own raycaster:
// whatever draws last under the pointer is hit, whichever raycaster came first.
TEST_F(NestedCanvasHits, TheTopmostHitFollowsTheDrawingOrder) {
    struct Case {
        const char* name;
        bool innerCanvasFirst;  // the nested canvas's raycaster made before the outer one's
        bool outerBoxOnTop;     // the outer box is a later sibling of the nested canvas
    };
    const Case cases[] = {
        {"outer box drawn over the nested canvas", false, true},
        {"outer box drawn over, nested raycaster first", true, true},
        {"nested canvas drawn over the outer box", false, false},
        {"nested canvas drawn over, nested raycaster first", true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto* outer = GameObject::create<RectTransform>("Outer");
        outer->addComponent<Canvas>();
        auto* inner = GameObject::create<RectTransform>("Inner", outer->transform());
        inner->addComponent<Canvas>();
        if (k.innerCanvasFirst) inner->addComponent<GraphicRaycaster>();
        outer->addComponent<GraphicRaycaster>();
        if (!k.innerCanvasFirst) inner->addComponent<GraphicRaycaster>();
        rect(inner)->setStretch({0, 0}, {0, 0});
        box("InnerBox", inner, {200, 200});
        auto* outerBox = box("OuterBox", outer, {200, 200});
        if (!k.outerBoxOnTop) outerBox->transform()->setSiblingIndex(0);
        step();
        GameObject* hit = EventSystem::objectAt(kCentre);
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->name(), k.outerBoxOnTop ? "OuterBox" : "InnerBox");
        engine::destroy(outer);
        step();
    }
}

}  // namespace
