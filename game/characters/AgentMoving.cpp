/*
 * Passes movement requests on to the navigation agent. Unless agent is set beforehand, Awake has
 * to find it before the other calls, which dereference it directly.
 */
#include "game/characters/AgentMoving.h"

#include "engine/core/Node.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/model/Utils.h"

namespace Vantor {

using engine::Vec3;

void AgentMoving::Awake() {
    MovingComponent::Awake();
    if (!agent) agent = node().GetComponent<engine::NavMeshAgent>();
}

// True means the destination was handed over, not that it can be reached.
bool AgentMoving::MoveTo(Vec3 pos) {
    agent->SetDestination(pos);
    return true;
}

bool AgentMoving::MoveToNearest(Vec3 pos) {
    agent->SetDestination(pos);
    return true;
}

void AgentMoving::SetMoveSpeed(float speed) { agent->SetSpeed(speed); }

void AgentMoving::Stop() {
    if (agent->IsOnNavMesh()) agent->Stop();
    agent->SetEnabled(false);
}

void AgentMoving::StartMoving() { agent->SetEnabled(true); }

void AgentMoving::WarpToPosition(Vec3 pos) { agent->Warp(pos); }

Vec3 AgentMoving::GetVelocity() const { return agent->Velocity(); }

bool AgentMoving::IsMoving() const {
    Vec3 v = agent->Velocity();
    return v.x != 0.0f || v.y != 0.0f || v.z != 0.0f;
}

// The limit is a squared distance, so 0.01 means 0.1 units; the event is raised on each step spent
// within it.
void AgentMoving::Step() {
    // Agent-driven characters turn only as their agent turns them.
    if (Utils::GetSqrDistance2D(node().Position(), agent->Destination()) < 0.01f) MovingFinished.Invoke();
}

}  // namespace Vantor
