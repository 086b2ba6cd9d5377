#pragma once
#include "engine/core/Component.h"

namespace engine {
class ParticleSystem;
}

namespace Vantor {

class ParticleForceField;

// A reward sparkle: its particles fly freely for forceFieldTimer seconds, then the scene's
// force fields draw them in.
class RewardPS : public engine::Component {
public:
    engine::ParticleSystem* ps = nullptr;  // null: the one on this node
    float forceFieldTimer = 0.3f;
    ParticleForceField* ff = nullptr;  // null: the first one below this node
    // How strongly the particles answer force fields.
    float externalForcesMultiplier = 0.0f;

    void Awake() override;
    void Update() override;
};

}  // namespace Vantor
