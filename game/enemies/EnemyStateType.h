#pragma once
#include <nlohmann/json.hpp>

namespace Vantor {

// A label for a state in the behaviour graph; nothing in the game reads it.
enum class EnemyStateType { Patrolling = 0, LookingAround = 1, Standing = 2 };

// From a graph's state params: a name ("LookingAround") or its number; `fallback` otherwise.
EnemyStateType ReadEnemyStateType(const nlohmann::json& params, EnemyStateType fallback);

}  // namespace Vantor
