#include "game/enemies/EnemyController.h"

#include "engine/core/Node.h"
#include "engine/nav/NavMeshAgent.h"

namespace Vantor {

void EnemyController::Init(std::shared_ptr<const EnemySettings> enemySettings, int i) {
    settings = std::move(enemySettings);
    index = i;
    node().name = "Enemy_" + std::to_string(i);
}

void EnemyController::SetBehaviourGraph(const std::string&) {}

void EnemyController::WarpAgent(engine::Vec3 position) {
    if (auto* agent = node().GetComponent<engine::NavMeshAgent>())
        agent->Warp(position);
    else
        node().SetPosition(position);
}

}  // namespace Vantor
