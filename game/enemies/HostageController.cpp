/*
 * Moves a hostage after its leader and keeps its animation in step. Follow sets the leader, and
 * from then on Update renews the movement goal each frame. StopFollowing or death clears the
 * leader, which makes Update skip that step.
 */
#include "game/enemies/HostageController.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/characters/MovingComponent.h"
#include "game/characters/VantorController.h"
#include "game/characters/HostageContainer.h"
#include "game/model/Utils.h"

namespace Vantor {

using engine::Vec3;

void HostageController::Awake() {
    CharacterController::Awake();
    if (!collider) collider = node().GetComponent<engine::Collider>();
    if (!animator) animator = node().GetComponentInChildren<engine::Animator>(true);
    lastPos = node().Position();
}

void HostageController::Update() {
    moving = false;
    if (Vantor) FollowStep();
    if (animator) animator->SetBool("moving", moving);
    lastPos = node().Position();
}

void HostageController::FollowStep() {
    Vec3 own = node().Position();
    Vec3 leader = Vantor->node().Position();
    // The goal lies on the hostage's own side of the leader: leader at x 0, hostage at x 4 and
    // distance 1.5 give x 1.5. A hostage closer than that is sent back out.
    Vec3 followPoint = leader + (own - leader).Normalized() * followDistance;
    Vec3 onMesh;
    if (movingComponent && Utils::NearestPointOnNavMesh(followPoint, 1.0f, onMesh)) movingComponent->MoveTo(onMesh);
    bool hasVelocity = movingComponent && movingComponent->GetVelocity().SqrLength() > 0.0f;
    // lastPos still holds the position from the end of the previous Update, so a hostage that has
    // velocity but is held in place does not count as moving.
    moving = hasVelocity && (own - lastPos).SqrLength() > 1.0e-6f;
}

void HostageController::Follow(VantorController* vantor) {
    Vantor = vantor;
    following = vantor != nullptr;
    if (engine::Node* mark = node().Find("MarkEffect")) world().Destroy(mark);
}

void HostageController::StopFollowing() {
    Vantor = nullptr;
    following = false;
}

void HostageController::CustomDie() {
    if (movingComponent) movingComponent->Stop();
    // The list entry has to go before StopFollowing, which clears the pointer used to reach the
    // list.
    if (Vantor && Vantor->hostageContainer) std::erase(Vantor->hostageContainer->Hostages, this);
    if (collider) collider->SetEnabled(false);
    if (animator) animator->SetTrigger("die");
    StopFollowing();
}

}  // namespace Vantor
