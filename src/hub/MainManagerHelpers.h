#pragma once
// Small scene-object helpers of the hub's code: a missing object is skipped,
// so half-built scene data never crashes the start-up.
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "engine/world/Collider2D.h"
#include "engine/world/Physics2D.h"
#include "foundation/RewardItem.h"

namespace hub {

inline void show(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (engine::GameObject* g = obj.get()) g->setActive(on);
}

// A menu button pair: [0] the usable look, [1] the locked look.
inline void lockPair(const std::vector<engine::Ref<engine::GameObject>>& pair, bool locked) {
    if (pair.size() > 0) show(pair[0], !locked);
    if (pair.size() > 1) show(pair[1], locked);
}

inline void setText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.get()) t->setText(value);
}

inline void enableCollider(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (engine::GameObject* g = obj.get())
        if (auto* c = g->getComponent<engine::Collider2D>()) c->setEnabled(on);
}

// The first village collider on the main camera's ray through the pointer.
inline engine::GameObject* worldObjectUnderPointer() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return nullptr;
    engine::Vec2 p = engine::Input::mousePosition();
    engine::RaycastHit2D hit = engine::Physics2D::getRayIntersection(cam->screenPointToRay({p.x, p.y, 0}));
    return hit ? hit.gameObject() : nullptr;
}

inline void destroyChildren(engine::Transform* parent) {
    std::vector<engine::Transform*> children = parent->children();
    for (engine::Transform* c : children)
        engine::destroy(c->gameObject());
}

// A copy of a tile template under parent, named, at local (0, 0, 0) with the
// template's scale; its RewardItem, if any.
inline RewardItem* makeTile(const engine::Prefab& pref, engine::Transform* parent, const std::string& name) {
    engine::GameObject* tile = engine::instantiate(pref, parent);
    if (!tile) return nullptr;
    tile->setName(name);
    tile->transform()->setLocalPosition({0, 0, 0});
    return tile->getComponent<RewardItem>();
}

}  // namespace hub
