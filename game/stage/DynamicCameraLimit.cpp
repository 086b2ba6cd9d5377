/*
 * Rescales the limiting box's x size every frame, in inverse proportion to the screen aspect.
 */
#include "game/stage/DynamicCameraLimit.h"

#include "engine/physics/Collider.h"

namespace Vantor {

// At 540 by 1200 the aspect is 0.45, giving 0.5625 / 0.45 * 1.41 = 1.7625.
float DynamicCameraLimit::BoxWidth() const { return defaultAspect / (screenWidth / screenHeight) * defaultBoxSize; }

void DynamicCameraLimit::Update() {
    if (box) box->size.x = BoxWidth();
}

}  // namespace Vantor
