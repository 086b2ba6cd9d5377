#pragma once
#include "game/enemies/EnemyState.h"
#include "game/enemies/EnemyStateType.h"

namespace Vantor {

// Stands by: keeps whatever movement order the guard has (the tutorial's second guard).
class EnemyStateStanding : public EnemyState {
public:
    using EnemyState::EnemyState;

    EnemyStateType Name = EnemyStateType::Standing;

    void Configure(const nlohmann::json& params) override { Name = ReadEnemyStateType(params, Name); }

protected:
    void Enter() override { LogState("EnemyState ENTER - Standing  "); }
    void Exit() override { LogState("EnemyState EXIT - Standing  "); }
};

}  // namespace Vantor
