#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace Vantor {

class TweenedBump;

// A series of bumps with a pause after each.
class MultipleBumpEffect : public engine::Component {
public:
    TweenedBump* bump = nullptr;
    int bumpsCount = 3;
    float delay = 0.2f;

    // A routine for the caller to run (and wait for): StartRoutine(effect->Play()).
    engine::Routine Play();

private:
    // The caller owns the routine, so it must not outlive this component unnoticed.
    static engine::Routine Run(engine::Ref<MultipleBumpEffect> self);
};

}  // namespace Vantor
