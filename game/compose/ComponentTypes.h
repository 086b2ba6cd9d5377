#pragma once
#include "game/characters/CharacterComponents.h"
#include "game/effects/EffectComponents.h"
#include "game/enemies/EnemyComponents.h"

namespace Vantor {

// Registers the component types that scene and template files may name, per subsystem.
void RegisterEngineComponents();
void RegisterFlowComponents();

inline void RegisterAllComponents() {
    RegisterEngineComponents();
    RegisterFlowComponents();
    RegisterCharacterComponents();
    RegisterEnemyComponents();
    RegisterEffectComponents();
}

}  // namespace Vantor
