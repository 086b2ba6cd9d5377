/*
 * Holds the guard still and fires at whatever ShootableTarget returns, asking for it anew on each
 * Loop. The reload timer runs down while the guard turns, and a shot is tried once it drops below
 * zero. Having no target, or one that can't be hit when the shot is due, sets the "follow"
 * trigger. Enter and Exit switch the alerted look on and off.
 */
#include "game/enemies/EnemyStateShooting.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "game/characters/MovingComponent.h"
#include "game/enemies/GuardBody.h"
#include "game/model/Utils.h"
#include "game/model/settings/EnemySettings.h"

namespace Vantor {

using engine::Node;
using engine::Vec3;

void EnemyStateShooting::Enter() {
    LogState("EnemyState ENTER - Shooting  ");
    if (MovingComponent* moving = Moving()) moving->Stop();
    reloadTimer = Settings().ReloadTime;
    SetAlerted(true);
}

void EnemyStateShooting::Loop(const engine::StateInfo&) {
    const float dt = engine::Time::deltaTime;
    reloadTimer -= dt;
    Node* target = enemy->ShootableTarget();
    if (!target) {
        SetTrigger("follow");
        return;
    }
    TurnTowards(*target, dt);
    if (reloadTimer >= 0.0f) return;
    // Range and cover are checked only when a shot is due, so a target that slips behind a wall
    // during the reload doesn't end the state at once.
    if (CanHit(*target))
        Fire(*target);
    else
        SetTrigger("follow");
}

void EnemyStateShooting::TurnTowards(const Node& target, float dt) const {
    Node& guard = enemy->Body();
    Vec3 to = target.Position() - guard.Position();
    // A target straight above or below gives no direction to turn to.
    if (to.x == 0.0f && to.z == 0.0f) return;
    float delta = engine::DeltaAngle(guard.Yaw(), engine::DirectionToYaw(to));
    float maxStep = rotationSpeed * dt;
    // The turn is capped per frame: at 360 degrees per second and a 0.02 s frame the step is at
    // most 7.2 degrees, so a 90 degree turn takes 13 frames.
    guard.SetYaw(guard.Yaw() + std::clamp(delta, -maxStep, maxStep));
}

bool EnemyStateShooting::CanHit(const Node& target) const {
    const float range = Settings().WeaponDistance;
    Vec3 g = enemy->Body().Position(), t = target.Position();
    return Utils::GetSqrDistance2D(g, t) < range * range &&
           Utils::IsVisible({g.x, 0.5f, g.z}, {t.x, 0.5f, t.z}, target.tag, range);
}

void EnemyStateShooting::Fire(Node& target) {
    enemy->FireAt(target);
    reloadTimer = Settings().ReloadTime;
}

void EnemyStateShooting::Exit() {
    LogState("EnemyState EXIT - Shooting  ");
    SetAlerted(false);
}

}  // namespace Vantor
