/*
 * Counts hit points down to zero, turns them into the ring's fill and kills the character when a
 * hit empties them. Init and Hit both refresh the fill, while Show and Hide only switch the ring's
 * nodes.
 */
#include "game/characters/VantorHpComponent.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "game/characters/CharacterController.h"

namespace Vantor {

void VantorHpComponent::Awake() {
    Resolve();
    UpdateHpBar();
}

void VantorHpComponent::Resolve() {
    if (!character) character = node().GetComponentInParent<CharacterController>();
    if (!hpCircle) hpCircle = node().FindDeep(hpCircleName);
    if (!hpCircleBg) hpCircleBg = node().FindDeep(hpCircleBgName);
}

void VantorHpComponent::Init(float totalHp) {
    HP = TotalHP = totalHp;
    UpdateHpBar();
}

void VantorHpComponent::Hit(float damage) {
    HP = std::max(0.0f, HP - damage);
    lastHitTime = engine::Time::time;
    UpdateHpBar();
    if (HP <= 0.0f) {
        // Finds the controller even if Awake has not run or found none.
        Resolve();
        if (character) character->Die();
    }
}

// With a full fill of 0.6, 25 of 100 hit points give 0.15; a zero total gives an empty ring
// instead of a division by zero.
void VantorHpComponent::UpdateHpBar() { FillAmount = TotalHP > 0.0f ? maxHpCircleFill * HP / TotalHP : 0.0f; }

void VantorHpComponent::Show() { SetRingActive(true); }

void VantorHpComponent::Hide() { SetRingActive(false); }

void VantorHpComponent::SetRingActive(bool on) {
    Resolve();
    shown = on;
    if (hpCircle) hpCircle->SetActive(on);
    if (hpCircleBg) hpCircleBg->SetActive(on);
}

}  // namespace Vantor
