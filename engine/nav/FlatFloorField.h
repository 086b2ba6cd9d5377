#pragma once
#include <Recast.h>

namespace engine {

// Recast's walkable field of a level standing on one flat, unturned floor box, written straight
// into the compact heightfield. The grid is sized to that box, so rasterising its top gives every
// cell one span at the same height; the ledge filter then drops the outer ring of cells (their
// neighbour off the grid is a fall) and keeps the rest, each joined to the four beside it. Done
// that way it is a quarter of the build; written directly the field is the same, byte for byte.
class FlatFloorField {
public:
    // The field Recast would build for a floor whose top, at height `top` and marked `area`,
    // fills the grid `cfg`. False, with `chf` untouched, when the grid is too small or the
    // heights fall outside what the shortcut covers: the caller then rasterises as usual.
    static bool Write(const rcConfig& cfg, float top, unsigned char area, rcCompactHeightfield& chf);
};

}  // namespace engine
