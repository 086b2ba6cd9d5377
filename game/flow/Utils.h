#pragma once
#include "engine/core/Math.h"

namespace Vantor {

class EnemyController;
class CharacterController;

// Spatial helpers shared by every character. Ground positions live in the x-z plane.
struct Utils {
    // Each coordinate rounded to the nearest whole number, halves away from zero.
    static engine::Vec3 AlignPositionToGrid(engine::Vec3 p);
    static float GetSqrDistance2D(engine::Vec3 a, engine::Vec3 b);
    static float GetDistance2D(engine::Vec3 a, engine::Vec3 b);
    // The nearest mesh point within maxDistance, as (x, 0, z); (0, 0, 0) and false if none.
    static bool NearestPointOnNavMesh(engine::Vec3 center, float maxDistance, engine::Vec3& result);
    // A mesh point near a uniform sample of the disc of `range` around center; (0,0,0) and false if none.
    static bool RandomPointOnNavMesh(engine::Vec3 center, float range, engine::Vec3& result);
};

}  // namespace Vantor
