#pragma once
#include <cstddef>
#include <list>
#include <string>
#include <vector>

#include "engine/nav/NavBuildInput.h"
#include "engine/nav/NavMeshBuilder.h"

namespace engine {

// The tile data of earlier builds, looked up by the whole build input: loading a level again (a
// restart, the next round, the next run in the same process) costs a copy instead of the whole
// Recast pipeline, and an edited level, whose input differs, is built anew. The same input always
// builds the same bytes, so a copy is the mesh a fresh build would give.
class NavMeshCache {
public:
    // Room for every shipped level many times over (a level's mesh is 5-20 KB).
    static constexpr size_t kDefaultKeptBytes = size_t{8} << 20;

    explicit NavMeshCache(size_t keptBytes = kDefaultKeptBytes) : keptBytes(keptBytes) {}

    // The one the game builds through: the start-up check of every level fills it, so the level
    // loads that follow, in this world or a later one, copy.
    static NavMeshCache& Shared();  // used from one thread, as the engine is

    // As NavMeshBuilder::Build, from an earlier identical build when there is one. When the kept
    // meshes outgrow the room, the one used longest ago goes first.
    bool Build(const NavBuildInput& input, NavMeshBuilder::Result& result, std::string& error);

    // How many times Build ran the pipeline rather than copying.
    size_t FreshBuilds() const { return freshBuilds; }
    void Clear();

private:
    struct Entry {
        NavBuildInput Input;
        std::vector<unsigned char> Data;
        int PolygonCount = 0;
    };
    static bool Copy(const Entry& entry, NavMeshBuilder::Result& result, std::string& error);
    void Keep(const NavBuildInput& input, const NavMeshBuilder::Result& result);

    const size_t keptBytes;
    std::list<Entry> entries;  // the one used last at the front
    size_t bytes = 0;
    size_t freshBuilds = 0;
};

}  // namespace engine
