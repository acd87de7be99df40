/*
 * Compares the z of objects that carry active 2D colliders with targetZPosition. start() runs
 * either the correcting pass or the reporting pass, never both, and the two share wrongZ() so they
 * agree on what counts as off. The report also fills objectsWithWrongZ and summarises the depths
 * in use. AnalyzeCameraRelationships() stands apart from both and only logs.
 */
#include "foundation/Fix2DObjectPositions.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Text.h"
#include "engine/world/Camera.h"
#include "engine/world/Collider2D.h"

using engine::format;
using engine::Log;
using engine::toText;

namespace {
constexpr float kTolerance = 0.001f;

// One entry per collider on an active object, creation order.
std::vector<engine::Collider2D*> activeColliders() {
    return engine::findObjectsOfType<engine::Collider2D>();
}
}  // namespace

void Fix2DObjectPositions::start() {
    if (autoFixOnStart)
        FixAllPositions();
    else
        CheckAllPositions();
}

bool Fix2DObjectPositions::wrongZ(float z) const {
    // The difference counts in both directions. With a target of 0, a z of 0.0005 passes while
    // 0.002 and -0.002 do not.
    return std::fabs(z - targetZPosition) > kTolerance;
}

void Fix2DObjectPositions::FixAllPositions() {
    int fixed = 0;
    for (engine::Collider2D* c : activeColliders()) {
        engine::Transform* t = c->transform();
        // Read afresh for each collider: when an object has two, the second already sees the
        // corrected z, so the object is moved and counted once.
        engine::Vec3 p = t->position();
        if (!wrongZ(p.z)) continue;
        t->setPosition({p.x, p.y, targetZPosition});
        Log::info("Fixed Z position for '" + c->gameObject()->name() + "'");
        ++fixed;
    }
    Log::info(format("Fixed {0} object positions to Z={1}", fixed, targetZPosition));
}

void Fix2DObjectPositions::CheckAllPositions() {
    // Cleared first so that repeated checks do not pile up. Entries are per collider, so an object
    // with two colliders off target appears twice.
    objectsWithWrongZ.clear();
    std::vector<engine::Collider2D*> colliders = activeColliders();
    Log::info(format("Found {0} objects with 2D Colliders", colliders.size()));
    for (engine::Collider2D* c : colliders) {
        float z = c->transform()->position().z;
        if (!wrongZ(z)) continue;
        objectsWithWrongZ.emplace_back(c->gameObject());
        Log::warning(format("Object '{0}' has incorrect Z position: {1} (should be {2})",
                            c->gameObject()->name(), z, targetZPosition));
    }
    if (objectsWithWrongZ.empty())
        Log::info("All 2D objects have correct Z positions.");
    else
        Log::error(format("Found {0} objects with incorrect Z positions!", objectsWithWrongZ.size()));

    // Depths to two decimals, in the order each first appears.
    std::vector<std::pair<float, int>> groups;
    for (engine::Collider2D* c : colliders) {
        // Rounding first lets the float comparison below be exact: 1.234 and 1.229 both become
        // 1.23. This is coarser than wrongZ(), so with a target of 0 an object at 0.004 is warned
        // about above yet counted under Z=0.
        float z = engine::mathf::roundHalfEven(c->transform()->position().z * 100) / 100;
        auto it = std::find_if(groups.begin(), groups.end(), [z](const auto& g) { return g.first == z; });
        if (it == groups.end())
            groups.emplace_back(z, 1);
        else
            ++it->second;
    }
    for (const auto& [z, n] : groups)
        Log::info(format("Z={0}: {1} objects", z, n));
}

void Fix2DObjectPositions::AnalyzeCameraRelationships() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) {
        Log::error("Main Camera not found!");
        return;
    }
    engine::Vec3 camPos = cam->transform()->position();
    Log::info("========== CAMERA-OBJECT ANALYSIS ==========");
    Log::info(format("Camera Position: {0}", toText(camPos)));
    Log::info(format("Camera FOV: {0}", cam->fieldOfView()));
    for (engine::Collider2D* c : activeColliders()) {
        engine::Vec3 pos = c->transform()->position();
        engine::Bounds b = c->bounds();
        // Projects two opposite corners of the collider's box; their difference is its extent on
        // screen. Corners at (500, 300) and (400, 250) give 100 by 50.
        engine::Vec3 hi = cam->worldToScreenPoint(b.max()), lo = cam->worldToScreenPoint(b.min());
        Log::info("Object: " + c->gameObject()->name());
        Log::info(format("  - World Pos: {0}", toText(pos)));
        Log::info(format("  - Distance from Camera: {0}", engine::Vec3::distance(camPos, pos)));
        Log::info(format("  - Screen Size: {0}", toText(engine::Vec2(hi.x - lo.x, hi.y - lo.y))));
        Log::info(format("  - Bounds: {0}", toText(b.size)));
    }
}
