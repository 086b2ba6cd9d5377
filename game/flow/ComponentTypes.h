#pragma once
#include "game/effects/EffectComponents.h"

namespace Vantor {

// Registers the component types that scene and template files may name, per subsystem.
void RegisterEngineComponents();
void RegisterFlowComponents();
void RegisterCharacterComponents();
void RegisterEnemyComponents();

inline void RegisterAllComponents() {
    RegisterEngineComponents();
    RegisterFlowComponents();
    RegisterCharacterComponents();
    RegisterEnemyComponents();
    RegisterEffectComponents();
}

}  // namespace Vantor
