#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/anim/StateBehaviour.h"
#include "engine/core/Math.h"

namespace engine {
class Node;
}

namespace Vantor {

class GuardBody;
class MovingComponent;
struct EnemySettings;

// Base of the guard's behaviour states. The state machine calls the hooks; the states act on
// their guard through `GuardBody` only. A state made without a guard does nothing.
class EnemyState : public engine::StateBehaviour {
public:
    explicit EnemyState(GuardBody* guard) : enemy(guard) {}

    void OnStateEnter(engine::AnimatorStateMachine& machine, const engine::StateInfo& info) override;
    void OnStateUpdate(engine::AnimatorStateMachine& machine, const engine::StateInfo& info) override;
    void OnStateExit(engine::AnimatorStateMachine& machine, const engine::StateInfo& info) override;

protected:
    virtual void Enter() {}
    virtual void Exit() {}
    virtual void Loop(const engine::StateInfo& info) { (void)info; }

    void Initialize(engine::AnimatorStateMachine& machine);
    // Writes text followed by the guard's name.
    void LogState(std::string_view text) const;
    void SetTrigger(const std::string& trigger) const;
    MovingComponent* Moving() const;
    const EnemySettings& Settings() const;
    void SetAlerted(bool on) const;

    // Reads [x, y] from the params; the fallback when absent or malformed (logged).
    static engine::Vec2 ReadRange(const nlohmann::json& params, const char* key, engine::Vec2 fallback);
    static float ReadFloat(const nlohmann::json& params, const char* key, float fallback);

    engine::AnimatorStateMachine* animator = nullptr;
    GuardBody* enemy;
    bool initialized = false;
};

}  // namespace Vantor
