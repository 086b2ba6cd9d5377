#pragma once
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Node;
}

namespace Vantor {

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

    // One ray from viewer toward target, everything but bullets in its way: visible when the
    // first collider it meets within maxDistance is tagged targetTag.
    static bool IsVisible(engine::Vec3 viewer, engine::Vec3 target, const std::string& targetTag, float maxDistance);
    // Within visionRange (inclusive) and strictly less than visionAngle off the viewer's facing.
    static bool IsInRange2D(const engine::Node& target, const engine::Node& viewer, float visionRange, float visionAngle);
    // Whether `who` stands behind `obj`: negative z in obj's local frame.
    static bool IsBehind(const engine::Node& who, const engine::Node& obj);
};

}  // namespace Vantor
