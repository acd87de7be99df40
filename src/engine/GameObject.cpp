/*
 * Builds objects in steps, answers path queries and spreads active-state changes through a
 * subtree. createBare gives the new object to the current engine, installTransform supplies
 * component 0, and finishCreate settles the active flag before registering. Later, setActive
 * records the object's own flag and refreshActive works out the effect on its descendants.
 */
#include "engine/GameObject.h"

#include "engine/Engine.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

// Popping from the back destroys the newest component first, so a component's destructor still
// finds the older ones and the transform. Clearing the vector in one go would not promise that
// order.
GameObject::~GameObject() {
    // Components go first, the transform (component 0) last.
    while (components_.size() > 1)
        components_.pop_back();
    components_.clear();
}

GameObject* GameObject::createBare(std::string name) {
    Engine& e = Engine::current();
    std::unique_ptr<GameObject> go(new GameObject(std::move(name)));
    go->engine_ = &e;
    go->sceneId_ = e.activeSceneId_;
    GameObject* raw = go.get();
    e.owned_.push_back(std::move(go));
    return raw;
}

void GameObject::installTransform(std::unique_ptr<Transform> t, Cloner cloner) {
    transform_ = t.get();
    t->gameObject_ = this;
    components_.push_back(std::move(t));
    cloners_.push_back(cloner);
}

// Needs the parent to be set already: an object created under an inactive parent starts with
// activeInHierarchy_ false. Registration comes last so the engine sees the settled flag.
void GameObject::finishCreate() {
    Transform* p = transform_->parent();
    activeInHierarchy_ = activeSelf_ && (!p || p->gameObject()->activeInHierarchy());
    engine_->registerObject(this);
}

void GameObject::attach(std::unique_ptr<Component> c, Cloner cloner) {
    Component* raw = c.get();
    // The owner link and the list entry must be in place before componentAttached, because code
    // run from there may look up the object or its components.
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    cloners_.push_back(cloner);
    engine_->componentAttached(raw);
}

void GameObject::setActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    detail::visualChanged();
    if (destroyed_ || !alive()) return;
    Transform* p = transform_->parent();
    refreshActive(!p || p->gameObject()->activeInHierarchy());
}

void GameObject::refreshActive(bool parentActive) {
    // Flags of the whole subtree first, then the callbacks, parents before children.
    std::vector<std::pair<GameObject*, bool>> changed;
    std::vector<std::pair<GameObject*, bool>> stack{{this, parentActive}};
    while (!stack.empty()) {
        auto [g, pa] = stack.back();
        stack.pop_back();
        if (g->destroyed_) continue;
        bool now = pa && g->activeSelf_;
        // Only real changes are recorded. Switching on a parent whose child has activeSelf_ false
        // gives now = true && false for the child, the value it already had, so it gets no
        // callback.
        if (now != g->activeInHierarchy_) {
            g->activeInHierarchy_ = now;
            changed.push_back({g, now});
        }
        auto& ch = g->transform_->children();
        for (auto it = ch.rbegin(); it != ch.rend(); ++it)
            stack.push_back({(*it)->gameObject(), now});
    }
    if (!engine_) return;
    // A callback may have flipped an object further down the list again
    // (a popup hiding itself in onEnable): those get no stale callbacks.
    for (auto& [g, now] : changed)
        if (g->alive() && !g->destroyed_ && g->activeInHierarchy_ == now) engine_->activationChanged(g, now);
}

bool GameObject::matchesPath(std::string_view path) const {
    bool mustBeRoot = !path.empty() && path.front() == '/';
    if (mustBeRoot) path.remove_prefix(1);
    const Transform* t = transform_;
    // From the last name back up the ancestors.
    while (true) {
        size_t slash = path.rfind('/');
        std::string_view seg = slash == std::string_view::npos ? path : path.substr(slash + 1);
        if (!t || t->name() != seg) return false;
        if (slash == std::string_view::npos) break;
        path = path.substr(0, slash);
        t = t->parent();
    }
    // The loop breaks before stepping up, so t is still the object matching the first name.
    // "Menu/Button" matches at any depth, while "/Menu/Button" also needs Menu to have no parent.
    return !mustBeRoot || !t->parent();
}

GameObject* GameObject::findChild(std::string_view path) const {
    Transform* t = transform_->find(path);
    return t ? t->gameObject() : nullptr;
}

GameObject* GameObject::child(int index) const {
    Transform* t = transform_->getChild(index);
    return t ? t->gameObject() : nullptr;
}

}  // namespace engine
