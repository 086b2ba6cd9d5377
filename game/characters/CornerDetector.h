#pragma once
#include "engine/core/Component.h"

namespace Vantor {

class CharacterController;

// When the Vantor stops in a corner, turns it to face out of the corner.
class CornerDetector : public engine::Component {
public:
    CharacterController* character = nullptr;  // the one on this node when not set
    float maxDistance = 1.5f;                  // how far a wall may be to count
    float rotateSpeed = 360.0f;                // degrees per second

    void Awake() override;
    void Check();
};

}  // namespace Vantor
