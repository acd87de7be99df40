/*
 * Components answer for their game object, and behaviours pass routines and delayed calls on to
 * the current engine, with themselves as host. Calls by name go through two tables, one of plain
 * operations and one of routines, filled by invokable() and routineNamed().
 */
#include "engine/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {

namespace detail {
CloneTracker* g_cloneTracker = nullptr;
}

Transform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}

const std::string& Component::name() const {
    // Static, so the returned reference stays valid when there is no game object.
    static const std::string none;
    return gameObject_ ? gameObject_->name() : none;
}

std::string Component::typeName() const {
    return detail::demangledName(typeid(*this));
}

std::string detail::demangledName(const std::type_info& type) {
    const char* mangled = type.name();
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter. If it
    // fails, the mangled name is used.
    std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                             std::free);
    std::string n = status == 0 && d ? d.get() : mangled;
    if (n.rfind("engine::", 0) == 0) n = n.substr(8);
    return n;
}

// Copies the settings but not the progress: awoken_, started_, runnable_ and the engine's list
// slots take their defaults, so a copy begins its own lifecycle. The named entries can be shared
// because they receive the behaviour as an argument.
Behaviour::Behaviour(const Behaviour& o)
    : Component(o),
      named_(o.named_),
      namedRoutines_(o.namedRoutines_),
      enabled_(o.enabled_),
      order_(o.order_),
      hasUpdate_(o.hasUpdate_),
      hasLateUpdate_(o.hasLateUpdate_) {}

Behaviour::~Behaviour() = default;

void Behaviour::setEnabled(bool on) {
    if (enabled_ == on) return;
    // Stored before the engine is told, so code reached from there sees the new value. Without a
    // game object only the flag changes.
    enabled_ = on;
    if (gameObject() && alive()) gameObject()->engine().behaviourEnabledChanged(this);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && alive() && gameObject() && gameObject()->activeInHierarchy();
}

RoutineHandle Behaviour::startRoutine(Routine routine) {
    return Engine::current().startRoutine(this, std::move(routine));
}

RoutineHandle Behaviour::startRoutine(const std::string& name, std::any argument) {
    // The argument must hold exactly the routine's parameter type, apart from const and reference;
    // otherwise std::any_cast throws std::bad_any_cast. An unknown name is logged and gives an
    // empty handle.
    for (auto& r : namedRoutines_)
        if (r.name == name) return Engine::current().startRoutine(this, r.make(*this, argument), name);
    Log::error("Routine '" + name + "' is not a routine of " + typeName() + " on '" + this->name() + "'");
    return {};
}

void Behaviour::stopRoutine(const RoutineHandle& handle) {
    Engine::current().stopRoutine(handle);
}
void Behaviour::stopRoutine(const std::string& name) {
    Engine::current().stopRoutines(this, &name);
}
void Behaviour::stopAllRoutines() {
    Engine::current().stopRoutines(this);
}

void Behaviour::invoke(const std::string& name, float delaySeconds) {
    Engine::current().invoke(this, name, delaySeconds);
}
void Behaviour::invokeRepeating(const std::string& name, float delaySeconds, float repeatSeconds) {
    Engine::current().invoke(this, name, delaySeconds, repeatSeconds);
}
void Behaviour::cancelInvoke(const std::string& name) {
    Engine::current().cancelInvoke(this, &name);
}
void Behaviour::cancelInvoke() {
    Engine::current().cancelInvoke(this, nullptr);
}
bool Behaviour::isInvoking(const std::string& name) const {
    return Engine::current().isInvoking(this, name);
}

// Runs the first match at once, whether or not the behaviour is enabled. An unknown name returns
// false without logging, so reporting it is up to the caller.
bool Behaviour::callByName(const std::string& name) {
    for (auto& n : named_)
        if (n.name == name) {
            n.call(*this);
            return true;
        }
    return false;
}

}  // namespace engine
