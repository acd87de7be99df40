#pragma once
// Change marks that let the frame skip work when nothing changed: the
// renderer draws a frame only when the visual version moved, and the UI
// layout redoes only the hierarchies whose transforms changed.
#include <cstdint>

namespace engine {
class Transform;
namespace detail {

inline uint64_t g_visualVersion = 1;
// Something a frame shows changed: a colour, a text, a sprite, an active
// flag, a camera, a component added, enabled or destroyed.
inline void visualChanged() {
    ++g_visualVersion;
}
inline uint64_t visualVersion() {
    return g_visualVersion;
}
// Bumped whenever any transform changes parent.
inline uint64_t g_hierarchyVersion = 1;
// A transform moved, turned, scaled, or changed parent or sibling order: its
// hierarchy is stale (marked on the hierarchy's root) and so is the picture.
void transformChanged(Transform* t);

}  // namespace detail
}  // namespace engine
