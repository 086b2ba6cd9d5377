#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class MeshShape { Box, Cylinder, Disc };

// Draws its node as a simple solid: a box of `size` (walls, crates), an upright cylinder
// (characters) or a flat disc, in `color`.
class MeshRenderer : public Component {
public:
    MeshShape shape = MeshShape::Box;
    Vec3 size{1, 1, 1};
    Vec3 center{};
    Color color{0.6f, 0.6f, 0.6f, 1.0f};
    int sortOrder = 0;
};

}  // namespace engine
