#pragma once
#include "engine/core/Math.h"
#include "engine/physics/ColliderId.h"

namespace engine {

struct RayHit {
    ColliderId Collider;
    Vec3 Point;      // on the ground plane, at the ray origin's height
    float Distance = 0;  // from the origin, along the ground plane
    Vec3 Normal;     // surface normal at the hit, y = 0
    void* UserData = nullptr;
};

}  // namespace engine
