#pragma once
#include "game/enemies/EnemyState.h"
#include "game/enemies/EnemyStateType.h"

namespace Vantor {

// Looks around: turns by a random angle at LookingSpeed, then sets "next_state".
//
// The guard's agent-driven movement only stores a turn, so this state turns the guard itself:
// on entering, a guard still walking halts where it is (its destination becomes its own
// position); once its agent stands, the guard turns toward targetDir by at most
// LookingSpeed x frame time degrees each frame.
class EnemyStateLooking : public EnemyState {
public:
    using EnemyState::EnemyState;

    engine::Vec2 MinMaxAngle{-150.0f, 150.0f};
    float LookingSpeed = 90.0f;
    EnemyStateType Name = EnemyStateType::LookingAround;

    void Configure(const nlohmann::json& params) override;
    engine::Vec3 TargetDir() const { return targetDir; }
    float TargetAngle() const { return targetAngle; }

protected:
    void Enter() override;
    void Exit() override;
    void Loop(const engine::StateInfo& info) override;

private:
    void TurnWhileStanding(float dt) const;

    float targetAngle = 0.0f;
    engine::Vec3 targetDir{};
};

}  // namespace Vantor
