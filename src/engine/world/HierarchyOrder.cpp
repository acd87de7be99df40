#include "engine/world/HierarchyOrder.h"

#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace engine::detail {

namespace {
void chain(const Transform* t, std::vector<const Transform*>& out) {
    out.clear();
    for (; t; t = t->parent())
        out.push_back(t);
}
int indexIn(const Transform* parent, const Transform* child) {
    const auto& ch = parent->children();
    for (size_t i = 0; i < ch.size(); ++i)
        if (ch[i] == child) return static_cast<int>(i);
    return -1;
}
}  // namespace

bool drawnBefore(const Transform* a, const Transform* b) {
    if (a == b) return false;
    thread_local std::vector<const Transform*> ca, cb;
    chain(a, ca);
    chain(b, cb);
    // Walk down from the roots until the chains part.
    size_t i = ca.size(), j = cb.size();
    while (i > 0 && j > 0 && ca[i - 1] == cb[j - 1]) {
        --i;
        --j;
    }
    if (i == 0) return true;   // a is an ancestor of b
    if (j == 0) return false;  // b is an ancestor of a
    const Transform* xa = ca[i - 1];
    const Transform* xb = cb[j - 1];
    if (i < ca.size()) {
        const Transform* parent = ca[i];
        return indexIn(parent, xa) < indexIn(parent, xb);
    }
    // Different roots: creation order.
    return xa->gameObject()->sequence() < xb->gameObject()->sequence();
}

bool inCurrentEngine(const Component* c) {
    Engine* e = Engine::currentOrNull();
    return e && c->gameObject() && &c->gameObject()->engine() == e;
}

}  // namespace engine::detail
