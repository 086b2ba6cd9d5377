#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// A behaviour graph: the parameters, states and transitions an AnimatorStateMachine runs.
// Read-only once loaded, so one graph is shared by every character that uses it.
//
// File format (JSON; keys starting with "_" are ignored, any other unknown key is an error):
//
// {
//   "parameters": [
//     { "name": "moving", "type": "bool", "default": false },   // default optional, false
//     { "name": "die", "type": "trigger" }
//   ],
//   "defaultState": "Idle",
//   "resetOnStateEnter": ["heard"],     // optional: triggers that mean "now", dropped whenever
//                                       // a transition enters a state, not kept for a later one
//   "states": [
//     { "name": "Idle",                 // unique, not "*"
//       "length": 1.0,                  // clip length in seconds, > 0; optional, 1.0
//       "loop": true,                   // optional, false
//       "behaviours": [                 // optional; created per state machine, run in this order
//         "SomeBehaviour",
//         { "type": "OtherBehaviour", "params": { "speed": 90 } }   // params go to Configure
//       ] }
//   ],
//   "transitions": [
//     { "from": "Idle",                 // a state name, or "*" for any state
//       "to": "Run",
//       "conditions": [                 // all must hold; at least one
//         { "bool": "moving", "equals": true },
//         { "trigger": "go" },
//         { "exitTime": 0.9 }           // state's normalized time >= 0.9
//       ],
//       "consumeTrigger": true,         // optional, true: taking it resets its triggers
//       "canTransitionToSelf": false }  // optional, false: may "*" re-enter the current state
//   ]
// }
//
// Errors throw AssetError (a std::runtime_error) "<file>: <json pointer>: <problem>".

enum class ParameterType { Bool, Trigger };

struct AnimatorParameter {
    std::string Name;
    ParameterType Type = ParameterType::Bool;
    bool Default = false;
};

struct BehaviourSpec {
    std::string Type;
    nlohmann::json Params = nlohmann::json::object();
};

struct AnimatorState {
    std::string Name;
    float Length = 1.0f;
    bool Loop = false;
    std::vector<BehaviourSpec> Behaviours;
};

enum class ConditionKind { Trigger, Bool, ExitTime };

struct TransitionCondition {
    ConditionKind Kind = ConditionKind::Trigger;
    int Parameter = -1;     // index into Parameters(), for Trigger and Bool
    bool Equals = true;     // for Bool
    float ExitTime = 0.0f;  // for ExitTime
};

struct AnimatorTransition {
    static constexpr int AnyState = -1;
    int From = AnyState;  // state index, or AnyState
    int To = 0;
    std::vector<TransitionCondition> Conditions;
    bool ConsumeTrigger = true;
    bool CanTransitionToSelf = false;
};

class AnimatorGraph {
public:
    static AnimatorGraph LoadFile(const std::string& path);
    // `source` names the data in error messages (usually the file path).
    static AnimatorGraph Parse(const std::string& jsonText, const std::string& source);
    static AnimatorGraph FromJson(const nlohmann::json& root, const std::string& source);

    const std::string& Source() const { return source; }
    const std::vector<AnimatorParameter>& Parameters() const { return parameters; }
    const std::vector<AnimatorState>& States() const { return states; }
    const std::vector<AnimatorTransition>& Transitions() const { return transitions; }
    int DefaultState() const { return defaultState; }

    // -1 when absent.
    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;

    // Indices into Transitions(), in file order.
    const std::vector<int>& AnyStateTransitions() const { return anyTransitions; }
    // Trigger parameters cleared whenever a transition is taken, before the entered state's hooks.
    const std::vector<int>& ResetOnStateEnter() const { return resetOnStateEnter; }
    const std::vector<int>& TransitionsFrom(int state) const { return stateTransitions.at(state); }

private:
    friend class AnimatorGraphReader;

    std::string source;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    int defaultState = 0;
    std::vector<int> anyTransitions;
    std::vector<int> resetOnStateEnter;
    std::vector<std::vector<int>> stateTransitions;
};

}  // namespace engine
