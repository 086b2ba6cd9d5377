/*
 * Steps each particle once per frame, then drops those past their lifetime.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Time.h"

namespace engine {

void ParticleSystem::Update() {
    if (!simulate) return;
    float dt = Time::deltaTime;
    for (Particle& p : particles) {
        p.velocity += gravity * dt;
        // Dividing by 1 + drag * dt slows without reversing, however long the frame.
        if (drag > 0.0f) p.velocity = p.velocity * (1.0f / (1.0f + drag * dt));
        p.position += p.velocity * dt;
        p.age += dt;
    }
    std::erase_if(particles, [](const Particle& p) { return p.age >= p.lifetime; });
}

}  // namespace engine
