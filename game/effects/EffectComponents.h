#pragma once

namespace Vantor {

// Registers the component types the effect templates (assets/Templates/Effects) name. Safe to
// call more than once; EffectManager calls it when it wakes.
void RegisterEffectComponents();

}  // namespace Vantor
