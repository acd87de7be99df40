#include "engine/ui/RectTransform.h"

#include "engine/GameObject.h"
#include "engine/ui/UiRegistry.h"

namespace engine {

// graphics_ starts empty, since it lists graphics enabled on the source's object.
RectTransform::RectTransform(const RectTransform& o)
    : Transform(o),
      anchorMin_(o.anchorMin_),
      anchorMax_(o.anchorMax_),
      pivot_(o.pivot_),
      anchoredPosition_(o.anchoredPosition_),
      sizeDelta_(o.sizeDelta_),
      localZ_(o.localZ_) {}

RectTransform::~RectTransform() = default;

// A real change re-lays its hierarchy before the next hit test or picture;
// setting the value it already has changes nothing.
void RectTransform::setAnchorMin(Vec2 a) {
    if (a == anchorMin_) return;
    anchorMin_ = a;
    detail::transformChanged(this);
}
void RectTransform::setAnchorMax(Vec2 a) {
    if (a == anchorMax_) return;
    anchorMax_ = a;
    detail::transformChanged(this);
}
void RectTransform::setPivot(Vec2 p) {
    if (p == pivot_) return;
    pivot_ = p;
    detail::transformChanged(this);
}
void RectTransform::setAnchoredPosition(Vec2 p) {
    if (p == anchoredPosition_) return;
    anchoredPosition_ = p;
    detail::transformChanged(this);
}
void RectTransform::setSizeDelta(Vec2 s) {
    if (s == sizeDelta_) return;
    sizeDelta_ = s;
    detail::transformChanged(this);
}

Vec2 RectTransform::offsetMin() const {
    return anchoredPosition_ - Vec2::scale(sizeDelta_, pivot_);
}
Vec2 RectTransform::offsetMax() const {
    return anchoredPosition_ + Vec2::scale(sizeDelta_, Vec2{1, 1} - pivot_);
}

void RectTransform::setOffsetMin(Vec2 v) {
    Vec2 d = v - offsetMin();
    if (d == Vec2{}) return;
    detail::transformChanged(this);
    sizeDelta_ -= d;
    anchoredPosition_ += Vec2::scale(d, Vec2{1, 1} - pivot_);
}

void RectTransform::setOffsetMax(Vec2 v) {
    Vec2 d = v - offsetMax();
    if (d == Vec2{}) return;
    detail::transformChanged(this);
    sizeDelta_ += d;
    anchoredPosition_ += Vec2::scale(d, pivot_);
}

void RectTransform::setStretch(Vec2 omin, Vec2 omax) {
    if (anchorMin_ != Vec2{0, 0} || anchorMax_ != Vec2{1, 1}) {
        detail::transformChanged(this);
        anchorMin_ = {0, 0};
        anchorMax_ = {1, 1};
    }
    setOffsetMin(omin);
    setOffsetMax(omax);
}

void RectTransform::setCentered(Vec2 size, Vec2 pos) {
    const Vec2 centre{0.5f, 0.5f};
    if (anchorMin_ == centre && anchorMax_ == centre && pivot_ == centre && sizeDelta_ == size &&
        anchoredPosition_ == pos)
        return;
    detail::transformChanged(this);
    anchorMin_ = anchorMax_ = pivot_ = {0.5f, 0.5f};
    sizeDelta_ = size;
    anchoredPosition_ = pos;
}

Rect RectTransform::parentRect() const {
    auto* p = dynamic_cast<const RectTransform*>(parent());
    return p ? p->rect() : Rect{};
}

Rect RectTransform::rect() const {
    // Anchors at one point: the parent's size does not enter, so its chain is not walked
    // (layouts ask every row of a long list for its size each frame).
    const Vec2 span = anchorMax_ - anchorMin_;
    Vec2 size = span == Vec2{0, 0} ? sizeDelta_ : Vec2::scale(parentRect().size(), span) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vec2 RectTransform::anchorRef() const {
    Rect pr = parentRect();
    // The reference point lies between the anchors at the pivot's fraction: anchors 0.2 and 0.6
    // with pivot 0.5 give 0.4 of the parent.
    Vec2 a = anchorMin_ + Vec2::scale(anchorMax_ - anchorMin_, pivot_);
    return pr.min() + Vec2::scale(pr.size(), a);
}

Vec3 RectTransform::localPosition() const {
    Vec2 p = anchorRef() + anchoredPosition_;
    return {p.x, p.y, localZ_};
}

void RectTransform::setLocalPosition(Vec3 p) {
    Vec2 anchored = Vec2{p.x, p.y} - anchorRef();
    if (anchored == anchoredPosition_ && p.z == localZ_) return;
    anchoredPosition_ = anchored;
    localZ_ = p.z;
    detail::transformChanged(this);
}

void RectTransform::getLocalCorners(Vec3 out[4]) const {
    Rect r = rect();
    out[0] = {r.xMin(), r.yMin(), 0};
    out[1] = {r.xMin(), r.yMax(), 0};
    out[2] = {r.xMax(), r.yMax(), 0};
    out[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::getWorldCorners(Vec3 out[4]) const {
    getLocalCorners(out);
    for (int i = 0; i < 4; ++i)
        out[i] = transformPoint(out[i]);
}

Vec3 RectTransform::worldCenter() const {
    Vec2 c = rect().center();
    return transformPoint({c.x, c.y, 0});
}

void RectTransform::onParentChanged() {
    detail::uiHierarchyChanged(this);
}

}  // namespace engine
