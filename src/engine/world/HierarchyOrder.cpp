#include "engine/world/HierarchyOrder.h"

#include <unordered_map>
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
// Sibling positions as last seen. A sort compares each object many times, so
// a search through the siblings in every comparison grows with the square of
// their number. An entry is checked against the children before it is used
// and the whole family is indexed again when it is stale (moved, reordered,
// or a freed object whose address came back), so it is never wrong.
thread_local std::unordered_map<const Transform*, size_t> g_siblingIndex;
// Past this many entries (most of them stale) the map starts again.
constexpr size_t kMaxIndexed = size_t{1} << 18;

size_t indexIn(const Transform* parent, const Transform* child) {
    const auto& ch = parent->children();
    auto it = g_siblingIndex.find(child);
    if (it != g_siblingIndex.end() && it->second < ch.size() && ch[it->second] == child) return it->second;
    if (g_siblingIndex.size() + ch.size() > kMaxIndexed) g_siblingIndex.clear();
    size_t found = ch.size();
    for (size_t i = 0; i < ch.size(); ++i) {
        g_siblingIndex[ch[i]] = i;
        if (ch[i] == child) found = i;
    }
    return found;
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
