#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorGraph.h"
#include "engine/anim/StateBehaviour.h"
#include "engine/anim/StateInfo.h"

namespace engine {

// Runs one character's copy of a behaviour graph: parameter values, the current state
// and that state's behaviours. Transitions are instant (no blending).
//
// Update(dt), in this order:
//   1. State change, at most one:
//      - the first Update enters the default state (enter hooks at normalized time 0);
//      - later ones take the first transition whose conditions all hold, looking at the
//        any-state transitions first and then the current state's, each in file order.
//        An any-state transition into the current state is skipped unless it is flagged
//        canTransitionToSelf. Taking a transition first resets its triggers (when it
//        consumes them), then runs the old state's exit hooks and the new state's enter
//        hooks (normalized time 0).
//   2. The current state's time advances by dt * Speed() / length.
//   3. The current state's update hooks run.
// Behaviours of a state run in the graph's order in every hook.
//
// Triggers stay set until a transition consumes them or ResetTrigger is called, even
// when the current state has no transition that uses them.
//
// Hooks may call SetTrigger, ResetTrigger, SetBool and SetSpeed on the machine that
// runs them; the new values count from the next Update. SetGraph called from a hook
// takes effect when the running Update (or SetGraph) returns. Update called from a hook
// is ignored. Unknown parameter names are logged as warnings and ignored.
class AnimatorStateMachine {
public:
    // A null factory is allowed for graphs without behaviours.
    AnimatorStateMachine(std::shared_ptr<const AnimatorGraph> graph, BehaviourFactory factory = nullptr);

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const;
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;

    // Playback speed: scales how fast normalized time grows. Negative counts as 0.
    void SetSpeed(float value);
    float Speed() const { return speed; }

    // Swaps the graph at run time: the current state exits, the parameters take the new
    // graph's defaults, new behaviours are made, and, if the machine had started, the new
    // default state is entered at once.
    void SetGraph(std::shared_ptr<const AnimatorGraph> graph);
    const AnimatorGraph& Graph() const { return *graph; }

    void Update(float dt);

    bool HasStarted() const { return current >= 0; }
    // Empty before the first Update.
    const std::string& CurrentState() const { return info.Name; }
    float NormalizedTime() const { return info.NormalizedTime; }
    const StateInfo& CurrentStateInfo() const { return info; }

    // This machine's behaviour objects on the named state; empty for an unknown state.
    const std::vector<std::unique_ptr<StateBehaviour>>& BehavioursOf(const std::string& state) const;

private:
    using BehaviourList = std::vector<std::unique_ptr<StateBehaviour>>;

    void Install(std::shared_ptr<const AnimatorGraph> next);
    BehaviourList MakeBehaviours(const AnimatorState& state) const;
    int Parameter(const std::string& name, ParameterType type) const;
    int FindTransition() const;
    bool Holds(const AnimatorTransition& transition) const;
    void Take(const AnimatorTransition& transition);
    void Enter(int state);
    void Advance(float dt);
    void ApplyPendingGraph();

    enum class Hook { Enter, Update, Exit };
    void Call(Hook hook);

    std::shared_ptr<const AnimatorGraph> graph;
    BehaviourFactory factory;
    std::vector<BehaviourList> behaviours;  // per state
    std::vector<bool> values;               // per parameter: bool value or trigger set
    int current = -1;
    StateInfo info;
    float speed = 1.0f;
    bool busy = false;  // hooks are running
    std::shared_ptr<const AnimatorGraph> pendingGraph;
};

}  // namespace engine
