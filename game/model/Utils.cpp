#include "game/model/Utils.h"

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace Vantor {

using engine::Vec3;

Vec3 Utils::AlignPositionToGrid(Vec3 p) { return {std::round(p.x), std::round(p.y), std::round(p.z)}; }

// Height is ignored: (0, 9, 0) and (3, 0, 4) give 25. Compare it with a squared range to avoid the
// square root.
float Utils::GetSqrDistance2D(Vec3 a, Vec3 b) {
    float dx = a.x - b.x, dz = a.z - b.z;
    return dx * dx + dz * dz;
}

float Utils::GetDistance2D(Vec3 a, Vec3 b) { return std::sqrt(GetSqrDistance2D(a, b)); }

bool Utils::NearestPointOnNavMesh(Vec3 center, float maxDistance, Vec3& result) {
    Vec3 hit;
    if (engine::Navigation::Get().NearestPoint(center, maxDistance, hit)) {
        result = {hit.x, 0.0f, hit.z};
        return true;
    }
    result = {};
    return false;
}

bool Utils::RandomPointOnNavMesh(Vec3 center, float range, Vec3& result) {
    engine::Vec2 u = engine::Random::InsideUnitCircle();
    // The circle's y becomes world z, keeping the sample at the center's height.
    Vec3 sample{center.x + u.x * range, center.y, center.z + u.y * range};
    Vec3 hit;
    // The search radius is again `range`, so the result can lie up to twice that from the center.
    if (engine::Navigation::Get().NearestPoint(sample, range, hit)) {
        result = hit;
        return true;
    }
    result = {};
    return false;
}

namespace {

// Bullets in flight are not obstacles: a guard's own shot must not hide its target.
constexpr uint32_t kSightMask = engine::Layers::Everything & ~engine::Layers::Mask(engine::Layers::Bullet);

struct SightRayHits {
    std::vector<engine::PhysicsHit> hits;
};

// Every hit along the ray: the target must be nearer than anything else. Only for a ray whose
// nearest hit is shared by two colliders, where the order of the two is what decides.
bool NearerThanEveryObstacle(Vec3 viewer, Vec3 target, const std::string& targetTag, float maxDistance) {
    float targetDistance = -1.0f;
    float obstacleDistance = std::numeric_limits<float>::max();
    std::vector<engine::PhysicsHit>& hits = engine::World::Current().Get<SightRayHits>().hits;
    engine::Physics::Get().RaycastAll(viewer, target - viewer, maxDistance, kSightMask, hits);
    for (const engine::PhysicsHit& hit : hits) {
        if (!hit.collider) continue;
        if (hit.collider->node().tag == targetTag)
            targetDistance = hit.distance;
        else if (hit.distance < obstacleDistance)
            obstacleDistance = hit.distance;
    }
    return targetDistance > 0.0f && targetDistance < obstacleDistance;
}

}  // namespace

bool Utils::IsVisible(Vec3 viewer, Vec3 target, const std::string& targetTag, float maxDistance) {
    // The target is seen when it is the first thing the ray meets. The ray is aimed at its
    // centre, so it meets the target before it gets there: nothing beyond matters, and the
    // search stops there and keeps only the nearest hit. The ray itself is the full-range one,
    // so a collider it grazes is met or missed just as by a ray to the full range.
    engine::PhysicsHit hit;
    bool tied = false;
    if (!engine::Physics::Get().RaycastUntil(viewer, target - viewer, maxDistance, GetDistance2D(viewer, target),
                                             kSightMask, hit, &tied))
        return false;
    if (tied) return NearerThanEveryObstacle(viewer, target, targetTag, maxDistance);
    return hit.collider && hit.collider->node().tag == targetTag;
}

bool Utils::IsInRange2D(const engine::Node& target, const engine::Node& viewer, float visionRange, float visionAngle) {
    Vec3 t = target.Position(), v = viewer.Position();
    if (GetSqrDistance2D(t, v) > visionRange * visionRange) return false;
    Vec3 forward = viewer.Forward();
    Vec3 to{t.x - v.x, 0.0f, t.z - v.z};
    float angle = engine::DeltaAngle(engine::DirectionToYaw({forward.x, 0, forward.z}), engine::DirectionToYaw(to));
    // The angle counts to either side of the facing, so a visionAngle of 60 spans a cone of 120.
    return std::abs(angle) < visionAngle;
}

bool Utils::IsBehind(const engine::Node& who, const engine::Node& obj) {
    // The local frame accounts for obj's rotation; a point exactly level with it, z 0, is not
    // behind.
    return obj.InverseTransformPoint(who.Position()).z < 0.0f;
}

}  // namespace Vantor
