#pragma once
#include "engine/core/Object.h"
#include "game/enemies/EnemyState.h"
#include "game/enemies/EnemyStateType.h"

namespace Vantor {

// Walks from one random patrol point to the next at DefaultSpeed.
class EnemyStatePatroling : public EnemyState {
public:
    using EnemyState::EnemyState;
    ~EnemyStatePatroling() override;

    engine::Vec2 MinMaxDistance{3.0f, 8.0f};
    EnemyStateType Name = EnemyStateType::Patrolling;

    void Configure(const nlohmann::json& params) override;
    void HandleArrival();
    // A navigation-mesh point near a random offset of MinMaxDistance from the guard;
    // (0, 0, 0), with an error logged, when 100 tries find none.
    engine::Vec3 RandomPatrolPoint() const;

protected:
    void Enter() override;
    void Exit() override;

private:
    void Unsubscribe();
    engine::Ref<MovingComponent> subscribed;
};

}  // namespace Vantor
