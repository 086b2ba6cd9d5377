/*
 * Owns the level's mesh and the crowd built on it, and connects the registered agents to that
 * crowd. Build and Clear take things down in dependency order: agents detach, then the crowd goes,
 * then the mesh. Step moves the crowd first and then lets the agents read their new state from it.
 * Without a built mesh the queries return false.
 */
#include "engine/nav/Navigation.h"

#include <algorithm>

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshCache.h"

namespace engine {

Navigation::Navigation() { World::Current().AddSystem(Stage::Navigation, this); }

Navigation::~Navigation() {
    for (auto* a : agents) a->Detach();
    if (World::HasCurrent()) World::Current().RemoveSystem(this);
}

bool Navigation::Build(const NavBuildInput& input, std::string* error) {
    for (auto* a : agents) a->Detach();
    crowd.reset();
    // Counted before the attempt, because the old mesh is gone even when the new build fails.
    ++meshRevision;
    mesh = std::make_unique<NavMesh>();
    // A level loaded before, in this world or another, reuses its mesh.
    if (!mesh->Build(input, error, &NavMeshCache::Shared())) {
        // A failed build leaves neither mesh nor crowd. The agents stay registered, so the next
        // successful Build attaches them.
        mesh.reset();
        return false;
    }
    // Agents that registered while there was no crowd count too: with 10 reserved and 14
    // registered, it gets room for 14.
    crowd = std::make_unique<NavCrowd>(*mesh, std::max(crowdCapacity, static_cast<int>(agents.size())));
    for (auto* a : agents) a->Attach(crowd.get());
    return true;
}

void Navigation::ReserveAgents(int count) {
    crowdCapacity = std::max(crowdCapacity, count);
    if (crowd) crowd->Reserve(count);
}

void Navigation::Clear() {
    for (auto* a : agents) a->Detach();
    crowd.reset();
    mesh.reset();
    ++meshRevision;
}

bool Navigation::FindPath(Vec3 start, Vec3 end, std::vector<Vec3>& corners) const {
    if (!HasMesh()) {
        corners.clear();
        return false;
    }
    return mesh->FindPath(start, end, corners);
}

bool Navigation::NearestPoint(Vec3 center, float maxDistance, Vec3& out) const {
    return HasMesh() && mesh->NearestPoint(center, maxDistance, out);
}

bool Navigation::IsOnMesh(Vec3 p, float tolerance) const { return HasMesh() && mesh->IsOnMesh(p, tolerance); }

void Navigation::Step(float dt) {
    if (!crowd) return;
    crowd->Update(dt);
    std::vector<NavMeshAgent*>& snapshot = agentScratch;  // an agent may leave while syncing
    snapshot.assign(agents.begin(), agents.end());
    for (auto* a : snapshot) a->SyncFromCrowd(*crowd);
}

void Navigation::Register(NavMeshAgent* agent) {
    // A second registration adds no second entry. With no crowd yet, the agent waits in the list
    // for Build to attach it.
    if (std::find(agents.begin(), agents.end(), agent) == agents.end()) agents.push_back(agent);
    if (crowd) agent->Attach(crowd.get());
}

// Only takes the agent off the list; it does not detach it from the crowd.
void Navigation::Unregister(NavMeshAgent* agent) { std::erase(agents, agent); }

}  // namespace engine
