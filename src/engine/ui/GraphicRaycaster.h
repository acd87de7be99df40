#pragma once
// The standard hit test of a canvas: goes on the canvas's object and finds
// the canvas's graphics under a pointer, highest depth first. Subclasses may
// replace raycast() (and remove this one from the canvas).
#include <vector>

#include "engine/ui/BaseRaycaster.h"
#include "engine/world/Ray.h"

namespace engine {

class Canvas;
class Graphic;

class GraphicRaycaster : public BaseRaycaster {
  public:
    enum class BlockingObjects { None, TwoD, ThreeD, All };

    // Skip graphics that face away from the camera.
    bool ignoreReversedGraphics() const { return ignoreReversedGraphics_; }
    void setIgnoreReversedGraphics(bool on) { ignoreReversedGraphics_ = on; }
    // World objects in front of a camera or world canvas hide its graphics
    // (2D colliders; there is no 3D world, so ThreeD blocks nothing).
    BlockingObjects blockingObjects() const { return blockingObjects_; }
    void setBlockingObjects(BlockingObjects b) { blockingObjects_ = b; }

    void raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override;
    // Null on an overlay canvas and on a camera canvas without a camera; a
    // world canvas without a camera uses the main camera.
    Camera* eventCamera() const override;
    int sortOrderPriority() const override;
    int renderOrderPriority() const override;

    // The canvas on the same object (looked up once).
    Canvas* canvas() const;

    // The candidate step of the standard hit test: every graphic of
    // `candidates` that is a raycast target, not culled, laid out (depth not
    // -1), whose rectangle (with its margins) contains the point as the
    // camera sees it, that is not beyond the far plane and whose own test
    // accepts the point; sorted by depth, highest first. Clears `out`.
    static void collectHits(const Camera* eventCamera, Vec2 screenPoint,
                            const std::vector<Graphic*>& candidates, std::vector<Graphic*>& out);

  protected:
    // Where the pointer of an event lies for this canvas: false when it is on
    // another display or outside the view. Gives the display and the position.
    bool pointerOnCanvas(const PointerEventData& eventData, const Canvas* canvas, const Camera* cam,
                         int& display, Vec2& position) const;
    // Appends the results for `hits` (highest depth first), skipping graphics
    // that face away when asked, lie behind the ray or not nearer than
    // `blockedAt` along it.
    void appendResults(const std::vector<Graphic*>& hits, const Canvas* canvas, const Camera* cam,
                       int display, Vec2 position, const Ray& ray, float blockedAt,
                       std::vector<RaycastResult>& results);

  private:
    mutable Ref<Canvas> canvas_;
    bool ignoreReversedGraphics_ = true;
    BlockingObjects blockingObjects_ = BlockingObjects::None;
    std::vector<Graphic*> scratch_;
};

}  // namespace engine
