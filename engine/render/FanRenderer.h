#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A flat triangle mesh in the node's local frame (a vision cone): vertices, triangles as
// index triples, a fill and an outline colour.
class FanRenderer : public Component {
public:
    // Fills the vertices on demand: asked just before they are read, so that a fan nobody
    // reads (a headless run draws nothing) costs nothing.
    class Source {
    public:
        virtual ~Source() = default;
        virtual void RefreshFan() = 0;
    };

    std::vector<int> triangles;
    Color fill{1, 1, 1, 0.3f};
    Color outline{1, 1, 1, 0.6f};
    float outlineWidth = 1.5f;

    // Up to date with the source, if there is one.
    const std::vector<Vec3>& Vertices() const {
        if (source) source->RefreshFan();
        return vertices;
    }
    // For the source (or a fixed fan's owner) to write into.
    std::vector<Vec3>& EditVertices() { return vertices; }
    void SetSource(Source* s) { source = s; }

private:
    std::vector<Vec3> vertices;
    Source* source = nullptr;
};

}  // namespace engine
