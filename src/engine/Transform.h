#pragma once
// Placement in the hierarchy: local position, rotation and scale under a
// parent, ordered children (sibling order is drawing and hit order).
#include <string_view>
#include <vector>

#include "engine/Changes.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Transform : public Component {
  public:
    Transform() = default;
    Transform(const Transform& o);
    ~Transform() override;

    virtual Vec3 localPosition() const { return localPosition_; }
    virtual void setLocalPosition(Vec3 p) {
        if (p == localPosition_) return;
        localPosition_ = p;
        detail::transformChanged(this);
    }
    Vec3 position() const;
    void setPosition(Vec3 p);

    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q);
    Quat rotation() const;
    void setRotation(Quat q);
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vec3 e) { setLocalRotation(Quat::euler(e)); }
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }

    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) {
        if (s == localScale_) return;
        localScale_ = s;
        detail::transformChanged(this);
    }
    // World scale, ignoring skew from rotated parents.
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * Vec3{0, 0, 1}; }
    Vec3 right() const { return rotation() * Vec3{1, 0, 0}; }
    Vec3 up() const { return rotation() * Vec3{0, 1, 0}; }

    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;

    Transform* parent() const { return parent_; }
    // worldPositionStays keeps the world placement; false keeps the local values.
    void setParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    bool isChildOf(const Transform* other) const;

    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* getChild(int index) const;
    Transform* lastChild() const { return children_.empty() ? nullptr : children_.back(); }
    const std::vector<Transform*>& children() const { return children_; }
    // A direct child by name, or a path of names separated by '/'.
    Transform* find(std::string_view path) const;

    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling();
    void setAsFirstSibling();

    // When this hierarchy last changed (meaningful on a root): see engine/Changes.h.
    uint64_t treeVersion() const { return treeVersion_; }

  protected:
    // Called after the parent changed (rect transforms re-anchor).
    virtual void onParentChanged() {}

  private:
    friend class GameObject;
    friend class Engine;
    friend void detail::transformChanged(Transform* t);
    uint64_t treeVersion_ = 0;
    void detachFromParent();
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace engine
