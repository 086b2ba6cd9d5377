#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/nav/NavCrowd.h"

namespace engine {

// A steering agent that walks its node over the level's navigation mesh. While the component
// is switched off the node can be moved freely; switching it on again places the agent where
// the node stands.
class NavMeshAgent : public Component {
public:
    float speed = 3.5f;
    float radius = 0.4f;
    float acceleration = 12.0f;
    float angularSpeed = 540.0f;
    bool updateRotation = true;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    bool SetDestination(Vec3 target);
    Vec3 Destination() const;
    void SetSpeed(float value);
    Vec3 Velocity() const;
    void Stop();
    bool Warp(Vec3 position);
    bool IsOnNavMesh() const;

    // Called by the navigation stage once the crowd moved.
    void SyncFromCrowd(NavCrowd& crowd);
    // Called when the level's crowd is made or dropped.
    void Attach(NavCrowd* crowd);
    void Detach() { id = -1; crowdRef = nullptr; }

private:
    NavCrowd* Ensure();
    int id = -1;
    NavCrowd* crowdRef = nullptr;
    Vec3 pendingDestination{};
    bool hasPendingDestination = false;
};

}  // namespace engine
