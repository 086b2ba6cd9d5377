#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A flat line on the floor through world points (a walk path). Empty: nothing is drawn.
class LineRenderer : public Component {
public:
    std::vector<Vec3> points;
    float width = 0.25f;
    Color color{1, 1, 1, 0.85f};
};

}  // namespace engine
