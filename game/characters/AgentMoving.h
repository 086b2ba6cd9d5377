/*
 * Declares a mover that leaves steering to a navigation agent, behind the same interface as the
 * other MovingComponent types.
 */
#pragma once
#include "game/characters/MovingComponent.h"

namespace engine {
class NavMeshAgent;
}

namespace Vantor {

// Movement handed to the navigation agent (guards and hostages).
class AgentMoving : public MovingComponent {
public:
    // Not owned; when left null, Awake takes the agent on this node.
    engine::NavMeshAgent* agent = nullptr;

    void Awake() override;
    bool MoveTo(engine::Vec3 pos) override;
    bool MoveToNearest(engine::Vec3 pos) override;
    void SetMoveSpeed(float speed) override;
    void Stop() override;
    void StartMoving() override;
    void WarpToPosition(engine::Vec3 pos) override;
    engine::Vec3 GetVelocity() const override;
    bool IsMoving() const override;

protected:
    void Step() override;
};

}  // namespace Vantor
