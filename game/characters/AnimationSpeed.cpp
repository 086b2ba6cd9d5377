/*
 * Copies the agent's configured speed, times speedFactor, to the animator after each frame's
 * updates.
 */
#include "game/characters/AnimationSpeed.h"

#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/nav/NavMeshAgent.h"

namespace Vantor {

engine::Animator* AnimationSpeed::CurrentAnimator() {
    if (animator) return animator;
    // An empty Ref leads to a new search, so a model added later is found.
    if (!found) found = node().GetComponentInChildren<engine::Animator>();
    return found.Get();
}

void AnimationSpeed::LateUpdate() {
    if (!agent) agent = node().GetComponentInParent<engine::NavMeshAgent>();
    engine::Animator* a = CurrentAnimator();
    if (agent && a) a->SetSpeed(agent->speed * speedFactor);
}

}  // namespace Vantor
