#pragma once
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {
class Image;
}

namespace Vantor {

// Eases a backdrop towards a colour: every frame a tenth of the way per 1/100 s of frame time
// (at most all of it), and done from the second frame on once its alpha is within 0.1 of the
// target's. Await it from a routine of the screen that owns the backdrop.
engine::Routine FadeBackdrop(engine::Image* image, engine::Color target);

}  // namespace Vantor
