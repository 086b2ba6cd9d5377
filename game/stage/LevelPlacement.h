#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/nav/NavMesh.h"

namespace Vantor {

// The level run puts a guard or hostage on the nearest mesh point within this distance; a spot
// farther away leaves it standing off the mesh, where it cannot walk.
constexpr float kSpotReach = 1.0f;

struct OffMeshSpot {
    std::string name;  // "Enemies/Spawn_1", "Hostage/Spot_0"
    engine::Vec3 position;
    float distance = -1;  // to the nearest mesh point; -1 when none lies within 50
};

// The spawn points and hostage spots below a level root that the level run cannot put on the
// mesh, in map order. The game refuses such a level at start-up; the level checker lists them.
std::vector<OffMeshSpot> SpotsOffTheMesh(const engine::Node& levelRoot, const engine::NavMesh& mesh);

}  // namespace Vantor
