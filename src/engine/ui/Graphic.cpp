/*
 * Keeps a graphic listed on its rectangle and on the canvas found for it while it is enabled, and
 * answers hit, colour and corner queries. onEnable() joins both lists; onDisable(), onDestroy()
 * and the destructor leave them, and a repeated leave finds nothing more to remove. Corners can be
 * read only once a layout has stamped the graphic.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiRegistry.h"

namespace engine {

// Only settings are copied: the copy takes over no canvas, list entry or layout from the source.
Graphic::Graphic(const Graphic& o)
    : Behaviour(o),
      color_(o.color_),
      rendererColor_(o.rendererColor_),
      raycastTarget_(o.raycastTarget_),
      culled_(o.culled_),
      margins_(o.margins_) {}

Graphic::~Graphic() {
    listOnRect(false);
    detachFromCanvas();
}

void Graphic::listOnRect(bool on) {
    if (drawnOn_) std::erase(drawnOn_->graphics_, this);
    drawnOn_ = on ? rectTransform() : nullptr;
    if (drawnOn_) drawnOn_->graphics_.push_back(this);
}

Canvas* Graphic::canvas() const {
    return canvas_.get();
}

RectTransform* Graphic::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

void Graphic::attachToCanvas(Canvas* c) {
    // A canvas that was set but now reads as null still goes on to the detach, which clears the
    // old depth and layout stamp.
    if (canvas_.get() == c && (c || !canvas_.wasSet())) return;
    detachFromCanvas();
    if (c) {
        canvas_ = c;
        canvasSlot_ = c->graphics_.size();
        c->graphics_.push_back(this);
    }
    detail::uiChanged();
}

void Graphic::detachFromCanvas() {
    if (Canvas* c = canvas_.get()) {
        // The last one takes this one's place (the list's order means nothing), so
        // the many graphics of a long list leave it in linear time, not quadratic.
        std::vector<Graphic*>& gs = c->graphics_;
        // Removing A from [A, B, C] moves C into slot 0 and gives [C, B]. If the slot does not
        // match, a search removes the graphic and the slots are renumbered.
        if (canvasSlot_ < gs.size() && gs[canvasSlot_] == this) {
            gs[canvasSlot_] = gs.back();
            gs[canvasSlot_]->canvasSlot_ = canvasSlot_;
            gs.pop_back();
        } else {
            std::erase(gs, this);
            Canvas::renumberGraphics(gs);
        }
    }
    canvas_.reset();
    depth_ = -1;
    layoutStamp_ = 0;
    detail::uiChanged();
}

void Graphic::onEnable() {
    listOnRect(true);
    attachToCanvas(detail::nearestEnabledCanvas(transform()));
}
void Graphic::onDisable() {
    listOnRect(false);
    detachFromCanvas();
}
void Graphic::onDestroy() {
    listOnRect(false);
    detachFromCanvas();
}

// Checks only the enabled state and the canvas groups; the point itself is not tested here.
bool Graphic::raycast(Vec2 /*screenPoint*/, const Camera* /*eventCamera*/) const {
    if (!isActiveAndEnabled()) return false;
    return CanvasGroup::blocksRaycastsAt(transform());
}

Color Graphic::effectiveColor() const {
    Color c = color_ * rendererColor_;
    c.a *= CanvasGroup::alphaAt(transform());
    return c;
}

bool Graphic::worldCorners(Vec3 out[4]) const {
    if (layoutStamp_ == 0) return false;
    std::copy(corners_, corners_ + 4, out);
    return true;
}

bool Graphic::screenCorners(Vec2 out[4]) const {
    if (layoutStamp_ == 0) return false;
    std::copy(screen_, screen_ + 4, out);
    return true;
}

}  // namespace engine
