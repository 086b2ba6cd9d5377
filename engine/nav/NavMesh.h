#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavBuildInput.h"
#include "engine/nav/SnapMemo.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

class NavMeshCache;

// A walkable surface built once per level with Recast, queried with Detour. Queries are const but
// share one search object, so a mesh serves one thread at a time.
class NavMesh {
public:
    NavMesh();
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Replaces any previous mesh. On failure the mesh is left empty, false is returned and the
    // reason is written to error when given.
    // With a cache, an input built before is copied from it instead of built again.
    bool Build(const NavBuildInput& input, std::string* error = nullptr, NavMeshCache* cache = nullptr);
    bool IsBuilt() const { return mesh != nullptr; }
    int PolygonCount() const;
    const NavBuildParams& Params() const { return params; }

    // Path ends farther than this from the mesh make FindPath fail (see SetSnapDistance).
    float SnapDistance() const { return snapDistance; }
    void SetSnapDistance(float distance) { snapDistance = distance; }

    // Shortest path as corners: the first is start and the last is end, both moved onto the mesh.
    // When end cannot be reached the path stops at the reachable point closest to it, so a walk
    // to a tapped spot behind a wall still goes as near as it can. start == end gives one corner.
    // False (corners cleared) when start or end lies beyond SnapDistance of the mesh.
    bool FindPath(Vec3 start, Vec3 end, std::vector<Vec3>& corners) const;

    // The mesh point nearest to center, if its 3D distance from center is at most maxDistance.
    bool NearestPoint(Vec3 center, float maxDistance, Vec3& out) const;
    bool IsOnMesh(Vec3 p, float tolerance = 0.1f) const;

    // Whether a walker can go from `from` (on the mesh) straight to `to` without meeting an edge.
    bool IsSegmentWalkable(Vec3 from, Vec3 to) const;

private:
    friend class NavCrowd;
    using PolyRef = unsigned int;  // Detour's dtPolyRef in its 32-bit build

    // Snap answers from the memo; Search asks Detour.
    bool Snap(const float* center, float maxDistance, PolyRef& ref, float* point) const;
    SnapMemo::Answer Search(const float* center, float maxDistance) const;
    void Clear();

    NavBuildParams params;
    float snapDistance = 1.5f;
    std::unique_ptr<dtNavMesh> mesh;
    std::unique_ptr<dtNavMeshQuery> query;
    std::unique_ptr<dtQueryFilter> filter;
    mutable SnapMemo snaps;
};

}  // namespace engine
