#include "game/characters/CharacterController.h"

#include "engine/core/Node.h"
#include "game/characters/MovingComponent.h"
#include "game/model/Utils.h"

namespace Vantor {

void CharacterController::Awake() {
    if (!movingComponent) movingComponent = node().GetComponent<MovingComponent>();
}

engine::Vec3 CharacterController::LookDir() const { return node().Forward(); }

void CharacterController::Die() {
    // Two bullets, or a bullet and a contact, can arrive in one step: a death counts once.
    if (!alive) return;
    alive = false;
    CustomDie();
    Died.Invoke(this);
}

float CharacterController::DistanceTo2D(const engine::Node& other) const {
    return Utils::GetDistance2D(node().Position(), other.Position());
}

float CharacterController::SqrDistanceTo2D(const engine::Node& other) const {
    return Utils::GetSqrDistance2D(node().Position(), other.Position());
}

}  // namespace Vantor
