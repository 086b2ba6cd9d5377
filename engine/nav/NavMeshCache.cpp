/*
 * Serves tile data from a kept entry with equal input, or runs the full build and keeps a copy of
 * its bytes.
 */
#include "engine/nav/NavMeshCache.h"

#include <DetourAlloc.h>

#include <algorithm>
#include <cstring>

namespace engine {

bool NavMeshCache::Build(const NavBuildInput& input, NavMeshBuilder::Result& result, std::string& error) {
    auto hit = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.Input == input; });
    if (hit != entries.end()) {
        result = {};
        // The caller comes to own this block, so it gets its own dtAlloc copy and the entry stays
        // intact.
        result.Data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(hit->Data.size()), DT_ALLOC_PERM));
        if (!result.Data) {
            error = "out of memory for the navigation mesh";
            return false;
        }
        std::memcpy(result.Data, hit->Data.data(), hit->Data.size());
        result.Size = static_cast<int>(hit->Data.size());
        result.PolygonCount = hit->PolygonCount;
        return true;
    }
    if (!NavMeshBuilder::Build(input, result, error)) return false;
    // The oldest entry goes first, and a hit does not renew its place. Failed builds never get
    // here.
    if (entries.size() >= kKept) entries.pop_front();
    entries.push_back({input, std::vector<unsigned char>(result.Data, result.Data + result.Size), result.PolygonCount});
    return true;
}

}  // namespace engine
