#pragma once
#include <functional>

#include "engine/core/Routine.h"

namespace Vantor {

struct MainUtils {
    // Counts from `from` to `to` over `time` seconds, one call per frame; the first call
    // passes `from`, the last exactly `to`. Start it with Component::StartRoutine.
    static engine::Routine Iterate(float from, float to, float time, std::function<void(float)> onUpdate);
};

}  // namespace Vantor
