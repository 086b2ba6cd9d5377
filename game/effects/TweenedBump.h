#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Node;
}

namespace Vantor {

// A one-shot bump: grow to bumpedScale, then settle back to 1.
class TweenedBump : public engine::Component {
public:
    engine::Node* targetGo = nullptr;
    float time = 0.2f;
    engine::Vec3 bumpedScale{1.1f, 1.1f, 1.0f};

    void Awake() override;
    void OnDestroy() override;
    void Play();
};

}  // namespace Vantor
