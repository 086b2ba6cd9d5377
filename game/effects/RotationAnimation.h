#pragma once
#include "engine/core/Component.h"

namespace Vantor {

// Spins an interface node in its plane (about its local z axis, which the node's one
// rotation angle stands for).
class RotationAnimation : public engine::Component {
public:
    int rotationSpeed = 90;  // degrees per second
    int direction = 1;       // +1 or -1; 0 is taken as +1
    float rotation = 0.0f;   // degrees turned in the last frame

    void Start() override;
    void Update() override;
};

}  // namespace Vantor
