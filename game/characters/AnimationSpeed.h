#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class NavMeshAgent;
}

namespace Vantor {

// Keeps an agent-driven character's animation in step with its agent's configured speed.
class AnimationSpeed : public engine::Component {
public:
    engine::NavMeshAgent* agent = nullptr;  // on this node or above when not set
    engine::Animator* animator = nullptr;   // on this node or below when not set
    float speedFactor = 1.25f;

    void LateUpdate() override;

private:
    // The visual model (and its animator) may be created or replaced after this wakes.
    engine::Animator* CurrentAnimator();
    engine::Ref<engine::Animator> found;
};

}  // namespace Vantor
