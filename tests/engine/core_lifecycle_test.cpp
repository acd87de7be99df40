/*
 * Runs an engine through creating, stepping, switching, destroying and cloning objects, and
 * compares the callbacks it makes with an expected order. Most cases attach behaviours that append
 * a line per callback to one shared list, which the fixture owns and reaches through a global
 * pointer. A case sets up its objects, often empties the list so that set-up noise drops out, does
 * the thing under test and then reads the list. Callbacks that belong to a call, such as awake or
 * onDestroy, are expected before that call returns; start and the updates need a step().
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "support/GameTest.h"

using namespace engine;

namespace {

// Null unless a Lifecycle fixture is alive; note() then drops its line, so a behaviour that
// outlives the list can still be called.
std::vector<std::string>* g_calls = nullptr;
void note(const std::string& s) {
    if (g_calls) g_calls->push_back(s);
}

// The tag tells several probes apart. Awake and enable run inside addComponent, before a test can
// set the tag, so on an active object those two are logged under the default "p".
struct Probe : Behaviour {
    std::string tag = "p";
    int value = 0;
    // -1 means start has not run. It differs from the default value 0, so a start that saw an
    // untouched field can be told from no start at all.
    int seenAtStart = -1;
    void awake() override { note(tag + ".awake"); }
    void onEnable() override { note(tag + ".enable"); }
    void start() override {
        seenAtStart = value;
        note(tag + ".start");
    }
    void update() override { note(tag + ".update"); }
    void lateUpdate() override { note(tag + ".late"); }
    void onDisable() override { note(tag + ".disable"); }
    void onDestroy() override { note(tag + ".destroy"); }
    void onApplicationFocus(bool f) override { note(tag + (f ? ".focus" : ".unfocus")); }
    void onApplicationQuit() override { note(tag + ".quit"); }
};

// Takes its recording from Probe and differs in its order number alone, so a difference in call
// order comes from that number.
struct Early : Probe {
    static constexpr int executionOrder = -10;
};

// A manager that keeps the first copy and removes later ones in awake.
struct Single : Behaviour {
    // One static for the whole process, so it outlives a test case; the case that uses it clears
    // it before and after.
    static inline Ref<Single> instance;
    bool started = false;
    int updates = 0;
    void awake() override {
        // A later copy destroys its own object from inside awake and returns before the
        // assignment, which leaves the reference on the first copy.
        if (instance) {
            destroy(gameObject());
            return;
        }
        instance = this;
    }
    void start() override { started = true; }
    void update() override { ++updates; }
};

// Counts before it throws, so the count shows whether the engine calls update again after an
// earlier exception.
struct Thrower : Behaviour {
    int updates = 0;
    void update() override {
        ++updates;
        throw std::runtime_error("boom");
    }
};

class Lifecycle : public testing_support::EngineTest {
  protected:
    std::vector<std::string> calls;
    Lifecycle() { g_calls = &calls; }
    // This body runs before the list is destroyed and before the base fixture's destructor, so
    // callbacks made during the engine's own teardown find a null pointer and not a dead vector.
    ~Lifecycle() override { g_calls = nullptr; }
};

// Awake and enable come during addComponent; start waits for the next frame and so sees the 42
// assigned in between. In that first frame the focus call follows the late update.
TEST_F(Lifecycle, AwakeAtCreationStartNextFrameWithFieldsSetAfterCreation) {
    auto* go = GameObject::create("A");
    auto* p = go->addComponent<Probe>();
    p->value = 42;  // set after creation, before the start
    EXPECT_EQ(calls, (std::vector<std::string>{"p.awake", "p.enable"}));
    step();
    EXPECT_EQ(p->seenAtStart, 42);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"p.awake", "p.enable", "p.start", "p.update", "p.late", "p.focus"}));
}

TEST_F(Lifecycle, ExecutionOrderThenCreationOrder) {
    auto* a = GameObject::create("A")->addComponent<Probe>();
    a->tag = "a";
    auto* e = GameObject::create("E")->addComponent<Early>();
    e->tag = "e";
    auto* b = GameObject::create("B")->addComponent<Probe>();
    b->tag = "b";
    // Drops the awake and enable lines, which were written before the tags were set, so index 0 is
    // the first start.
    calls.clear();
    step();
    // With three behaviours, entries 0 to 2 are the starts and 3 to 5 the updates: every start
    // comes before the first update. The early one leads both groups although it was created
    // second.
    std::vector<std::string> starts(calls.begin(), calls.begin() + 3);
    EXPECT_EQ(starts, (std::vector<std::string>{"e.start", "a.start", "b.start"}));
    std::vector<std::string> updates(calls.begin() + 3, calls.begin() + 6);
    EXPECT_EQ(updates, (std::vector<std::string>{"e.update", "a.update", "b.update"}));
}

// While a scene's build function runs, awake is held back, so "built" is logged first and awake
// can already see the 7. The loaded event follows awake and enable within loadSceneNow, and start
// still waits for a step.
TEST_F(Lifecycle, SceneBuildDefersAwakeUntilFieldsAreSetAndSceneLoadedComesBeforeStart) {
    engine().registerScene("S", [] {
        auto* p = GameObject::create("A")->addComponent<Probe>();
        note("built");
        p->value = 7;
    });
    engine().sceneLoaded().subscribe([](const std::string& n) { note("loaded " + n); });
    engine().loadSceneNow("S");
    EXPECT_EQ(calls, (std::vector<std::string>{"built", "p.awake", "p.enable", "loaded S"}));
    step();
    EXPECT_EQ(findObjectOfType<Probe>()->seenAtStart, 7);
}

TEST_F(Lifecycle, LaterSingletonCopyDestroyedInAwakeGetsNothingMore) {
    Single::instance = nullptr;
    auto* first = GameObject::create("First")->addComponent<Single>();
    auto* second = GameObject::create("Second")->addComponent<Single>();
    // The raw pointer can still be read here because a destroyed object is freed by a later step.
    // It must not be used after the step below.
    EXPECT_FALSE(second->alive());
    EXPECT_EQ(findObject("Second"), nullptr);
    step(3);
    EXPECT_TRUE(first->started);
    // Three steps give three updates, so start and the first update share a frame.
    EXPECT_EQ(first->updates, 3);
    EXPECT_EQ(Single::instance.get(), first);
    // Leaves no reference to this case's object in the static for a later case.
    Single::instance = nullptr;
}

TEST_F(Lifecycle, InactiveObjectIsAwokenOnFirstActivation) {
    auto* go = GameObject::create("Hidden");
    go->setActive(false);
    // The object is already inactive, so adding the component calls nothing, and the two steps
    // after it do not either.
    auto* p = go->addComponent<Probe>();
    step(2);
    EXPECT_TRUE(calls.empty() || calls == std::vector<std::string>{});
    go->setActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"p.awake", "p.enable"}));
    step();
    // 0 is the default value and not the -1 marker, so this shows that start ran.
    EXPECT_EQ(p->seenAtStart, 0);
    calls.clear();
    go->setActive(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"p.disable"}));
    step();
    EXPECT_EQ(calls, (std::vector<std::string>{"p.disable"}));  // no update while inactive
}

// A popup that closes itself as it opens: its content was never shown, so it
// is neither awoken nor enabled, and opening it later works as a first showing.
struct ClosesOnOpen : Behaviour {
    // Off at first, so that the popup can have one ordinary showing before it is told to close
    // itself.
    bool close = false;
    void onEnable() override {
        if (close) gameObject()->setActive(false);
    }
};

TEST_F(Lifecycle, ContentOfAPopupHiddenInItsOwnOnEnableStaysAsleep) {
    auto* popup = GameObject::create("Popup");
    auto* closer = popup->addComponent<ClosesOnOpen>();
    // Added after the closer, so its enable would come second. When the closer hides the popup
    // first, this probe gets neither enable nor disable.
    popup->addComponent<Probe>()->tag = "popup";
    step();
    popup->setActive(false);
    auto* content = GameObject::create("Content", popup->transform());
    content->addComponent<Probe>();
    calls.clear();
    closer->close = true;
    popup->setActive(true);
    EXPECT_FALSE(popup->activeInHierarchy());
    EXPECT_FALSE(content->activeInHierarchy());
    EXPECT_TRUE(calls.empty());
    closer->close = false;
    popup->setActive(true);
    // The popup's probe was awoken at its first showing and gets enable alone; the content is
    // shown for the first time and gets awake too.
    EXPECT_EQ(calls, (std::vector<std::string>{"popup.enable", "p.awake", "p.enable"}));
    calls.clear();
    step();
    // Only the content's probe has a start outstanding. Updates run for both behaviours before
    // either late update.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"p.start", "popup.update", "p.update", "popup.late", "p.late"}));
}

// Switching a behaviour off stops its frame calls, and switching it back on calls enable inside
// setEnabled, with no step needed.
TEST_F(Lifecycle, DisabledBehaviourGetsNoUpdates) {
    auto* p = GameObject::create("A")->addComponent<Probe>();
    step();
    p->setEnabled(false);
    calls.clear();
    step();
    EXPECT_TRUE(calls.empty());
    p->setEnabled(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"p.enable"}));
}

TEST_F(Lifecycle, DestroyIsVisibleAtOnceAndTakesTheSubtree) {
    auto* parent = GameObject::create("List");
    for (int i = 0; i < 3; ++i)
        GameObject::create("Row" + std::to_string(i), parent->transform());
    // The probe sits on the middle row, so its calls show that destroying the rows reaches their
    // components.
    auto* probe = parent->transform()->getChild(1)->gameObject()->addComponent<Probe>();
    Ref<Probe> ref = probe;
    step();
    calls.clear();
    // Rebuild the list in one frame: destroy every row, then make new ones.
    while (parent->childCount() > 0)
        destroy(parent->child(0));
    // No step has run since the destroys. The loop above ends because a destroyed row leaves its
    // parent's child list at once, and a Ref to something destroyed turns false at the same
    // moment.
    EXPECT_FALSE(ref);
    EXPECT_EQ(calls, (std::vector<std::string>{"p.disable", "p.destroy"}));
    GameObject::create("Row0", parent->transform());
    // One child and not four: the old rows do not count, even before they are freed.
    EXPECT_EQ(parent->childCount(), 1);
    EXPECT_EQ(findObjectOfType<Probe>(), nullptr);
    destroy(parent);
    EXPECT_EQ(findObject("Row0"), nullptr);
    destroy(parent);  // twice: harmless
    destroy(static_cast<GameObject*>(nullptr));
    step();
}

// Runs something of the test's from its onDestroy.
struct Farewell : Behaviour {
    std::function<void()> act;
    void onEnable() override { note("f.enable"); }
    void update() override { note("f.update"); }
    void onDestroy() override {
        note("f.destroy");
        // An empty std::function throws when called, and a Farewell without an action is valid.
        if (act) act();
    }
};

// Whatever is hung on an object after it was destroyed goes with it or stays
// out of it: nothing in the live world may point into it once it is freed.
TEST_F(Lifecycle, NothingJoinsADestroyedObject) {
    Prefab pf{"Tile", [](Transform* parent) { return GameObject::create("Tile", parent); }};
    struct Case {
        const char* what;
        std::function<void(GameObject* doomed, GameObject* live)> act;
        // Adding a component is the one case expected to log no error: the component is accepted
        // but goes with its object. The other five must be refused with a logged error.
        bool refusedWithAnError = true;
    };
    const Case cases[] = {
        {"a component added to it", [](GameObject* doomed, GameObject*) { doomed->addComponent<Probe>(); },
         false},
        {"a new child made under it",
         [](GameObject* doomed, GameObject*) { GameObject::create("Late", doomed->transform()); }},
        {"a live object moved under it",
         [](GameObject* doomed, GameObject* live) { live->transform()->setParent(doomed->transform()); }},
        {"its own child moved out of it",
         [](GameObject* doomed, GameObject* live) {
             // Relies on the destroyed object still listing its child until it is freed.
             doomed->child(0)->transform()->setParent(live->transform());
         }},
        {"a copy made under it",
         [](GameObject* doomed, GameObject* live) { instantiate(live, doomed->transform()); }},
        {"a template made under it",
         [&](GameObject* doomed, GameObject*) { instantiate(pf, doomed->transform()); }},
    };
    // Once it is destroyed, or while it is dying: from the onDestroy of one of its own components.
    for (bool fromItsOnDestroy : {false, true})
        for (const Case& c : cases) {
            // Six cases in two timings make twelve runs, so a failure has to name its own.
            SCOPED_TRACE(std::string(c.what) + (fromItsOnDestroy ? ", from its onDestroy" : ""));
            auto* live = GameObject::create("Live");
            auto* doomed = GameObject::create("Doomed");
            GameObject::create("Child", doomed->transform());
            // Empties the log so that an error from an earlier run cannot satisfy the check below.
            log().clear();
            // The lambda holds references to this iteration's locals; it runs inside the destroy
            // on the next line, while they are still in scope.
            if (fromItsOnDestroy) doomed->addComponent<Farewell>()->act = [&] { c.act(doomed, live); };
            destroy(doomed);
            if (!fromItsOnDestroy) c.act(doomed, live);
            EXPECT_EQ(log().contains(LogLevel::Error, "which is destroyed"), c.refusedWithAnError);
            EXPECT_EQ(findObjectOfType<Probe>(), nullptr);
            step();
            // Freed now: every live object, its parent and its children are still sound.
            for (GameObject* g : engine().objects()) {
                EXPECT_TRUE(g->alive());
                // Walks up the whole parent chain, since a freed ancestor further up would be as
                // bad as a freed direct parent.
                for (Transform* t = g->transform(); t; t = t->parent())
                    EXPECT_TRUE(t->gameObject()->alive());
                for (Transform* ch : g->transform()->children())
                    EXPECT_TRUE(ch->gameObject()->alive());
            }
            EXPECT_EQ(findObjectOfType<Probe>(), nullptr);
            // Zero children shows that the doomed object's child was not moved across.
            EXPECT_EQ(live->childCount(), 0);
            destroy(live);
            for (GameObject* g : engine().rootObjects())
                destroy(g);
            // Frees what was just destroyed, so the next run starts without this one's objects.
            step();
        }
}

// Destroys its object or itself from one of its own callbacks.
struct Destroyer : Behaviour {
    // Picks the callback that asks for the second destroy. Exactly one of the two acts, so a
    // destroy that passes through both callbacks asks once.
    enum class From { OnDisable, OnDestroy } from = From::OnDestroy;
    enum class What { Object, Itself, Transform } what = What::Object;
    void onDisable() override {
        note("s.disable");
        if (from == From::OnDisable) act();
    }
    void onDestroy() override {
        note("s.destroy");
        if (from == From::OnDestroy) act();
    }
    // The target may be the object that is already going, this component alone, or the transform,
    // whose destruction is expected to take the whole object.
    void act() {
        if (what == What::Object)
            destroy(gameObject());
        else if (what == What::Itself)
            destroy(static_cast<Component*>(this));
        else
            destroy(static_cast<Component*>(transform()));
    }
};

// A destroy asked for inside a destroy is covered by the one under way, or
// runs within it: every callback comes once, the components after the one
// that asked go too, and nothing is freed twice or left behind in the look-ups.
TEST_F(Lifecycle, ADestroyAskedInsideADestroyRunsEachCallbackOnce) {
    using From = Destroyer::From;
    using What = Destroyer::What;
    enum class Trigger { DestroyObject, DestroyComponent, Deactivate, Disable };
    struct Case {
        const char* name;
        Trigger trigger;
        From from;
    };
    // Deactivating or disabling calls onDisable but not onDestroy, so those two triggers appear
    // with OnDisable only. Six rows by three targets give eighteen runs.
    const Case cases[] = {
        {"object destroyed, from onDestroy", Trigger::DestroyObject, From::OnDestroy},
        {"object destroyed, from onDisable", Trigger::DestroyObject, From::OnDisable},
        {"component destroyed alone, from onDestroy", Trigger::DestroyComponent, From::OnDestroy},
        {"component destroyed alone, from onDisable", Trigger::DestroyComponent, From::OnDisable},
        {"object deactivated, from onDisable", Trigger::Deactivate, From::OnDisable},
        {"component disabled, from onDisable", Trigger::Disable, From::OnDisable},
    };
    const std::pair<What, const char*> whats[] = {
        {What::Object, "its object"}, {What::Itself, "itself"}, {What::Transform, "its transform"}};
    for (const Case& c : cases)
        for (auto [what, whatName] : whats) {
            SCOPED_TRACE(std::string(c.name) + ", destroying " + whatName);
            auto* go = GameObject::create("Host");
            auto* s = go->addComponent<Destroyer>();
            s->from = c.from;
            s->what = what;
            // Added after the Destroyer, so it shows whether components later in the list still
            // get their callbacks when an earlier one interrupts.
            auto* next = go->addComponent<Probe>();
            Ref<GameObject> host = go;
            Ref<Probe> probe = next;
            step();
            calls.clear();
            switch (c.trigger) {
                case Trigger::DestroyObject:
                    destroy(go);
                    break;
                case Trigger::DestroyComponent:
                    destroy(static_cast<Component*>(s));
                    break;
                case Trigger::Deactivate:
                    go->setActive(false);
                    break;
                case Trigger::Disable:
                    s->setEnabled(false);
                    break;
            }
            // The object survives only if the trigger was something other than destroying it and
            // the behaviour destroys just itself. Disable with Itself keeps the host; Disable with
            // Transform loses it.
            const bool objectGone = c.trigger == Trigger::DestroyObject || what != What::Itself;
            auto count = [&](const std::string& call) {
                return std::count(calls.begin(), calls.end(), call);
            };
            EXPECT_EQ(count("s.disable"), 1);
            EXPECT_EQ(count("s.destroy"), 1);
            EXPECT_EQ(count("p.destroy"), objectGone ? 1 : 0);
            // The condition reads as (gone or deactivated) ? 1 : 0. For Deactivate with Itself the
            // host stays, so the probe gets one disable and no destroy.
            EXPECT_EQ(count("p.disable"), objectGone || c.trigger == Trigger::Deactivate ? 1 : 0);
            EXPECT_EQ(static_cast<bool>(host), !objectGone);
            EXPECT_EQ(static_cast<bool>(probe), !objectGone);
            // Passing true takes in inactive objects; after Deactivate a plain look-up would miss
            // a leftover on the host.
            EXPECT_EQ(findObjectsOfType<Destroyer>(true).size(), 0u);
            EXPECT_EQ(findObjectsOfType<Probe>(true).size(), objectGone ? 0u : 1u);
            // Steps past the point where destroyed things are freed, then counts again to catch a
            // late second callback or a stale look-up entry.
            step(2);
            EXPECT_EQ(count("s.destroy"), 1);
            EXPECT_EQ(findObjectsOfType<Probe>(true).size(), objectGone ? 0u : 1u);
            if (host) {
                EXPECT_EQ(host->getComponent<Destroyer>(), nullptr);
                EXPECT_EQ(host->getComponent<Probe>(), next);
                destroy(host.get());
            }
            step();
        }
}

// A behaviour going away gets onDisable and onDestroy and nothing after,
// whatever its onDestroy switches back on.
TEST_F(Lifecycle, WhatADyingBehaviourSwitchesOnInItsOnDestroyCallsNothingOnIt) {
    struct Case {
        const char* name;
        bool withItsObject;  // else the behaviour alone
        std::function<void(Farewell&)> act;
        // Starts the behaviour disabled, so that enabling it from onDestroy is a real change and
        // not a call with no effect.
        bool disabledBefore = false;
        bool inactiveBefore = false;
    };
    const Case cases[] = {
        {"it enables itself, destroyed alone", false, [](Farewell& f) { f.setEnabled(true); }, true},
        {"it enables itself, with its object", true, [](Farewell& f) { f.setEnabled(true); }, true},
        {"it activates its object, destroyed alone", false,
         [](Farewell& f) { f.gameObject()->setActive(true); }, false, true},
        {"it enables a disabled neighbour, with its object", true,
         [](Farewell& f) { f.getComponent<Probe>()->setEnabled(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* go = GameObject::create("Host");
        auto* f = go->addComponent<Farewell>();
        auto* probe = go->addComponent<Probe>();
        step();
        if (c.disabledBefore) f->setEnabled(false);
        // With an inactive object the probe stays enabled, so reactivating the object would enable
        // it. Otherwise the probe is disabled by itself, which gives the neighbour case something
        // to switch on. An enable is expected on the probe in the third case alone, where its
        // object stays.
        if (c.inactiveBefore)
            go->setActive(false);
        else
            probe->setEnabled(false);
        // Set after the step and before the list is emptied, so the counts below cover the destroy
        // and the two frames after it.
        f->act = [&] { c.act(*f); };
        calls.clear();
        if (c.withItsObject)
            destroy(go);
        else
            destroy(static_cast<Component*>(f));
        step(2);
        auto count = [&](const std::string& call) { return std::count(calls.begin(), calls.end(), call); };
        EXPECT_EQ(count("f.destroy"), 1);
        EXPECT_EQ(count("f.enable"), 0);
        EXPECT_EQ(count("f.update"), 0);
        EXPECT_EQ(findObjectsOfType<Farewell>(true).size(), 0u);
        // The neighbour comes back on only where its object stays.
        EXPECT_EQ(count("p.enable"), !c.withItsObject && c.inactiveBefore ? 1 : 0);
        // Where the behaviour was destroyed alone, its host is still there and would carry over
        // into the next case.
        for (GameObject* g : engine().rootObjects())
            destroy(g);
        step();
    }
}

// At scale 0, two seconds of running use up none of the one-second delay. At scale 1, one more
// second completes it.
TEST_F(Lifecycle, DelayedDestroyUsesScaledTime) {
    auto* go = GameObject::create("Dust");
    Ref<GameObject> r = go;
    destroy(go, 1.0);
    engine().setTimeScale(0);
    runFor(2);
    EXPECT_TRUE(r);
    engine().setTimeScale(1);
    runFor(1);
    EXPECT_FALSE(r);
}

TEST_F(Lifecycle, ExceptionsAreLoggedAndContained) {
    auto* t = GameObject::create("Bad")->addComponent<Thrower>();
    step(2);
    // Two updates in two steps: throwing neither disables the behaviour nor ends the frame loop.
    EXPECT_EQ(t->updates, 2);
    // The logged text is made of the type and method, the object's name and the exception's
    // what().
    EXPECT_TRUE(log().contains(LogLevel::Error, "Thrower.update on 'Bad': boom"));
}

TEST_F(Lifecycle, FocusAfterFirstFrameAndQuitIsFocusLossThenQuit) {
    GameObject::create("A")->addComponent<Probe>();
    calls.clear();
    step();
    EXPECT_EQ(calls.back(), "p.focus");
    // By now the focus call is past. Emptying the list after this step leaves only what quit()
    // causes.
    step();
    calls.clear();
    quit();
    EXPECT_EQ(calls, (std::vector<std::string>{"p.unfocus", "p.quit"}));
}

// The probe on C is added before the one on A, yet A's is found first: the order follows the
// objects' creation, not the components'.
TEST_F(Lifecycle, QueriesSeeActiveObjectsInCreationOrder) {
    auto* a = GameObject::create("A");
    auto* b = GameObject::create("B", a->transform());
    auto* c = GameObject::create("C", b->transform());
    auto* pc = c->addComponent<Probe>();
    auto* pa = a->addComponent<Probe>();
    EXPECT_EQ(findObject("A/B/C"), c);
    // A leading slash ties the path to a root object, and B is a child of A.
    EXPECT_EQ(findObject("/B/C"), nullptr);
    EXPECT_EQ(a->findChild("B/C"), c);
    EXPECT_EQ(findObjectOfType<Probe>(), pa);  // objects in creation order
    // The search downwards starts with the object itself, as does the search upwards on the next
    // line.
    EXPECT_EQ(a->getComponentInChildren<Probe>(), pa);
    EXPECT_EQ(c->getComponentInParent<Probe>(), pc);
    a->setActive(false);
    EXPECT_EQ(findObjectOfType<Probe>(), nullptr);
    a->setActive(true);
    b->setActive(false);
    EXPECT_EQ(findObjectOfType<Probe>(), pa);
    // B is inactive, which hides the probe on C below it; passing true counts that one as well.
    EXPECT_EQ(a->getComponentsInChildren<Probe>().size(), 1u);
    EXPECT_EQ(a->getComponentsInChildren<Probe>(true).size(), 2u);
    EXPECT_EQ(c->transform()->parent()->gameObject(), b);
}

TEST_F(Lifecycle, TransformParentingKeepsOrResetsWorldPlacement) {
    auto* p = GameObject::create("P");
    p->transform()->setPosition({10, 5, 0});
    p->transform()->setLocalScale({2, 2, 1});
    auto* c = GameObject::create("C");
    c->transform()->setPosition({12, 5, 0});
    c->transform()->setParent(p->transform(), true);
    // Keeping the world place means solving for the local one: (12 - 10) / 2 = 1, from the
    // parent's position 10 and scale 2.
    EXPECT_FLOAT_EQ(c->transform()->localPosition().x, 1);
    EXPECT_FLOAT_EQ(c->transform()->position().x, 12);
    auto* d = GameObject::create("D");
    d->transform()->setLocalPosition({1, 0, 0});
    d->transform()->setParent(p->transform(), false);
    // Here the local 1 is kept and the world place follows from it: 10 + 1 * 2 = 12.
    EXPECT_FLOAT_EQ(d->transform()->position().x, 12);
    EXPECT_EQ(d->transform()->siblingIndex(), 1);
    d->transform()->setAsFirstSibling();
    EXPECT_EQ(p->transform()->getChild(0), d->transform());
    // Moving c to the front pushes d back to the end, which the two checks below confirm from both
    // sides.
    c->transform()->setSiblingIndex(0);
    EXPECT_EQ(p->transform()->getChild(0), c->transform());
    EXPECT_EQ(p->transform()->lastChild(), d->transform());
}

// Covers three kinds of reference: into the cloned hierarchy, out of it, and one held in a vector.
struct Holder : Behaviour {
    Ref<GameObject> inside;
    Ref<GameObject> outside;
    std::vector<Ref<Holder>> list;
};

TEST_F(Lifecycle, CloningRemapsRefsIntoTheCopy) {
    auto* world = GameObject::create("World");
    auto* tpl = GameObject::create("Row");
    auto* label = GameObject::create("Label", tpl->transform());
    auto* h = tpl->addComponent<Holder>();
    h->inside = label;
    h->outside = world;
    // The template refers to itself here, so the copy's entry has to become the copy's own Holder.
    h->list.push_back(h);
    tpl->setActive(false);
    auto* copy = instantiate(tpl, world->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Row(Clone)");
    // The template was switched off before cloning, and the copy takes over that state.
    EXPECT_FALSE(copy->activeSelf());
    auto* ch = copy->getComponent<Holder>();
    ASSERT_NE(ch, nullptr);
    EXPECT_EQ(ch->inside.get(), copy->findChild("Label"));
    EXPECT_NE(ch->inside.get(), label);
    // The world object is not part of the template, so the reference is kept as it was.
    EXPECT_EQ(ch->outside.get(), world);
    EXPECT_EQ(ch->list[0].get(), ch);
    EXPECT_EQ(copy->transform()->parent(), world->transform());
}

TEST_F(Lifecycle, PrefabsBuildFreshHierarchies) {
    Prefab pf{"Tile", [](Transform* parent) {
                  auto* go = GameObject::create("Tile", parent);
                  go->addComponent<Probe>()->value = 5;
                  return go;
              }};
    auto* parent = GameObject::create("Parent");
    auto* a = instantiate(pf, parent->transform());
    EXPECT_EQ(a->name(), "Tile(Clone)");
    EXPECT_EQ(a->transform()->parent(), parent->transform());
    // The parent is active and no scene is being built, so the new probe is awoken and enabled
    // within instantiate.
    EXPECT_EQ(calls, (std::vector<std::string>{"p.awake", "p.enable"}));
}

}  // namespace

namespace {

struct Tile : Behaviour {
    int amount = 0;
    // Stays -1 until start copies the amount, so a start that came too early would show 0 and a
    // missing one -1.
    int shown = -1;
    void start() override { shown = amount; }
};

class TileUnderHiddenPopup : public testing_support::EngineTest {};

// A list is rebuilt under a hidden popup, then the popup is shown: the tiles
// start when shown and see the amounts set right after they were made.
TEST_F(TileUnderHiddenPopup, StartsWhenShownWithTheAmountSetAfterCreation) {
    Prefab pf{"Tile", [](Transform* parent) {
                  auto* go = GameObject::create("Tile", parent);
                  go->addComponent<Tile>();
                  return go;
              }};
    auto* popup = GameObject::create("Popup");
    auto* list = GameObject::create("List", popup->transform());
    popup->setActive(false);
    step();
    // The list's parent popup is inactive, so the new tile sleeps and the amount can still be set
    // before its start.
    auto* tile = instantiate(pf, list->transform());
    tile->getComponent<Tile>()->amount = 50;
    popup->setActive(true);
    step();
    EXPECT_EQ(tile->getComponent<Tile>()->shown, 50);
}

}  // namespace
