/*
 * Accelerates the particles toward each ParticleForceField in the world, once a delayed call from
 * Awake raises externalForcesMultiplier from 0 to 2. Until then Update returns early and adds no
 * pull.
 */
#include "game/effects/RewardPS.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "game/effects/ParticleForceField.h"

namespace Vantor {

void RewardPS::Awake() {
    if (!ps) ps = node().GetComponent<engine::ParticleSystem>();
    if (!ff) ff = node().GetComponentInChildren<ParticleForceField>(true);
    externalForcesMultiplier = 0.0f;
    Invoke("ActivateForceField", forceFieldTimer, [this] { externalForcesMultiplier = 2.0f; });
}

void RewardPS::Update() {
    if (!ps || externalForcesMultiplier == 0.0f || ps->particles.empty()) return;
    float dt = engine::Time::deltaTime;
    for (ParticleForceField* field : world().FindComponents<ParticleForceField>()) {
        engine::Vec3 center = field->node().Position();
        float reach2 = field->radius * field->radius;
        for (engine::Particle& p : ps->particles) {
            engine::Vec3 to = center - p.position;
            // Squared lengths are compared, which needs no root: a radius of 3 leaves out
            // particles whose squared distance is above 9.
            if (field->radius > 0.0f && to.SqrLength() > reach2) continue;
            p.velocity += to.Normalized() * (field->strength * externalForcesMultiplier * dt);
        }
    }
}

}  // namespace Vantor
