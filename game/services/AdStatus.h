#pragma once
#include <cstdint>

namespace Vantor {

enum class AdStatus : int32_t {
    Finished = 0,  // watched far enough to earn the reward
    Skipped = 1,   // closed without earning it
    Failed = 2,    // not shown
};

}  // namespace Vantor
