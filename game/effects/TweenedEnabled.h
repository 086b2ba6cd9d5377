#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Vantor {

// Grows its node in from startScale each time the node is enabled.
class TweenedEnabled : public engine::Component {
public:
    engine::Vec3 startScale{0, 0, 0};

    void OnEnable() override;
    void OnDestroy() override;
};

}  // namespace Vantor
