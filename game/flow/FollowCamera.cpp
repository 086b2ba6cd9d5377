/*
 * Keeps a smoothed view centre trailing the target and hands the resulting projection to the input
 * system. Follow jumps straight to the target; LateUpdate then closes part of the gap each frame.
 * Without a target the centre stays put.
 */
#include "game/flow/FollowCamera.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace Vantor {

using engine::Vec3;

void FollowCamera::Awake() {
    center = node().Position();
    Publish();
}

void FollowCamera::Follow(engine::Node* t) {
    target = t;
    if (t) center = t->Position() + offset;
    Publish();
}

void FollowCamera::LateUpdate() {
    if (engine::Node* t = target.Get()) {
        Vec3 goal = t->Position() + offset;
        // The exponential makes the pace independent of frame rate: damping 5 over 0.1 seconds
        // closes about 39% of the gap to a resting target, in one step or two.
        float k = 1.0f - std::exp(-damping * engine::Time::deltaTime);
        center = Vec3::Lerp(center, goal, k);
    }
    noiseTime += engine::Time::deltaTime;
    node().SetPosition(center);
    Publish();
}

void FollowCamera::Publish() {
    projection.center = center;
    // Noise goes on the published centre only; added to center it would carry over into the next
    // frame.
    if (noiseAmplitude > 0.0f) {
        float f = noiseFrequency;
        projection.center.x += noiseAmplitude * std::sin(static_cast<float>(noiseTime) * f * 1.3f);
        projection.center.z += noiseAmplitude * std::cos(static_cast<float>(noiseTime) * f);
    }
    projection.pixelsPerUnit = pixelsPerUnit;
    engine::Input::Get().projection = projection;
}

}  // namespace Vantor
