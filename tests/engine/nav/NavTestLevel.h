#pragma once
#include "engine/nav/NavBuildInput.h"

namespace navtest {

using engine::NavBox;
using engine::NavBuildInput;
using engine::Vec3;

// A 20 x 20 floor (top at y = 0) split by a wall along z from -6 to 6 at x = 0, and a closed
// room in the +x +z corner whose inside is walkable but cannot be reached from outside.
inline constexpr float kWallHalfLength = 6.0f;
inline constexpr float kWallHalfWidth = 0.5f;
inline const Vec3 kRoomCenter{6.0f, 0.0f, 6.0f};

inline NavBuildInput TestLevel() {
    NavBuildInput in;
    in.Floors.push_back({{0, -0.1f, 0}, {10, 0.1f, 10}, 0});
    in.Walls.push_back({{0, 1, 0}, {kWallHalfWidth, 1, kWallHalfLength}, 0});
    const float c = kRoomCenter.x, half = 2.25f, t = 0.25f;
    in.Walls.push_back({{c - half, 1, c}, {t, 1, half + t}, 0});
    in.Walls.push_back({{c + half, 1, c}, {t, 1, half + t}, 0});
    in.Walls.push_back({{c, 1, c - half}, {half + t, 1, t}, 0});
    in.Walls.push_back({{c, 1, c + half}, {half + t, 1, t}, 0});
    return in;
}

// Strictly inside the middle wall.
inline bool InsideWall(Vec3 p) {
    return p.x > -kWallHalfWidth && p.x < kWallHalfWidth && p.z > -kWallHalfLength && p.z < kWallHalfLength;
}

}  // namespace navtest
