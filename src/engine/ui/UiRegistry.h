#pragma once
// Internal bookkeeping shared by the UI classes.
#include <cstdint>
#include <vector>

namespace engine {
class Canvas;
class Graphic;
class Transform;
namespace detail {
// The nearest canvas on t or above when it is enabled; null otherwise.
Canvas* nearestEnabledCanvas(const Transform* t);
// A subtree moved: its graphics draw on whichever canvas is now above them.
void uiHierarchyChanged(Transform* root);
// Bumped whenever a graphic or canvas joins, leaves or changes state.
void uiChanged();
uint64_t uiChangeCount();
std::vector<Canvas*>& canvasRegistry();
// Lays out now unless nothing changed since the last layout of this frame.
void ensureCanvasesFresh();
}  // namespace detail
}  // namespace engine

namespace engine::detail {
void markCanvasesFresh();
uint64_t nextLayoutStamp();
}  // namespace engine::detail
