/*
 * Measures distances and wall crossings in plan view, using x and z and ignoring height.
 */
#include "tools/levelcheck/Geometry.h"

#include <algorithm>
#include <cmath>

namespace levelcheck {

using engine::Vec3;

float Distance2D(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

float WallHit(const engine::NavBuildInput& walls, Vec3 a, Vec3 b) {
    // Entries lie in 0..1, so 2 survives only when no block is hit.
    float first = 2.0f;
    for (const engine::NavBox& w : walls.Walls) {
        // Into the block's own frame, where it is an axis-aligned box.
        auto local = [&](Vec3 p) { return engine::RotateYaw({p.x - w.Center.x, 0, p.z - w.Center.z}, -w.Yaw); };
        Vec3 p = local(a), q = local(b);
        float t0 = 0, t1 = 1;
        bool hit = true;
        for (int axis = 0; axis < 2 && hit; ++axis) {
            float start = axis == 0 ? p.x : p.z, delta = (axis == 0 ? q.x : q.z) - start;
            float half = axis == 0 ? w.HalfExtents.x : w.HalfExtents.z;
            // Nearly parallel to this pair of faces: dividing by so small a delta is unusable, so
            // the start's offset alone decides.
            if (std::abs(delta) < 1e-6f) {
                hit = std::abs(start) <= half;
                continue;
            }
            float ta = (-half - start) / delta, tb = (half - start) / delta;
            if (ta > tb) std::swap(ta, tb);
            // The overlap of both axes' spans is the stretch inside the block: half 1, start -3,
            // delta 4 spans 0.5 to 1. A start inside keeps t0 at 0.
            t0 = std::max(t0, ta);
            t1 = std::min(t1, tb);
            hit = t0 <= t1;
        }
        if (hit) first = std::min(first, t0);
    }
    return first;
}

}  // namespace levelcheck
