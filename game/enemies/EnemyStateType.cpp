/*
 * Reads a state from the "Name" entry, as a number or a case-sensitive word. A missing entry gives
 * the fallback silently, an unusable one only after a logged error.
 */
#include "game/enemies/EnemyStateType.h"

#include <string>

#include "engine/core/Log.h"

namespace Vantor {

EnemyStateType ReadEnemyStateType(const nlohmann::json& params, EnemyStateType fallback) {
    if (!params.contains("Name")) return fallback;
    const auto& v = params["Name"];
    // The range is checked before the cast, so 3 or -1 ends in the error below.
    if (v.is_number_integer() && v.get<int>() >= 0 && v.get<int>() <= 2) return static_cast<EnemyStateType>(v.get<int>());
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        if (s == "Patrolling") return EnemyStateType::Patrolling;
        if (s == "LookingAround") return EnemyStateType::LookingAround;
        if (s == "Standing") return EnemyStateType::Standing;
    }
    engine::Log::Error("Enemy state param Name must be Patrolling, LookingAround or Standing");
    return fallback;
}

}  // namespace Vantor
