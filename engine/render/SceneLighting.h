#pragma once
#include "engine/core/Math.h"

namespace engine {

// The scene's ambient light: multiplies the colours of world drawing. A service of the world
// (World::Get<SceneLighting>()): the level sets it, and the next run starts from white again.
struct SceneLighting {
    Color ambientLight{1, 1, 1, 1};
};

}  // namespace engine
