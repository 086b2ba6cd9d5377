#pragma once
#include "game/enemies/EnemyState.h"

namespace Vantor {

// Chases the Vantor at FollowingSpeed for FollowingTime seconds from entering; shoots as soon
// as there is something to shoot.
class EnemyStateFollowing : public EnemyState {
public:
    using EnemyState::EnemyState;

    float Timer() const { return timer; }

protected:
    void Enter() override;
    void Exit() override;
    void Loop(const engine::StateInfo& info) override;

private:
    float timer = 0.0f;
};

}  // namespace Vantor
