#pragma once
#include <string>

#include "engine/core/Math.h"

namespace Vantor {

// A wall material: a name and the colour it paints with.
struct Material {
    std::string Name;
    engine::Color Color{0.5f, 0.5f, 0.5f, 1.0f};
};

}  // namespace Vantor
