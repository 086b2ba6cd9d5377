/*
 * Each frame zeroes the velocity of particles with less than delay seconds left: at 0.1, one
 * living 0.8 seconds stops once past age 0.7.
 */
#include "game/effects/ParticleAttractor.h"

#include "engine/core/Node.h"
#include "engine/render/ParticleSystem.h"

namespace Vantor {

void ParticleAttractor::Awake() {
    if (!ps) ps = node().GetComponent<engine::ParticleSystem>();
}

void ParticleAttractor::Update() {
    if (!ps) return;
    for (engine::Particle& p : ps->particles)
        if (p.lifetime - p.age < delay) p.velocity = {};
}

}  // namespace Vantor
