/*
 * Fills the node's ParticleSystem, found or added in Awake, with randomly launched particles.
 * Start sends the burst, Update turns elapsed time into whole stream particles, and both go
 * through Emit. LateUpdate destroys the node once streaming is over and the system is empty; it
 * also waits for started, so an effect that has not burst yet is not taken for finished.
 */
#include "game/effects/ParticleBurst.h"

#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"

namespace Vantor {

using engine::Random;
using engine::Vec3;

void ParticleBurst::Awake() {
    ps = node().GetComponent<engine::ParticleSystem>();
    if (!ps) ps = node().AddComponent<engine::ParticleSystem>();
}

// At Start, not Awake: effects are often placed right after they are made.
void ParticleBurst::Start() {
    started = true;
    Emit(burstCount);
}

void ParticleBurst::Update() {
    if (!started || emissionRate <= 0.0f || !Emitting()) return;
    float dt = engine::Time::deltaTime;
    streamTime += dt;
    // At 25 per second and a dt of 0.05, carry reaches 1.25: one particle goes out and 0.25 waits
    // for the next frame.
    carry += emissionRate * dt;
    int n = static_cast<int>(carry);
    carry -= static_cast<float>(n);
    Emit(n);
}

void ParticleBurst::LateUpdate() {
    if (destroyWhenDone && started && !Emitting() && ps && ps->Empty()) world().Destroy(&node());
}

bool ParticleBurst::Emitting() const {
    if (emissionRate <= 0.0f) return false;
    return emissionDuration < 0.0f || streamTime < emissionDuration;
}

void ParticleBurst::Emit(int count) {
    if (!ps) return;
    Vec3 origin = node().TransformPoint(offset);
    for (int i = 0; i < count; ++i) {
        engine::Vec2 flat = Random::InsideUnitCircle();
        Vec3 dir = Vec3{flat.x, upward * Random::Value(), flat.y}.Normalized();
        // A draw with no direction goes straight up, so the particle does not hang at the origin.
        if (dir.SqrLength() == 0.0f) dir = {0, 1, 0};
        engine::Particle p;
        p.position = origin;
        p.velocity = dir * Random::Range(speed.x, speed.y);
        p.lifetime = Random::Range(lifetime.x, lifetime.y);
        p.size = Random::Range(size.x, size.y);
        float mix = Random::Value();
        p.color = {colorA.r + (colorB.r - colorA.r) * mix, colorA.g + (colorB.g - colorA.g) * mix,
                   colorA.b + (colorB.b - colorA.b) * mix, colorA.a + (colorB.a - colorA.a) * mix};
        ps->particles.push_back(p);
    }
}

}  // namespace Vantor
