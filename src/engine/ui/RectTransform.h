#pragma once
// The placement of a UI object as a rectangle inside its parent's rectangle:
// anchors (fractions of the parent rectangle), pivot (fraction of its own),
// anchored position (pivot relative to the anchor reference point) and size
// delta (size beyond the anchors' span). Units are the canvas's: on a
// screen-space canvas one unit is one screen pixel.
#include <vector>

#include "engine/Math.h"
#include "engine/Transform.h"

namespace engine {

class Graphic;

// Extra room around a rectangle (positive values enlarge it).
struct RectMargins {
    float left = 0, bottom = 0, right = 0, top = 0;
    constexpr bool operator==(const RectMargins&) const = default;
};

class RectTransform : public Transform {
  public:
    RectTransform() = default;
    RectTransform(const RectTransform& o);
    ~RectTransform() override;

    Vec2 anchorMin() const { return anchorMin_; }
    void setAnchorMin(Vec2 a);
    Vec2 anchorMax() const { return anchorMax_; }
    void setAnchorMax(Vec2 a);
    Vec2 pivot() const { return pivot_; }
    void setPivot(Vec2 p);
    Vec2 anchoredPosition() const { return anchoredPosition_; }
    void setAnchoredPosition(Vec2 p);
    Vec2 sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(Vec2 s);
    // Lower-left corner relative to the lower-left anchor; upper-right likewise.
    Vec2 offsetMin() const;
    void setOffsetMin(Vec2 v);
    Vec2 offsetMax() const;
    void setOffsetMax(Vec2 v);
    // Anchors (0,0)-(1,1): the rectangle covers its parent, inset by the
    // offsets (negative offsetMin / positive offsetMax reach beyond it).
    void setStretch(Vec2 offsetMin = {}, Vec2 offsetMax = {});
    // Anchors and pivot at the centre with this size at this position.
    void setCentered(Vec2 size, Vec2 anchoredPosition = {});

    // The rectangle in local space (relative to the pivot).
    Rect rect() const;
    // The parent's rectangle, or an empty one at the origin when the parent
    // is not a RectTransform (or there is none).
    Rect parentRect() const;
    // Bottom left, top left, top right, bottom right.
    void getLocalCorners(Vec3 out[4]) const;
    void getWorldCorners(Vec3 out[4]) const;
    // The rectangle's centre in world space.
    Vec3 worldCenter() const;

    // Local position follows the anchors: setting it moves the anchored position.
    Vec3 localPosition() const override;
    void setLocalPosition(Vec3 p) override;

  protected:
    void onParentChanged() override;

  private:
    friend class Graphic;
    friend struct CanvasUpdater;
    Vec2 anchorRef() const;
    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_;
    Vec2 sizeDelta_{100, 100};
    float localZ_ = 0;
    std::vector<Graphic*> graphics_;  // enabled graphics on this object
};

}  // namespace engine
