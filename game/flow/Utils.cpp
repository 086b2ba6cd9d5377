/*
 * Grid rounding, x-z distances and navigation mesh lookups. The distances ignore height, and the
 * lookups zero their result on failure.
 */
#include "game/flow/Utils.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/nav/Navigation.h"

namespace Vantor {

using engine::Vec3;

Vec3 Utils::AlignPositionToGrid(Vec3 p) { return {std::round(p.x), std::round(p.y), std::round(p.z)}; }

float Utils::GetSqrDistance2D(Vec3 a, Vec3 b) {
    float dx = a.x - b.x, dz = a.z - b.z;
    return dx * dx + dz * dz;
}

float Utils::GetDistance2D(Vec3 a, Vec3 b) { return std::sqrt(GetSqrDistance2D(a, b)); }

bool Utils::NearestPointOnNavMesh(Vec3 center, float maxDistance, Vec3& result) {
    Vec3 hit;
    if (engine::Navigation::Get().NearestPoint(center, maxDistance, hit)) {
        // Height is dropped here, whereas RandomPointOnNavMesh keeps the height of the hit.
        result = {hit.x, 0.0f, hit.z};
        return true;
    }
    result = {};
    return false;
}

bool Utils::RandomPointOnNavMesh(Vec3 center, float range, Vec3& result) {
    engine::Vec2 u = engine::Random::InsideUnitCircle();
    Vec3 sample{center.x + u.x * range, center.y, center.z + u.y * range};
    Vec3 hit;
    // Range also limits this search, so with a range of 4 the point can lie up to 8 from center.
    if (engine::Navigation::Get().NearestPoint(sample, range, hit)) {
        result = hit;
        return true;
    }
    result = {};
    return false;
}

}  // namespace Vantor
