#pragma once
// The root of a UI tree. Screen-space canvases size their rectangle to the
// screen: on an overlay canvas one unit is one pixel and world x, y are screen
// pixels; a camera canvas sits planeDistance in front of its world camera,
// filling its view. Each canvas keeps the graphics that draw on it in the
// order they registered (on enable).
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class Camera;
class Graphic;
class RectTransform;
class Transform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Behaviour {
  public:
    Canvas();
    Canvas(const Canvas& o);
    ~Canvas() override;

    RenderMode renderMode() const { return renderMode_; }
    void setRenderMode(RenderMode m);
    // Among overlay canvases, higher draws on top and is hit first. A nested
    // canvas draws with its root, so it reports its root's order and layer.
    int sortingOrder() const;
    void setSortingOrder(int o);
    int sortingLayer() const;
    void setSortingLayer(int l);
    int targetDisplay() const { return targetDisplay_; }
    void setTargetDisplay(int d);
    // The camera of a camera or world canvas ("event camera"); may be empty.
    Camera* worldCamera() const;
    void setWorldCamera(Camera* c);
    float planeDistance() const { return planeDistance_; }
    void setPlaneDistance(float d);

    RectTransform* rectTransform() const;
    bool isRootCanvas() const;
    // The outermost canvas above (or this one).
    Canvas* rootCanvas() const;
    // The nearest canvas on t or its ancestors, whatever its state; null when none.
    static Canvas* nearest(const Transform* t);

    // Graphics drawing on this canvas, in no particular order.
    const std::vector<Graphic*>& graphics() const { return graphics_; }
    // Every drawn graphic of this root canvas's tree (nested canvases
    // included) in drawing order, as of the last canvas update.
    const std::vector<Graphic*>& drawList() const { return drawList_; }
    // The camera that projects this canvas to the screen: null for overlays
    // (and camera canvases without a camera), the main camera for a world
    // canvas without one.
    Camera* screenCamera() const;
    // Screen point of a world point on this canvas (x, y as they are on overlay).
    Vec3 worldToScreenPoint(Vec3 world) const;

    // Lays out every canvas: screen-space roots follow the screen and camera,
    // graphics get their depth and corners. Hit tests see the layout of the
    // last run.
    static void forceUpdateCanvases();
    // Lays out only the root canvases whose hierarchy, camera or screen
    // changed since their last layout (every one after a canvas or graphic
    // joined, left or changed state). The event system runs it before each
    // frame's pointer events and before hit tests; a renderer before drawing.
    static void updateCanvases();
    // Active, enabled root canvases in drawing order (camera and world
    // canvases first, by camera depth then sorting order; overlays last by
    // sorting order).
    static std::vector<Canvas*> rootCanvases();

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    // Camera canvases follow their camera after it moved this frame.
    void lateUpdate() override;

    // Position among rootCanvases() at the last canvas update.
    int renderOrder() const { return renderOrder_; }

  private:
    friend class Graphic;
    friend struct CanvasUpdater;
    // Tells each graphic of the list where it stands, after the list was compacted.
    static void renumberGraphics(std::vector<Graphic*>& graphics);
    void registerGraphic(Graphic* g);
    void unregisterGraphic(Graphic* g);
    void syncRoot();

    // Cached answers of isRootCanvas() and rootCanvas(), and the state the
    // last layout of this root saw (its camera's projection of a few points).
    mutable uint64_t rootCheckedChanges_ = 0, rootCheckedHierarchy_ = 0;
    mutable bool isRoot_ = true;
    mutable Canvas* root_ = nullptr;
    uint64_t laidAt_ = 0;
    const Camera* laidCamera_ = nullptr;
    Vec3 laidView_[4];
    Vec2 laidScreen_;

    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    int sortingOrder_ = 0;
    int sortingLayer_ = 0;
    int targetDisplay_ = 0;
    float planeDistance_ = 100;
    int renderOrder_ = 0;
    Ref<Camera> worldCamera_;
    std::vector<Graphic*> graphics_;
    std::vector<Graphic*> drawList_;
};

}  // namespace engine
