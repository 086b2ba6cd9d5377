#pragma once
#include "engine/core/Math.h"

namespace engine {

// How the game camera maps the ground plane (y = 0) to screen pixels and back: seen from
// straight above, +x to the right and +z up the screen. The renderer draws with the same
// mapping, so a tap lands where the finger is over the drawn world.
struct ScreenProjection {
    Vec3 center{};               // ground point under the screen centre
    float pixelsPerUnit = 18.0f;
    Vec2 screenSize{540, 960};
    // Screen pixels per unit of height: a point above the ground is drawn a little toward
    // the top of the screen, which gives walls and characters their visible depth.
    float heightLift = 0.35f;

    Vec2 GroundToScreen(Vec3 p) const;
    Vec2 WorldToScreen(Vec3 p) const;  // with the height lift
    // The ground point under a screen pixel. Always hits: the ground is an endless plane here;
    // callers that need a miss (outside the level) check the result themselves.
    Vec3 ScreenToGround(Vec2 px) const;
};

}  // namespace engine
