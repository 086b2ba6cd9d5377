#pragma once
#include "engine/core/Math.h"

namespace engine {

// The scene's ambient light: multiplies the colours of world drawing.
struct SceneLighting {
    static inline Color ambientLight{1, 1, 1, 1};
};

}  // namespace engine
