#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Vantor {

// Steady spin about `axes` in the node's own frame. A node turns about one axis only: the
// vertical one for level objects, the screen normal (z) for interface nodes, so only that
// part of `axes` counts.
class Rotation : public engine::Component {
public:
    engine::Vec3 axes{0, 1, 0};
    float speed = 90.0f;  // degrees per second

    void Update() override;
};

}  // namespace Vantor
