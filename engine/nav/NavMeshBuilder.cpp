/*
 * Turns floor and wall boxes into the data of a single Detour tile. Build validates the input,
 * lays the floor tops out as triangles and derives the grid settings, then takes one compact
 * heightfield through voxelising, wall clearing, erosion and regions before contours and polygon
 * meshes are drawn from it. Steps report failure by returning false, and the errors Recast logged
 * on the way become the caller's message. The result is filled in by the last step, so a failed
 * build hands over no data.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <memory>

#include "engine/nav/FlatFloorField.h"
#include "engine/nav/RecastBlocks.h"

namespace engine {
namespace {

// Keeps memory and time bounded when a level is huge for its cell size.
constexpr long long kMaxGridCells = 4096LL * 4096LL;
// The default dtQueryFilter passes only polygons with at least one flag set, so a polygon left at
// 0 is invisible to searches.
constexpr unsigned short kWalkableFlag = 1;

// Collects Recast's error messages so a failed build can say why.
class BuildContext : public rcContext {
public:
    // True switches on both logging and timers; only the log is wanted.
    BuildContext() : rcContext(true) { enableTimer(false); }
    std::string Errors;

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category != RC_LOG_ERROR) return;
        if (!Errors.empty()) Errors += "; ";
        Errors.append(msg, static_cast<size_t>(len));
    }
};

struct HeightfieldFree { void operator()(rcHeightfield* p) const { rcFreeHeightField(p); } };
struct CompactFree { void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); } };
struct ContoursFree { void operator()(rcContourSet* p) const { rcFreeContourSet(p); } };
struct PolyMeshFree { void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); } };
struct DetailFree { void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); } };

// Flat arrays as Recast takes them: three floats per vertex, three indices and one area per
// triangle. Two floors make 24 floats, 12 indices and 4 areas.
struct Geometry {
    std::vector<float> Verts;
    std::vector<int> Tris;
    std::vector<unsigned char> Areas;
    int VertCount() const { return static_cast<int>(Verts.size() / 3); }
    int TriCount() const { return static_cast<int>(Tris.size() / 3); }
};

// The factors pick a corner in the box's own frame, which is then turned and moved into place:
// half extents (2, 0.5, 3) with factors -1, 1, 1 give (-2, 0.5, 3) before the yaw. A factor of 0
// stays at the center's level.
Vec3 Corner(const NavBox& box, float sx, float sy, float sz) {
    return box.Center + RotateYaw({sx * box.HalfExtents.x, sy * box.HalfExtents.y, sz * box.HalfExtents.z}, box.Yaw);
}

// Only the top of a floor box is walked on, and rasterising its sides and bottom would cost
// more than everything else in the build.
void AddFloorTop(Geometry& g, const NavBox& box) {
    // Taken before the corners are added, so indices point at this box's own vertices: the second
    // floor gets 4, 5, 6 and 4, 6, 7.
    const int base = g.VertCount();
    // Counter-clockwise seen from above, as Recast's slope test wants for an upward face.
    for (Vec3 p : {Corner(box, -1, 1, -1), Corner(box, -1, 1, 1), Corner(box, 1, 1, 1), Corner(box, 1, 1, -1)})
        g.Verts.insert(g.Verts.end(), {p.x, p.y, p.z});
    g.Tris.insert(g.Tris.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    // Triangles start as not walkable because the slope test in CollectFloors only raises those
    // that pass and leaves the others as they are.
    g.Areas.insert(g.Areas.end(), {RC_NULL_AREA, RC_NULL_AREA});
}

Geometry CollectFloors(const NavBuildInput& input) {
    Geometry g;
    for (const NavBox& b : input.Floors) AddFloorTop(g, b);
    rcContext quiet(false);
    rcMarkWalkableTriangles(&quiet, input.Params.AgentMaxSlope, g.Verts.data(), g.VertCount(), g.Tris.data(),
                            g.TriCount(), g.Areas.data());
    return g;
}

// Walls are not rasterised: their footprint is cleared from every floor that lies within their
// height or less than an agent's height below them. This also keeps big obstacles from holding
// walkable floor inside them, which rasterised walls taller than an agent would.
void MarkWalls(rcContext& ctx, const NavBuildInput& input, rcCompactHeightfield& chf) {
    for (const NavBox& wall : input.Walls) {
        float verts[12];
        int i = 0;
        // The corners are taken at mid height since only their x and z count; the height range is
        // given separately below.
        for (Vec3 p : {Corner(wall, -1, 0, -1), Corner(wall, -1, 0, 1), Corner(wall, 1, 0, 1), Corner(wall, 1, 0, -1)}) {
            verts[i++] = p.x;
            verts[i++] = p.y;
            verts[i++] = p.z;
        }
        const float bottom = wall.Center.y - wall.HalfExtents.y, top = wall.Center.y + wall.HalfExtents.y;
        // For a wall from y = 0 to 2 and an agent 2 high, the cleared range is -2 to 2: a floor at
        // -1.5 loses the footprint because the wall hangs too low over it, while one at -3 keeps
        // it.
        rcMarkConvexPolyArea(&ctx, verts, 4, bottom - input.Params.AgentHeight, top, RC_NULL_AREA, chf);
    }
}

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Describes the first bad box, or returns an empty string. Finiteness has to be tested as well as
// the sign, because NaN < 0 is false and would pass. Zero extents are accepted.
std::string ValidateBoxes(const std::vector<NavBox>& boxes, const char* kind) {
    for (size_t i = 0; i < boxes.size(); ++i) {
        const NavBox& b = boxes[i];
        if (!Finite(b.Center) || !Finite(b.HalfExtents) || !std::isfinite(b.Yaw))
            return std::string(kind) + " box " + std::to_string(i) + " has a non-finite value";
        if (b.HalfExtents.x < 0 || b.HalfExtents.y < 0 || b.HalfExtents.z < 0)
            return std::string(kind) + " box " + std::to_string(i) + " has a negative half extent";
    }
    return {};
}

std::string ValidateParams(const NavBuildParams& p) {
    auto positive = [](float v) { return std::isfinite(v) && v > 0; };
    auto nonNegative = [](float v) { return std::isfinite(v) && v >= 0; };
    if (!positive(p.CellSize) || !positive(p.CellHeight)) return "cell size and cell height must be positive";
    if (!positive(p.AgentHeight)) return "agent height must be positive";
    if (!nonNegative(p.AgentRadius) || !nonNegative(p.AgentMaxClimb)) return "agent radius and climb must not be negative";
    // The negated range also turns away NaN, which fails both comparisons.
    if (!(p.AgentMaxSlope >= 0 && p.AgentMaxSlope < 90)) return "agent slope must be in [0, 90)";
    if (!nonNegative(p.MinRegionArea) || !nonNegative(p.MergeRegionArea)) return "region areas must not be negative";
    if (!nonNegative(p.MaxEdgeLength) || !nonNegative(p.MaxEdgeError)) return "edge limits must not be negative";
    if (!nonNegative(p.DetailSampleDistance) || !nonNegative(p.DetailMaxError)) return "detail settings must not be negative";
    // Detour's tile polygons have a fixed number of vertex slots, which sets the upper limit.
    if (p.MaxVertsPerPoly < 3 || p.MaxVertsPerPoly > DT_VERTS_PER_POLYGON)
        return "vertices per polygon must be in [3, " + std::to_string(DT_VERTS_PER_POLYGON) + "]";
    return {};
}

// Converts world sizes into the whole cells Recast counts in. Height and radius round up and climb
// rounds down, so rounding cannot admit an agent where it would not fit. With cells 0.2 high and
// 0.3 wide, a height of 1.9 becomes 10 cells, a climb of 0.5 becomes 2 and a radius of 0.4 becomes
// 2.
rcConfig MakeConfig(const NavBuildParams& p, const Geometry& g) {
    rcConfig cfg{};
    cfg.cs = p.CellSize;
    cfg.ch = p.CellHeight;
    cfg.walkableSlopeAngle = p.AgentMaxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(p.AgentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(p.AgentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(p.AgentRadius / cfg.cs));
    // Zero cells, which also results from a length below one cell, turns off the splitting of long
    // edges.
    cfg.maxEdgeLen = static_cast<int>(p.MaxEdgeLength / cfg.cs);
    cfg.maxSimplificationError = p.MaxEdgeError;
    // Areas are divided by the area of one cell: 2 square units at a cell size of 0.5 are 8 cells.
    cfg.minRegionArea = static_cast<int>(p.MinRegionArea / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = static_cast<int>(p.MergeRegionArea / (cfg.cs * cfg.cs));
    cfg.maxVertsPerPoly = p.MaxVertsPerPoly;
    // The setting is in cells, not world units. Zero tells Recast to add no height samples inside
    // polygons.
    cfg.detailSampleDist = p.DetailSampleDistance < 0.9f ? 0 : cfg.cs * p.DetailSampleDistance;
    cfg.detailSampleMaxError = cfg.ch * p.DetailMaxError;
    // Only floor tops count here, so walls reaching past the floors do not widen the grid.
    rcCalcBounds(g.Verts.data(), g.VertCount(), cfg.bmin, cfg.bmax);
    // Start the height grid just above a whole number of cells from y = 0: Recast rounds span
    // tops up, so a floor top at y = 0 then lands on 0 instead of a cell higher.
    cfg.bmin[1] = std::floor(cfg.bmin[1] / cfg.ch) * cfg.ch - cfg.ch + cfg.ch * 0.01f;
    // With cells 0.2 high and the lowest floor at 0, bmin is now -0.198. That floor lies 0.99
    // cells up, rounds to 1 and reads back as 0.002; starting at exactly -0.2 would leave it to
    // float error whether it became 1 or 2.
    cfg.bmax[1] += cfg.ch;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    return cfg;
}

// Either allocation may come back null; BuildPolygons checks both before using them.
struct RecastMeshes {
    std::unique_ptr<rcPolyMesh, PolyMeshFree> Poly{rcAllocPolyMesh()};
    std::unique_ptr<rcPolyMeshDetail, DetailFree> Detail{rcAllocPolyMeshDetail()};
};

// A lone unturned floor box is a flat rectangle that fills the grid: its field can be written
// directly. Its two triangles must both have passed the slope test.
bool WriteFlatFloor(const rcConfig& cfg, const Geometry& g, const NavBuildInput& input, rcCompactHeightfield& chf) {
    if (input.Floors.size() != 1 || input.Floors[0].Yaw != 0.0f || g.Areas[0] != g.Areas[1]) return false;
    // Verts[1] is the y of the first corner, which is the height of the whole top.
    return FlatFloorField::Write(cfg, g.Verts[1], g.Areas[0], chf);
}

bool Rasterise(BuildContext& ctx, const rcConfig& cfg, const Geometry& g, rcCompactHeightfield& chf) {
    // Needed only until the compact field has been built from it, so it is freed on return.
    std::unique_ptr<rcHeightfield, HeightfieldFree> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return false;
    if (!rcRasterizeTriangles(&ctx, g.Verts.data(), g.VertCount(), g.Tris.data(), g.Areas.data(), g.TriCount(),
                              *solid, cfg.walkableClimb))
        return false;
    // This filter makes spans walkable when they are within climbing height of a walkable one
    // below, so it has to run before the ledge filter, whose removals it could otherwise undo.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
    return rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, chf);
}

bool Voxelise(BuildContext& ctx, const rcConfig& cfg, const Geometry& g, const NavBuildInput& input,
              NavMeshBuilder::FloorRoute route, rcCompactHeightfield& chf) {
    // When the direct write does not apply, the rasteriser fills the field instead. Walls are
    // cleared after either route, since marking works on the compact field.
    const bool written = route == NavMeshBuilder::FloorRoute::Auto && WriteFlatFloor(cfg, g, input, chf);
    if (!written && !Rasterise(ctx, cfg, g, chf)) return false;
    MarkWalls(ctx, input, chf);
    return true;
}

bool BuildRegions(BuildContext& ctx, const rcConfig& cfg, bool monotone, rcCompactHeightfield& chf) {
    // Erosion comes after the walls were cleared, so the agent's clearance is kept around them as
    // well as along floor edges.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, chf)) return false;
    // Monotone partitioning needs no distance field, while rcBuildRegions reads the one built just
    // before it. The border size is 0 in both because a lone tile has no neighbours to overlap.
    if (monotone) return rcBuildRegionsMonotone(&ctx, chf, 0, cfg.minRegionArea, cfg.mergeRegionArea);
    return rcBuildDistanceField(&ctx, chf) && rcBuildRegions(&ctx, chf, 0, cfg.minRegionArea, cfg.mergeRegionArea);
}

bool BuildPolygons(BuildContext& ctx, const rcConfig& cfg, rcCompactHeightfield& chf, RecastMeshes& out) {
    std::unique_ptr<rcContourSet, ContoursFree> contours(rcAllocContourSet());
    if (!contours || !out.Poly || !out.Detail) return false;
    if (!rcBuildContours(&ctx, chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) return false;
    if (!rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *out.Poly)) return false;
    // Heights are sampled from chf again here, so the field must live until this step is done.
    return rcBuildPolyMeshDetail(&ctx, *out.Poly, chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *out.Detail);
}

bool CreateDetourData(const rcConfig& cfg, const NavBuildParams& p, RecastMeshes& m, NavMeshBuilder::Result& result) {
    rcPolyMesh& pm = *m.Poly;
    // Recast leaves polygon flags at zero, so they must be set before the data is created.
    for (int i = 0; i < pm.npolys; ++i) pm.flags[i] = pm.areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
    // These fields only point into the Recast meshes. dtCreateNavMeshData copies what it needs
    // into its own block, so the meshes can be freed afterwards.
    dtNavMeshCreateParams dp{};
    dp.verts = pm.verts;
    dp.vertCount = pm.nverts;
    dp.polys = pm.polys;
    dp.polyAreas = pm.areas;
    dp.polyFlags = pm.flags;
    dp.polyCount = pm.npolys;
    dp.nvp = pm.nvp;
    dp.detailMeshes = m.Detail->meshes;
    dp.detailVerts = m.Detail->verts;
    dp.detailVertsCount = m.Detail->nverts;
    dp.detailTris = m.Detail->tris;
    dp.detailTriCount = m.Detail->ntris;
    // Detour keeps agent sizes in world units, so they come from the parameters and not from the
    // cell counts in cfg.
    dp.walkableHeight = p.AgentHeight;
    dp.walkableRadius = p.AgentRadius;
    dp.walkableClimb = p.AgentMaxClimb;
    rcVcopy(dp.bmin, pm.bmin);
    rcVcopy(dp.bmax, pm.bmax);
    // Polygon vertices are stored as cell counts from bmin; these two scale them back to world
    // positions.
    dp.cs = cfg.cs;
    dp.ch = cfg.ch;
    // The tree lets box queries, such as the one behind each new snap, skip most of the tile's
    // polygons.
    dp.buildBvTree = true;
    if (!dtCreateNavMeshData(&dp, &result.Data, &result.Size)) return false;
    result.PolygonCount = pm.npolys;
    return true;
}

}  // namespace

std::string NavMeshBuilder::Validate(const NavBuildInput& input) {
    // Taking the bounds reads the first vertex, so at least one floor is required.
    if (input.Floors.empty()) return "no floor boxes";
    std::string why = ValidateParams(input.Params);
    if (why.empty()) why = ValidateBoxes(input.Floors, "floor");
    if (why.empty()) why = ValidateBoxes(input.Walls, "wall");
    return why;
}

bool NavMeshBuilder::Build(const NavBuildInput& input, Result& result, std::string& error, FloorRoute route) {
    RecastBlocks::Install();
    // Overwrites the pointer without freeing it, so a caller reusing a result must have given its
    // Data away or freed it first.
    result = {};
    error = Validate(input);
    if (!error.empty()) return false;

    const Geometry geometry = CollectFloors(input);
    const rcConfig cfg = MakeConfig(input.Params, geometry);
    // Checked before the heightfield is allocated, and widened before multiplying: 70000 x 70000
    // would overflow an int. A grid of 5000 x 3000 passes, 5000 x 4000 is refused.
    if (static_cast<long long>(cfg.width) * cfg.height > kMaxGridCells) {
        error = "level too large for the cell size (" + std::to_string(cfg.width) + " x " +
                std::to_string(cfg.height) + " cells)";
        return false;
    }

    BuildContext ctx;
    std::unique_ptr<rcCompactHeightfield, CompactFree> chf(rcAllocCompactHeightfield());
    RecastMeshes meshes;
    // The short-circuiting fixes the order and stops at the first failure; each step relies on
    // what the one before left in chf.
    bool ok = chf && Voxelise(ctx, cfg, geometry, input, route, *chf) && BuildRegions(ctx, cfg, input.Params.MonotoneRegions, *chf) &&
              BuildPolygons(ctx, cfg, *chf, meshes);
    if (!ok) {
        // A failed allocation or a step that logged no error leaves Errors empty, hence the
        // general text.
        error = ctx.Errors.empty() ? "recast build failed" : ctx.Errors;
        return false;
    }
    // Recast counts an empty mesh as success. It happens, for example, when a floor 0.6 wide is
    // eroded by a radius of 0.4 from both sides.
    if (meshes.Poly->npolys == 0) {
        error = "no walkable area left after removing walls and agent clearance";
        return false;
    }
    // Polygons index their vertices with 16 bits and 0xffff marks an unused slot, so 65534
    // vertices are the most that fit.
    if (meshes.Poly->nverts >= 0xffff || !CreateDetourData(cfg, input.Params, meshes, result)) {
        error = "could not create detour data (too many vertices?)";
        return false;
    }
    return true;
}

}  // namespace engine
