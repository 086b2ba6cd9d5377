#pragma once
#include "engine/core/Component.h"

namespace Vantor {

// The floating reward's animation: the node rises `height` over `duration` while the texts
// below it fade out; at the end it signals its AnimationEffect, which removes the effect.
class FloatUpAnimation : public engine::Component {
public:
    float height = 1.5f;
    float duration = 0.9f;

    void Update() override;
    float Progress() const { return duration > 0.0f ? elapsed / duration : 1.0f; }

private:
    void Finish();
    float elapsed = 0.0f;
    float risen = 0.0f;  // moved by deltas, so placement by others after creation still holds
    bool finished = false;
};

}  // namespace Vantor
