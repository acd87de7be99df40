#pragma once
// Opacity and hit settings for a whole subtree. Alphas multiply down the tree
// up to a group that ignores its parents' groups; so do interactable and
// blocksRaycasts (any group that says false wins). A disabled group counts
// for nothing.
#include "engine/Changes.h"
#include "engine/Component.h"

namespace engine {

class Transform;

class CanvasGroup : public Behaviour {
  public:
    float alpha() const { return alpha_; }
    void setAlpha(float a) {
        a = a < 0 ? 0 : (a > 1 ? 1 : a);
        if (alpha_ == a) return;
        alpha_ = a;
        detail::visualChanged();
    }
    bool interactable() const { return interactable_; }
    void setInteractable(bool on) {
        if (interactable_ == on) return;
        interactable_ = on;
        detail::visualChanged();
    }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void setBlocksRaycasts(bool on) {
        if (blocksRaycasts_ == on) return;
        blocksRaycasts_ = on;
        detail::visualChanged();
    }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void setIgnoreParentGroups(bool on) {
        if (ignoreParentGroups_ == on) return;
        ignoreParentGroups_ = on;
        detail::visualChanged();
    }

    // The combined settings of the groups on t and above.
    static float alphaAt(const Transform* t);
    static bool interactableAt(const Transform* t);
    static bool blocksRaycastsAt(const Transform* t);

  private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
