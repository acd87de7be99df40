/*
 * Runs the game: it owns the objects, delivers lifecycle callbacks to their behaviours and
 * advances time, routines, delayed calls and scene changes one frame at a time. step() is the
 * heartbeat, and its order of phases is what game code can rely on. Attaching, activating and
 * enabling feed the lists that the phases walk. Destruction is split: destroy() delivers the last
 * callbacks and marks things dead at once, while freeDestroyed() releases memory later, so
 * pointers held by a running loop stay readable. Building a scene or copying an object holds back
 * awake until the whole tree stands.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <unordered_set>

#include "engine/Log.h"
#include "engine/ui/UiFrame.h"

namespace engine {

namespace {
// One current engine per thread. The constructor, step() and the application calls set it, so the
// engine entered last is the one the free functions reach.
thread_local Engine* g_current = nullptr;
// Slack for sums of frame times: in doubles, ten steps of 0.1 add up to slightly less than 1, and
// a one-second wait should still end on the tenth.
constexpr double kEps = 1e-6;
}  // namespace

Engine::Engine() : prefs_(std::make_unique<MemoryPreferenceStore>()) {
    g_current = this;
}

// Makes this engine current during teardown, so destructors that ask for the current engine find
// this one. Objects go after the routines and delayed calls that may refer to them. No onDisable,
// onDestroy or quit callback is sent from here; quit() must be called earlier for that.
Engine::~Engine() {
    Engine* prev = g_current;
    g_current = this;
    // Routine frames first: they may hold refs into objects.
    for (auto& r : routines_)
        if (r->root) {
            r->root.destroy();
            r->root = {};
        }
    routines_.clear();
    invokes_.clear();
    timedDestroys_.clear();
    graveyard_.clear();
    objects_.clear();
    owned_.clear();
    // If this engine was the current one, null remains, and current() then throws instead of
    // returning a dead engine.
    g_current = prev == this ? nullptr : prev;
}

Engine& Engine::current() {
    if (!g_current) throw std::logic_error("no engine is running");
    return *g_current;
}
Engine* Engine::currentOrNull() {
    return g_current;
}

void Engine::setPreferenceStore(std::unique_ptr<PreferenceStore> store) {
    prefs_ = std::move(store);
}

// Rethrows the stored exception to learn its type; one not derived from std::exception is logged
// as an unknown error.
void Engine::logException(const Component* c, const char* what, const std::exception_ptr& e) {
    std::string where = c ? c->typeName() + "." + what + " on '" + c->name() + "'" : std::string(what);
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        Log::error("Exception in " + where + ": " + ex.what());
    } catch (...) {
        Log::error("Exception in " + where + ": unknown error");
    }
}

// ---------------------------------------------------------------- objects

void Engine::registerObject(GameObject* go) {
    objects_.push_back(go);
}

// Folds the conditions for updating into one flag, so the update loops test a single bool per
// behaviour. Whoever changes one of these inputs must call this again. started_ is among them, so
// no update comes before start.
void Engine::refreshRunnable(Behaviour* b) {
    b->runnable_ = b->started_ && b->enabled_ && b->alive() && b->gameObject_ &&
                   !b->gameObject_->destroyed_ && b->gameObject_->activeInHierarchy_;
}

// Files the component by its exact class and, for behaviours, in the update lists under order_.
// order_, hasUpdate_ and hasLateUpdate_ must therefore be set before attaching. Inside a build
// awake waits for endBuild(); on an inactive object it waits until activationChanged() sees the
// object turn active.
void Engine::componentAttached(Component* c) {
    // A component added to a destroyed object is gone with it: registered, it
    // would outlive the object's memory in the look-ups.
    if (c->gameObject()->destroyed_) {
        c->markDestroyed();
        return;
    }
    auto& bucket = byType_[std::type_index(typeid(*c))];
    if (bucket.empty()) ++typeVersion_;  // a class seen for the first time (or again)
    bucket.push_back(c);
    auto* b = dynamic_cast<Behaviour*>(c);
    if (!b) return;
    behaviours_.push_back(b);
    if (b->hasUpdate_) updates_[b->order_].push_back(b);
    if (b->hasLateUpdate_) lateUpdates_[b->order_].push_back(b);
    if (buildDepth_ > 0)
        pendingAwake_.push_back(b);
    else if (c->gameObject()->activeInHierarchy())
        awakeNow(b);
}

// Runs awake, then onEnable if the behaviour is enabled, then queues start. awoken_ is set before
// the call so that a nested activation can't awaken it twice. The state is checked again after
// each callback, because the callback may destroy, disable or deactivate its own object. A
// disabled behaviour still gets awake and a place in the start queue.
void Engine::awakeNow(Component* c) {
    auto* b = dynamic_cast<Behaviour*>(c);
    if (!b || !b->alive() || b->awoken_) return;
    b->awoken_ = true;
    guarded(b, "awake", [&] { b->awake(); });
    if (!b->alive() || b->gameObject_->destroyed_) return;
    if (b->enabled_ && b->gameObject_->activeInHierarchy_ && !b->enabledCalled_) {
        b->enabledCalled_ = true;
        guarded(b, "onEnable", [&] { b->onEnable(); });
    }
    if (!b->alive()) return;
    if (!b->startQueued_) {
        b->startQueued_ = true;
        pendingStarts_.push_back(b);
    }
}

void Engine::endBuild() {
    // Builds nest; just the outermost one delivers the awakes, when the whole tree exists.
    if (--buildDepth_ > 0) return;
    while (!pendingAwake_.empty()) {
        // The list is taken out first: an awake that instantiates something starts a build of its
        // own, whose end must drain its own entries and not these. Entries on inactive objects are
        // dropped here and awoken by activationChanged() later.
        auto list = std::move(pendingAwake_);
        pendingAwake_.clear();
        for (Component* c : list)
            if (c->alive() && c->gameObject()->activeInHierarchy()) awakeNow(c);
    }
}

// Expects activeInHierarchy_ to hold the new value already. Turning on leads to awake for
// behaviours that haven't had it and to onEnable for those that have; turning off leads to
// onDisable.
void Engine::activationChanged(GameObject* go, bool nowActive) {
    // Components may be added by the callbacks: walk by index.
    for (size_t i = 0; i < go->components_.size(); ++i) {
        if (go->activeInHierarchy_ != nowActive) return;  // flipped back by a callback
        auto* b = dynamic_cast<Behaviour*>(go->components_[i].get());
        if (!b || !b->alive()) continue;
        if (nowActive) {
            if (!b->awoken_) {
                if (buildDepth_ > 0)
                    pendingAwake_.push_back(b);
                else
                    awakeNow(b);
            } else if (b->enabled_ && !b->enabledCalled_) {
                b->enabledCalled_ = true;
                guarded(b, "onEnable", [&] { b->onEnable(); });
            }
        } else {
            if (b->enabledCalled_) {
                b->enabledCalled_ = false;
                guarded(b, "onDisable", [&] { b->onDisable(); });
            }
            // Routines end for good when the object is deactivated and don't resume with it.
            // Delayed calls are left alone, since they fire on inactive hosts too.
            stopRoutines(b);
        }
        if (b->alive()) refreshRunnable(b);
    }
}

// Before awake, or on an inactive object, no callback is due: awakeNow() or activationChanged()
// sends onEnable when the time comes. enabledCalled_ keeps onEnable and onDisable strictly
// alternating. Disabling stops updates but leaves routines running.
void Engine::behaviourEnabledChanged(Behaviour* b) {
    if (!b->awoken_ || !b->gameObject_->activeInHierarchy_) {
        refreshRunnable(b);
        return;
    }
    if (b->enabled_ && !b->enabledCalled_) {
        b->enabledCalled_ = true;
        guarded(b, "onEnable", [&] { b->onEnable(); });
    } else if (!b->enabled_ && b->enabledCalled_) {
        b->enabledCalled_ = false;
        guarded(b, "onDisable", [&] { b->onDisable(); });
    }
    if (b->alive()) refreshRunnable(b);
}

void Engine::destroy(GameObject* go) {
    // alive() stays true while the onDisable and onDestroy callbacks run, so destroyed_ is what
    // stops a second destroy() made from one of them.
    if (!go || !go->alive() || go->destroyed_) return;
    destroyRecursive(go);
}

void Engine::destroy(GameObject* go, double delaySeconds) {
    if (!go || !go->alive()) return;
    if (delaySeconds <= 0) {
        destroy(go);
        return;
    }
    // The time is scaled, so a paused game postpones the destruction. The ref becomes empty if the
    // object goes earlier, and step() then drops the entry.
    timedDestroys_.push_back({Ref<GameObject>(go), time_ + delaySeconds});
}

void Engine::destroy(Component* c) {
    if (!c || !c->alive()) return;
    // An object can't do without its transform, so destroying the transform destroys the whole
    // object.
    if (auto* go = c->gameObject(); go && c == go->transform()) {
        destroy(go);
        return;
    }
    destroyComponent(c, false);
}

// Sends onDisable and onDestroy, the latter just to behaviours that had awake, then ends routines
// and delayed calls and marks the component dead. With fromObject the component stays in its
// object's list, because destroyRecursive() is walking that list and the memory goes with the
// object.
void Engine::destroyComponent(Component* c, bool fromObject) {
    auto* b = dynamic_cast<Behaviour*>(c);
    if (b) {
        if (b->enabledCalled_) {
            b->enabledCalled_ = false;
            guarded(b, "onDisable", [&] { b->onDisable(); });
        }
        if (b->awoken_) guarded(b, "onDestroy", [&] { b->onDestroy(); });
        stopRoutines(b);
        cancelInvoke(b, nullptr);
        b->runnable_ = false;
    }
    c->markDestroyed();
    structureDirty_ = true;
    if (!fromObject) {
        // Moves the component out of its object now; memory goes at the end of the frame.
        GameObject* go = c->gameObject();
        for (size_t i = 0; i < go->components_.size(); ++i)
            if (go->components_[i].get() == c) {
                // A component may be destroying itself from one of its own methods, so its memory
                // moves to the graveyard until freeDestroyed().
                graveyard_.push_back(std::move(go->components_[i]));
                go->components_.erase(go->components_.begin() + static_cast<long>(i));
                // cloners_ runs parallel to components_; both must lose the same index or later
                // copies would use the wrong cloner.
                go->cloners_.erase(go->cloners_.begin() + static_cast<long>(i));
                break;
            }
    }
}

// Works in passes over the subtree: mark every object as being destroyed, send the callbacks, then
// mark the objects dead. Callbacks can thus still reach the other objects of the subtree, whose
// alive() turns false after the last callback.
void Engine::destroyRecursive(GameObject* root) {
    std::vector<GameObject*> subtree;
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        if (g->destroyed_) continue;
        g->destroyed_ = true;
        subtree.push_back(g);
        auto& ch = g->transform_->children();
        // Children are pushed in reverse so that they pop in their own order: a parent comes
        // before its children and the first child before the second.
        for (auto it = ch.rbegin(); it != ch.rend(); ++it)
            stack.push_back((*it)->gameObject());
    }
    root->transform_->detachFromParent();
    for (GameObject* g : subtree) {
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            if (c->alive() && c != g->transform_) destroyComponent(c, true);
        }
        g->activeInHierarchy_ = false;
    }
    for (GameObject* g : subtree) {
        g->transform_->markDestroyed();
        g->markDestroyed();
        // Only noted here; freeDestroyed() releases the memory from owned_.
        doomed_.push_back(g);
    }
    structureDirty_ = true;
}

// Marks the tree from its root down, whichever member was passed, because performSceneChange()
// looks at the scene of root objects and destroys whole trees.
void Engine::keepAcrossScenes(GameObject* go) {
    if (!go || !go->alive()) return;
    GameObject* root = go->transform()->root()->gameObject();
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->sceneId_ = kPersistentScene;
        for (Transform* c : g->transform()->children())
            stack.push_back(c->gameObject());
    }
}

std::vector<GameObject*> Engine::rootObjects() const {
    std::vector<GameObject*> out;
    for (GameObject* g : objects_)
        if (g->alive() && !g->transform()->parent()) out.push_back(g);
    return out;
}

// Returns the first match in registration order and skips inactive objects; null when nothing
// matches.
GameObject* Engine::find(std::string_view path) const {
    for (GameObject* g : objects_)
        if (g->activeInHierarchy() && g->matchesPath(path)) return g;
    return nullptr;
}

// Purges dead entries from every list first and frees memory last, since alive() has to read the
// object it tests. It must not run while a loop still walks these lists, hence its place near the
// end of the frame and inside scene changes. Frames in which nothing was destroyed return at once.
void Engine::freeDestroyed() {
    if (!structureDirty_) return;
    structureDirty_ = false;
    auto dead = [](auto* p) { return !p->alive(); };
    std::erase_if(objects_, [](GameObject* g) { return !g->alive(); });
    std::erase_if(behaviours_, dead);
    for (auto& [k, v] : updates_)
        std::erase_if(v, dead);
    for (auto& [k, v] : lateUpdates_)
        std::erase_if(v, dead);
    std::erase_if(pendingStarts_, dead);
    std::erase_if(pendingAwake_, [](Component* c) { return !c->alive(); });
    for (auto& [t, b] : byType_)
        std::erase_if(b, [](Component* c) { return !c->alive(); });
    graveyard_.clear();
    if (!doomed_.empty()) {
        // The set lets one pass over owned_ free many objects without searching the doomed list
        // for each.
        std::unordered_set<GameObject*> doomed(doomed_.begin(), doomed_.end());
        doomed_.clear();
        std::erase_if(owned_,
                      [&](const std::unique_ptr<GameObject>& g) { return doomed.count(g.get()) != 0; });
    }
}

// ---------------------------------------------------------------- cloning

namespace {
struct Tracker : detail::CloneTracker {
    // Addresses of the ref slots registered during a copy. Slots that vanish before the copy ends
    // must be removed, or instantiate() would write through a dangling address.
    std::unordered_set<RefBlock**> slots;
    void track(RefBlock** s) override { slots.insert(s); }
    void untrack(RefBlock** s) override { slots.erase(s); }
};
}  // namespace

// A destroyed parent is freed at the end of the frame: copies go to the root instead.
static Transform* liveParent(Transform* parent, const std::string& what) {
    if (!parent || parent->gameObject()->alive()) return parent;
    Log::error("instantiate: '" + what + "' cannot go under '" + parent->name() + "', which is destroyed");
    return nullptr;
}

GameObject* Engine::instantiate(const Prefab& prefab, Transform* parent) {
    if (!prefab.build) {
        Log::error("instantiate: the template '" + prefab.name + "' is empty");
        return nullptr;
    }
    parent = liveParent(parent, prefab.name);
    // Holds back awake until this function returns, so callbacks see the object under its parent
    // and with its final name.
    BuildScope scope(*this);
    GameObject* root = prefab.build(parent);
    if (!root) return nullptr;
    // Covers a builder that didn't attach its root to the given parent.
    if (root->transform()->parent() != parent) root->transform()->setParent(parent, false);
    root->setName(root->name() + "(Clone)");
    return root;
}

// Copies one object and then its children, recording each original and its copy in the map. Parent
// links are written directly, without notifying anyone; instantiate() refreshes activity and tells
// the root's transform about its parent when the whole tree exists.
void Engine::cloneInto(const GameObject* src, GameObject* /*dstParentObj*/, Transform* parent,
                       std::unordered_map<const Object*, Object*>& map, std::vector<GameObject*>& made) {
    std::unique_ptr<GameObject> go(new GameObject(src->name()));
    go->engine_ = this;
    // A copy joins its parent's scene, so one placed under a persistent object also survives scene
    // changes.
    go->sceneId_ = parent ? parent->gameObject()->sceneId_ : activeSceneId_;
    go->activeSelf_ = src->activeSelf_;
    GameObject* g = go.get();
    owned_.push_back(std::move(go));
    // Transform first.
    GameObject::Cloner tc = src->cloners_.empty() ? nullptr : src->cloners_[0];
    std::unique_ptr<Component> t = tc ? tc(*src->transform_) : std::make_unique<Transform>(*src->transform_);
    auto* tr = static_cast<Transform*>(t.release());
    g->installTransform(std::unique_ptr<Transform>(tr), tc);
    if (parent) {
        tr->parent_ = parent;
        parent->children_.push_back(tr);
    }
    g->finishCreate();
    map[src] = g;
    map[src->transform_] = tr;
    made.push_back(g);
    // Index 0 is the transform, copied above.
    for (size_t i = 1; i < src->components_.size(); ++i) {
        const Component* c = src->components_[i].get();
        if (!c->alive()) continue;
        GameObject::Cloner cl = src->cloners_[i];
        // A component without a cloner is left out of the copy with a warning. It gets no map
        // entry, so refs to it in the copy keep pointing at the original.
        if (!cl) {
            Log::warning("instantiate: " + c->typeName() + " on '" + src->name() + "' cannot be copied");
            continue;
        }
        std::unique_ptr<Component> copy = cl(*c);
        map[c] = copy.get();
        g->attach(std::move(copy), cl);
    }
    for (Transform* ch : src->transform_->children())
        if (ch->gameObject()->alive()) cloneInto(ch->gameObject(), g, tr, map, made);
}

// Copies a live object in three steps: clone the tree while recording ref slots, redirect the refs
// that pointed inside the original, then refresh the activity of the copy. Awake waits for the end
// of the build, so it sees refs already redirected.
GameObject* Engine::instantiate(const GameObject* original, Transform* parent) {
    if (!original || !original->alive()) {
        Log::error("instantiate: the original object is gone");
        return nullptr;
    }
    parent = liveParent(parent, original->name());
    BuildScope scope(*this);
    Tracker tracker;
    std::unordered_map<const Object*, Object*> map;
    std::vector<GameObject*> made;
    detail::g_cloneTracker = &tracker;
    try {
        cloneInto(original, nullptr, parent, map, made);
    } catch (...) {
        // The tracker is a local; left in place after a throw, it would be used by later refs once
        // it no longer exists.
        detail::g_cloneTracker = nullptr;
        throw;
    }
    detail::g_cloneTracker = nullptr;
    // Refs that pointed inside the original now point at the copy.
    for (RefBlock** slot : tracker.slots) {
        RefBlock* b = *slot;
        // Empty refs, dead targets and targets outside the copied tree stay as they are. A ref
        // from a button to its own label moves to the copied label, while one to a shared manager
        // still names that manager.
        if (!b || !b->target) continue;
        auto it = map.find(b->target);
        if (it == map.end()) continue;
        RefBlock* nb = it->second->refBlock();
        // Each slot holds one count on its block, so the new block gains one and the old block
        // gives one up.
        ++nb->count;
        detail::releaseBlock(b);
        *slot = nb;
    }
    GameObject* root = made.empty() ? nullptr : made.front();
    if (root) {
        root->setName(root->name() + "(Clone)");
        // Sets the activity that cloneInto() left open; the tree counts as active only under an
        // active parent or at the root.
        root->refreshActive(!parent || parent->gameObject()->activeInHierarchy());
        if (parent) root->transform()->onParentChanged();
    }
    return root;
}

// ---------------------------------------------------------------- frame

void Engine::runStarts() {
    if (pendingStarts_.empty()) return;
    // The queue is taken out first: behaviours awoken by a start() join the fresh queue and start
    // in the next run, not in this one.
    auto list = std::move(pendingStarts_);
    pendingStarts_.clear();
    // Lower order_ first, then creation sequence, so the order doesn't depend on how the queue was
    // filled.
    std::stable_sort(list.begin(), list.end(), [](Behaviour* a, Behaviour* b) {
        if (a->order_ != b->order_) return a->order_ < b->order_;
        return a->sequence() < b->sequence();
    });
    std::vector<Behaviour*> waiting;
    for (Behaviour* b : list) {
        if (!b->alive() || b->gameObject_->destroyed_) continue;
        // Disabled or inactive behaviours keep waiting and go back ahead of those queued
        // meanwhile.
        if (!b->enabled_ || !b->gameObject_->activeInHierarchy_) {
            waiting.push_back(b);
            continue;
        }
        b->started_ = true;
        guarded(b, "start", [&] { b->start(); });
        if (b->alive()) refreshRunnable(b);
    }
    pendingStarts_.insert(pendingStarts_.begin(), waiting.begin(), waiting.end());
}

void Engine::runUpdates(bool late) {
    auto& table = late ? lateUpdates_ : updates_;
    for (auto& [order, vec] : table) {
        // Walks by index because an update may add behaviours to this list. Those have not
        // started, so runnable_ skips them until a later frame; destroyed ones are skipped the
        // same way and stay in memory until freeDestroyed().
        for (size_t i = 0; i < vec.size(); ++i) {
            Behaviour* b = vec[i];
            if (!b->runnable_) continue;
            try {
                if (late)
                    b->lateUpdate();
                else
                    b->update();
            } catch (...) {
                // Caught per behaviour, so one that throws doesn't cost the others their update.
                logException(b, late ? "lateUpdate" : "update", std::current_exception());
            }
        }
    }
}

// Advances one frame. The unscaled time runs on while timeScale_ slows or stops the scaled one: a
// step of 0.02 at scale 0.5 adds 0.02 to utime_ and 0.01 to time_.
void Engine::step(double unscaledDt) {
    g_current = this;
    ++frame_;
    udt_ = unscaledDt;
    dt_ = unscaledDt * timeScale_;
    time_ += dt_;
    utime_ += udt_;

    // 1. input
    if (inputHook_) inputHook_();
    input_.beginFrame();
    // 2. starts
    runStarts();
    // 3. UI pointer events
    deliverUiEvents(*this);
    // 4. updates
    runUpdates(false);
    // 5. routines, delayed calls, timed destroys
    resumeRoutines(false);
    fireInvokes();
    if (!timedDestroys_.empty()) {
        // Taken out first because destroy callbacks may schedule further timed destroys, which
        // must land in the fresh list.
        auto list = std::move(timedDestroys_);
        timedDestroys_.clear();
        for (auto& t : list) {
            if (!t.target) continue;
            if (time_ >= t.at - kEps)
                destroy(t.target.get());
            else
                timedDestroys_.push_back(t);
        }
    }
    // 6. late updates
    runUpdates(true);
    // 7. render
    if (renderHook_) renderHook_();
    // 8. end-of-frame routines
    resumeRoutines(true);
    // 9. free, scene changes, saves
    freeDestroyed();
    if (!pendingScene_.empty()) {
        // The name is cleared before the change, so a loadScene() made while the new scene is
        // built stays pending for the next frame.
        std::string name = std::move(pendingScene_);
        pendingScene_.clear();
        performSceneChange(name);
    }
    if (!asyncLoads_.empty()) {
        // Loads run one after another: just the front one advances. With asyncFrames_ at 2,
        // progress goes 0.45, 0.9 and then holds there until activation is allowed. The operation
        // leaves the list before the scene changes and reports done once the new scene is built.
        auto op = asyncLoads_.front();
        op->framesElapsed_++;
        op->progress_ =
            std::min(0.9f, 0.9f * static_cast<float>(op->framesElapsed_) / static_cast<float>(asyncFrames_));
        if (op->progress_ >= 0.9f && op->allowSceneActivation) {
            asyncLoads_.erase(asyncLoads_.begin());
            performSceneChange(op->scene_);
            op->progress_ = 1;
            op->done_ = true;
        }
    }
    prefs_->endOfFrame(utime_);
    // Announces the initial focus once, at the end of the first frame, unless
    // applicationFocus(true) came before.
    if (!focusDelivered_) {
        focusDelivered_ = true;
        sendAll([](Behaviour& b) { b.onApplicationFocus(true); }, "onApplicationFocus");
    }
}

// ---------------------------------------------------------------- application

void Engine::sendAll(const std::function<void(Behaviour&)>& f, const char* what) {
    // Works on a copy, since a callback may add behaviours and reallocate the list. Disabled and
    // inactive behaviours are told as well, provided they had awake.
    auto list = behaviours_;
    for (Behaviour* b : list)
        if (b->alive() && b->awoken_ && !b->gameObject_->destroyed_) guarded(b, what, [&] { f(*b); });
}

void Engine::applicationFocus(bool hasFocus) {
    g_current = this;
    if (hasFocus) focusDelivered_ = true;
    sendAll([hasFocus](Behaviour& b) { b.onApplicationFocus(hasFocus); }, "onApplicationFocus");
    // Preferences are written after the callbacks, so what those store is included;
    // applicationPause() and quit() keep the same order.
    if (!hasFocus) prefs_->writeNow();
}

void Engine::applicationPause(bool paused) {
    g_current = this;
    sendAll([paused](Behaviour& b) { b.onApplicationPause(paused); }, "onApplicationPause");
    if (paused) prefs_->writeNow();
}

void Engine::quit() {
    g_current = this;
    // The quit callbacks go out once, however often this is called.
    if (quitting_) return;
    quitting_ = true;
    sendAll([](Behaviour& b) { b.onApplicationFocus(false); }, "onApplicationFocus");
    sendAll([](Behaviour& b) { b.onApplicationQuit(); }, "onApplicationQuit");
    prefs_->writeNow();
}

// ---------------------------------------------------------------- routines

RoutineHandle Engine::startRoutine(Behaviour* host, Routine routine, std::string name) {
    RoutineHandle h;
    if (!routine.valid()) return h;
    // An inactive or dead host is refused with an error and an empty handle; the routine's body
    // never begins.
    if (!host || !host->alive() || !host->gameObject() || !host->gameObject()->activeInHierarchy()) {
        Log::error("Routine couldn't be started because the object '" +
                   (host ? host->name() : std::string("?")) + "' is inactive or gone");
        return h;
    }
    auto rec = std::make_shared<RoutineRecord>();
    rec->root = routine.release();
    rec->leaf = rec->root;
    rec->host = host;
    rec->name = std::move(name);
    rec->root.promise().record = rec.get();
    // Listed before the first resume, so the body can already be found and stopped by its own
    // code. That resume runs to the first wait, and a routine without waits is finished when this
    // returns.
    routines_.push_back(rec);
    h.rec_ = rec;
    h.set_ = true;
    resume(rec.get());
    return h;
}

void Engine::resume(RoutineRecord* rec) {
    if (!rec->root || rec->done) return;
    // Cleared before resuming; the next wait the body reaches sets them anew.
    rec->wait = WaitKind::None;
    rec->predicate = nullptr;
    rec->executing++;
    rec->leaf.resume();
    rec->executing--;
    // A frame can't be destroyed while it is executing. A stop requested from inside the body
    // therefore just sets stopped, and the outermost resume finishes the routine once control is
    // back here.
    if (rec->executing > 0) return;
    if (rec->root.done()) {
        if (rec->root.promise().error) logException(rec->host.get(), "routine", rec->root.promise().error);
        finishRoutine(rec);
    } else if (rec->stopped) {
        finishRoutine(rec);
    }
}

void Engine::finishRoutine(RoutineRecord* rec) {
    if (rec->executing > 0) {
        rec->stopped = true;
        return;
    }
    rec->done = true;
    if (rec->root) {
        auto r = rec->root;
        // The root is cleared before the frame is destroyed, so destructors of the routine's
        // locals that reach this record find nothing left to destroy.
        rec->root = {};
        r.destroy();
    }
}

void Engine::stopRoutine(const RoutineHandle& h) {
    auto rec = h.rec_.lock();
    if (!rec || rec->done) return;
    rec->stopped = true;
    finishRoutine(rec.get());
}

void Engine::stopRoutines(Behaviour* host, const std::string* name) {
    // Finished records stay listed until resumeRoutines() erases them, which keeps the indices
    // steady here. A null name matches every routine of the host.
    for (size_t i = 0; i < routines_.size(); ++i) {
        RoutineRecord* rec = routines_[i].get();
        if (rec->done || rec->host.get() != host) continue;
        if (name && rec->name != *name) continue;
        rec->stopped = true;
        finishRoutine(rec);
    }
}

size_t Engine::runningRoutineCount() const {
    size_t n = 0;
    for (auto& r : routines_)
        if (!r->done) ++n;
    return n;
}

void Engine::resumeRoutines(bool endOfFrameOnly) {
    // Runs twice a frame, the second time for end-of-frame waits. The count is fixed up front, so
    // routines started during a pass aren't visited by it.
    size_t n = routines_.size();
    bool anyDone = false;
    for (size_t i = 0; i < n && i < routines_.size(); ++i) {
        // Records are only erased at the end of this pass, so a plain pointer is safe.
        RoutineRecord* rec = routines_[i].get();
        if (rec->done) {
            anyDone = true;
            continue;
        }
        Behaviour* host = rec->host.get();
        if (!host || !host->gameObject_ || host->gameObject_->destroyed_) {
            finishRoutine(rec);
            anyDone = true;
            continue;
        }
        bool ready = false;
        switch (rec->wait) {
            case WaitKind::EndOfFrame:
                ready = endOfFrameOnly;
                break;
            case WaitKind::NextFrame:
                ready = !endOfFrameOnly && frame_ > rec->waitFrame;
                break;
            case WaitKind::Seconds:
                // The frame test makes even a wait of zero seconds last until the next frame. The
                // time is scaled here; the next case uses unscaled time.
                ready = !endOfFrameOnly && frame_ > rec->waitFrame &&
                        time_ - rec->waitStart >= rec->waitAmount - kEps;
                break;
            case WaitKind::RealSeconds:
                ready = !endOfFrameOnly && frame_ > rec->waitFrame &&
                        utime_ - rec->waitStart >= rec->waitAmount - kEps;
                break;
            case WaitKind::Until:
                if (!endOfFrameOnly && frame_ > rec->waitFrame) {
                    try {
                        ready = !rec->predicate || rec->predicate();
                    } catch (...) {
                        logException(host, "routine condition", std::current_exception());
                        finishRoutine(rec);
                        anyDone = true;
                        continue;
                    }
                }
                break;
            case WaitKind::Handle: {
                // There is no frame test here: a waiting routine resumes in the same pass if the
                // awaited one finished earlier in the list, otherwise in the next frame. An
                // expired record counts as finished.
                auto other = rec->awaited.lock();
                ready = !endOfFrameOnly && (!other || other->done);
                break;
            }
            case WaitKind::None:
                break;
        }
        if (ready) resume(rec);
        if (rec->done) anyDone = true;
    }
    if (anyDone) std::erase_if(routines_, [](const std::shared_ptr<RoutineRecord>& r) { return r->done; });
}

// ---------------------------------------------------------------- delayed calls

void Engine::invoke(Behaviour* host, const std::string& name, double delay, double repeat) {
    if (!host || !host->alive()) return;
    bool known = false;
    for (auto& n : host->named_)
        if (n.name == name) known = true;
    if (!known) {
        Log::error("Trying to invoke '" + name + "', which is not an operation of " + host->typeName() +
                   " on '" + host->name() + "'");
        return;
    }
    // A negative delay counts as zero. The current frame is stored so that the call can't fire in
    // the frame that made it, even without a delay.
    invokes_.push_back({Ref<Behaviour>(host), name, time_ + std::max(0.0, delay), repeat, frame_});
}

void Engine::cancelInvoke(Behaviour* host, const std::string* name) {
    // Emptied rather than erased, because a cancel can come from an operation that fireInvokes()
    // is running while it walks this list.
    for (auto& inv : invokes_)
        if (inv.host.get() == host && (!name || inv.name == *name)) inv.host.reset();
}

bool Engine::isInvoking(const Behaviour* host, const std::string& name) const {
    for (auto& inv : invokes_)
        if (inv.host.get() == host && inv.name == name) return true;
    return false;
}

void Engine::fireInvokes() {
    if (invokes_.empty()) return;
    size_t n = invokes_.size();
    for (size_t i = 0; i < n && i < invokes_.size(); ++i) {
        Behaviour* host = invokes_[i].host.get();
        if (!host) continue;
        if (frame_ <= invokes_[i].frame || time_ < invokes_[i].at - kEps) continue;
        // The name is copied and the entry updated before the call: the operation may add delayed
        // calls and reallocate the list, or cancel this very entry. Repeats count from the planned
        // time, not the actual one, so they don't drift: a delay of 1 and a repeat of 0.5 plan 1,
        // 1.5 and 2. An entry fires at most once a frame, so missed repeats follow in later
        // frames.
        std::string name = invokes_[i].name;
        if (invokes_[i].repeat > 0)
            invokes_[i].at += invokes_[i].repeat;
        else
            invokes_[i].host.reset();
        guarded(host, name.c_str(), [&] { host->callByName(name); });
    }
    std::erase_if(invokes_, [](const Invoke& inv) { return !inv.host; });
}

// ---------------------------------------------------------------- scenes

void Engine::registerScene(const std::string& name, SceneBuilder builder) {
    sceneBuilders_[name] = std::move(builder);
}

void Engine::loadScene(const std::string& name) {
    if (!hasScene(name)) {
        Log::error("Scene '" + name + "' couldn't be loaded because it has not been added to the game");
        return;
    }
    // The change happens at the end of step(); of several requests in one frame the last wins.
    pendingScene_ = name;
}

std::shared_ptr<AsyncOperation> Engine::loadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->scene_ = name;
    if (!hasScene(name)) {
        Log::error("Scene '" + name + "' couldn't be loaded because it has not been added to the game");
        // An unknown scene still returns an operation, already done, so a caller waiting for it
        // doesn't hang.
        op->done_ = true;
        return op;
    }
    asyncLoads_.push_back(op);
    return op;
}

void Engine::loadSceneNow(const std::string& name) {
    g_current = this;
    if (!hasScene(name)) {
        Log::error("Scene '" + name + "' couldn't be loaded because it has not been added to the game");
        return;
    }
    // Changes the scene at once and frees the old objects, so it must not be called from a
    // callback of an object that the change destroys.
    performSceneChange(name);
}

// Destroys and frees the old scene before taking a new id and building, so the two never share an
// id. Trees marked by keepAcrossScenes() stay. If the builder throws, the error is kept and
// logged, and whatever it had built remains. Listeners hear of the scene after the build scope
// closes, when the awakes have run.
void Engine::performSceneChange(const std::string& name) {
    for (GameObject* g : rootObjects())
        if (g->sceneId_ != kPersistentScene) destroy(g);
    freeDestroyed();
    activeSceneId_ = nextSceneId_++;
    activeScene_ = name;
    sceneBuildError_.clear();
    {
        BuildScope scope(*this);
        try {
            sceneBuilders_[name]();
        } catch (const std::exception& e) {
            sceneBuildError_ = "building the scene '" + name + "' failed: " + e.what();
            Log::error("Building the scene '" + name + "' failed: " + e.what());
        }
    }
    sceneLoaded_.emit(name);
}

void Engine::registerPrefab(Prefab prefab) {
    std::string n = prefab.name;
    prefabs_[n] = std::move(prefab);
}

// Points into the map; null for an unregistered path. Registering the same name again replaces the
// template in place.
const Prefab* Engine::prefab(const std::string& path) const {
    auto it = prefabs_.find(path);
    return it == prefabs_.end() ? nullptr : &it->second;
}

// ---------------------------------------------------------------- facades

void destroy(GameObject* go) {
    // The free functions below act on the current engine and throw std::logic_error when there is
    // none.
    Engine::current().destroy(go);
}
void destroy(GameObject* go, double delaySeconds) {
    Engine::current().destroy(go, delaySeconds);
}
void destroy(Component* c) {
    Engine::current().destroy(c);
}
void keepAcrossScenes(GameObject* go) {
    Engine::current().keepAcrossScenes(go);
}
GameObject* instantiate(const Prefab& prefab, Transform* parent) {
    return Engine::current().instantiate(prefab, parent);
}
GameObject* instantiate(const GameObject* original, Transform* parent) {
    return Engine::current().instantiate(original, parent);
}
GameObject* findObject(std::string_view nameOrPath) {
    return Engine::current().find(nameOrPath);
}

}  // namespace engine
