#pragma once
#include "engine/core/Component.h"

namespace Vantor {

// Shrinks its node out, then deactivates it.
class TweenedDisabled : public engine::Component {
public:
    void Disable();
    // End of the shrink.
    void OnComplete();
    void OnDestroy() override;
};

}  // namespace Vantor
