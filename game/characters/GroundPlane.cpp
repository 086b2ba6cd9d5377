/*
 * Turns screen points into ground points through the follow camera, looking the camera up again
 * whenever the cached one is gone or inactive.
 */
#include "game/characters/GroundPlane.h"

#include "engine/core/World.h"
#include "game/stage/FollowCamera.h"

namespace Vantor {

using engine::Vec3;

FollowCamera* GroundPlane::Camera() {
    FollowCamera* c = camera.Get();
    if (!c || !c->IsActiveAndEnabled()) {
        c = engine::World::Current().FindComponent<FollowCamera>();
        camera = c;
    }
    return c && c->IsActiveAndEnabled() ? c : nullptr;
}

bool GroundPlane::Raycast(engine::Vec2 screen, Vec3& hit) {
    FollowCamera* c = Camera();
    if (!c) return false;
    hit = c->Projection().ScreenToGround(screen);
    return true;
}

Vec3 GroundPlane::GetPlaneCoord(engine::Vec2 screen) {
    Vec3 hit;
    // A miss and a hit at the origin both give (0, 0, 0); only Raycast tells them apart.
    return Raycast(screen, hit) ? hit : Vec3{};
}

}  // namespace Vantor
