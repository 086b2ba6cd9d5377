/*
 * Two hub events drive the tutorial. A level start decides whether it runs and, if so, points the
 * hand at guard 0 and sets guard 1 to stand; the death of guard 0 then hides the hand and sends
 * guard 1 on patrol. Guards are looked up by index on each use and no pointer to them is kept, so
 * the level's guards must exist before the start event fires.
 */
#include "game/run/Tutorial.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "game/enemies/EnemyController.h"
#include "game/model/Player.h"
#include "game/model/VantorEvents.h"
#include "game/services/AnTracker.h"

namespace Vantor {

void Tutorial::Awake() {
    if (auto* hub = VantorEvents::Instance) {
        hub->LevelStarted.Subscribe(this, &Tutorial::HandleLevelStarted);
        hub->EnemyKilled.Subscribe(this, &Tutorial::HandleCharacterKilled);
    }
    HideHand();
}

void Tutorial::OnDestroy() {
    if (auto* hub = VantorEvents::Instance) {
        hub->LevelStarted.Unsubscribe(this, &Tutorial::HandleLevelStarted);
        hub->EnemyKilled.Unsubscribe(this, &Tutorial::HandleCharacterKilled);
    }
}

void Tutorial::HandleLevelStarted(int level) {
    // The level number starts at zero and begins again with each prestige, so both must be 0 for a
    // new player.
    if (level == 0 && Player::Instance && Player::Instance->Prestige == 0) {
        StartTutorial();
        tutorialRunning = true;
    } else {
        tutorialRunning = false;
    }
}

// Living guards only: a guard already down must not be sent back to patrol.
EnemyController* Tutorial::Guard(int index) const {
    // Matches the guard's own index, not its place in the search result, whose order does not
    // matter here.
    for (EnemyController* e : world().FindComponents<EnemyController>())
        if (e->Index() == index && e->alive) return e;
    return nullptr;
}

void Tutorial::StartTutorial() {
    if (EnemyController* second = Guard(1)) second->SetAnimationTrigger("stand");
    if (EnemyController* first = Guard(0)) ShowHand(first->node().Position());
}

void Tutorial::ShowHand(engine::Vec3 position) {
    if (!handGo) return;
    handGo->SetPosition(position);
    handGo->SetActive(true);
}

void Tutorial::HideHand() {
    if (handGo) handGo->SetActive(false);
}

void Tutorial::HandleCharacterKilled(EnemyController* character) {
    if (!tutorialRunning || !character || character->Index() != 0) return;
    HideHand();
    // If guard 1 died before guard 0, the lookup gives null and only the hand is hidden.
    if (EnemyController* second = Guard(1)) second->SetAnimationTrigger("patrol");
    if (AnTracker::Instance) AnTracker::Instance->TutorialFinished();
}

}  // namespace Vantor
