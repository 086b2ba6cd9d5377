#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "game/model/settings/EnemySettings.h"

namespace Vantor {

// A guard spawn point's own settings and behaviour graph, both optional.
class EnemySpawnPoint : public engine::Component {
public:
    std::shared_ptr<const EnemySettings> enemySettings;
    std::string enemyAI;  // behaviour graph resource path
};

}  // namespace Vantor
