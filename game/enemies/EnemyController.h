#pragma once
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "game/characters/CharacterController.h"
#include "game/flow/settings/EnemySettings.h"

namespace Vantor {

// A guard. (Vision, weapon and behaviour arrive with the guards' own work; this holds what
// the level run needs.)
class EnemyController : public CharacterController {
public:
    engine::Event<> VantorDetected;
    std::shared_ptr<const EnemySettings> settings;
    int index = 0;

    void Init(std::shared_ptr<const EnemySettings> enemySettings, int i);
    void SetBehaviourGraph(const std::string& resourcePath);
    void WarpAgent(engine::Vec3 position);
    void VantorDied() {}
    std::string StateName() const { return alive ? "Patroling" : "Dying"; }
};

}  // namespace Vantor
