#pragma once

namespace engine {

// Recast allocates and frees its big grids (height spans, compact cells, region and distance
// buffers) in every build; from the system each is fresh pages the kernel must map and zero.
// Installed, freed blocks are kept for the next build and handed out again as they are:
// Recast sets everything it reads, so the mesh comes out the same.
class RecastBlocks {
public:
    // Makes Recast allocate through the kept blocks; once, before its first allocation.
    static void Install();
};

}  // namespace engine
