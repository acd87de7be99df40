#pragma once
// The world: every live object, the frame loop, lifecycle, scenes, time and
// application events; routines, delayed calls and delayed destroys are its
// scheduler's (engine/Scheduler.h). One Engine is current at a time
// (tests make one per case); the static facades below reach it.
#include <algorithm>
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"
#include "engine/Device.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/Scheduler.h"
#include "engine/input/Input.h"

namespace engine {

// A named builder of a fresh hierarchy (an object template).
struct Prefab {
    std::string name;
    std::function<GameObject*(Transform* parent)> build;
    explicit operator bool() const { return static_cast<bool>(build); }
};

// A background scene load.
class AsyncOperation {
  public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;
    const std::string& sceneName() const { return scene_; }

  private:
    friend class Engine;
    std::string scene_;
    float progress_ = 0;
    bool done_ = false;
    int framesElapsed_ = 0;
};

constexpr int kPersistentScene = -1;

class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static Engine* currentOrNull();

    // --- services ---
    void setPreferenceStore(std::unique_ptr<PreferenceStore> store);
    PreferenceStore& prefs() { return *prefs_; }
    Device& device() { return device_; }
    Random& random() { return random_; }
    InputState& input() { return input_; }

    // Called at step 7 of each frame (the desktop renderer).
    void setRenderHook(std::function<void()> hook) { renderHook_ = std::move(hook); }
    // Called at step 1, before the input of the frame is applied (backends poll here).
    void setInputHook(std::function<void()> hook) { inputHook_ = std::move(hook); }

    // --- frame loop ---
    // One frame with the given unscaled frame time in seconds.
    void step(double unscaledDt);
    uint64_t frameCount() const { return frame_; }

    // --- application events ---
    void applicationFocus(bool hasFocus);
    void applicationPause(bool paused);
    // Focus lost, then quit to every live behaviour; pending saves are written.
    void quit();
    bool quitRequested() const { return quitRequested_; }
    // Asks the front end to quit (the back key in a battle).
    void requestQuit() { quitRequested_ = true; }

    // --- time ---
    double deltaTime() const { return dt_; }
    double unscaledDeltaTime() const { return udt_; }
    double time() const { return time_; }
    double unscaledTime() const { return utime_; }
    double timeScale() const { return timeScale_; }
    // Below 0 counts as 0; a NaN or infinite scale is refused with an error and the old one kept.
    void setTimeScale(double s);
    double fixedDeltaTime() const { return fixedDt_; }
    void setFixedDeltaTime(double s) { fixedDt_ = s; }

    // --- objects ---
    void destroy(GameObject* go);
    void destroy(GameObject* go, double delaySeconds);
    void destroy(Component* c);
    void keepAcrossScenes(GameObject* go);
    GameObject* instantiate(const Prefab& prefab, Transform* parent = nullptr);
    GameObject* instantiate(const GameObject* original, Transform* parent = nullptr);
    // Live objects in creation order (destroyed ones are not listed). A copy:
    // the caller may create and destroy objects while walking it; one it
    // destroyed meanwhile stays readable until the frame ends, not alive().
    std::vector<GameObject*> objects() const;
    std::vector<GameObject*> rootObjects() const;
    // First active object with this name, or a path "Root/Child/Leaf".
    GameObject* find(std::string_view nameOrPath) const;
    // First component of type T (or derived) on an active object, objects in
    // creation order, then components in order.
    template <class T>
    T* findFirst() const {
        Component* best = nullptr;
        for (auto* bucket : bucketsOf(typeid(T), [](Component* c) { return dynamic_cast<T*>(c) != nullptr; }))
            for (Component* c : bucket->items)
                if (c && c->alive() && c->gameObject()->activeInHierarchy() && (!best || earlier(c, best)))
                    best = c;
        return best ? dynamic_cast<T*>(best) : nullptr;
    }
    template <class T>
    std::vector<T*> findAll(bool includeInactive = false) const {
        std::vector<Component*> all;
        for (auto* bucket : bucketsOf(typeid(T), [](Component* c) { return dynamic_cast<T*>(c) != nullptr; }))
            for (Component* c : bucket->items)
                if (c && c->alive() && (includeInactive || c->gameObject()->activeInHierarchy()))
                    all.push_back(c);
        std::sort(all.begin(), all.end(), [](Component* a, Component* b) { return earlier(a, b); });
        std::vector<T*> out;
        for (Component* c : all)
            out.push_back(dynamic_cast<T*>(c));
        return out;
    }

    // While a scene or template is being built, awake and onEnable wait until
    // the whole hierarchy exists (so builders can set fields first).
    class BuildScope {
      public:
        explicit BuildScope(Engine& e) : e_(e) { ++e_.buildDepth_; }
        ~BuildScope() { e_.endBuild(); }
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

      private:
        Engine& e_;
    };

    // --- routines and delayed calls ---
    RoutineHandle startRoutine(Behaviour* host, Routine routine, std::string name = {});
    void stopRoutine(const RoutineHandle& h);
    void stopRoutines(Behaviour* host, const std::string* name = nullptr);
    size_t runningRoutineCount() const { return scheduler_.runningCount(); }
    void invoke(Behaviour* host, const std::string& name, double delay, double repeat = -1);
    void cancelInvoke(Behaviour* host, const std::string* name);
    bool isInvoking(const Behaviour* host, const std::string& name) const;
    size_t pendingInvokeCount() const { return scheduler_.pendingInvokeCount(); }
    Scheduler& scheduler() { return scheduler_; }

    // --- scenes ---
    using SceneBuilder = std::function<void()>;
    void registerScene(const std::string& name, SceneBuilder builder);
    bool hasScene(const std::string& name) const { return sceneBuilders_.count(name) != 0; }
    // The registered scene names, sorted.
    std::vector<std::string> sceneNames() const {
        std::vector<std::string> out;
        for (const auto& [name, builder] : sceneBuilders_)
            out.push_back(name);
        return out;
    }
    // Loads at the end of this frame; an unknown name logs an error.
    void loadScene(const std::string& name);
    std::shared_ptr<AsyncOperation> loadSceneAsync(const std::string& name);
    const std::string& activeSceneName() const { return activeScene_; }
    // Frames a background load takes to reach 0.9.
    void setAsyncLoadFrames(int frames) { asyncFrames_ = frames < 1 ? 1 : frames; }
    Signal<const std::string&>& sceneLoaded() { return sceneLoaded_; }
    // Builds a scene now (start-up of a run, and tests).
    void loadSceneNow(const std::string& name);
    // Why the last scene build failed (damaged content), empty when it did not.
    const std::string& sceneBuildError() const { return sceneBuildError_; }

    // --- resources ---
    void registerPrefab(Prefab prefab);
    const Prefab* prefab(const std::string& path) const;

    // Internal hooks used by GameObject / Behaviour.
    void registerObject(GameObject* go);
    void componentAttached(Component* c);
    void activationChanged(GameObject* go, bool nowActive);
    void behaviourEnabledChanged(Behaviour* b);
    // Runs f, containing any exception as an error log naming the component.
    template <class F>
    void guarded(const Component* c, const char* what, F&& f);
    static void logException(const Component* c, const char* what, const std::exception_ptr& e);

  private:
    // A list that loses members without sweeping: a removed member leaves a
    // hole (null) that iteration skips, and the list is compacted once holes
    // are half of it. Members know their slot.
    template <class T>
    struct HoleyList {
        std::vector<T*> items;
        size_t holes = 0;
        size_t live() const { return items.size() - holes; }
    };
    using Bucket = HoleyList<Component>;
    static bool earlier(const Component* a, const Component* b) {
        auto ga = a->gameObject()->sequence(), gb = b->gameObject()->sequence();
        return ga != gb ? ga < gb : a->sequence() < b->sequence();
    }
    // The per-class lists of components whose class is `query` or derives from it.
    template <class Pred>
    const std::vector<Bucket*>& bucketsOf(std::type_index query, Pred isA) const {
        auto& entry = typeCache_[query];
        if (entry.version != typeVersion_) {
            entry.buckets.clear();
            for (auto& [t, b] : byType_) {
                if (b.live() == 0) continue;
                Component* sample = nullptr;
                for (Component* c : b.items)
                    if (c) {
                        sample = c;
                        break;
                    }
                if (sample && isA(sample)) entry.buckets.push_back(const_cast<Bucket*>(&b));
            }
            entry.version = typeVersion_;
        }
        return entry.buckets;
    }
    struct TypeCacheEntry {
        uint64_t version = ~0ull;
        std::vector<Bucket*> buckets;
    };
    std::unordered_map<std::type_index, Bucket> byType_;
    mutable std::unordered_map<std::type_index, TypeCacheEntry> typeCache_;
    uint64_t typeVersion_ = 0;

  public:
  private:
    friend class Routine;
    friend class RoutineHandle;
    friend struct WaitAwaiter;
    friend class GameObject;
    friend class Behaviour;
    friend class Transform;
    void refreshRunnable(Behaviour* b);
    void endBuild();
    void awakeNow(Component* c);
    void runStarts();
    void runUpdates(bool late);
    void freeDestroyed();
    void queueStart(Behaviour* b);
    template <class T>
    static void removeFrom(HoleyList<T>& list, int& slot);
    template <class T>
    static void addTo(HoleyList<T>& list, T* item, int& slot);
    template <class T, class SlotOf>
    static void compactList(HoleyList<T>& list, SlotOf slotOf);
    void compactLists();
    void performSceneChange(const std::string& name);
    void destroyRecursive(GameObject* go);
    void destroyComponent(Component* c, bool fromObject);
    void sendAll(const std::function<void(Behaviour&)>& f, const char* what);
    void cloneInto(const GameObject* src, GameObject* dstParentObj, Transform* parent,
                   std::unordered_map<const Object*, Object*>& map, std::vector<GameObject*>& made);

    std::unique_ptr<PreferenceStore> prefs_;
    Device device_;
    Random random_;
    InputState input_;
    std::function<void()> renderHook_, inputHook_;

    uint64_t frame_ = 0;
    double dt_ = 0, udt_ = 0, time_ = 0, utime_ = 0, timeScale_ = 1, fixedDt_ = 0.02;
    bool focusDelivered_ = false;
    bool quitRequested_ = false;
    bool quitting_ = false;

    mutable HoleyList<GameObject> objects_;
    std::vector<std::unique_ptr<GameObject>> owned_;  // every object not yet freed
    std::vector<std::unique_ptr<Component>> graveyard_;
    std::vector<GameObject*> doomed_;
    HoleyList<Behaviour> behaviours_;  // creation order, includes not-awoken
    std::map<int, HoleyList<Behaviour>> updates_, lateUpdates_;
    // Starts due at the next frame; a behaviour on an inactive object or
    // disabled joins when it is activated or enabled.
    std::vector<Behaviour*> pendingStarts_;
    std::vector<Component*> pendingAwake_;
    int buildDepth_ = 0;
    bool listsHaveHoles_ = false;

    Scheduler scheduler_{*this};

    std::map<std::string, SceneBuilder> sceneBuilders_;
    std::string activeScene_;
    int activeSceneId_ = 0;
    int nextSceneId_ = 1;
    std::string pendingScene_;
    std::string sceneBuildError_;
    std::vector<std::shared_ptr<AsyncOperation>> asyncLoads_;
    int asyncFrames_ = 10;
    Signal<const std::string&> sceneLoaded_;
    std::map<std::string, Prefab> prefabs_;
};

template <class F>
void Engine::guarded(const Component* c, const char* what, F&& f) {
    try {
        f();
    } catch (...) {
        logException(c, what, std::current_exception());
    }
}

// ---- static facades over the current engine ----

void destroy(GameObject* go);
void destroy(GameObject* go, double delaySeconds);
void destroy(Component* c);
template <class T>
void destroy(const Ref<T>& r) {
    if (T* p = r.get()) destroy(p);
}
void keepAcrossScenes(GameObject* go);
GameObject* instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject* instantiate(const GameObject* original, Transform* parent = nullptr);
template <class T>
T* findObjectOfType() {
    return Engine::current().findFirst<T>();
}
template <class T>
std::vector<T*> findObjectsOfType(bool includeInactive = false) {
    return Engine::current().findAll<T>(includeInactive);
}
GameObject* findObject(std::string_view nameOrPath);

struct Time {
    static double deltaTime() { return Engine::current().deltaTime(); }
    static double unscaledDeltaTime() { return Engine::current().unscaledDeltaTime(); }
    static double time() { return Engine::current().time(); }
    static double unscaledTime() { return Engine::current().unscaledTime(); }
    static double timeScale() { return Engine::current().timeScale(); }
    static void setTimeScale(double s) { Engine::current().setTimeScale(s); }
    static double fixedDeltaTime() { return Engine::current().fixedDeltaTime(); }
    static void setFixedDeltaTime(double s) { Engine::current().setFixedDeltaTime(s); }
    static uint64_t frameCount() { return Engine::current().frameCount(); }
};

struct SceneManager {
    static void loadScene(const std::string& name) { Engine::current().loadScene(name); }
    static std::shared_ptr<AsyncOperation> loadSceneAsync(const std::string& name) {
        return Engine::current().loadSceneAsync(name);
    }
    static const std::string& activeSceneName() { return Engine::current().activeSceneName(); }
    static Signal<const std::string&>& sceneLoaded() { return Engine::current().sceneLoaded(); }
};

inline PreferenceStore& prefs() {
    return Engine::current().prefs();
}

}  // namespace engine
