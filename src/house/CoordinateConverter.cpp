#include "house/CoordinateConverter.h"

#include <cstdio>
#include <string>

#include "engine/Log.h"
#include "house/EditorText.h"
#include "house/ItemData.h"

namespace {
using namespace editor_text;

// The grid's top-left cell in the village. West of building 0 (the wood
// storage at x -41, 4.4 wide), so the furniture and the building both show:
// fourteen columns reach x -44.95, and the widest picture half a unit more.
constexpr float kBaseX = -56.0f;
constexpr float kBaseY = -6.2f;
constexpr float kCellStep = 0.85f;
constexpr float kItemStepX = 0.42f;
constexpr float kItemStepY = 0.47f;

}  // namespace

engine::Vec3 CoordinateConverter::GridToWorldPosition(GridCell cell, const ItemData* item,
                                                      int /*houseNumber*/) {
    int w = item ? item->gridWidth : 1;
    int h = item ? item->gridHeight : 1;
    float gx = static_cast<float>(cell.x) * kCellStep;
    float gy = -(static_cast<float>(cell.y) * kCellStep);
    float ix = static_cast<float>(w - 1) * kItemStepX;
    float iy = -(static_cast<float>(h - 1) * kItemStepY);
    engine::Vec3 p{gx + kBaseX + ix, gy + kBaseY + iy, 0};
    using engine::Log;
    if (!Log::listening()) return p;
    Log::info("🔍 Grid(" + cell.str() + ") → Base(" + f2(kBaseX) + ", " + f2(kBaseY) + ")");
    Log::info("🔍 GridOffset: (" + f2(gx) + ", " + f2(gy) + ")");
    Log::info("🔍 ItemOffset(" + std::to_string(w) + "x" + std::to_string(h) + "): (" + f2(ix) + ", " +
              f2(iy) + ")");
    Log::info("🔍 Final World: (" + f2(p.x) + ", " + f2(p.y) + ", " + f2(0) + ")");
    return p;
}
