/*
 * Passes the state machine's hooks on to Enter, Loop and Exit, and gives derived states short
 * calls to their guard. The hooks test the guard pointer before passing anything on, so the
 * helpers use it unchecked and are meant to be called from within those three methods.
 */
#include "game/enemies/EnemyState.h"

#include "engine/anim/AnimatorStateMachine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/enemies/GuardBody.h"

namespace Vantor {

using engine::Log;

void EnemyState::Initialize(engine::AnimatorStateMachine& machine) {
    animator = &machine;
    initialized = true;
}

void EnemyState::OnStateEnter(engine::AnimatorStateMachine& machine, const engine::StateInfo&) {
    if (!initialized) Initialize(machine);
    if (enemy) Enter();
}

// Unlike enter and exit, an update does not set the state up; before that it does nothing.
void EnemyState::OnStateUpdate(engine::AnimatorStateMachine&, const engine::StateInfo& info) {
    if (initialized && enemy) Loop(info);
}

void EnemyState::OnStateExit(engine::AnimatorStateMachine& machine, const engine::StateInfo&) {
    if (!initialized) Initialize(machine);
    if (enemy) Exit();
}

// Written into the log's own entry: a guard changes state often, and no string is built for it.
void EnemyState::LogState(std::string_view text) const { Log::Info({text, enemy->Body().name}); }

// Needs the machine stored by Initialize, so it cannot be used before the first hook has run.
void EnemyState::SetTrigger(const std::string& trigger) const { animator->SetTrigger(trigger); }

MovingComponent* EnemyState::Moving() const { return enemy->Movement(); }

const EnemySettings& EnemyState::Settings() const { return enemy->Tuning(); }

void EnemyState::SetAlerted(bool on) const { enemy->SetConeAlerted(on); }

// [-30, 45] gives x = -30 and y = 45, while [10] is logged and the whole fallback is used. The
// order of the two numbers is not checked.
engine::Vec2 EnemyState::ReadRange(const nlohmann::json& params, const char* key, engine::Vec2 fallback) {
    if (!params.contains(key)) return fallback;
    const auto& v = params[key];
    if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number())
        return {v[0].get<float>(), v[1].get<float>()};
    Log::Error(std::string("Enemy state param ") + key + " must be two numbers");
    return fallback;
}

float EnemyState::ReadFloat(const nlohmann::json& params, const char* key, float fallback) {
    if (!params.contains(key)) return fallback;
    if (params[key].is_number()) return params[key].get<float>();
    Log::Error(std::string("Enemy state param ") + key + " must be a number");
    return fallback;
}

}  // namespace Vantor
