/*
 * Ties a name, an active flag, a transform and a list of components into one tree node, with typed
 * lookups over the node, its descendants or its ancestors. Callers receive raw pointers, while the
 * engine owns the object and the object owns its components. Creation fixes the order: transform
 * first, then parent, then registration. Each component is stored with a function that can copy
 * it, or null if its type cannot be copied.
 */
#pragma once
// A named node of the world with an active flag, a Transform and components.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/Transform.h"

namespace engine {

// Engine.h includes this header, so the engine is only declared here; code that uses its members
// belongs in the .cpp file.
class Engine;

class GameObject final : public Object {
  public:
    // Creates an active object under `parent` (or at the scene root). TTransform
    // is Transform, or RectTransform for UI objects.
    template <class TTransform = Transform>
    static GameObject* create(std::string name = "GameObject", Transform* parent = nullptr) {
        // The transform must exist before it can be parented, and the parent must be set before
        // finishCreate, which derives the active state from it and announces the object to the
        // engine.
        auto* go = createBare(std::move(name));
        go->installTransform(std::make_unique<TTransform>(), clonerFor<TTransform>());
        if (parent) go->transform()->setParent(parent, false);
        go->finishCreate();
        return go;
    }

    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool on);
    Transform* transform() const { return transform_; }
    // Which scene the object belongs to (the persistent scene for kept objects).
    int sceneId() const { return sceneId_; }
    Engine& engine() const { return *engine_; }

    template <class T, class... A>
    T* addComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        static_assert(!std::is_base_of_v<Transform, T>, "objects get their transform at creation");
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        if constexpr (std::is_base_of_v<Behaviour, T>) {
            // These fields are filled in before attach, because attach passes the component
            // straight to the engine.
            Behaviour* b = raw;
            b->order_ = T::executionOrder;
            // A member pointer has the type of the class that declares the function. If T merely
            // inherits update, &T::update is a void (Behaviour::*)() and the flag is false; an
            // override in T or in a class between them changes the type and makes it true. The
            // override must be accessible from here and not overloaded, or this line will not
            // compile.
            b->hasUpdate_ = !std::is_same_v<decltype(&T::update), void (Behaviour::*)()>;
            b->hasLateUpdate_ = !std::is_same_v<decltype(&T::lateUpdate), void (Behaviour::*)()>;
        }
        attach(std::move(c), clonerFor<T>());
        return raw;
    }

    // Returns the first match in attachment order, counting derived types. Components no longer
    // alive are passed over, though they may still be in the list.
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (c->alive())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (c->alive())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first, the object itself first; inactive objects are skipped unless asked.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        // Returning true from the callback ends the walk, so found keeps the first match. If this
        // object is inactive and includeInactive is false, the walk ends at once and the result is
        // null.
        visit(includeInactive, [&](const GameObject& g) {
            found = g.getComponent<T>();
            return found != nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        visit(includeInactive, [&](const GameObject& g) {
            for (auto* t : g.getComponents<T>())
                out.push_back(t);
            return false;
        });
        return out;
    }
    // The object itself, then its ancestors.
    template <class T>
    T* getComponentInParent() const {
        // Unlike the downward searches, this one ignores the active state, so a component on an
        // inactive ancestor is still found.
        for (const Transform* t = transform_; t; t = t->parent())
            if (auto* c = t->gameObject()->getComponent<T>()) return c;
        return nullptr;
    }
    // The raw list with the transform first. It is not filtered by alive(), so callers have to
    // check that themselves.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Whether this object is named by `path`: its name, or "Parent/Child/Name"
    // up its ancestors; a leading '/' asks for the path from a root.
    bool matchesPath(std::string_view path) const;
    // A direct child by name or path ("HouseMenu/Decoration").
    GameObject* findChild(std::string_view path) const;
    GameObject* child(int index) const;
    int childCount() const { return transform_->childCount(); }

  private:
    friend class Engine;
    friend class Transform;
    using Cloner = std::unique_ptr<Component> (*)(const Component&);
    // Captures the concrete type while it is still known, so a component held as a plain Component
    // can later be copied as a full T. The cast is unchecked: a cloner may only be used on the
    // component stored at the same index.
    template <class T>
    static Cloner clonerFor() {
        if constexpr (std::is_copy_constructible_v<T>)
            return [](const Component& c) -> std::unique_ptr<Component> {
                return std::make_unique<T>(static_cast<const T&>(c));
            };
        else
            return nullptr;
    }
    explicit GameObject(std::string name);
    static GameObject* createBare(std::string name);
    void installTransform(std::unique_ptr<Transform> t, Cloner cloner);
    void finishCreate();
    void attach(std::unique_ptr<Component> c, Cloner cloner);
    template <class F>
    bool visit(bool includeInactive, F&& f) const {
        if (!includeInactive && !activeInHierarchy_) return false;
        if (f(*this)) return true;
        for (Transform* t : transform_->children())
            if (t->gameObject()->visit(includeInactive, f)) return true;
        return false;
    }
    void refreshActive(bool parentActive);

    std::string name_;
    bool activeSelf_ = true;
    // Cached result of activeSelf_ combined with the state of all ancestors. Changes to either
    // must go through refreshActive, or the descendants keep stale values.
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    int sceneId_ = 0;
    int objectSlot_ = -1, ownedSlot_ = -1;  // the engine's lists
    Engine* engine_ = nullptr;
    // Points at the transform owned by components_[0], so it must not be deleted separately.
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    // An entry is null where the type has no copy constructor. Adding or removing a component must
    // change both vectors together.
    std::vector<Cloner> cloners_;  // parallel to components_
};

// These bodies need the complete GameObject, so they follow the class. attach sets gameObject_
// after the component's constructor has finished, so a lookup made inside that constructor cannot
// reach sibling components; without an owner the answer is null.
template <class T>
T* Component::getComponent() const {
    return gameObject_ ? gameObject_->getComponent<T>() : nullptr;
}
template <class T>
T* Component::getComponentInChildren(bool includeInactive) const {
    return gameObject_ ? gameObject_->getComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
T* Component::getComponentInParent() const {
    return gameObject_ ? gameObject_->getComponentInParent<T>() : nullptr;
}

}  // namespace engine
