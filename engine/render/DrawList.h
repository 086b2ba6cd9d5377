#pragma once
#include <cstddef>
#include <vector>

#include "engine/render/BlendMode.h"

struct SDL_Vertex;
struct SDL_Texture;

namespace engine {

// A box of whole pixels, x0/y0 inclusive, x1/y1 exclusive.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    bool Intersects(const PixelBox& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    PixelBox Intersection(const PixelBox& o) const;
    PixelBox Union(const PixelBox& o) const;
};

// The shapes a Renderer would have drawn, batch by batch as it would have submitted them:
// kept to be compared with the next frame's and drawn again, whole or in part.
class DrawList {
public:
    struct Batch {
        int firstVertex, vertexCount, firstIndex, indexCount;
        SDL_Texture* texture;
        BlendMode blend;
        bool opaque;  // drawn without blending: every pixel it covers takes its colour outright
    };

    DrawList();
    ~DrawList();
    DrawList(const DrawList&);
    DrawList& operator=(const DrawList&);

    void Clear();
    void Add(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices, SDL_Texture* texture,
             BlendMode blend);
    // Drops the batches from `count` on.
    void Truncate(size_t count);
    bool SameAs(const DrawList& other) const;

    size_t Size() const { return batches.size(); }
    const Batch& At(size_t i) const { return batches[i]; }
    const SDL_Vertex* Vertices(const Batch& b) const;
    const int* Indices(const Batch& b) const { return indices.data() + b.firstIndex; }
    // The pixels batches [first, end) may touch.
    PixelBox Box(size_t first, size_t end) const;
    bool AllOpaque(size_t first, size_t end) const;
    bool AllBlended(BlendMode mode) const;

private:
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;  // relative to each batch's first vertex
    std::vector<Batch> batches;
};

// The pixels a batch of vertices may touch on a w x h target.
PixelBox BoxOf(const SDL_Vertex* vertices, int count, int w, int h);

}  // namespace engine
