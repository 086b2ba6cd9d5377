/*
 * Maps between the ground plane and screen pixels by shifting by the centre and scaling, flipping
 * z because pixel y grows downward.
 */
#include "engine/render/Camera2D.h"

namespace engine {

Vec2 Camera2D::WorldToScreen(Vec3 p) const {
    return {screenSize.x * 0.5f + (p.x - center.x) * pixelsPerUnit,
            screenSize.y * 0.5f - (p.z - center.z) * pixelsPerUnit};
}

Vec3 Camera2D::ScreenToWorld(Vec2 px) const {
    return {center.x + (px.x - screenSize.x * 0.5f) / pixelsPerUnit, 0.0f,
            center.z - (px.y - screenSize.y * 0.5f) / pixelsPerUnit};
}

// At height 5 the defaults scale by 1.2 and lift by 31.5 pixels.
Vec2 Camera2D::WorldToScreenAtHeight(Vec3 p) const {
    float scale = HeightScale(p.y);
    return {screenSize.x * 0.5f + (p.x - center.x) * pixelsPerUnit * scale,
            screenSize.y * 0.5f - (p.z - center.z) * pixelsPerUnit * scale - p.y * pixelsPerUnit * heightLift};
}

}  // namespace engine
