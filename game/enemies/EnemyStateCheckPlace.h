#pragma once
#include "engine/core/Object.h"
#include "game/enemies/EnemyState.h"

namespace Vantor {

// Walks at FollowingSpeed to the place the guard heard something (the move order comes from
// EnemyController.CheckPlace) and goes back to patrolling on arrival.
class EnemyStateCheckPlace : public EnemyState {
public:
    using EnemyState::EnemyState;
    ~EnemyStateCheckPlace() override;

    void HandleArrival();

protected:
    void Enter() override;
    void Exit() override;

private:
    void Unsubscribe();
    engine::Ref<MovingComponent> subscribed;
};

}  // namespace Vantor
