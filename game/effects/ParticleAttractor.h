#pragma once
#include "engine/core/Component.h"

namespace engine {
class ParticleSystem;
}

namespace Vantor {

// Freezes particles for the last `delay` seconds of their lives, so they settle where they
// were drawn to before fading.
class ParticleAttractor : public engine::Component {
public:
    engine::ParticleSystem* ps = nullptr;  // null: the one on this node
    float delay = 0.1f;

    void Awake() override;
    void Update() override;
};

}  // namespace Vantor
