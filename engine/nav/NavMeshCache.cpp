/*
 * Answers a build request from a list of earlier results, or runs the builder and keeps a copy of
 * what it made. The list runs from most to least recently used, and its byte total decides how
 * many entries drop off the back. Cache and caller each hold their own buffer, so neither depends
 * on how long the other keeps its data.
 */
#include "engine/nav/NavMeshCache.h"

#include <DetourAlloc.h>

#include <algorithm>
#include <cstring>

namespace engine {

NavMeshCache& NavMeshCache::Shared() {
    static NavMeshCache shared;
    return shared;
}

bool NavMeshCache::Copy(const Entry& entry, NavMeshBuilder::Result& result, std::string& error) {
    result = {};
    // Comes from Detour's allocator, so it has to be released with dtFree, not delete or free.
    result.Data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(entry.Data.size()), DT_ALLOC_PERM));
    if (!result.Data) {
        error = "out of memory for the navigation mesh";
        return false;
    }
    std::memcpy(result.Data, entry.Data.data(), entry.Data.size());
    result.Size = static_cast<int>(entry.Data.size());
    result.PolygonCount = entry.PolygonCount;
    return true;
}

bool NavMeshCache::Build(const NavBuildInput& input, NavMeshBuilder::Result& result, std::string& error) {
    auto hit = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.Input == input; });
    if (hit != entries.end()) {
        // Splicing relinks the node without copying it, so hit stays valid for the line below.
        entries.splice(entries.begin(), entries, hit);
        return Copy(*hit, result, error);
    }
    if (!NavMeshBuilder::Build(input, result, error)) return false;
    Keep(input, result);
    return true;
}

void NavMeshCache::Keep(const NavBuildInput& input, const NavMeshBuilder::Result& result) {
    ++freshBuilds;
    const size_t size = static_cast<size_t>(result.Size);
    // A mesh larger than the whole room is not kept; otherwise the loop below would empty the list
    // for nothing.
    if (size > keptBytes) return;
    // With room for 100 bytes and 60 (front) and 30 (back) held, a new 35 drops the 30, since 125
    // is too much and 95 fits.
    while (!entries.empty() && bytes + size > keptBytes) {
        bytes -= entries.back().Data.size();
        entries.pop_back();
    }
    entries.push_front({input, std::vector<unsigned char>(result.Data, result.Data + result.Size), result.PolygonCount});
    bytes += size;
}

void NavMeshCache::Clear() {
    entries.clear();
    bytes = 0;
}

}  // namespace engine
