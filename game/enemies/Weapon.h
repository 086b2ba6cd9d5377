#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/model/settings/EnemySettings.h"

namespace engine {
class Node;
}

namespace Vantor {

// A guard's gun. Its settings record is its guard type's (given by EnemyController::Init): the
// bullet, the muzzle flash, the damage and the time between shots come from it.
class Weapon : public engine::Component {
public:
    std::shared_ptr<const EnemySettings> settings;

    // The muzzle is the first descendant of the visual model named "BulletContainer".
    void Init(engine::Node* skinVisual);
    void Shoot(engine::Node* target);
    // Automatic fire: a shot every ReloadTime while a target is set.
    void TargetInRange(engine::Node* target);
    void TargetOutOfRange(engine::Node* target);
    void Update() override;
    void OnDestroy() override;

    engine::Node* Muzzle() const { return bulletStartTr.Get(); }
    engine::Node* Target() const { return target.Get(); }

private:
    static constexpr size_t kBulletsInFlight = 2;  // a shot flies for less than two reload times
    engine::Ref<engine::Node> target;
    engine::Ref<engine::Node> bulletStartTr;
    float fireTimer = 0.0f;
    std::shared_ptr<const EnemySettings> shotsPrepared;  // what Init asked the shot pools for
};

}  // namespace Vantor
