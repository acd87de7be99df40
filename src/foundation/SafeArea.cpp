/*
 * Polls the device's safe rectangle and turns it into panel anchors. awake() must find the panel
 * before its first Refresh(), which applies the rectangle at once if it differs from the all-zero
 * start value.
 */
#include "foundation/SafeArea.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/ui/RectTransform.h"

void SafeArea::awake() {
    Panel = dynamic_cast<engine::RectTransform*>(transform());
    Refresh();
}

void SafeArea::update() {
    Refresh();
}

void SafeArea::Refresh() {
    engine::Rect r = GetSafeArea();
    // Exact comparison: any change at all is applied.
    if (r.x != LastSafeArea.x || r.y != LastSafeArea.y || r.width != LastSafeArea.width ||
        r.height != LastSafeArea.height)
        ApplySafeArea(r);
}

engine::Rect SafeArea::GetSafeArea() const {
    return engine::Engine::current().device().safeArea();
}

void SafeArea::ApplySafeArea(engine::Rect r) {
    // Remembered so that the next Refresh() finds no difference and leaves the anchors alone.
    LastSafeArea = r;
    const engine::Device& d = engine::Engine::current().device();
    float w = static_cast<float>(d.screenWidth()), h = static_cast<float>(d.screenHeight());
    if (engine::RectTransform* p = Panel.get()) {
        // Anchors are fractions of the screen: on a height of 2000, a safe area with y 100 and
        // height 1800 gives 0.05 to 0.95.
        p->setAnchorMin({r.x / w, r.y / h});
        p->setAnchorMax({(r.x + r.width) / w, (r.y + r.height) / h});
    }
    engine::Log::info(engine::format(
        "New safe area applied to {0}: x={1}, y={2}, w={3}, h={4} on full extents w={5}, h={6}",
        gameObject()->name(), r.x, r.y, r.width, r.height, d.screenWidth(), d.screenHeight()));
}
