#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/nav/NavBuildInput.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMesh.h"

namespace engine {

class NavMeshAgent;

// The navigation of the loaded level: its mesh, the crowd of agents on it, and the
// frame's navigation stage that moves them.
class Navigation : public System {
public:
    Navigation();
    ~Navigation() override;
    static Navigation& Get() { return World::Current().Get<Navigation>(); }

    bool Build(const NavBuildInput& input, std::string* error = nullptr);
    void Clear();
    bool HasMesh() const { return mesh && mesh->IsBuilt(); }
    const NavMesh* Mesh() const { return mesh.get(); }
    // Changes whenever the mesh is built or cleared: an answer kept from an earlier search holds
    // while it stays the same.
    unsigned MeshRevision() const { return meshRevision; }
    NavCrowd* Crowd() { return crowd.get(); }
    // Room for `count` agents without growing on the way: in the crowd there is now, and in the
    // crowds of meshes built from now on (at least NavCrowd::kDefaultCapacity each).
    void ReserveAgents(int count);

    bool FindPath(Vec3 start, Vec3 end, std::vector<Vec3>& corners) const;
    bool NearestPoint(Vec3 center, float maxDistance, Vec3& out) const;
    bool IsOnMesh(Vec3 p, float tolerance = 0.1f) const;

    void Step(float dt) override;

    void Register(NavMeshAgent* agent);
    void Unregister(NavMeshAgent* agent);

private:
    std::unique_ptr<NavMesh> mesh;
    unsigned meshRevision = 0;
    std::unique_ptr<NavCrowd> crowd;
    int crowdCapacity = NavCrowd::kDefaultCapacity;
    std::vector<NavMeshAgent*> agents;
    std::vector<NavMeshAgent*> agentScratch;
};

}  // namespace engine
