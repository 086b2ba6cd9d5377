#pragma once
#include <string>
#include <vector>

#include "engine/nav/NavBuildInput.h"

namespace engine {

// Turns level boxes into Detour tile data through the Recast pipeline: rasterise the floors,
// clear the wall footprints, erode by the agent radius, regions, contours, polygons, detail mesh.
class NavMeshBuilder {
public:
    // Detour tile data, allocated with dtAlloc; whoever takes it must dtFree it (or hand it to a
    // dtNavMesh that owns it).
    struct Result {
        unsigned char* Data = nullptr;
        int Size = 0;
        int PolygonCount = 0;
    };

    // How the floors become Recast's walkable field. Auto writes the field of a lone flat,
    // unturned floor directly (FlatFloorField) and rasterises anything else; Rasterised always
    // goes through Recast's rasteriser and span filters. Both give the same bytes.
    enum class FloorRoute { Auto, Rasterised };

    static bool Build(const NavBuildInput& input, Result& result, std::string& error,
                      FloorRoute route = FloorRoute::Auto);

    // Empty when the input can be built, else why not.
    static std::string Validate(const NavBuildInput& input);
};

}  // namespace engine
