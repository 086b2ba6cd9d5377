#pragma once
#include "game/enemies/EnemyState.h"

namespace Vantor {

// Plays the death: the guard is disabled at once; once the clip has played the body sinks
// one unit from 2.5 s to 3.5 s later and is removed at 3.5 s.
class EnemyStateDying : public EnemyState {
public:
    using EnemyState::EnemyState;

    // Only the exit line: no lazy set-up and no Exit().
    void OnStateExit(engine::AnimatorStateMachine& machine, const engine::StateInfo& info) override;
    bool DyingFinished() const { return dyingFinished; }

protected:
    void Enter() override;
    void Loop(const engine::StateInfo& info) override;

private:
    bool dyingFinished = false;
};

}  // namespace Vantor
