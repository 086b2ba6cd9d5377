/*
 * Scales offsets from the view center; z is subtracted because screen y grows downward.
 */
#include "engine/input/ScreenProjection.h"

namespace engine {

Vec2 ScreenProjection::GroundToScreen(Vec3 p) const {
    return {screenSize.x * 0.5f + (p.x - center.x) * pixelsPerUnit,
            screenSize.y * 0.5f - (p.z - center.z) * pixelsPerUnit};
}

Vec2 ScreenProjection::WorldToScreen(Vec3 p) const {
    Vec2 s = GroundToScreen(p);
    // With the defaults, 2 units of height lift a point 2 * 18 * 0.35 = 12.6 pixels.
    s.y -= p.y * pixelsPerUnit * heightLift;
    return s;
}

Vec3 ScreenProjection::ScreenToGround(Vec2 px) const {
    return {center.x + (px.x - screenSize.x * 0.5f) / pixelsPerUnit, 0.0f,
            center.z - (px.y - screenSize.y * 0.5f) / pixelsPerUnit};
}

}  // namespace engine
