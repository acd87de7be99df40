/*
 * Derives world placement from local values by walking up the parent chain at the time of the
 * question; no world value is stored. World setters convert into the parent's space and go through
 * the local setters, which ignore equal values and otherwise call transformChanged to stamp the
 * root of the tree. setParent ties this together: it checks the move, relinks the child lists,
 * restores the world placement if asked, and passes scene and active state down from the new
 * parent.
 */
#include "engine/Transform.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {

// Copies the local placement only. The copy starts with no parent and no children, so the caller
// has to attach it.
Transform::Transform(const Transform& o)
    : Component(o),
      localPosition_(o.localPosition_),
      localRotation_(o.localRotation_),
      localScale_(o.localScale_) {}

Transform::~Transform() = default;

// The stamp goes on the topmost ancestor, and visualChanged runs first so that the root takes the
// version current after that call.
void detail::transformChanged(Transform* t) {
    visualChanged();
    Transform* r = t;
    while (r->parent_)
        r = r->parent_;
    r->treeVersion_ = g_visualVersion;
}

// The comparison is exact per component, so q and -q count as different although they turn the
// same way.
void Transform::setLocalRotation(Quat q) {
    if (q.x == localRotation_.x && q.y == localRotation_.y && q.z == localRotation_.z &&
        q.w == localRotation_.w)
        return;
    localRotation_ = q;
    detail::transformChanged(this);
}

// The object's own rotation and scale play no part here; they affect only points inside it.
Vec3 Transform::position() const {
    return parent_ ? parent_->transformPoint(localPosition()) : localPosition();
}

void Transform::setPosition(Vec3 p) {
    setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p);
}

Quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

// Undoes the parent's rotation on the left, because rotation() multiplies the parent's in from the
// left.
void Transform::setRotation(Quat q) {
    setLocalRotation(parent_ ? parent_->rotation().inverse() * q : q);
}

Vec3 Transform::lossyScale() const {
    return parent_ ? Vec3::scale(parent_->lossyScale(), localScale_) : localScale_;
}

// Scale, then rotation, then translation, then the same in the parent. Unrotated at (5,0,0) with
// scale 2 and no parent, the local point (1,0,0) maps to (7,0,0).
Vec3 Transform::transformPoint(Vec3 local) const {
    Vec3 p = localRotation_ * Vec3::scale(local, localScale_) + localPosition();
    return parent_ ? parent_->transformPoint(p) : p;
}

// Runs the steps of transformPoint backwards, starting from the topmost ancestor. An axis with
// scale 0 cannot be undone and gives 0.
Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    Vec3 p = parent_ ? parent_->inverseTransformPoint(world) : world;
    p = localRotation_.inverse() * (p - localPosition());
    auto safe = [](float v, float s) { return s != 0 ? v / s : 0.f; };
    return {safe(p.x, localScale_.x), safe(p.y, localScale_.y), safe(p.z, localScale_.z)};
}

void Transform::detachFromParent() {
    if (!parent_) return;
    // Must run while parent_ is still set, so that the tree being left gets the stamp on its root.
    detail::transformChanged(this);
    ++detail::g_hierarchyVersion;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    parent_ = nullptr;
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    // Setting the current parent again keeps the sibling order as well.
    if (parent == parent_) return;
    // A destroyed object is freed at the end of the frame with its subtree:
    // nothing moves into it or out of it.
    if (GameObject* go = gameObject(); go && go->destroyed_) {
        Log::error("Cannot move '" + name() + "', which is destroyed");
        return;
    }
    if (parent && parent->gameObject() && parent->gameObject()->destroyed_) {
        Log::error("Cannot parent '" + name() + "' under '" + parent->name() + "', which is destroyed");
        return;
    }
    // A loop in the parent chain would make the walks up to the root run forever.
    if (parent && (parent == this || parent->isChildOf(this))) {
        Log::error("Cannot parent '" + name() + "' under its own descendant '" + parent->name() + "'");
        return;
    }
    // World values have to be read before the relinking, since they depend on the old parent.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    detachFromParent();
    parent_ = parent;
    // The object becomes the last sibling under its new parent.
    if (parent_) parent_->children_.push_back(this);
    detail::transformChanged(this);
    ++detail::g_hierarchyVersion;
    if (worldPositionStays) {
        setPosition(wp);
        setRotation(wr);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::one();
        // Where the parent's world scale is 0 on an axis, the world scale is taken over as the
        // local one. Otherwise a world scale of 6 under a parent of 2 gives a local 3.
        auto safe = [](float v, float s) { return s != 0 ? v / s : v; };
        localScale_ = {safe(ws.x, ps.x), safe(ws.y, ps.y), safe(ws.z, ps.z)};
    }
    onParentChanged();
    GameObject* go = gameObject();
    if (go && parent_) {
        // A child lives in its parent's scene.
        int sid = parent_->gameObject()->sceneId_;
        // Visits the whole subtree with an explicit stack. An object moved to the root skips this
        // block and keeps its scene.
        std::vector<GameObject*> stack{go};
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            g->sceneId_ = sid;
            for (Transform* c : g->transform()->children_)
                stack.push_back(c->gameObject());
        }
    }
    // An object without a parent is refreshed as if under an active one.
    if (go && go->engine_) go->refreshActive(parent_ ? parent_->gameObject()->activeInHierarchy() : true);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return const_cast<Transform*>(t);
}

// An object counts as a child of itself.
bool Transform::isChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

Transform* Transform::getChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

// Takes the first child that matches a segment and does not go back to try a later one of the same
// name. An empty path gives nullptr, and a trailing slash is ignored.
Transform* Transform::find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view seg = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->name() == seg) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return cur == this ? nullptr : const_cast<Transform*>(cur);
}

// Objects without a parent are numbered by their order in the engine's list, counting only live
// roots of the same scene.
int Transform::siblingIndex() const {
    if (!parent_) {
        int i = 0;
        // The engine's own list, holes and all: no copy of it per question.
        for (GameObject* g : gameObject()->engine().objects_.items)
            if (g && g->alive() && !g->transform()->parent_ && g->sceneId() == gameObject()->sceneId()) {
                if (g == gameObject()) return i;
                ++i;
            }
        return 0;
    }
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

// Does nothing for an object without a parent. The index is the final position: moving A to 2 in
// A, B, C first leaves B, C and then inserts at the end, giving B, C, A.
void Transform::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    auto here = std::find(sib.begin(), sib.end(), this);
    index = std::clamp(index, 0, static_cast<int>(sib.size()) - 1);
    // Already there: the drawing order is the same.
    if (here != sib.end() && here - sib.begin() == index) return;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
    detail::transformChanged(this);
}

void Transform::setAsLastSibling() {
    // The huge index is clamped to the last position, so an object already last returns early
    // without a change stamp.
    setSiblingIndex(1 << 30);
}
void Transform::setAsFirstSibling() {
    setSiblingIndex(0);
}

}  // namespace engine
