/*
 * While playing, Update derives the node's x and y scale from the engine clock and holds z at 1.
 * No phase is stored, so a resumed pulse picks up wherever the clock stands.
 */
#include "game/effects/TweenedBumpLooped.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Time.h"

namespace Vantor {

float TweenedBumpLooped::PingPong(float value, float length) {
    if (length <= 0.0f) return 0.0f;
    float cycle = 2.0f * length;
    float r = std::fmod(value, cycle);
    // fmod keeps the sign of value, so a negative remainder is moved up into the cycle.
    if (r < 0.0f) r += cycle;
    // With length 0.1 the cycle is 0.2, and r = 0.15 gives 0.1 - 0.05 = 0.05, on the way down.
    return length - std::fabs(r - length);
}

void TweenedBumpLooped::Awake() { playing = playOnAwake; }

void TweenedBumpLooped::SetPlaying(bool on) {
    playing = on;
    if (!on) Stop();
}

void TweenedBumpLooped::Stop() { node().localScale = {1, 1, 1}; }

std::string TweenedBumpLooped::Name() const {
    engine::Node* parent = node().Parent();
    return "bump_" + (parent ? parent->name : std::string());
}

void TweenedBumpLooped::Update() {
    if (!playing) return;
    float t = static_cast<float>(engine::Time::time) * speed;
    node().localScale = {minScale.x + PingPong(t, maxScale.x - minScale.x),
                         minScale.y + PingPong(t, maxScale.y - minScale.y), 1.0f};
}

}  // namespace Vantor
