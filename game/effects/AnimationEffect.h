#pragma once
#include "engine/core/Component.h"

namespace Vantor {

// An effect whose animation ends by removing it.
class AnimationEffect : public engine::Component {
public:
    // Bound to the end of the effect's animation.
    void HandleAnimatiobnFinished();
};

}  // namespace Vantor
