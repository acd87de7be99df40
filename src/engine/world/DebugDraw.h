#pragma once
// Developer drawing: lines and rays with a lifetime, wire boxes and spheres.
// Nothing is drawn in the game; every call is recorded so tools and tests can
// read what was asked.
#include <vector>

#include "engine/Math.h"

namespace engine {

struct DebugShape {
    enum Kind { Line, Ray, WireBox, WireSphere } kind;
    Vec3 from;  // line start, ray origin, box or sphere centre
    Vec3 to;    // line end, ray direction, box size, (radius, 0, 0)
    Color color;
    float duration;  // seconds; 0 = one frame
    double time;     // scaled time at the call (0 without an engine)
};

struct DebugDraw {
    static void drawLine(Vec3 from, Vec3 to, Color color = Color::white(), float duration = 0);
    static void drawRay(Vec3 origin, Vec3 direction, Color color = Color::white(), float duration = 0);
    static void drawWireCube(Vec3 center, Vec3 size, Color color = Color::white());
    static void drawWireSphere(Vec3 center, float radius, Color color = Color::white());
    // The recorded calls, oldest first (the most recent 4096 are kept).
    static const std::vector<DebugShape>& recorded();
    static void clear();
};

}  // namespace engine
