/*
 * Turns a hit into the death of the character on the same node, ignoring the damage amount; a dead
 * one is left alone.
 */
#include "game/enemies/HostageHitComponent.h"

#include "engine/core/Node.h"
#include "game/characters/CharacterController.h"

namespace Vantor {

void HostageHitComponent::Hit(float) {
    if (auto* character = node().GetComponent<CharacterController>(); character && character->IsAlive()) character->Die();
}

}  // namespace Vantor
