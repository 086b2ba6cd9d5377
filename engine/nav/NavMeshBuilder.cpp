#include "engine/nav/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <array>
#include <cmath>
#include <memory>

namespace engine {
namespace {

// Keeps memory and time bounded when a level is huge for its cell size.
constexpr long long kMaxGridCells = 4096LL * 4096LL;
constexpr unsigned short kWalkableFlag = 1;

// Collects Recast's error messages so a failed build can say why.
class BuildContext : public rcContext {
public:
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

struct Geometry {
    std::vector<float> Verts;
    std::vector<int> Tris;
    std::vector<unsigned char> Areas;
    int VertCount() const { return static_cast<int>(Verts.size() / 3); }
    int TriCount() const { return static_cast<int>(Tris.size() / 3); }
};

Vec3 VertexAt(const Geometry& g, int i) { return {g.Verts[i * 3], g.Verts[i * 3 + 1], g.Verts[i * 3 + 2]}; }

Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

// Adds a triangle wound so that its normal points along `outward`, as Recast's slope test expects.
void AddTriangle(Geometry& g, int a, int b, int c, Vec3 outward) {
    Vec3 n = Cross(VertexAt(g, b) - VertexAt(g, a), VertexAt(g, c) - VertexAt(g, a));
    if (Vec3::Dot(n, outward) < 0) std::swap(b, c);
    g.Tris.insert(g.Tris.end(), {a, b, c});
    g.Areas.push_back(RC_NULL_AREA);
}

void AddBox(Geometry& g, const NavBox& box) {
    const int base = g.VertCount();
    for (int i = 0; i < 8; ++i) {
        Vec3 local{(i & 1) ? box.HalfExtents.x : -box.HalfExtents.x,
                   (i & 2) ? box.HalfExtents.y : -box.HalfExtents.y,
                   (i & 4) ? box.HalfExtents.z : -box.HalfExtents.z};
        Vec3 p = box.Center + RotateYaw(local, box.Yaw);
        g.Verts.insert(g.Verts.end(), {p.x, p.y, p.z});
    }
    struct Face { std::array<int, 4> Corners; Vec3 Outward; };
    const std::array<Face, 6> faces{{
        {{0, 2, 6, 4}, {-1, 0, 0}}, {{1, 3, 7, 5}, {1, 0, 0}},
        {{0, 1, 5, 4}, {0, -1, 0}}, {{2, 3, 7, 6}, {0, 1, 0}},
        {{0, 1, 3, 2}, {0, 0, -1}}, {{4, 5, 7, 6}, {0, 0, 1}},
    }};
    for (const Face& f : faces) {
        Vec3 outward = RotateYaw(f.Outward, box.Yaw);
        const auto& c = f.Corners;
        AddTriangle(g, base + c[0], base + c[1], base + c[2], outward);
        AddTriangle(g, base + c[0], base + c[2], base + c[3], outward);
    }
}

// Floors first, so their triangles form one range that the slope test marks walkable.
Geometry CollectGeometry(const NavBuildInput& input, float slope) {
    Geometry g;
    for (const NavBox& b : input.Floors) AddBox(g, b);
    rcContext quiet(false);
    rcMarkWalkableTriangles(&quiet, slope, g.Verts.data(), g.VertCount(), g.Tris.data(), g.TriCount(),
                            g.Areas.data());
    for (const NavBox& b : input.Walls) AddBox(g, b);
    return g;
}

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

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
    if (!(p.AgentMaxSlope >= 0 && p.AgentMaxSlope < 90)) return "agent slope must be in [0, 90)";
    if (!nonNegative(p.MinRegionArea) || !nonNegative(p.MergeRegionArea)) return "region areas must not be negative";
    if (!nonNegative(p.MaxEdgeLength) || !nonNegative(p.MaxEdgeError)) return "edge limits must not be negative";
    if (!nonNegative(p.DetailSampleDistance) || !nonNegative(p.DetailMaxError)) return "detail settings must not be negative";
    if (p.MaxVertsPerPoly < 3 || p.MaxVertsPerPoly > DT_VERTS_PER_POLYGON)
        return "vertices per polygon must be in [3, " + std::to_string(DT_VERTS_PER_POLYGON) + "]";
    return {};
}

rcConfig MakeConfig(const NavBuildParams& p, const Geometry& g) {
    rcConfig cfg{};
    cfg.cs = p.CellSize;
    cfg.ch = p.CellHeight;
    cfg.walkableSlopeAngle = p.AgentMaxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(p.AgentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(p.AgentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(p.AgentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(p.MaxEdgeLength / cfg.cs);
    cfg.maxSimplificationError = p.MaxEdgeError;
    cfg.minRegionArea = static_cast<int>(p.MinRegionArea / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = static_cast<int>(p.MergeRegionArea / (cfg.cs * cfg.cs));
    cfg.maxVertsPerPoly = p.MaxVertsPerPoly;
    cfg.detailSampleDist = p.DetailSampleDistance < 0.9f ? 0 : cfg.cs * p.DetailSampleDistance;
    cfg.detailSampleMaxError = cfg.ch * p.DetailMaxError;
    rcCalcBounds(g.Verts.data(), g.VertCount(), cfg.bmin, cfg.bmax);
    // Start the height grid just above a whole number of cells from y = 0: Recast rounds span
    // tops up, so a floor top at y = 0 then lands on 0 instead of a cell higher.
    cfg.bmin[1] = std::floor(cfg.bmin[1] / cfg.ch) * cfg.ch - cfg.ch + cfg.ch * 0.01f;
    cfg.bmax[1] += cfg.ch;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    return cfg;
}

struct RecastMeshes {
    std::unique_ptr<rcPolyMesh, PolyMeshFree> Poly{rcAllocPolyMesh()};
    std::unique_ptr<rcPolyMeshDetail, DetailFree> Detail{rcAllocPolyMeshDetail()};
};

bool Voxelise(BuildContext& ctx, const rcConfig& cfg, const Geometry& g, rcCompactHeightfield& chf) {
    std::unique_ptr<rcHeightfield, HeightfieldFree> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return false;
    if (!rcRasterizeTriangles(&ctx, g.Verts.data(), g.VertCount(), g.Tris.data(), g.Areas.data(), g.TriCount(),
                              *solid, cfg.walkableClimb))
        return false;
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
    return rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, chf);
}

bool BuildRegions(BuildContext& ctx, const rcConfig& cfg, bool monotone, rcCompactHeightfield& chf) {
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, chf)) return false;
    if (monotone) return rcBuildRegionsMonotone(&ctx, chf, 0, cfg.minRegionArea, cfg.mergeRegionArea);
    return rcBuildDistanceField(&ctx, chf) && rcBuildRegions(&ctx, chf, 0, cfg.minRegionArea, cfg.mergeRegionArea);
}

bool BuildPolygons(BuildContext& ctx, const rcConfig& cfg, rcCompactHeightfield& chf, RecastMeshes& out) {
    std::unique_ptr<rcContourSet, ContoursFree> contours(rcAllocContourSet());
    if (!contours || !out.Poly || !out.Detail) return false;
    if (!rcBuildContours(&ctx, chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) return false;
    if (!rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *out.Poly)) return false;
    return rcBuildPolyMeshDetail(&ctx, *out.Poly, chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *out.Detail);
}

bool CreateDetourData(const rcConfig& cfg, const NavBuildParams& p, RecastMeshes& m, NavMeshBuilder::Result& result) {
    rcPolyMesh& pm = *m.Poly;
    for (int i = 0; i < pm.npolys; ++i) pm.flags[i] = pm.areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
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
    dp.walkableHeight = p.AgentHeight;
    dp.walkableRadius = p.AgentRadius;
    dp.walkableClimb = p.AgentMaxClimb;
    rcVcopy(dp.bmin, pm.bmin);
    rcVcopy(dp.bmax, pm.bmax);
    dp.cs = cfg.cs;
    dp.ch = cfg.ch;
    dp.buildBvTree = true;
    if (!dtCreateNavMeshData(&dp, &result.Data, &result.Size)) return false;
    result.PolygonCount = pm.npolys;
    return true;
}

}  // namespace

std::string NavMeshBuilder::Validate(const NavBuildInput& input) {
    if (input.Floors.empty()) return "no floor boxes";
    std::string why = ValidateParams(input.Params);
    if (why.empty()) why = ValidateBoxes(input.Floors, "floor");
    if (why.empty()) why = ValidateBoxes(input.Walls, "wall");
    return why;
}

bool NavMeshBuilder::Build(const NavBuildInput& input, Result& result, std::string& error) {
    result = {};
    error = Validate(input);
    if (!error.empty()) return false;

    const Geometry geometry = CollectGeometry(input, input.Params.AgentMaxSlope);
    const rcConfig cfg = MakeConfig(input.Params, geometry);
    if (static_cast<long long>(cfg.width) * cfg.height > kMaxGridCells) {
        error = "level too large for the cell size (" + std::to_string(cfg.width) + " x " +
                std::to_string(cfg.height) + " cells)";
        return false;
    }

    BuildContext ctx;
    std::unique_ptr<rcCompactHeightfield, CompactFree> chf(rcAllocCompactHeightfield());
    RecastMeshes meshes;
    bool ok = chf && Voxelise(ctx, cfg, geometry, *chf) && BuildRegions(ctx, cfg, input.Params.MonotoneRegions, *chf) &&
              BuildPolygons(ctx, cfg, *chf, meshes);
    if (!ok) {
        error = ctx.Errors.empty() ? "recast build failed" : ctx.Errors;
        return false;
    }
    if (meshes.Poly->npolys == 0) {
        error = "no walkable area left after removing walls and agent clearance";
        return false;
    }
    if (meshes.Poly->nverts >= 0xffff || !CreateDetourData(cfg, input.Params, meshes, result)) {
        error = "could not create detour data (too many vertices?)";
        return false;
    }
    return true;
}

}  // namespace engine
