#pragma once
// Components live on game objects; behaviours are components with an enabled
// flag, lifecycle callbacks, routines and delayed calls by name.
#include <any>
#include <functional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Engine;

namespace detail {
// A class name as error logs show it (without the engine's namespace).
std::string demangledName(const std::type_info& type);
}  // namespace detail

class Component : public Object {
  public:
    Component() = default;
    Component(const Component& o) : Object(o) {}
    Component& operator=(const Component&) { return *this; }
    ~Component() override = default;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;
    // The demangled class name, used in error logs.
    std::string typeName() const;

    template <class T>
    T* getComponent() const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;

  private:
    friend class GameObject;
    friend class Engine;
    GameObject* gameObject_ = nullptr;
    int typeSlot_ = -1;  // the engine's list of its class
    // Its destroy has begun: a destroy asked again from its own onDisable or
    // onDestroy is that one, and nothing switches it back on.
    bool destroying_ = false;
};

class Behaviour : public Component {
  public:
    // Lower runs first among the starts and updates of one frame.
    static constexpr int executionOrder = 0;

    Behaviour() = default;
    Behaviour(const Behaviour& o);
    Behaviour& operator=(const Behaviour&) { return *this; }
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;

    // Lifecycle, in the order the engine calls them.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onApplicationFocus(bool /*hasFocus*/) {}
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onApplicationQuit() {}

    // Routines hosted on this behaviour; they end when its object is
    // destroyed or deactivated. The body runs synchronously to its first wait.
    RoutineHandle startRoutine(Routine routine);
    // Starts the routine registered under `name` with one argument.
    RoutineHandle startRoutine(const std::string& name, std::any argument = {});
    void stopRoutine(const RoutineHandle& handle);
    // Stops every routine started by name with `name` on this host.
    void stopRoutine(const std::string& name);
    void stopAllRoutines();

    // Delayed calls by name, in scaled time; they fire also while the host is
    // inactive and die with it.
    void invoke(const std::string& name, float delaySeconds);
    void invokeRepeating(const std::string& name, float delaySeconds, float repeatSeconds);
    void cancelInvoke(const std::string& name);
    void cancelInvoke();
    bool isInvoking(const std::string& name) const;
    // Calls a named operation now (what scene bindings by name use).
    bool callByName(const std::string& name);

  protected:
    // Lists a no-argument operation that invoke() may call by name.
    template <class C>
    void invokable(const std::string& name, void (C::*method)()) {
        named_.push_back({name, [method](Behaviour& b) { (static_cast<C&>(b).*method)(); }});
    }
    // Lists a one-argument routine that startRoutine(name, arg) may start.
    template <class C, class A>
    void routineNamed(const std::string& name, Routine (C::*method)(A)) {
        namedRoutines_.push_back({name, [method](Behaviour& b, const std::any& arg) {
                                      using V = std::decay_t<A>;
                                      return (static_cast<C&>(b).*method)(std::any_cast<V>(arg));
                                  }});
    }
    template <class C>
    void routineNamed(const std::string& name, Routine (C::*method)()) {
        namedRoutines_.push_back(
            {name, [method](Behaviour& b, const std::any&) { return (static_cast<C&>(b).*method)(); }});
    }

  private:
    friend class Engine;
    friend class GameObject;
    struct Named {
        std::string name;
        std::function<void(Behaviour&)> call;
    };
    struct NamedRoutine {
        std::string name;
        std::function<Routine(Behaviour&, const std::any&)> make;
    };
    std::vector<Named> named_;
    std::vector<NamedRoutine> namedRoutines_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enabledCalled_ = false;  // onEnable delivered and no onDisable since
    int order_ = 0;
    bool hasUpdate_ = false;
    bool hasLateUpdate_ = false;
    bool runnable_ = false;  // started, enabled, active and alive: what the update loop checks
    // The engine's lists.
    int behaviourSlot_ = -1, updateSlot_ = -1, lateSlot_ = -1, startSlot_ = -1;
};

}  // namespace engine
