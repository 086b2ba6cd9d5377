#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A flat triangle mesh in the node's local frame (a vision cone): vertices, triangles as
// index triples, a fill and an outline colour.
class FanRenderer : public Component {
public:
    std::vector<Vec3> vertices;
    std::vector<int> triangles;
    Color fill{1, 1, 1, 0.3f};
    Color outline{1, 1, 1, 0.6f};
    float outlineWidth = 1.5f;
};

}  // namespace engine
