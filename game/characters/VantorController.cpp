#include "game/characters/VantorController.h"

namespace Vantor {

void VantorController::Awake() {
    CharacterController::Awake();
    totalHp = settings.TotalHP;
    hp = totalHp;
}

void VantorController::Revive() {
    hp = totalHp;
    alive = true;
}

}  // namespace Vantor
