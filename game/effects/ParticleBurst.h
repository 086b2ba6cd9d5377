#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class ParticleSystem;
}

namespace Vantor {

// Emits light particles into the ParticleSystem on its node: a burst when it starts, then
// optionally a steady stream. With destroyWhenDone the effect removes its node once it has
// stopped emitting and its last particle has faded, the way one-shot effects end.
class ParticleBurst : public engine::Component {
public:
    int burstCount = 20;
    float emissionRate = 0.0f;      // particles per second after the burst
    float emissionDuration = 0.0f;  // seconds of stream; below 0: endless
    engine::Vec2 speed{2, 5};
    engine::Vec2 lifetime{0.4f, 0.8f};
    engine::Vec2 size{0.08f, 0.16f};
    float upward = 0.5f;  // vertical part of a launch direction, before normalizing
    engine::Color colorA{1, 1, 1, 1};
    engine::Color colorB{1, 1, 1, 1};  // each particle's colour is a random mix of the two
    engine::Vec3 offset{};             // emission point, relative to the node
    bool destroyWhenDone = true;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    void Emit(int count);
    bool Emitting() const;
    engine::ParticleSystem* System() const { return ps; }

private:
    engine::ParticleSystem* ps = nullptr;
    float streamTime = 0.0f;
    float carry = 0.0f;  // fractional particles owed by the stream
    bool started = false;
};

}  // namespace Vantor
