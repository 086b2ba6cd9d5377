#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Node;
}

namespace Vantor {

// A one-shot bump: swell to bumpedScale in the first half of `time`, settle back to 1 in the
// second. Every play starts from rest, so a bump during a bump restarts it.
class TweenedBump : public engine::Component {
public:
    engine::Node* targetGo = nullptr;  // null: this node
    float time = 0.2f;
    engine::Vec3 bumpedScale{1.1f, 1.1f, 1.0f};

    void Awake() override;
    void OnDestroy() override;
    void Play();

private:
    void Prepare();

    // Bumps run on every kill and every arriving gem: the callbacks are made once and reused.
    engine::Ref<engine::Node> target;
    std::function<engine::Vec3()> readScale;
    std::function<void(engine::Vec3)> writeScale;
};

}  // namespace Vantor
