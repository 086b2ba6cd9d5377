#pragma once
#include "engine/core/Component.h"

namespace Vantor {

// A point that pulls particles of the systems that respond to force fields (see RewardPS).
class ParticleForceField : public engine::Component {
public:
    float strength = 30.0f;  // units per second squared, toward the node
    float radius = 0.0f;     // reach; 0 reaches everywhere
};

}  // namespace Vantor
