#pragma once

namespace engine {
class Node;
}

namespace Vantor {

class EnemyController;
class VantorController;

struct EnemyTargeting {
    // What the guard can shoot now: a listed, living hostage first, else the Vantor; null for none.
    static engine::Node* GetShootableTargetForEnemy(const EnemyController& enemy, const VantorController& vantor);
};

}  // namespace Vantor
