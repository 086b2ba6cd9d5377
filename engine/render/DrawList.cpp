/*
 * Keeps shapes as plain data: one run of vertices, one of indices, and a list of batches that say
 * which slice of each run a draw uses. Add extends the three together and Truncate cuts them
 * together, so the slices lie in submission order without gaps. SameAs compares two lists, while
 * Box and AllOpaque answer for a range of batches without drawing. BoxOf turns vertex positions
 * into the pixel box that Box sums up.
 */
#include "engine/render/DrawList.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

// Boxes that do not meet give x1 < x0 or y1 < y0, which Empty() reports.
PixelBox PixelBox::Intersection(const PixelBox& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

PixelBox PixelBox::Union(const PixelBox& o) const {
    // An empty box is skipped, or a default one would drag the union to the origin.
    if (Empty()) return o;
    if (o.Empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

PixelBox BoxOf(const SDL_Vertex* v, int count, int w, int h) {
    if (count <= 0) return {};
    float x0 = v[0].position.x, y0 = v[0].position.y, x1 = x0, y1 = y0;
    for (int i = 1; i < count; ++i) {
        x0 = std::min(x0, v[i].position.x);
        y0 = std::min(y0, v[i].position.y);
        x1 = std::max(x1, v[i].position.x);
        y1 = std::max(y1, v[i].position.y);
    }
    // A pixel of margin each side: the rasteriser's rounding never reaches past it.
    auto clampTo = [](float value, int limit) {
        // Clamped as a float first, since a value too large for an int has no defined conversion.
        return static_cast<int>(std::clamp(value, -1.0f, static_cast<float>(limit) + 1.0f));
    };
    // x from 10.2 to 19.5 gives x0 = 9 and x1 = 22, so pixels 9 to 21.
    PixelBox box{clampTo(std::floor(x0) - 1, w), clampTo(std::floor(y0) - 1, h), clampTo(std::ceil(x1) + 2, w),
                 clampTo(std::ceil(y1) + 2, h)};
    return box.Intersection({0, 0, w, h});
}

// Defined here because copying or destroying the vector needs the full SDL_Vertex, which the
// header only declares.
DrawList::DrawList() = default;
DrawList::~DrawList() = default;
DrawList::DrawList(const DrawList&) = default;
DrawList& DrawList::operator=(const DrawList&) = default;

void DrawList::Clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
}

void DrawList::Add(const std::vector<SDL_Vertex>& v, const std::vector<int>& idx, SDL_Texture* texture,
                   BlendMode blend) {
    bool opaque = !texture && blend == BlendMode::Alpha &&
                  std::all_of(v.begin(), v.end(), [](const SDL_Vertex& x) { return x.color.a == 255; });
    // The batch is pushed first: the sizes before the inserts are its offsets.
    batches.push_back({static_cast<int>(vertices.size()), static_cast<int>(v.size()), static_cast<int>(indices.size()),
                       static_cast<int>(idx.size()), texture, blend, opaque});
    vertices.insert(vertices.end(), v.begin(), v.end());
    indices.insert(indices.end(), idx.begin(), idx.end());
}

void DrawList::Truncate(size_t count) {
    if (count >= batches.size()) return;
    // The first dropped batch starts where the kept data ends.
    vertices.resize(batches[count].firstVertex);
    indices.resize(batches[count].firstIndex);
    batches.resize(count);
}

bool DrawList::SameAs(const DrawList& o) const {
    if (batches.size() != o.batches.size() || vertices.size() != o.vertices.size() || indices.size() != o.indices.size())
        return false;
    for (size_t i = 0; i < batches.size(); ++i) {
        // `opaque` is left out, as it follows from the texture, blend and vertices compared here.
        const Batch &a = batches[i], &b = o.batches[i];
        if (a.firstVertex != b.firstVertex || a.vertexCount != b.vertexCount || a.firstIndex != b.firstIndex ||
            a.indexCount != b.indexCount || a.texture != b.texture || a.blend != b.blend)
            return false;
    }
    // Bytes, not values: a frame that differs in any bit is drawn anew. (Empty lists may have
    // no storage to compare.)
    return (vertices.empty() ||
            std::memcmp(vertices.data(), o.vertices.data(), vertices.size() * sizeof(SDL_Vertex)) == 0) &&
           (indices.empty() || std::memcmp(indices.data(), o.indices.data(), indices.size() * sizeof(int)) == 0);
}

const SDL_Vertex* DrawList::Vertices(const Batch& b) const { return vertices.data() + b.firstVertex; }

// The list does not know the target's size, so 1 << 20 stands in as the limit; negative
// coordinates are still cut to 0.
PixelBox DrawList::Box(size_t first, size_t end) const {
    PixelBox box;
    for (size_t i = first; i < end && i < batches.size(); ++i)
        box = box.Union(BoxOf(Vertices(batches[i]), batches[i].vertexCount, 1 << 20, 1 << 20));
    return box;
}

// True for an empty range.
bool DrawList::AllOpaque(size_t first, size_t end) const {
    for (size_t i = first; i < end && i < batches.size(); ++i)
        if (!batches[i].opaque) return false;
    return true;
}

bool DrawList::AllBlended(BlendMode mode) const {
    return std::all_of(batches.begin(), batches.end(), [mode](const Batch& b) { return b.blend == mode; });
}

}  // namespace engine
