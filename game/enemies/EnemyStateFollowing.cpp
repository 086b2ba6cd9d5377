/*
 * Chases at a raised speed until the time runs out or a shot is possible, and restores speed and
 * cone on exit.
 */
#include "game/enemies/EnemyStateFollowing.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "game/characters/MovingComponent.h"
#include "game/enemies/GuardBody.h"
#include "game/model/settings/EnemySettings.h"

namespace Vantor {

void EnemyStateFollowing::Enter() {
    LogState("EnemyState ENTER - Following  ");
    if (MovingComponent* moving = Moving()) {
        moving->StartMoving();
        moving->SetMoveSpeed(Settings().FollowingSpeed);
    }
    SetAlerted(true);
    timer = Settings().FollowingTime;
}

void EnemyStateFollowing::Loop(const engine::StateInfo&) {
    timer -= engine::Time::deltaTime;
    // Time is tested first, so an expired chase ends even with a target in reach. With
    // FollowingTime 1 and frames of 0.5 s, the second frame reaches 0 and still chases; the third
    // sets "patrol".
    if (timer < 0.0f) {
        SetTrigger("patrol");
        return;
    }
    engine::Node* chased = enemy->ChaseTarget();
    if (!chased) return;
    if (enemy->ShootableTarget()) {
        SetTrigger("shoot");
        return;
    }
    // Ordered anew each frame because the target moves.
    if (MovingComponent* moving = Moving()) moving->MoveTo(chased->Position());
}

void EnemyStateFollowing::Exit() {
    LogState("EnemyState EXIT - Following  ");
    if (MovingComponent* moving = Moving()) moving->SetMoveSpeed(Settings().DefaultSpeed);
    SetAlerted(false);
}

}  // namespace Vantor
