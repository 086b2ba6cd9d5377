/*
 * Turns a character smoothly about the vertical axis. FaceTo2D and RotateBy2D only store a look
 * direction and a rate; Turn, run from the per-frame step, then closes the yaw gap bit by bit.
 */
#include "game/characters/MovingComponent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Time.h"

namespace Vantor {

using engine::Vec3;

void MovingComponent::Awake() { targetLookDir = node().Forward(); }

void MovingComponent::FaceTo2D(Vec3 pos, float customRotateSpeed) {
    Vec3 own = node().Position();
    targetLookDir = Vec3{pos.x, own.y, pos.z} - own;
    // A negative speed picks rotateSpeed; zero is kept and holds the yaw where it is.
    currentRotateSpeed = customRotateSpeed >= 0 ? customRotateSpeed : rotateSpeed;
}

Vec3 MovingComponent::RotateBy2D(float angle, float customRotateSpeed) {
    targetLookDir = engine::RotateYaw(node().Forward(), angle);
    currentRotateSpeed = customRotateSpeed >= 0 ? customRotateSpeed : rotateSpeed;
    return targetLookDir;
}

void MovingComponent::Turn() {
    // A zero look target means the default orientation, facing +z.
    float targetYaw = Vec3{targetLookDir.x, 0, targetLookDir.z}.SqrLength() < 1e-12f
                          ? 0.0f
                          : engine::DirectionToYaw(targetLookDir);
    float yaw = node().Yaw();
    float delta = engine::DeltaAngle(yaw, targetYaw);
    float maxStep = currentRotateSpeed * engine::Time::deltaTime;
    // At 720 degrees per second and a 0.02 s frame the step is at most 14.4 degrees, so a
    // 90-degree turn takes 7 frames.
    float step = std::clamp(delta, -maxStep, maxStep);
    node().SetYaw(yaw + step);
}

}  // namespace Vantor
