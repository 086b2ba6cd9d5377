#pragma once
#include "engine/core/Math.h"

namespace engine {

// The size in pixels of the screen the game is shown on, as the front end last saw it: the
// window's size, or the 540x960 design screen headless. A service of the world
// (World::Get<ScreenSize>()), so each run starts from the design size whatever ran before it.
struct ScreenSize {
    Vec2 size{540.0f, 960.0f};
};

}  // namespace engine
