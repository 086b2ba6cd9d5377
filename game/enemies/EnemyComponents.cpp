#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/DataReader.h"
#include "game/enemies/Bullet.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/EnemySpawnPoint.h"
#include "game/enemies/HostageController.h"
#include "game/flow/ComponentTypes.h"
#include "game/flow/settings/GameSettings.h"

namespace Vantor {

using engine::ComponentRegistry;
using engine::DataReader;

void RegisterEnemyComponents() {
    ComponentRegistry::Register("EnemySpawnPoint", [](const DataReader& r) {
        auto s = std::make_unique<EnemySpawnPoint>();
        if (r.Has("EnemySettings")) s->enemySettings = LoadEnemySettings(r.String("EnemySettings"));
        s->enemyAI = r.String("EnemyAI", "");
        return s;
    });
    ComponentRegistry::Register("EnemyController", [](const DataReader&) { return std::make_unique<EnemyController>(); });
    ComponentRegistry::Register("HostageController", [](const DataReader&) { return std::make_unique<HostageController>(); });
    ComponentRegistry::Register("Bullet", [](const DataReader&) { return std::make_unique<Bullet>(); });
}

}  // namespace Vantor
