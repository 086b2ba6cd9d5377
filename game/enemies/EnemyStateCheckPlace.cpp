/*
 * Speeds the guard up and alerts its cone while it walks to a place already ordered, then sets
 * "patrol" when the mover reports arrival. Enter and Exit mirror each other: subscription, speed
 * and cone are all undone on leaving.
 */
#include "game/enemies/EnemyStateCheckPlace.h"

#include "game/characters/MovingComponent.h"
#include "game/enemies/GuardBody.h"
#include "game/model/settings/EnemySettings.h"

namespace Vantor {

// Covers a state destroyed without Exit, whose handler would otherwise stay registered with the
// mover.
EnemyStateCheckPlace::~EnemyStateCheckPlace() { Unsubscribe(); }

void EnemyStateCheckPlace::Enter() {
    LogState("EnemyState ENTER - EnemyStateCheckPlace  ");
    if (MovingComponent* moving = Moving()) {
        // The order was given while the agent may have been off (a guard that was shooting).
        moving->StartMoving();
        moving->SetMoveSpeed(Settings().FollowingSpeed);
        // Entering twice without an exit must not leave two subscriptions.
        Unsubscribe();
        moving->MovingFinished.Subscribe(this, &EnemyStateCheckPlace::HandleArrival);
        subscribed = moving;
    }
    SetAlerted(true);
}

void EnemyStateCheckPlace::HandleArrival() { SetTrigger("patrol"); }

void EnemyStateCheckPlace::Exit() {
    LogState("EnemyState EXIT - EnemyStateCheckPlace  ");
    Unsubscribe();
    if (MovingComponent* moving = Moving()) moving->SetMoveSpeed(Settings().DefaultSpeed);
    SetAlerted(false);
}

// Works on the remembered mover, so a repeated call finds null and does nothing.
void EnemyStateCheckPlace::Unsubscribe() {
    if (MovingComponent* m = subscribed.Get()) m->MovingFinished.Unsubscribe(this, &EnemyStateCheckPlace::HandleArrival);
    subscribed = nullptr;
}

}  // namespace Vantor
