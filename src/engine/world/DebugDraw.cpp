/*
 * Every draw call becomes one record in a single process-wide list, which recorded() exposes by
 * reference, so later draws and clear() show through it.
 */
#include "engine/world/DebugDraw.h"

#include "engine/Engine.h"

namespace engine {

namespace {
constexpr size_t kKept = 4096;
std::vector<DebugShape>& shapes() {
    static auto* v = new std::vector<DebugShape>();
    return *v;
}
void add(DebugShape s) {
    Engine* e = Engine::currentOrNull();
    s.time = e ? e->time() : 0;
    auto& v = shapes();
    // Dropping the oldest quarter in one go keeps the costly shift of the vector rare: 4096
    // records shrink to 3072, so it happens once per 1024 calls.
    if (v.size() >= kKept) v.erase(v.begin(), v.begin() + static_cast<long>(kKept / 4));
    v.push_back(s);
}
}  // namespace

void DebugDraw::drawLine(Vec3 from, Vec3 to, Color color, float duration) {
    add({DebugShape::Line, from, to, color, duration, 0});
}
void DebugDraw::drawRay(Vec3 origin, Vec3 direction, Color color, float duration) {
    add({DebugShape::Ray, origin, direction, color, duration, 0});
}
void DebugDraw::drawWireCube(Vec3 center, Vec3 size, Color color) {
    add({DebugShape::WireBox, center, size, color, 0, 0});
}
void DebugDraw::drawWireSphere(Vec3 center, float radius, Color color) {
    add({DebugShape::WireSphere, center, {radius, 0, 0}, color, 0, 0});
}
const std::vector<DebugShape>& DebugDraw::recorded() {
    return shapes();
}
void DebugDraw::clear() {
    shapes().clear();
}

}  // namespace engine
