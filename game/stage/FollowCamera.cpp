#include "game/stage/FollowCamera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "game/stage/Level.h"

namespace Vantor {

using engine::Vec3;

void FollowCamera::Awake() {
    center = node().Position();
    zoom = pixelsPerUnit;
    Publish();
}

void FollowCamera::Follow(engine::Node* t) {
    target = t;
    FindLevelBounds();
    zoom = pixelsPerUnit;
    overviewLeft = 0;
    zoomingIn = false;
    if (t && hasBounds && !FitsAtFollowZoom() && overviewSeconds > 0) {
        zoom = OverviewZoom();
        overviewLeft = overviewSeconds;
        zoomingIn = true;
        center = Framed((boundsMin + boundsMax) * 0.5f, zoom);
    } else if (t) {
        center = Framed(t->Position() + offset, zoom);
    }
    Publish();
}

void FollowCamera::LateUpdate() {
    float dt = engine::Time::deltaTime;
    if (overviewLeft > 0) {
        // Any touch ends it: the player has seen enough and wants to play.
        overviewLeft = engine::Input::Get().Primary().down ? 0.0f : overviewLeft - dt;
    } else {
        // Gliding in from the overview; otherwise the zoom is the set one.
        zoom += (pixelsPerUnit - zoom) * (1.0f - std::exp(-zoomDamping * dt));
        if (!zoomingIn || std::abs(zoom - pixelsPerUnit) < 0.01f) {
            zoom = pixelsPerUnit;
            zoomingIn = false;
        }
    }
    if (engine::Node* t = target.Get(); t && overviewLeft <= 0) {
        Vec3 goal = Framed(t->Position() + offset, zoom);
        float k = 1.0f - std::exp(-damping * dt);
        center = Vec3::Lerp(center, goal, k);
    }
    noiseTime += engine::Time::deltaTime;
    node().SetPosition(center);
    Publish();
}

// The ground rectangle of every box collider of the level: floor and walls.
void FollowCamera::FindLevelBounds() {
    hasBounds = false;
    Level* level = engine::World::Current().FindComponent<Level>();
    if (!level) return;
    std::vector<engine::Collider*> colliders;
    level->node().GetComponentsInChildren(colliders);
    for (engine::Collider* c : colliders) {
        if (c->shape != engine::Collider::Shape::Box) continue;
        Vec3 mid = c->WorldCenter(), size = c->WorldSize();
        // A turned box may reach as far as its half diagonal.
        bool turned = std::abs(std::fmod(c->node().Yaw(), 90.0f)) > 0.01f;
        float hx = turned ? std::hypot(size.x, size.z) * 0.5f : size.x * 0.5f;
        float hz = turned ? hx : size.z * 0.5f;
        Vec3 lo{mid.x - hx, 0, mid.z - hz}, hi{mid.x + hx, 0, mid.z + hz};
        if (!hasBounds) {
            boundsMin = lo;
            boundsMax = hi;
            hasBounds = true;
        }
        boundsMin = {std::min(boundsMin.x, lo.x), 0, std::min(boundsMin.z, lo.z)};
        boundsMax = {std::max(boundsMax.x, hi.x), 0, std::max(boundsMax.z, hi.z)};
    }
}

// One axis in screen terms: `lo` and `hi` are the level's edges, the near inset lies on the
// side of `lo` on screen. A level that fits sits in the middle of the free part of the view;
// a larger one is followed, stopping where an edge of it reaches the free part's edge.
float FollowCamera::FrameAxis(float goal, float lo, float hi, float viewPx, float nearInsetPx, float farInsetPx,
                              float ppu) {
    float leastCenter = lo + (viewPx * 0.5f - nearInsetPx) / ppu;  // the lo edge at its inset
    float mostCenter = hi - (viewPx * 0.5f - farInsetPx) / ppu;    // the hi edge at its inset
    if (leastCenter >= mostCenter) return (leastCenter + mostCenter) * 0.5f;
    return std::clamp(goal, leastCenter, mostCenter);
}

Vec3 FollowCamera::Framed(Vec3 goal, float ppu) const {
    if (!hasBounds || ppu <= 0) return goal;
    const engine::Vec2 view = projection.screenSize;
    // +z runs up the screen: the level's low z edge is at the bottom, by the bottom inset.
    goal.x = FrameAxis(goal.x, boundsMin.x, boundsMax.x, view.x, sideInsetPx, sideInsetPx, ppu);
    goal.z = FrameAxis(goal.z, boundsMin.z, boundsMax.z, view.y, bottomInsetPx, topInsetPx, ppu);
    return goal;
}

bool FollowCamera::FitsAtFollowZoom() const { return OverviewZoom() >= pixelsPerUnit; }

float FollowCamera::OverviewZoom() const {
    const engine::Vec2 view = projection.screenSize;
    float w = boundsMax.x - boundsMin.x, h = boundsMax.z - boundsMin.z;
    float freeW = view.x - 2 * sideInsetPx, freeH = view.y - topInsetPx - bottomInsetPx;
    if (w <= 0 || h <= 0 || freeW <= 0 || freeH <= 0) return pixelsPerUnit;
    return std::min(freeW / w, freeH / h);
}

bool FollowCamera::LevelBounds(Vec3& lo, Vec3& hi) const {
    if (!hasBounds) return false;
    lo = boundsMin;
    hi = boundsMax;
    return true;
}

void FollowCamera::Publish() {
    projection.center = center;
    if (noiseAmplitude > 0.0f) {
        float f = noiseFrequency;
        projection.center.x += noiseAmplitude * std::sin(static_cast<float>(noiseTime) * f * 1.3f);
        projection.center.z += noiseAmplitude * std::cos(static_cast<float>(noiseTime) * f);
    }
    projection.pixelsPerUnit = zoom;
    engine::Input::Get().projection = projection;
}

}  // namespace Vantor
