/*
 * Builds a Detour mesh from level boxes and answers nearest-point, path and straight-walk
 * questions on it. Build takes tile data from the cache or the builder and fills the members only
 * after its steps have worked, so a set query means mesh and filter are set too. Point questions
 * pass through Snap, which turns a world position into a polygon and a point on it, from the memo
 * when it can and through Search otherwise. The memo holds polygon refs of the current mesh, so it
 * is emptied with it.
 */
#include "engine/nav/NavMesh.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cfloat>
#include <type_traits>

#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshCache.h"

namespace engine {

// The header spells the type out to stay free of Detour includes; a Detour configured for 64-bit
// refs stops the compile here.
static_assert(std::is_same_v<unsigned int, dtPolyRef>, "NavMesh::PolyRef must match dtPolyRef");

namespace {

// These three limits shorten a result rather than fail it: Detour reports a full node pool or
// buffer as a success with a detail bit, which dtStatusFailed lets through. A path cut at 512
// polygons ends in another polygon than the target's, so FindPath treats it like an unreachable
// end.
constexpr int kMaxSearchNodes = 2048;
constexpr int kMaxPathPolys = 512;
constexpr int kMaxCorners = 256;

// Finds the polygon point truly nearest in 3D; findNearestPoly ranks points over a polygon by
// height alone, which can pick a farther point when the center is above the floor.
class NearestPolyQuery : public dtPolyQuery {
public:
    NearestPolyQuery(const dtNavMeshQuery& query, const float* center) : query(query), center(center) {}

    void process(const dtMeshTile*, dtPoly**, dtPolyRef* refs, int count) override {
        for (int i = 0; i < count; ++i) {
            float closest[3];
            if (dtStatusFailed(query.closestPointOnPoly(refs[i], center, closest, nullptr))) continue;
            float d = dtVdistSqr(center, closest);
            if (d < BestSqrDistance) {
                BestSqrDistance = d;
                BestRef = refs[i];
                dtVcopy(BestPoint, closest);
            }
        }
    }

    // FLT_MAX lets the first measurable polygon win; BestRef still 0 after the query means nothing
    // was found.
    float BestSqrDistance = FLT_MAX;
    dtPolyRef BestRef = 0;
    float BestPoint[3] = {0, 0, 0};

private:
    // Both are borrowed, so the query and the center array must outlive this object.
    const dtNavMeshQuery& query;
    const float* center;
};

void ToArray(Vec3 v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

Vec3 FromArray(const float* v) { return {v[0], v[1], v[2]}; }

}  // namespace

NavMesh::NavMesh() = default;
NavMesh::~NavMesh() = default;

void NavMesh::Clear() {
    // Remembered answers carry polygon refs that mean nothing in another mesh. The query goes
    // before the mesh because it keeps a pointer to it.
    snaps.Clear();
    query.reset();
    mesh.reset();
    filter.reset();
}

bool NavMesh::Build(const NavBuildInput& input, std::string* error, NavMeshCache* cache) {
    Clear();
    std::string why;
    NavMeshBuilder::Result data;
    if (!(cache ? cache->Build(input, data, why) : NavMeshBuilder::Build(input, data, why))) {
        if (error) *error = why;
        return false;
    }
    auto built = std::make_unique<dtNavMesh>();
    // With this flag the mesh owns the data and frees it with its tile. A failed init has not
    // taken it over, hence the dtFree below; the later failure path leaves that to built.
    if (dtStatusFailed(built->init(data.Data, data.Size, DT_TILE_FREE_DATA))) {
        dtFree(data.Data);
        if (error) *error = "detour rejected the mesh data";
        return false;
    }
    auto search = std::make_unique<dtNavMeshQuery>();
    if (dtStatusFailed(search->init(built.get(), kMaxSearchNodes))) {
        if (error) *error = "could not set up path search";
        return false;
    }
    params = input.Params;
    mesh = std::move(built);
    query = std::move(search);
    filter = std::make_unique<dtQueryFilter>();
    return true;
}

int NavMesh::PolygonCount() const {
    if (!mesh) return 0;
    const dtNavMesh& m = *mesh;
    const dtMeshTile* tile = m.getTile(0);
    return tile && tile->header ? tile->header->polyCount : 0;
}

bool NavMesh::Snap(const float* center, float maxDistance, PolyRef& ref, float* point) const {
    ref = 0;
    // Written as a negated >= so that a NaN distance is refused as well.
    if (!query || !(maxDistance >= 0)) return false;
    const SnapMemo::Answer* answer = snaps.Find(center, maxDistance);
    SnapMemo::Answer searched;
    if (!answer) {
        searched = Search(center, maxDistance);
        // Misses are stored too, so asking again about a spot off the mesh skips the search.
        // FindPath passes one array as both center and point, so center must be used as the key
        // before point is written.
        snaps.Store(center, maxDistance, searched);
        answer = &searched;
    }
    if (!answer->found) return false;
    ref = answer->ref;
    dtVcopy(point, answer->point);
    return true;
}

SnapMemo::Answer NavMesh::Search(const float* center, float maxDistance) const {
    SnapMemo::Answer answer;
    // The box reaches farther at its corners than maxDistance, so the distance is checked again
    // below. With 1.5, a point 1.2 off in both x and z is inside the box, but 2.88 exceeds 2.25
    // and it is rejected.
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    NearestPolyQuery nearest(*query, center);
    if (dtStatusFailed(query->queryPolygons(center, extents, filter.get(), &nearest))) return answer;
    if (!nearest.BestRef || nearest.BestSqrDistance > maxDistance * maxDistance) return answer;
    answer.found = true;
    answer.ref = nearest.BestRef;
    dtVcopy(answer.point, nearest.BestPoint);
    return answer;
}

bool NavMesh::NearestPoint(Vec3 center, float maxDistance, Vec3& out) const {
    float c[3], p[3];
    ToArray(center, c);
    PolyRef ref;
    if (!Snap(c, maxDistance, ref, p)) return false;
    out = FromArray(p);
    return true;
}

bool NavMesh::IsOnMesh(Vec3 p, float tolerance) const {
    Vec3 unused;
    return NearestPoint(p, tolerance, unused);
}

bool NavMesh::FindPath(Vec3 start, Vec3 end, std::vector<Vec3>& corners) const {
    corners.clear();
    float s[3], e[3];
    ToArray(start, s);
    ToArray(end, e);
    PolyRef startRef, endRef;
    if (!Snap(s, snapDistance, startRef, s) || !Snap(e, snapDistance, endRef, e)) return false;

    dtPolyRef polys[kMaxPathPolys];
    int polyCount = 0;
    if (dtStatusFailed(query->findPath(startRef, endRef, s, e, filter.get(), polys, &polyCount, kMaxPathPolys)) ||
        polyCount == 0)
        return false;
    // Unreachable end: stop at the point of the last reached polygon closest to it.
    if (polys[polyCount - 1] != endRef) query->closestPointOnPoly(polys[polyCount - 1], e, e, nullptr);

    float points[kMaxCorners * 3];
    int pointCount = 0;
    if (dtStatusFailed(query->findStraightPath(s, e, polys, polyCount, points, nullptr, nullptr, &pointCount,
                                               kMaxCorners)))
        return false;
    corners.reserve(static_cast<size_t>(pointCount));
    for (int i = 0; i < pointCount; ++i) corners.push_back(FromArray(points + i * 3));
    return !corners.empty();
}

// The ray follows the surface and ignores the height of `to`, which is not snapped. Detour leaves
// hit.t at FLT_MAX when the end is reached without touching a wall.
bool NavMesh::IsSegmentWalkable(Vec3 from, Vec3 to) const {
    float s[3], e[3];
    ToArray(from, s);
    ToArray(to, e);
    PolyRef startRef;
    if (!Snap(s, snapDistance, startRef, s)) return false;
    dtRaycastHit hit{};
    if (dtStatusFailed(query->raycast(startRef, s, e, filter.get(), 0, &hit))) return false;
    return hit.t == FLT_MAX;
}

}  // namespace engine
