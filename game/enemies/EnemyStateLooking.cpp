/*
 * Picks a random turn on entering, rotates the guard toward that direction frame by frame, and
 * sets "next_state" once it is nearly there.
 */
#include "game/enemies/EnemyStateLooking.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/characters/MovingComponent.h"
#include "game/enemies/GuardBody.h"

namespace Vantor {

using engine::Vec3;

// The current values serve as fallbacks, so a missing or malformed range or speed keeps what was
// set before.
void EnemyStateLooking::Configure(const nlohmann::json& params) {
    MinMaxAngle = ReadRange(params, "MinMaxAngle", MinMaxAngle);
    LookingSpeed = ReadFloat(params, "LookingSpeed", LookingSpeed);
    Name = ReadEnemyStateType(params, Name);
}

void EnemyStateLooking::Enter() {
    LogState("EnemyState ENTER - Looking  ");
    targetAngle = engine::Random::Range(MinMaxAngle.x, MinMaxAngle.y);
    MovingComponent* moving = Moving();
    // A guard still on its way to a patrol point halts here: its agent would keep turning it.
    if (moving) moving->MoveTo(enemy->Body().Position());
    // Without a mover the direction is worked out from the current look direction, so targetDir is
    // set either way.
    Vec3 dir = moving ? moving->RotateBy2D(targetAngle, LookingSpeed)
                      : engine::RotateYaw(enemy->LookDirection(), targetAngle);
    targetDir = dir.Normalized();
}

void EnemyStateLooking::Loop(const engine::StateInfo&) {
    TurnWhileStanding(engine::Time::deltaTime);
    // For unit vectors this squared gap of about 0.01 is a distance of 0.1, or roughly 5.7
    // degrees, so the turn may end slightly short.
    if ((targetDir - enemy->LookDirection()).SqrLength() < 0.010000001f) SetTrigger("next_state");
}

void EnemyStateLooking::TurnWhileStanding(float dt) const {
    MovingComponent* moving = Moving();
    if (moving && moving->IsMoving()) return;
    engine::Node& guard = enemy->Body();
    float delta = engine::DeltaAngle(guard.Yaw(), engine::DirectionToYaw(targetDir));
    float maxStep = LookingSpeed * dt;
    // At 90 degrees per second and a 0.1 s frame the step is at most 9: a delta of 30 turns 9, a
    // delta of 4 turns 4, so the guard does not overshoot.
    guard.SetYaw(guard.Yaw() + std::clamp(delta, -maxStep, maxStep));
}

void EnemyStateLooking::Exit() { LogState("EnemyState EXIT - Looking  "); }

}  // namespace Vantor
