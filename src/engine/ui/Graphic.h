#pragma once
// Something drawn on a canvas: a coloured rectangle that pointer hit tests
// can find. It draws on the nearest enabled canvas above it while it is
// active and enabled. Its depth is its place in the canvas's drawing order
// (later siblings draw on top, higher depth), or -1 when it has not been laid
// out by a canvas update yet.
#include "engine/Changes.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRegistry.h"
#include "engine/world/Affine.h"

namespace engine {

class Camera;
class Canvas;

class Graphic : public Behaviour {
  public:
    Graphic() = default;
    Graphic(const Graphic& o);
    ~Graphic() override;

    Color color() const { return color_; }
    void setColor(Color c) {
        if (color_ == c) return;
        color_ = c;
        detail::visualChanged();
    }
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool on) {
        if (raycastTarget_ == on) return;
        raycastTarget_ = on;
        detail::visualChanged();
    }
    // Grows (or with negative values shrinks) the area that pointer hits find.
    RectMargins raycastMargins() const { return margins_; }
    void setRaycastMargins(RectMargins m) {
        if (margins_ == m) return;
        margins_ = m;
        detail::visualChanged();
    }
    // A culled graphic is neither drawn nor hit (masks set this).
    bool culled() const { return culled_; }
    void setCulled(bool on) {
        if (culled_ == on) return;
        culled_ = on;
        detail::uiChanged();
    }

    // The colour the renderer multiplies in on top of color() (a button's
    // tint); its alpha is the renderer alpha, separate from the colour's.
    Color rendererColor() const { return rendererColor_; }
    void setRendererColor(Color c) {
        if (rendererColor_ == c) return;
        rendererColor_ = c;
        detail::visualChanged();
    }
    float rendererAlpha() const { return rendererColor_.a; }
    void setRendererAlpha(float a) {
        if (rendererColor_.a == a) return;
        rendererColor_.a = a;
        detail::visualChanged();
    }

    int depth() const { return depth_; }
    Canvas* canvas() const;
    RectTransform* rectTransform() const;

    // The graphic's own hit test at a screen point, after the rectangle test:
    // false when a canvas group above it does not block raycasts.
    virtual bool raycast(Vec2 screenPoint, const Camera* eventCamera) const;

    // What the renderer draws: colour x renderer colour x canvas group alpha.
    Color effectiveColor() const;
    // Corners as of the last canvas update (bottom left, top left, top right,
    // bottom right), in world space and in screen pixels. False when the
    // graphic is not laid out.
    bool worldCorners(Vec3 out[4]) const;
    bool screenCorners(Vec2 out[4]) const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    friend class Canvas;
    friend struct CanvasUpdater;
    friend class GraphicRaycaster;
    void attachToCanvas(Canvas* c);
    void detachFromCanvas();
    void listOnRect(bool on);

    Color color_ = Color::white();
    Color rendererColor_ = Color::white();
    bool raycastTarget_ = true;
    bool culled_ = false;
    RectMargins margins_;
    Ref<Canvas> canvas_;
    // Where this graphic stands in its canvas's list, so leaving it costs no search.
    size_t canvasSlot_ = 0;
    // Layout of the last canvas update.
    int depth_ = -1;
    uint64_t layoutStamp_ = 0;
    Rect rect_;
    Vec3 corners_[4];
    Vec2 screen_[4];
    detail::Affine world_, inverse_;
    bool invertible_ = false;
    RectTransform* drawnOn_ = nullptr;  // the rectangle this graphic is listed on while enabled
};

}  // namespace engine
