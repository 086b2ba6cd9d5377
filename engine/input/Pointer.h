#pragma once
#include "engine/core/Math.h"

namespace engine {

// The primary pointer (mouse or first finger) as seen during one frame.
struct Pointer {
    bool down = false;      // went down this frame
    bool held = false;      // is down now
    bool released = false;  // went up this frame
    Vec2 position{};        // screen pixels, origin top left
};

}  // namespace engine
