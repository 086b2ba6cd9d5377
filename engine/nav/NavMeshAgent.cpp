/*
 * Ties a node to an agent in the level's NavCrowd. Attach creates the crowd agent where the node
 * stands, orders are passed on to it, and SyncFromCrowd copies its pose back after the crowd has
 * moved. A crowd agent exists only while crowdRef is set and id is not negative; until then a
 * destination waits as pending for Attach to hand over.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/core/Node.h"
#include "engine/nav/Navigation.h"

namespace engine {

void NavMeshAgent::OnEnable() { Navigation::Get().Register(this); }

void NavMeshAgent::OnDisable() {
    // Clearing both fields afterwards keeps a second run, as from OnDestroy, from touching the
    // crowd.
    if (crowdRef && id >= 0) crowdRef->RemoveAgent(id);
    id = -1;
    crowdRef = nullptr;
    if (World::HasCurrent()) Navigation::Get().Unregister(this);
}

void NavMeshAgent::OnDestroy() { OnDisable(); }

// The crowd must not be null; Detach is the way to let go of one. Height and AvoidOthers keep
// their AgentParams defaults.
void NavMeshAgent::Attach(NavCrowd* crowd) {
    crowdRef = crowd;
    AgentParams p;
    p.Radius = radius;
    p.Speed = speed;
    p.Acceleration = acceleration;
    p.AngularSpeed = angularSpeed;
    id = crowd->AddAgent(node().Position(), p);
    if (id >= 0) {
        crowd->SetYaw(id, node().Yaw());
        if (hasPendingDestination) crowd->SetDestination(id, pendingDestination);
    }
    hasPendingDestination = false;
}

NavCrowd* NavMeshAgent::Ensure() { return crowdRef && id >= 0 ? crowdRef : nullptr; }

bool NavMeshAgent::SetDestination(Vec3 target) {
    if (NavCrowd* c = Ensure()) return c->SetDestination(id, target);
    // True here only means the order was stored; whether the target is near the mesh shows once
    // Attach passes it on.
    pendingDestination = target;
    hasPendingDestination = true;
    return true;
}

Vec3 NavMeshAgent::Destination() const {
    if (crowdRef && id >= 0) return crowdRef->Destination(id);
    return hasPendingDestination ? pendingDestination : node().Position();
}

void NavMeshAgent::SetSpeed(float value) {
    speed = value;
    if (NavCrowd* c = Ensure()) c->SetSpeed(id, value);
}

Vec3 NavMeshAgent::Velocity() const { return crowdRef && id >= 0 ? crowdRef->Velocity(id) : Vec3{}; }

void NavMeshAgent::Stop() {
    if (NavCrowd* c = Ensure()) c->Stop(id);
    hasPendingDestination = false;
}

bool NavMeshAgent::Warp(Vec3 position) {
    if (NavCrowd* c = Ensure()) {
        if (!c->Warp(id, position)) return false;
        Vec3 p = c->Position(id);
        // Only x and z come from the snapped point; the height stays as asked, just as
        // SyncFromCrowd keeps the node's own.
        node().SetPosition({p.x, position.y, p.z});
        return true;
    }
    node().SetPosition(position);
    return false;
}

bool NavMeshAgent::IsOnNavMesh() const { return crowdRef && id >= 0 && crowdRef->IsOnMesh(id); }

void NavMeshAgent::SyncFromCrowd(NavCrowd& crowd) {
    NavCrowd::Pose pose;
    if (&crowd != crowdRef || id < 0 || !crowd.GetPose(id, pose) || !pose.OnMesh) return;
    Vec3 own = node().Position();
    node().SetPosition({pose.Position.x, own.y, pose.Position.z});
    if (!updateRotation) return;
    // The agent turns its node while it walks; standing, whoever turns the node leads.
    if (pose.Velocity.x != 0.0f || pose.Velocity.z != 0.0f)
        node().SetYaw(pose.Yaw);
    else
        crowd.SetYaw(id, node().Yaw());
}

}  // namespace engine
