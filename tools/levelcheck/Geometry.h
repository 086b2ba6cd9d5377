#pragma once
#include "engine/core/Math.h"
#include "engine/nav/NavBuildInput.h"

namespace levelcheck {

float Distance2D(engine::Vec3 a, engine::Vec3 b);
// How far along the straight line from a to b (0..1) it first enters a wall block, seen from
// above; above 1 when it crosses none.
float WallHit(const engine::NavBuildInput& walls, engine::Vec3 a, engine::Vec3 b);
inline bool WallBetween(const engine::NavBuildInput& walls, engine::Vec3 a, engine::Vec3 b) {
    return WallHit(walls, a, b) <= 1.0f;
}

}  // namespace levelcheck
