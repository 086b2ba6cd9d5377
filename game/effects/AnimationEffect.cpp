/*
 * Removes its own node from the world when the animation-end handler is called.
 */
#include "game/effects/AnimationEffect.h"

#include "engine/core/World.h"

namespace Vantor {

void AnimationEffect::HandleAnimatiobnFinished() { world().Destroy(&node()); }

}  // namespace Vantor
