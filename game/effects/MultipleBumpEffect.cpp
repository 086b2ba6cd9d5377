/*
 * Plays the bumps from a static routine holding a Ref, so the series stops after a wait if the
 * component is gone.
 */
#include "game/effects/MultipleBumpEffect.h"

#include "game/effects/TweenedBump.h"

namespace Vantor {

engine::Routine MultipleBumpEffect::Play() { return Run(engine::Ref<MultipleBumpEffect>(this)); }

engine::Routine MultipleBumpEffect::Run(engine::Ref<MultipleBumpEffect> self) {
    for (int i = 0; self && i < self->bumpsCount; ++i) {
        if (self->bump) self->bump->Play();
        co_await engine::WaitSeconds{self->delay};
    }
}

}  // namespace Vantor
