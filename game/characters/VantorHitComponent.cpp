/*
 * Hands bullet damage to the hit points it finds, or drops it when there are none.
 */
#include "game/characters/VantorHitComponent.h"

#include "engine/core/Node.h"
#include "game/characters/VantorHpComponent.h"

namespace Vantor {

void VantorHitComponent::Awake() {
    if (!hpComp) hpComp = node().GetComponent<VantorHpComponent>();
}

void VantorHitComponent::Hit(float damage) {
    // Tried again for hit points added after Awake.
    if (!hpComp) hpComp = node().GetComponent<VantorHpComponent>();
    if (hpComp) hpComp->Hit(damage);
}

}  // namespace Vantor
