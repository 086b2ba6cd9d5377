/*
 * Everything here works by index: current, the behaviour lists and the parameter values are
 * positions in the installed graph, so Install replaces them together. Update looks for a
 * transition with FindTransition and Holds, changes state through Take or the first Enter, then
 * advances time and runs the update hooks. The hooks share one info record, which Enter fills and
 * Advance moves on. While busy is set, a new graph waits in pendingGraph until the running step
 * has ended.
 */
#include "engine/anim/AnimatorStateMachine.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

AnimatorStateMachine::AnimatorStateMachine(std::shared_ptr<const AnimatorGraph> graph, BehaviourFactory factory)
    : factory(std::move(factory)) {
    if (!graph) throw std::invalid_argument("AnimatorStateMachine needs a graph");
    Install(std::move(graph));
}

// Leaves the machine not started and runs no hooks, so exit hooks have to run before it, while
// current still indexes the old behaviours. speed is not touched and survives a graph swap.
void AnimatorStateMachine::Install(std::shared_ptr<const AnimatorGraph> next) {
    graph = std::move(next);
    behaviours.clear();
    for (auto& state : graph->States()) behaviours.push_back(MakeBehaviours(state));
    values.clear();
    // Triggers start unset, whatever default the graph gives them.
    for (auto& p : graph->Parameters()) values.push_back(p.Type == ParameterType::Bool && p.Default);
    current = -1;
    info = StateInfo{};
}

AnimatorStateMachine::BehaviourList AnimatorStateMachine::MakeBehaviours(const AnimatorState& state) const {
    BehaviourList list;
    for (auto& entry : state.Behaviours) {
        auto behaviour = factory ? factory(entry.Type) : nullptr;
        // Only the unknown behaviour is dropped; the others keep their order, so the list can be
        // shorter than state.Behaviours.
        if (!behaviour) {
            Log::Warning("Animator " + graph->Source() + ": unknown behaviour '" + entry.Type + "' on state '" +
                         state.Name + "'");
            continue;
        }
        behaviour->Configure(entry.Params);
        list.push_back(std::move(behaviour));
    }
    return list;
}

// Gives an index into values, or -1 when the name is unknown or has the other type. Setters then
// change nothing and getters return false.
int AnimatorStateMachine::Parameter(const std::string& name, ParameterType type) const {
    int index = graph->FindParameter(name);
    if (index < 0) {
        Log::Warning("Animator " + graph->Source() + ": unknown parameter '" + name + "'");
        return -1;
    }
    if (graph->Parameters()[index].Type != type) {
        Log::Warning("Animator " + graph->Source() + ": parameter '" + name + "' is not a " +
                     (type == ParameterType::Bool ? "bool" : "trigger"));
        return -1;
    }
    return index;
}

void AnimatorStateMachine::SetTrigger(const std::string& name) {
    if (int i = Parameter(name, ParameterType::Trigger); i >= 0) values[i] = true;
}

void AnimatorStateMachine::ResetTrigger(const std::string& name) {
    if (int i = Parameter(name, ParameterType::Trigger); i >= 0) values[i] = false;
}

bool AnimatorStateMachine::IsTriggerSet(const std::string& name) const {
    int i = Parameter(name, ParameterType::Trigger);
    return i >= 0 && values[i];
}

void AnimatorStateMachine::SetBool(const std::string& name, bool value) {
    if (int i = Parameter(name, ParameterType::Bool); i >= 0) values[i] = value;
}

bool AnimatorStateMachine::GetBool(const std::string& name) const {
    int i = Parameter(name, ParameterType::Bool);
    return i >= 0 && values[i];
}

void AnimatorStateMachine::SetSpeed(float value) { speed = std::max(0.0f, value); }

void AnimatorStateMachine::SetGraph(std::shared_ptr<const AnimatorGraph> next) {
    if (!next) {
        Log::Warning("Animator " + graph->Source() + ": SetGraph without a graph, ignored");
        return;
    }
    if (busy) {  // the running hooks belong to the old graph's behaviours
        pendingGraph = std::move(next);
        return;
    }
    // Read before Install, which sets current back to -1.
    bool started = HasStarted();
    busy = true;
    if (started) Call(Hook::Exit);
    Install(std::move(next));
    if (started) Enter(graph->DefaultState());
    busy = false;
    ApplyPendingGraph();
}

// Callers clear busy first, or SetGraph would only store the graph again. The exchange empties
// pendingGraph before the swap, so a request made by the swap's own hooks is kept for another
// round. Of several requests in one step, the last wins.
void AnimatorStateMachine::ApplyPendingGraph() {
    if (pendingGraph) SetGraph(std::exchange(pendingGraph, nullptr));
}

void AnimatorStateMachine::Update(float dt) {
    if (busy) {
        Log::Warning("Animator " + graph->Source() + ": Update called from a state hook, ignored");
        return;
    }
    busy = true;
    info.DeltaTime = std::max(0.0f, dt);
    if (!HasStarted()) {
        Enter(graph->DefaultState());
    } else if (int t = FindTransition(); t >= 0) {
        Take(graph->Transitions()[t]);
    }
    Advance(info.DeltaTime);
    Call(Hook::Update);
    busy = false;
    ApplyPendingGraph();
}

int AnimatorStateMachine::FindTransition() const {
    auto& all = graph->Transitions();
    for (int t : graph->AnyStateTransitions()) {
        if (all[t].To == current && !all[t].CanTransitionToSelf) continue;
        if (Holds(all[t])) return t;
    }
    for (int t : graph->TransitionsFrom(current))
        if (Holds(all[t])) return t;
    return -1;
}

// A transition without conditions holds at once. Exit times are compared with the time the
// previous Update reached, because Advance runs after the search: a clip that passes its exit time
// in this Update leaves the state in the next one at the earliest.
bool AnimatorStateMachine::Holds(const AnimatorTransition& transition) const {
    for (auto& c : transition.Conditions) {
        bool holds = c.Kind == ConditionKind::ExitTime ? info.NormalizedTime >= c.ExitTime
                     : c.Kind == ConditionKind::Bool   ? values[c.Parameter] == c.Equals
                                                       : values[c.Parameter];
        if (!holds) return false;
    }
    return true;
}

void AnimatorStateMachine::Take(const AnimatorTransition& transition) {
    // Reset before the hooks run, so a hook that sets the trigger again keeps it set.
    if (transition.ConsumeTrigger)
        for (auto& c : transition.Conditions)
            if (c.Kind == ConditionKind::Trigger) values[c.Parameter] = false;
    Call(Hook::Exit);
    // Not on the first entry into the default state: a trigger set before the machine
    // started is meant for that state.
    for (int p : graph->ResetOnStateEnter()) values[p] = false;
    Enter(transition.To);
}

// current and info are set before the call, since Call picks the behaviours by current and hands
// them info.
void AnimatorStateMachine::Enter(int state) {
    const AnimatorState& s = graph->States()[state];
    current = state;
    // Field by field: the name goes into the buffer the last state's name had.
    info.Name.assign(s.Name);
    info.NormalizedTime = 0.0f;
    info.Length = s.Length;
    info.Speed = speed;
    info.Loop = s.Loop;
    Call(Hook::Enter);
}

// With dt 0.5, speed 2 and length 4, each step adds 0.25. After five steps a looping clip stands
// at 1.25, any other at 1.0.
void AnimatorStateMachine::Advance(float dt) {
    info.Speed = speed;
    info.NormalizedTime += dt * speed / info.Length;
    if (!info.Loop) info.NormalizedTime = std::min(info.NormalizedTime, 1.0f);
}

// Needs a valid current, which is why SetGraph runs the exit hooks only on a started machine.
void AnimatorStateMachine::Call(Hook hook) {
    // Index loop over a list that stays put: SetGraph is deferred while hooks run.
    BehaviourList& list = behaviours[current];
    for (size_t i = 0; i < list.size(); ++i) {
        switch (hook) {
            case Hook::Enter: list[i]->OnStateEnter(*this, info); break;
            case Hook::Update: list[i]->OnStateUpdate(*this, info); break;
            case Hook::Exit: list[i]->OnStateExit(*this, info); break;
        }
    }
}

// The reference points into the machine's own lists, which a graph swap clears, so it must not be
// kept across one.
const std::vector<std::unique_ptr<StateBehaviour>>& AnimatorStateMachine::BehavioursOf(const std::string& state) const {
    static const BehaviourList none;
    int index = graph->FindState(state);
    return index < 0 ? none : behaviours[index];
}

}  // namespace engine
