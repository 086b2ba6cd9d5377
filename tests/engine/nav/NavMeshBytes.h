#pragma once
#include <DetourAlloc.h>

#include <string>
#include <vector>

#include "engine/nav/NavMeshBuilder.h"

namespace navtest {

// What a build hands Detour, as bytes; empty when the build fails (`error` says why).
inline std::vector<unsigned char> MeshBytes(const engine::NavBuildInput& input,
                                            engine::NavMeshBuilder::FloorRoute route = engine::NavMeshBuilder::FloorRoute::Auto,
                                            std::string* error = nullptr) {
    engine::NavMeshBuilder::Result r;
    std::string why;
    if (!engine::NavMeshBuilder::Build(input, r, why, route)) {
        if (error) *error = why;
        return {};
    }
    std::vector<unsigned char> out(r.Data, r.Data + r.Size);
    dtFree(r.Data);
    return out;
}

}  // namespace navtest
