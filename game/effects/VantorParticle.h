#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Vantor {

// The state of one VantorPS particle, kept on the particle's node.
class VantorParticle : public engine::Component {
public:
    float Speed = 0.0f;
    float LifeTime = 1.0f;
    float Time = 0.0f;
    float AngularSpeed = 0.0f;
    engine::Vec3 Direction{};
};

}  // namespace Vantor
