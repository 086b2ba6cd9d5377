#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Vantor {

class FollowCamera;

// The horizontal plane through the origin as seen through the game camera. The camera looks
// straight down, so its rays always meet the plane; a ray "misses" only when there is no
// active camera to cast it from.
class GroundPlane {
public:
    // Where the camera ray through a screen point meets the ground; false when it misses.
    bool Raycast(engine::Vec2 screen, engine::Vec3& hit);
    // The ground point under a screen point, or (0, 0, 0) when the ray misses.
    engine::Vec3 GetPlaneCoord(engine::Vec2 screen);

private:
    FollowCamera* Camera();
    engine::Ref<FollowCamera> camera;
};

}  // namespace Vantor
