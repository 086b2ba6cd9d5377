#pragma once
#include "engine/core/Math.h"

namespace engine {
class WorldRenderer;
}

namespace Vantor {

// An annulus arc at a point's height, clockwise seen from above, angles in degrees from +z
// (the top of the screen).
void FloorArc(engine::WorldRenderer& world, engine::Vec3 center, float inner, float outer, float startDeg,
              float sweepDeg, engine::Color color);

}  // namespace Vantor
