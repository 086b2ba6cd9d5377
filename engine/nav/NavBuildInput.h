#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// An oriented box: turned by Yaw degrees about the vertical axis through its center.
struct NavBox {
    Vec3 Center;
    Vec3 HalfExtents;
    float Yaw = 0.0f;
    bool operator==(const NavBox&) const = default;
};

// Recast settings in world units (converted to cells at build time).
struct NavBuildParams {
    float CellSize = 0.25f;
    float CellHeight = 0.05f;
    float AgentRadius = 0.4f;   // how far walkable space keeps off walls
    float AgentHeight = 2.0f;   // clearance needed under overhangs
    float AgentMaxClimb = 0.2f; // steps higher than this block the way
    float AgentMaxSlope = 45.0f;
    float MinRegionArea = 2.0f;    // smaller isolated patches are dropped (units^2)
    float MergeRegionArea = 25.0f; // regions below this merge into neighbours (units^2)
    float MaxEdgeLength = 6.0f;
    float MaxEdgeError = 1.3f;     // contour simplification, in cells
    int MaxVertsPerPoly = 6;
    float DetailSampleDistance = 6.0f; // in cells
    float DetailMaxError = 1.0f;       // in cell heights
    bool MonotoneRegions = false;      // faster build, longer thinner polygons
    bool operator==(const NavBuildParams&) const = default;
};

// What a level contributes to its mesh: walkable floor boxes (their tops are walked on) and solid
// wall or obstacle boxes standing on the floor, which cut the mesh.
struct NavBuildInput {
    std::vector<NavBox> Floors;
    std::vector<NavBox> Walls;
    NavBuildParams Params;
    bool operator==(const NavBuildInput&) const = default;
};

}  // namespace engine
