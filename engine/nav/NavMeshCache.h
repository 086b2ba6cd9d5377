#pragma once
#include <deque>
#include <string>
#include <vector>

#include "engine/nav/NavBuildInput.h"
#include "engine/nav/NavMeshBuilder.h"

namespace engine {

// The tile data of the last few builds: loading a level again (a restart, the next round)
// costs a copy instead of the whole Recast pipeline. The same input always builds the same
// bytes, so a copy is the mesh a fresh build would give.
class NavMeshCache {
public:
    // As NavMeshBuilder::Build, from an earlier identical build when there is one.
    bool Build(const NavBuildInput& input, NavMeshBuilder::Result& result, std::string& error);

private:
    struct Entry {
        NavBuildInput Input;
        std::vector<unsigned char> Data;
        int PolygonCount = 0;
    };
    static constexpr size_t kKept = 8;
    std::deque<Entry> entries;
};

}  // namespace engine
