/*
 * Adds each frame's signed turn to localYaw and keeps it in rotation: 90 degrees per second over
 * 0.02 seconds is 1.8.
 */
#include "game/effects/RotationAnimation.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"

namespace Vantor {

void RotationAnimation::Start() {
    if (direction == 0) direction = 1;
}

void RotationAnimation::Update() {
    rotation = engine::Time::deltaTime * static_cast<float>(rotationSpeed) * static_cast<float>(direction);
    node().localYaw += rotation;
}

}  // namespace Vantor
