/*
 * Checks each child of the "Enemies" and "Hostage" groups against the mesh and reports those with
 * no mesh point within kSpotReach.
 */
#include "game/stage/LevelPlacement.h"

#include <cmath>

namespace Vantor {

std::vector<OffMeshSpot> SpotsOffTheMesh(const engine::Node& levelRoot, const engine::NavMesh& mesh) {
    std::vector<OffMeshSpot> out;
    for (const char* group : {"Enemies", "Hostage"}) {
        const engine::Node* parent = levelRoot.Find(group);
        if (!parent) continue;
        for (const auto& child : parent->Children()) {
            const engine::Vec3 p = child->Position();
            engine::Vec3 hit;
            if (mesh.NearestPoint(p, kSpotReach, hit)) continue;
            OffMeshSpot spot{std::string(group) + "/" + child->name, p};
            // The second, wider search only measures the gap: a spot 3 units off gets distance 3.
            if (mesh.NearestPoint(p, 50.0f, hit)) spot.distance = std::sqrt((hit - p).SqrLength());
            out.push_back(spot);
        }
    }
    return out;
}

}  // namespace Vantor
