#include "engine/ui/CanvasGroup.h"

#include "engine/GameObject.h"

namespace engine {

namespace {
// Visits the enabled groups on t and above, nearest first, up to and
// including the first one that ignores its parents' groups.
template <class F>
void eachGroup(const Transform* t, F&& f) {
    for (; t; t = t->parent()) {
        GameObject* go = t->gameObject();
        if (!go) return;
        bool stop = false;
        for (auto& comp : go->components()) {
            auto* g = dynamic_cast<CanvasGroup*>(comp.get());
            if (!g || !g->alive() || !g->enabled()) continue;
            f(*g);
            stop = stop || g->ignoreParentGroups();
        }
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::alphaAt(const Transform* t) {
    float a = 1;
    eachGroup(t, [&](const CanvasGroup& g) { a *= g.alpha(); });
    return a;
}

bool CanvasGroup::interactableAt(const Transform* t) {
    bool on = true;
    eachGroup(t, [&](const CanvasGroup& g) { on = on && g.interactable(); });
    return on;
}

bool CanvasGroup::blocksRaycastsAt(const Transform* t) {
    bool on = true;
    eachGroup(t, [&](const CanvasGroup& g) { on = on && g.blocksRaycasts(); });
    return on;
}

}  // namespace engine
