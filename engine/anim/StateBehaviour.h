#pragma once
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/StateInfo.h"

namespace engine {

class AnimatorStateMachine;

// Logic attached to a state of a behaviour graph. Each state machine owns its own
// behaviour objects, so fields are per character. Hooks may set parameters on the
// machine that calls them; the machine acts on them in its next Update.
class StateBehaviour {
public:
    virtual ~StateBehaviour() = default;

    // Called once after creation with the state's "params" object from the graph.
    virtual void Configure(const nlohmann::json& params) { (void)params; }

    virtual void OnStateEnter(AnimatorStateMachine& machine, const StateInfo& info) { (void)machine, (void)info; }
    virtual void OnStateUpdate(AnimatorStateMachine& machine, const StateInfo& info) { (void)machine, (void)info; }
    virtual void OnStateExit(AnimatorStateMachine& machine, const StateInfo& info) { (void)machine, (void)info; }
};

// Makes the behaviour named in a graph; nullptr for a name it does not know.
using BehaviourFactory = std::function<std::unique_ptr<StateBehaviour>(const std::string& typeName)>;

}  // namespace engine
