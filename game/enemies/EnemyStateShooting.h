#pragma once
#include "game/enemies/EnemyState.h"

namespace Vantor {

// Stands, turns toward what it can shoot and fires every ReloadTime seconds, the first shot
// ReloadTime after entering; goes back to following when the target is lost.
class EnemyStateShooting : public EnemyState {
public:
    using EnemyState::EnemyState;

    float rotationSpeed = 360.0f;

    void Configure(const nlohmann::json& params) override { rotationSpeed = ReadFloat(params, "rotationSpeed", rotationSpeed); }
    float ReloadTimer() const { return reloadTimer; }

protected:
    void Enter() override;
    void Exit() override;
    void Loop(const engine::StateInfo& info) override;

private:
    void TurnTowards(const engine::Node& target, float dt) const;
    bool CanHit(const engine::Node& target) const;
    void Fire(engine::Node& target);

    float reloadTimer = 0.0f;
};

}  // namespace Vantor
