/*
 * Disables the guard on entering, then waits for the clip to end and schedules both the sinking
 * and the removal of the body.
 */
#include "game/enemies/EnemyStateDying.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "game/enemies/GuardBody.h"

namespace Vantor {

using engine::Node;

void EnemyStateDying::Enter() {
    dyingFinished = false;
    LogState("EnemyState ENTER - Dying  ");
    enemy->Disable();
}

void EnemyStateDying::Loop(const engine::StateInfo& info) {
    if (info.NormalizedTime < 1.0f || dyingFinished) return;
    // Later frames still report a finished clip, so the flag keeps the removal and the tween from
    // being scheduled again.
    dyingFinished = true;
    Node& body = enemy->Body();
    engine::World::Current().Destroy(&body, 3.5f);
    // The callbacks run seconds later and test this reference in case the body is already gone.
    engine::Ref<Node> ref(&body);
    engine::Tweens::Get()
        .VectorBy([ref] { return ref ? ref->Position() : engine::Vec3{}; }, {0, -1, 0}, 1.0f,
                  [ref](engine::Vec3 p) {
                      if (ref) ref->SetPosition(p);
                  })
        .Delay(2.5f)
        .Owner(&body);
}

void EnemyStateDying::OnStateExit(engine::AnimatorStateMachine&, const engine::StateInfo&) {
    if (enemy) LogState("EnemyState EXIT - Dying  ");
}

}  // namespace Vantor
