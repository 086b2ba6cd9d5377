/*
 * Builds a flat triangle fan and shortens it where rays meet obstacles. The work is split in two:
 * Update only records the pose when a refresh is due, and RefreshFan, called through the
 * renderer's Source interface, casts the rays. Both do nothing until BuildMesh has run. Vertex 0
 * is the fan's centre and vertex i + 1 belongs to angle i, an order that BuildMesh, Recompute and
 * the triangles share.
 */
#include "game/enemies/Vision.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/FanRenderer.h"

namespace Vantor {

using engine::Vec3;

void Vision::Awake() {
    fan = node().GetComponent<engine::FanRenderer>();
    // The other methods use `fan` without a null check, so it has to exist from here on.
    if (!fan) fan = node().AddComponent<engine::FanRenderer>();
    fan->SetSource(this);
    ApplyLook(notDetectedMat);
}

void Vision::Start() {
    BuildMesh();
    // Cones made in the same frame would otherwise all cast their rays in the same later
    // frames; a phase per cone spreads that work evenly (and cuts a new fan sooner).
    float phase = std::fmod(0.6180340f * static_cast<float>(world().NextSerial("Vision")), 1.0f);
    // Serials 1, 2 and 3 start about 0.618, 0.236 and 0.854 of the way through the period.
    timer = refresh_rate * phase;
}

void Vision::BuildMesh() {
    // nearbyint rounds an exact half to the even neighbour: 22.5 gives 22.
    const float half = std::nearbyint(Angle() * 0.5f);
    // An angle of 45 with precision 60 gives half 22 and step 0.75, so 59 angles from -22 to 21.5.
    // The lower bound keeps the loop below finite when the angle is 0, which leaves a single angle
    // and no triangles.
    const float step = std::clamp(Angle() / static_cast<float>(precision), 0.01f, std::max(half, 0.01f));
    angles.clear();
    for (float b = -half; b <= half; b += step) angles.push_back(b);

    directions.resize(angles.size());
    for (size_t i = 0; i < angles.size(); ++i) {
        // The added 90 degrees puts angle 0 on the local +z axis.
        float rad = (angles[i] + 90.0f) * engine::kDeg2Rad;
        directions[i] = {std::cos(rad), 0.0f, std::sin(rad)};
    }
    tmpVertices.assign(angles.size() + 1, Vec3{});
    for (size_t i = 0; i < directions.size(); ++i) tmpVertices[i + 1] = directions[i] * Range();

    fan->EditVertices() = tmpVertices;
    fan->triangles.clear();
    for (int k = 1; k + 1 <= static_cast<int>(angles.size()); ++k) {
        fan->triangles.push_back(0);
        fan->triangles.push_back(k + 1);
        fan->triangles.push_back(k);
    }
    built = true;
    // The vertices are at full length again, so the next due refresh must cast rays even if
    // nothing has moved.
    cut = false;
}

void Vision::Update() {
    if (!built) return;
    timer += engine::Time::deltaTime;
    if (timer <= refresh_rate) return;
    timer = 0.0f;
    due = true;
    // A later tick overwrites a pose that was not read yet, so several ticks between two reads
    // cost one cut at most.
    duePosition = node().Position();
    dueYaw = node().Yaw();
}

uint64_t Vision::ObstacleRevision() const {
    // Each layer's count only grows, so the sum moves whenever one of them does.
    const engine::PhysicsWorld& raw = engine::Physics::Get().Raw();
    uint64_t sum = 0;
    for (int layer = 0; layer < 32; ++layer)
        if ((obstacle_mask >> layer) & 1u) sum += raw.LayerRevision(layer);
    return sum;
}

void Vision::RefreshFan() {
    if (!due || !built) return;
    due = false;
    const uint64_t obstacles = ObstacleRevision();
    // The comparison is exact on purpose of correctness: even a tiny move or turn makes the old
    // cut stale.
    if (cut && duePosition == cutPosition && dueYaw == cutYaw && obstacles == cutObstacles) return;
    Recompute(duePosition, dueYaw);
    cut = true;
    cutPosition = duePosition;
    cutYaw = dueYaw;
    cutObstacles = obstacles;
}

void Vision::Recompute(Vec3 origin, float yaw) {
    const engine::Physics& physics = engine::Physics::Get();
    tmpVertices[0] = {};
    for (size_t i = 0; i < directions.size(); ++i) {
        engine::PhysicsHit hit;
        const Vec3 local = directions[i];
        // The ray is turned into world space while the vertex stays in the node's frame. The
        // direction has length 1, so multiplying it by the hit distance gives the hit point.
        if (physics.Raycast(origin, engine::RotateYaw(local, yaw), Range(), obstacle_mask, hit))
            tmpVertices[i + 1] = local * hit.distance;
        else
            tmpVertices[i + 1] = local * Range();
    }
    std::vector<Vec3>& vertices = fan->EditVertices();
    if (vertices.size() == tmpVertices.size())
        std::copy(tmpVertices.begin(), tmpVertices.end(), vertices.begin());
    else
        vertices = tmpVertices;
}

void Vision::SetAlerted(bool detected) {
    alerted = detected;
    ApplyLook(detected ? detectedMat : notDetectedMat);
}

void Vision::ApplyLook(const FanLook& look) {
    fan->fill = look.fill;
    fan->outline = look.outline;
    fan->outlineWidth = look.outlineWidth;
}

}  // namespace Vantor
