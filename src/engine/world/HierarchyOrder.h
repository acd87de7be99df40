#pragma once
// Drawing order of the hierarchy: parents before children, earlier siblings
// before later ones, root objects in creation order.
namespace engine {
class Transform;
class Engine;
class Component;
namespace detail {
bool drawnBefore(const Transform* a, const Transform* b);
// Whether a component's object belongs to the running engine.
bool inCurrentEngine(const Component* c);
}  // namespace detail
}  // namespace engine
