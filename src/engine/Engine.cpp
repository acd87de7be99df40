/*
 * Owns the game objects and drives their behaviours one frame at a time through step. An attached
 * component is filed in lists by type and update order. Destroying it leaves a null in those lists
 * at once, but its memory stays until freeDestroyed, so snapshots taken by callbacks in progress
 * stay readable. A behaviour passes through awake, onEnable and a start queue before it becomes
 * runnable for updates. While a build scope is open awakes are held back, and they run when the
 * outermost scope ends. The free functions at the end forward to the engine that is current on the
 * calling thread.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/Changes.h"
#include "engine/Log.h"
#include "engine/ui/UiFrame.h"

namespace engine {

namespace {
// One per thread. The constructor, step, loadSceneNow and the application calls set it, so the
// engine last built or driven on a thread is the one that answers there.
thread_local Engine* g_current = nullptr;
}  // namespace

// prefs_ is filled from the start because step and the application calls use it without a null
// check.
Engine::Engine() : prefs_(std::make_unique<MemoryPreferenceStore>()) {
    g_current = this;
}

// Makes this engine current while its objects go, so code run by their destructors reaches this
// engine and not another one on the thread. The former one is put back afterwards, or null if it
// was this one.
Engine::~Engine() {
    Engine* prev = g_current;
    g_current = this;
    // Routine frames first: they may hold refs into objects.
    scheduler_.clear();
    graveyard_.clear();
    // These are bare pointers into owned_, so they go first; a look-up made while the objects are
    // being freed then finds nothing.
    objects_.items.clear();
    owned_.clear();
    g_current = prev == this ? nullptr : prev;
}

// Throws when the thread has no engine. Code that can run without one asks currentOrNull instead.
Engine& Engine::current() {
    if (!g_current) throw std::logic_error("no engine is running");
    return *g_current;
}
Engine* Engine::currentOrNull() {
    return g_current;
}

// The store must not be null: it is used unchecked at the end of each step.
void Engine::setPreferenceStore(std::unique_ptr<PreferenceStore> store) {
    prefs_ = std::move(store);
}

// Rethrows the stored exception to get at its text, so e must hold one. With a component the
// message starts like "Door.start on 'Gate'"; with null it is just the text in what.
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

template <class T>
void Engine::addTo(HoleyList<T>& list, T* item, int& slot) {
    // The item remembers its own index, which is what lets removeFrom work without a search.
    slot = static_cast<int>(list.items.size());
    list.items.push_back(item);
}

// Leaves a null instead of closing the gap, so the other items keep their slots and a loop walking
// the list by index is not disturbed. The slot becomes -1, which makes a second removal do
// nothing.
template <class T>
void Engine::removeFrom(HoleyList<T>& list, int& slot) {
    if (slot < 0 || static_cast<size_t>(slot) >= list.items.size()) return;
    list.items[static_cast<size_t>(slot)] = nullptr;
    ++list.holes;
    slot = -1;
}

// Slides the live items down in their present order and rewrites the slot of each. With 10
// entries, 4 holes are left alone (8 < 10), while 5 holes trigger a rebuild down to 5 entries.
// Indexes held across the call go stale.
template <class T, class SlotOf>
void Engine::compactList(HoleyList<T>& list, SlotOf slotOf) {
    // Amortised: a list is rebuilt only once its holes are half of it.
    if (list.holes == 0 || list.holes * 2 < list.items.size()) return;
    size_t out = 0;
    for (T* item : list.items) {
        if (!item) continue;
        slotOf(item) = static_cast<int>(out);
        list.items[out++] = item;
    }
    list.items.resize(out);
    list.holes = 0;
}

// Records the object's place in both lists. A new object is normally the last one in owned_;
// otherwise the search runs from the back, where recent objects are.
void Engine::registerObject(GameObject* go) {
    addTo(objects_, go, go->objectSlot_);
    if (!owned_.empty() && owned_.back().get() == go) {
        go->ownedSlot_ = static_cast<int>(owned_.size() - 1);
    } else {
        for (size_t i = owned_.size(); i-- > 0;)
            if (owned_[i].get() == go) {
                go->ownedSlot_ = static_cast<int>(i);
                break;
            }
    }
}

std::vector<GameObject*> Engine::objects() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.live());
    for (GameObject* g : objects_.items)
        if (g) out.push_back(g);
    return out;
}

// Folds six conditions into one flag, so runUpdates tests a single bool per behaviour. Code that
// changes one of them must call this again, or updates go on by the old answer.
void Engine::refreshRunnable(Behaviour* b) {
    b->runnable_ = b->started_ && b->enabled_ && b->alive() && b->gameObject_ &&
                   !b->gameObject_->destroyed_ && b->gameObject_->activeInHierarchy_;
}

void Engine::componentAttached(Component* c) {
    // A component added to a destroyed object is gone with it: registered, it
    // would outlive the object's memory in the look-ups.
    if (c->gameObject()->destroyed_) {
        c->markDestroyed();
        return;
    }
    detail::visualChanged();
    // The key is the component's actual class, not the static type Component, so each class has a
    // bucket of its own.
    auto& bucket = byType_[std::type_index(typeid(*c))];
    if (bucket.live() == 0) ++typeVersion_;  // a class seen for the first time (or again)
    addTo(bucket, c, c->typeSlot_);
    auto* b = dynamic_cast<Behaviour*>(c);
    if (!b) return;
    addTo(behaviours_, b, b->behaviourSlot_);
    // Only behaviours that have an update enter these tables; the others cost the update loop
    // nothing.
    if (b->hasUpdate_) addTo(updates_[b->order_], b, b->updateSlot_);
    if (b->hasLateUpdate_) addTo(lateUpdates_[b->order_], b, b->lateSlot_);
    // During a build the awake waits, so it can see the finished tree. On an inactive object
    // nothing happens yet: activationChanged does the awake later.
    if (buildDepth_ > 0)
        pendingAwake_.push_back(b);
    else if (c->gameObject()->activeInHierarchy())
        awakeNow(b);
}

// Runs awake once, then onEnable if it is due, then queues start. Does nothing for a component
// that is not a Behaviour.
void Engine::awakeNow(Component* c) {
    auto* b = dynamic_cast<Behaviour*>(c);
    if (!b || !b->alive() || b->awoken_ || b->destroying_) return;
    // Set before the call, so an awake that switches its own object off and on does not run a
    // second time.
    b->awoken_ = true;
    guarded(b, "awake", [&] { b->awake(); });
    // The awake may have destroyed its component or object, so both are looked at again.
    if (!b->alive() || b->gameObject_->destroyed_) return;
    // enabledCalled_ keeps onEnable and onDisable in pairs. If awake itself disabled and
    // re-enabled the behaviour, onEnable has already run and is not repeated.
    if (b->enabled_ && b->gameObject_->activeInHierarchy_ && !b->enabledCalled_) {
        b->enabledCalled_ = true;
        guarded(b, "onEnable", [&] { b->onEnable(); });
    }
    if (!b->alive()) return;
    queueStart(b);
}

void Engine::queueStart(Behaviour* b) {
    // Only a start that can run next frame waits in the list; one on an
    // inactive object or a disabled behaviour joins when that changes.
    if (b->startQueued_ || b->started_ || !b->awoken_ || !b->alive() || b->destroying_) return;
    if (!b->enabled_ || !b->gameObject_ || !b->gameObject_->activeInHierarchy_) return;
    // The flag keeps a behaviour in the list at most once, and the slot lets destroyComponent
    // blank its entry without a search.
    b->startQueued_ = true;
    b->startSlot_ = static_cast<int>(pendingStarts_.size());
    pendingStarts_.push_back(b);
}

// Scopes nest, and only the outermost one releases the waiting awakes.
void Engine::endBuild() {
    if (--buildDepth_ > 0) return;
    // The batch is moved out first because an awake may open and close a build scope of its own,
    // which comes back here and must find only its own entries. The outer loop picks up whatever
    // is still added.
    while (!pendingAwake_.empty()) {
        auto list = std::move(pendingAwake_);
        pendingAwake_.clear();
        // Activity is asked again for each one: an earlier awake may have switched the object off,
        // and then activationChanged awakens it later.
        for (Component* c : list)
            if (c->alive() && c->gameObject()->activeInHierarchy()) awakeNow(c);
    }
}

// Expects activeInHierarchy_ to hold the new value already: the loop stops as soon as the two
// differ.
void Engine::activationChanged(GameObject* go, bool nowActive) {
    // Callbacks may add or destroy components: walk a snapshot (a component
    // destroyed meanwhile stays readable until the end of the frame, and one
    // added meanwhile was awoken by the adding).
    std::vector<Component*> comps;
    comps.reserve(go->components_.size());
    for (auto& c : go->components_)
        comps.push_back(c.get());
    for (Component* c : comps) {
        if (go->activeInHierarchy_ != nowActive) return;  // flipped back by a callback
        auto* b = dynamic_cast<Behaviour*>(c);
        if (!b || !b->alive() || b->destroying_) continue;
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
            // Also covers a behaviour that was awoken earlier but switched off before its start
            // could run.
            if (b->alive() && go->activeInHierarchy_) queueStart(b);
        } else {
            // onDisable goes only to a behaviour that had its onEnable; one that was disabled
            // already hears nothing.
            if (b->enabledCalled_) {
                b->enabledCalled_ = false;
                guarded(b, "onDisable", [&] { b->onDisable(); });
            }
            // Routines end with deactivation, whereas behaviourEnabledChanged leaves them alone.
            // Delayed calls are not cancelled here.
            stopRoutines(b);
        }
        if (b->alive()) refreshRunnable(b);
    }
}

// Called after enabled_ has changed; compares it with enabledCalled_, so setting the same value
// twice brings no second callback.
void Engine::behaviourEnabledChanged(Behaviour* b) {
    detail::visualChanged();
    // Going away (itself or with its object): onDisable and onDestroy are all it gets.
    if (b->destroying_ || b->gameObject_->destroyed_) return;
    // No callbacks yet: awakeNow and activationChanged read enabled_ when their turn comes.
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
    if (b->alive()) {
        refreshRunnable(b);
        // For a behaviour enabled for the first time after its awake, whose start has been waiting
        // for this.
        queueStart(b);
    }
}

void Engine::destroy(GameObject* go) {
    if (!go || !go->alive() || go->destroyed_) return;
    destroyRecursive(go);
}

// A delay of zero or less destroys at once, and a NaN or infinite one is refused. Otherwise the
// scheduler keeps it until its time, and step fires it between the updates and the late updates.
void Engine::destroy(GameObject* go, double delaySeconds) {
    if (!go || !go->alive()) return;
    if (!std::isfinite(delaySeconds)) {
        Scheduler::refuseDelay(delaySeconds, "destroy of '" + go->name() + "'");
        return;
    }
    if (delaySeconds <= 0) {
        destroy(go);
        return;
    }
    scheduler_.destroyLater(go, delaySeconds);
}

void Engine::destroy(Component* c) {
    if (!c || !c->alive()) return;
    // An object cannot do without its transform, so destroying the transform destroys the whole
    // object.
    if (auto* go = c->gameObject(); go && c == go->transform()) {
        destroy(go);
        return;
    }
    destroyComponent(c, false);
}

// With fromObject the component stays in its object and is freed along with it. Without it, the
// component moves to graveyard_ and the object lives on.
void Engine::destroyComponent(Component* c, bool fromObject) {
    // Asked again from its own onDisable or onDestroy: the destroy under way covers it.
    if (c->destroying_) return;
    c->destroying_ = true;
    auto* b = dynamic_cast<Behaviour*>(c);
    if (b) {
        // Both callbacks run before markDestroyed, so the component still counts as alive inside
        // them. A behaviour that was never awoken gets no onDestroy.
        if (b->enabledCalled_) {
            b->enabledCalled_ = false;
            guarded(b, "onDisable", [&] { b->onDisable(); });
        }
        if (b->awoken_) guarded(b, "onDestroy", [&] { b->onDestroy(); });
        stopRoutines(b);
        cancelInvoke(b, nullptr);
        b->runnable_ = false;
        // Out of the lists that hold it, each in constant time.
        removeFrom(behaviours_, b->behaviourSlot_);
        // order_ must still be what it was in componentAttached, since it picks the list that the
        // slot belongs to.
        if (b->updateSlot_ >= 0) removeFrom(updates_[b->order_], b->updateSlot_);
        if (b->lateSlot_ >= 0) removeFrom(lateUpdates_[b->order_], b->lateSlot_);
        // Blanks a start still waiting. Once runStarts has taken the list over, the slot is -1 and
        // its own alive check skips the behaviour.
        if (b->startSlot_ >= 0 && static_cast<size_t>(b->startSlot_) < pendingStarts_.size() &&
            pendingStarts_[static_cast<size_t>(b->startSlot_)] == b)
            pendingStarts_[static_cast<size_t>(b->startSlot_)] = nullptr;
        b->startSlot_ = -1;
    }
    if (c->typeSlot_ >= 0) {
        auto it = byType_.find(std::type_index(typeid(*c)));
        if (it != byType_.end()) removeFrom(it->second, c->typeSlot_);
    }
    c->markDestroyed();
    listsHaveHoles_ = true;
    detail::visualChanged();
    if (!fromObject) {
        // Moves the component out of its object now; memory goes at the end of the frame.
        GameObject* go = c->gameObject();
        for (size_t i = 0; i < go->components_.size(); ++i)
            if (go->components_[i].get() == c) {
                graveyard_.push_back(std::move(go->components_[i]));
                go->components_.erase(go->components_.begin() + static_cast<long>(i));
                // cloners_ runs parallel to components_: entry i copies component i. Erasing from
                // one alone would make cloneInto use the wrong copier.
                go->cloners_.erase(go->cloners_.begin() + static_cast<long>(i));
                break;
            }
    }
}

// Works in three passes: mark the subtree, run the callbacks, then declare the objects dead.
// Children are pushed in reverse so siblings come out in order: for A with children B (holding C)
// and D, the subtree is A, B, C, D.
void Engine::destroyRecursive(GameObject* root) {
    std::vector<GameObject*> subtree;
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        if (g->destroyed_) continue;
        // The whole subtree is marked before any callback runs, so a component that an onDestroy
        // adds to it is turned away by componentAttached.
        g->destroyed_ = true;
        subtree.push_back(g);
        auto& ch = g->transform_->children();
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
    // Transforms and objects die last, so an onDestroy anywhere in the subtree can still read the
    // others. doomed_ gets parents before children, and freeDestroyed walks it backwards.
    for (GameObject* g : subtree) {
        g->transform_->markDestroyed();
        g->markDestroyed();
        removeFrom(objects_, g->objectSlot_);
        doomed_.push_back(g);
        listsHaveHoles_ = true;
    }
}

void Engine::keepAcrossScenes(GameObject* go) {
    if (!go || !go->alive()) return;
    // performSceneChange decides by the root, and destroying a root takes its children along. So
    // the whole tree is marked, siblings of go included.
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
    for (GameObject* g : objects_.items)
        if (g && g->alive() && !g->transform()->parent()) out.push_back(g);
    return out;
}

GameObject* Engine::find(std::string_view path) const {
    // A linear scan that returns the first match in list order; inactive objects are not found.
    for (GameObject* g : objects_.items)
        if (g && g->activeInHierarchy() && g->matchesPath(path)) return g;
    return nullptr;
}

void Engine::freeDestroyed() {
    graveyard_.clear();
    if (!doomed_.empty()) {
        // Each doomed object leaves the owning list by its slot (the last one takes its place).
        // Leaves first: a component going away may still look at its parents.
        for (auto it = doomed_.rbegin(); it != doomed_.rend(); ++it) {
            GameObject* g = *it;
            size_t slot = static_cast<size_t>(g->ownedSlot_);
            // The recorded slot is used only if it really holds this object. Otherwise the list is
            // searched, and an object that is not there is skipped.
            if (g->ownedSlot_ < 0 || slot >= owned_.size() || owned_[slot].get() != g) {
                for (slot = 0; slot < owned_.size() && owned_[slot].get() != g; ++slot) {
                }
                if (slot == owned_.size()) continue;
            }
            // The object leaves owned_ and the gap is closed before its destructor runs, so the
            // list is whole by then. Freeing B from A, B, C, D moves D into slot 1.
            std::unique_ptr<GameObject> dying = std::move(owned_[slot]);
            if (slot + 1 != owned_.size()) {
                owned_[slot] = std::move(owned_.back());
                owned_[slot]->ownedSlot_ = static_cast<int>(slot);
            }
            owned_.pop_back();
            dying.reset();
        }
        doomed_.clear();
    }
    if (!pendingAwake_.empty()) std::erase_if(pendingAwake_, [](Component* c) { return !c->alive(); });
    if (listsHaveHoles_) {
        listsHaveHoles_ = false;
        compactLists();
    }
}

// Each list keeps its index in a different field, which the lambda names. Must not run inside
// runUpdates, whose loop holds an index and a length taken beforehand.
void Engine::compactLists() {
    compactList(objects_, [](GameObject* g) -> int& { return g->objectSlot_; });
    compactList(behaviours_, [](Behaviour* b) -> int& { return b->behaviourSlot_; });
    for (auto& [k, v] : updates_)
        compactList(v, [](Behaviour* b) -> int& { return b->updateSlot_; });
    for (auto& [k, v] : lateUpdates_)
        compactList(v, [](Behaviour* b) -> int& { return b->lateSlot_; });
    for (auto& [t, b] : byType_)
        compactList(b, [](Component* c) -> int& { return c->typeSlot_; });
}

// ---------------------------------------------------------------- cloning

namespace {
// Gathers the addresses of the refs reported during a copy. Being a set, it holds an address once
// however often it is reported, and one that is untracked is not written to later.
struct Tracker : detail::CloneTracker {
    std::unordered_set<RefBlock**> slots;
    void track(RefBlock** s) override { slots.insert(s); }
    void untrack(RefBlock** s) override { slots.erase(s); }
};
}  // namespace

// A destroyed parent, or one dying (asked from its onDestroy), is freed at the
// end of the frame: copies go to the root instead, as new objects do.
static Transform* liveParent(Transform* parent, bool dying, const std::string& what) {
    // A null parent means the root and passes through. The dying flag covers the time in which
    // destroyed_ is set but the object still counts as alive.
    if (!parent || (parent->gameObject()->alive() && !dying)) return parent;
    Log::error("instantiate: '" + what + "' cannot go under '" + parent->name() + "', which is destroyed");
    return nullptr;
}

GameObject* Engine::instantiate(const Prefab& prefab, Transform* parent) {
    if (!prefab.build) {
        Log::error("instantiate: the template '" + prefab.name + "' is empty");
        return nullptr;
    }
    parent = liveParent(parent, parent && parent->gameObject()->destroyed_, prefab.name);
    // Holds the awakes back until the copy has its final parent and name.
    BuildScope scope(*this);
    GameObject* root = prefab.build(parent);
    if (!root) return nullptr;
    // The build function is free to ignore the parent it was given.
    if (root->transform()->parent() != parent) root->transform()->setParent(parent, false);
    root->setName(root->name() + "(Clone)");
    return root;
}

// Copies one object, then its children, parents first. The map takes each original to its copy,
// and made lists the new objects with the root in front.
void Engine::cloneInto(const GameObject* src, GameObject* /*dstParentObj*/, Transform* parent,
                       std::unordered_map<const Object*, Object*>& map, std::vector<GameObject*>& made) {
    std::unique_ptr<GameObject> go(new GameObject(src->name()));
    go->engine_ = this;
    go->sceneId_ = parent ? parent->gameObject()->sceneId_ : activeSceneId_;
    go->activeSelf_ = src->activeSelf_;
    // Stays valid after the move: when owned_ grows it moves the owning pointers, not the objects.
    GameObject* g = go.get();
    owned_.push_back(std::move(go));
    // Transform first.
    GameObject::Cloner tc = src->cloners_.empty() ? nullptr : src->cloners_[0];
    std::unique_ptr<Component> t = tc ? tc(*src->transform_) : std::make_unique<Transform>(*src->transform_);
    auto* tr = static_cast<Transform*>(t.release());
    g->installTransform(std::unique_ptr<Transform>(tr), tc);
    if (parent) {
        // Linked directly, without the notice that a parent has changed; instantiate gives that
        // once, for the root, when the copy is complete.
        tr->parent_ = parent;
        parent->children_.push_back(tr);
    }
    g->finishCreate();
    map[src] = g;
    map[src->transform_] = tr;
    made.push_back(g);
    // Entry 0 is the transform, already copied above.
    for (size_t i = 1; i < src->components_.size(); ++i) {
        const Component* c = src->components_[i].get();
        if (!c->alive()) continue;
        GameObject::Cloner cl = src->cloners_[i];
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

GameObject* Engine::instantiate(const GameObject* original, Transform* parent) {
    if (!original || !original->alive()) {
        Log::error("instantiate: the original object is gone");
        return nullptr;
    }
    parent = liveParent(parent, parent && parent->gameObject()->destroyed_, original->name());
    BuildScope scope(*this);
    Tracker tracker;
    std::unordered_map<const Object*, Object*> map;
    std::vector<GameObject*> made;
    // The tracker is a local, so the global pointer is cleared on both ways out; left set, it
    // would point at a dead stack object.
    detail::g_cloneTracker = &tracker;
    try {
        cloneInto(original, nullptr, parent, map, made);
    } catch (...) {
        detail::g_cloneTracker = nullptr;
        throw;
    }
    detail::g_cloneTracker = nullptr;
    // Refs that pointed inside the original now point at the copy.
    for (RefBlock** slot : tracker.slots) {
        RefBlock* b = *slot;
        if (!b || !b->target) continue;
        auto it = map.find(b->target);
        if (it == map.end()) continue;
        RefBlock* nb = it->second->refBlock();
        ++nb->count;
        detail::releaseBlock(b);
        *slot = nb;
    }
    GameObject* root = made.empty() ? nullptr : made.front();
    if (root) {
        root->setName(root->name() + "(Clone)");
        // Comes after the refs are redirected, so whatever activation sets off sees the copy's own
        // parts. Having no parent counts as an active one.
        root->refreshActive(!parent || parent->gameObject()->activeInHierarchy());
        if (parent) root->transform()->onParentChanged();
    }
    return root;
}

// ---------------------------------------------------------------- frame

void Engine::runStarts() {
    if (pendingStarts_.empty()) return;
    // Moved out, so a start queued by one of these calls waits for the next frame.
    auto list = std::move(pendingStarts_);
    pendingStarts_.clear();
    // Drops the blanks left by destroyComponent before the sort, which dereferences each entry.
    std::erase(list, nullptr);
    for (Behaviour* b : list)
        b->startSlot_ = -1;
    // Lower order_ first; within the same order, the lower sequence number.
    std::stable_sort(list.begin(), list.end(), [](Behaviour* a, Behaviour* b) {
        if (a->order_ != b->order_) return a->order_ < b->order_;
        return a->sequence() < b->sequence();
    });
    for (Behaviour* b : list) {
        // Its memory lasts until the end of the frame, so a start that destroyed it is safe to ask.
        b->startQueued_ = false;
        if (!b->alive() || b->gameObject_->destroyed_ || b->started_) continue;
        // Deactivated or disabled since it was queued: activation or enabling queues it again.
        if (!b->enabled_ || !b->gameObject_->activeInHierarchy_) continue;
        // Set before the call, so queueStart refuses the behaviour if start toggles it. It becomes
        // runnable just after, which puts its first update in this same frame.
        b->started_ = true;
        guarded(b, "start", [&] { b->start(); });
        if (b->alive()) refreshRunnable(b);
    }
}

constexpr size_t kUpdatePrefetch = 16;

void Engine::runUpdates(bool late) {
    auto& table = late ? lateUpdates_ : updates_;
    for (auto& [order, list] : table) {
        auto& vec = list.items;
        // The length is taken once, so behaviours added by an update are not visited in this pass.
        // Entries are read through the vector each time because adding may move its storage.
        const size_t n = vec.size();
        for (size_t i = 0; i < n; ++i) {
            // Behaviours live apart on the heap: ask for one a few places on
            // while this one runs, so a long list does not wait on memory (a
            // null slot is fine: a prefetch never faults).
            if (i + kUpdatePrefetch < n) __builtin_prefetch(vec[i + kUpdatePrefetch]);
            Behaviour* b = vec[i];
            if (!b || !b->runnable_) continue;
            // Caught per behaviour: one that throws is logged and the rest still run.
            try {
                if (late)
                    b->lateUpdate();
                else
                    b->update();
            } catch (...) {
                logException(b, late ? "lateUpdate" : "update", std::current_exception());
            }
        }
    }
}

void Engine::step(double unscaledDt) {
    g_current = this;
    ++frame_;
    udt_ = unscaledDt;
    // With 0.02 s of real time and a time scale of 0.5, time_ gains 0.01 and utime_ gains 0.02. At
    // scale 0 the frame still runs, but time_ stands still.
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
    scheduler_.resumeDue();
    scheduler_.fireInvokes();
    scheduler_.fireDestroys();
    // 6. late updates
    runUpdates(true);
    // 7. render
    if (renderHook_) renderHook_();
    // 8. end-of-frame routines
    scheduler_.resumeEndOfFrame();
    // 9. free, scene changes, saves
    freeDestroyed();
    if (!pendingScene_.empty()) {
        // Taken out and cleared before the change, so a loadScene made while the new scene is
        // built is kept for the next frame.
        std::string name = std::move(pendingScene_);
        pendingScene_.clear();
        performSceneChange(name);
    }
    if (!asyncLoads_.empty()) {
        // Only the front load advances; one held back by allowSceneActivation also holds up those
        // behind it. With asyncFrames_ at 2, progress reads 0.45, then 0.9, and the scene changes
        // in that second frame.
        auto op = asyncLoads_.front();
        op->framesElapsed_++;
        op->progress_ =
            std::min(0.9f, 0.9f * static_cast<float>(op->framesElapsed_) / static_cast<float>(asyncFrames_));
        if (op->progress_ >= 0.9f && op->allowSceneActivation) {
            // Out of the queue before the change, so a load begun by the new scene does not
            // disturb it; op keeps the operation alive.
            asyncLoads_.erase(asyncLoads_.begin());
            performSceneChange(op->scene_);
            op->progress_ = 1;
            op->done_ = true;
        }
    }
    prefs_->endOfFrame(utime_);
    // The first frame reports focus, unless applicationFocus(true) came earlier. By now the
    // behaviours started in this frame can hear it.
    if (!focusDelivered_) {
        focusDelivered_ = true;
        sendAll([](Behaviour& b) { b.onApplicationFocus(true); }, "onApplicationFocus");
    }
}

// ---------------------------------------------------------------- application

void Engine::sendAll(const std::function<void(Behaviour&)>& f, const char* what) {
    // Works on a snapshot because callbacks may add or destroy behaviours. Disabled and inactive
    // ones are called too, provided they have been awoken.
    std::vector<Behaviour*> list;
    list.reserve(behaviours_.live());
    for (Behaviour* b : behaviours_.items)
        if (b) list.push_back(b);
    for (Behaviour* b : list)
        if (b->alive() && b->awoken_ && !b->gameObject_->destroyed_) guarded(b, what, [&] { f(*b); });
}

void Engine::applicationFocus(bool hasFocus) {
    g_current = this;
    if (hasFocus) focusDelivered_ = true;
    sendAll([hasFocus](Behaviour& b) { b.onApplicationFocus(hasFocus); }, "onApplicationFocus");
    // Written after the callbacks, so preferences they set are included.
    if (!hasFocus) prefs_->writeNow();
}

void Engine::applicationPause(bool paused) {
    g_current = this;
    sendAll([paused](Behaviour& b) { b.onApplicationPause(paused); }, "onApplicationPause");
    if (paused) prefs_->writeNow();
}

void Engine::quit() {
    g_current = this;
    if (quitting_) return;
    // Set before the callbacks, so a quit called from one of them returns at once.
    quitting_ = true;
    sendAll([](Behaviour& b) { b.onApplicationFocus(false); }, "onApplicationFocus");
    sendAll([](Behaviour& b) { b.onApplicationQuit(); }, "onApplicationQuit");
    prefs_->writeNow();
}

// ---------------------------------------------------------------- time

void Engine::setTimeScale(double s) {
    // Once in the clock a NaN would stay there for the rest of the run.
    if (!std::isfinite(s)) {
        Log::error(std::string("Refused ") + (std::isnan(s) ? "a NaN" : "an infinite") +
                   " time scale: the time scale stays " + std::to_string(timeScale_));
        return;
    }
    // A negative scale such as -2 becomes 0.
    timeScale_ = s < 0 ? 0 : s;
}

// ---------------------------------------------------------------- routines

RoutineHandle Engine::startRoutine(Behaviour* host, Routine routine, std::string name) {
    return scheduler_.start(host, std::move(routine), std::move(name));
}

void Engine::stopRoutine(const RoutineHandle& h) {
    scheduler_.stop(h);
}

void Engine::stopRoutines(Behaviour* host, const std::string* name) {
    scheduler_.stopAll(host, name);
}

// ---------------------------------------------------------------- delayed calls

void Engine::invoke(Behaviour* host, const std::string& name, double delay, double repeat) {
    if (!host || !host->alive()) return;
    bool known = false;
    // The name is checked now, so a wrong one is logged at the call and not when the delay runs
    // out.
    for (auto& n : host->named_)
        if (n.name == name) known = true;
    if (!known) {
        Log::error("Trying to invoke '" + name + "', which is not an operation of " + host->typeName() +
                   " on '" + host->name() + "'");
        return;
    }
    scheduler_.invoke(host, name, delay, repeat);
}

void Engine::cancelInvoke(Behaviour* host, const std::string* name) {
    scheduler_.cancelInvoke(host, name);
}

bool Engine::isInvoking(const Behaviour* host, const std::string& name) const {
    return scheduler_.isInvoking(host, name);
}

// ---------------------------------------------------------------- scenes

void Engine::registerScene(const std::string& name, SceneBuilder builder) {
    // Registering a name again replaces its builder.
    sceneBuilders_[name] = std::move(builder);
}

void Engine::loadScene(const std::string& name) {
    if (!hasScene(name)) {
        Log::error("Scene '" + name + "' couldn't be loaded because it has not been added to the game");
        return;
    }
    // Only noted here; step does the change at the end of the frame. Of several calls in one
    // frame, the last one wins.
    pendingScene_ = name;
}

std::shared_ptr<AsyncOperation> Engine::loadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->scene_ = name;
    if (!hasScene(name)) {
        Log::error("Scene '" + name + "' couldn't be loaded because it has not been added to the game");
        // Callers get an operation, not null, even for an unknown scene. It is done at once, so
        // done alone does not prove that a scene was loaded.
        op->done_ = true;
        return op;
    }
    asyncLoads_.push_back(op);
    return op;
}

// Changes the scene within the call. Destroyed objects are freed before it returns, so pointers to
// them must not be used afterwards.
void Engine::loadSceneNow(const std::string& name) {
    g_current = this;
    if (!hasScene(name)) {
        Log::error("Scene '" + name + "' couldn't be loaded because it has not been added to the game");
        return;
    }
    performSceneChange(name);
}

// Callers check hasScene first: the look-up of the builder would add an empty entry for an unknown
// name.
void Engine::performSceneChange(const std::string& name) {
    // What the old scene's onDestroy makes belongs to the old scene and goes
    // with it; a chain that never stops creating is cut off with an error.
    constexpr int kUnloadRounds = 64;
    for (int round = 0;; ++round) {
        bool any = false;
        for (GameObject* g : rootObjects())
            if (g->sceneId_ != kPersistentScene) {
                any = true;
                destroy(g);
            }
        if (!any) break;
        // Rounds count from 0, so the limit is met on the 65th pass, after that pass has destroyed
        // the roots it found.
        if (round == kUnloadRounds) {
            Log::error("Unloading '" + activeScene_ +
                       "' kept making objects in onDestroy; the last ones stay");
            break;
        }
    }
    freeDestroyed();
    // Changed only after unloading, so objects made during the unload carry the old id, while
    // those the builder makes get the new one.
    activeSceneId_ = nextSceneId_++;
    activeScene_ = name;
    sceneBuildError_.clear();
    {
        // The scene's awakes run when this block closes, before the sceneLoaded subscribers are
        // called.
        BuildScope scope(*this);
        try {
            sceneBuilders_[name]();
        } catch (const std::exception& e) {
            // What the builder made before it threw stays, and the subscribers are still told. The
            // text is kept until the next scene change.
            sceneBuildError_ = "building the scene '" + name + "' failed: " + e.what();
            Log::error("Building the scene '" + name + "' failed: " + e.what());
        }
    }
    sceneLoaded_.emitGuarded(
        [](auto&& call) {
            try {
                call();
            } catch (...) {
                logException(nullptr, "sceneLoaded subscriber", std::current_exception());
            }
        },
        name);
}

void Engine::registerPrefab(Prefab prefab) {
    // Copied first, because the move below takes the name away with the rest of the prefab.
    std::string n = prefab.name;
    prefabs_[n] = std::move(prefab);
}

// Points at the stored entry itself, so registering the same name again changes what the caller
// sees through it.
const Prefab* Engine::prefab(const std::string& path) const {
    auto it = prefabs_.find(path);
    return it == prefabs_.end() ? nullptr : &it->second;
}

// ---------------------------------------------------------------- facades

void destroy(GameObject* go) {
    // Like the other functions below, throws std::logic_error when the calling thread has no
    // engine.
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
