/*
 * Builds an AnimatorGraph from JSON in one pass, stopping at the first problem by throwing.
 * Sections are read in dependency order, because later ones turn names into indices by searching
 * what is already in the graph. Each helper receives a JSON value together with its pointer path,
 * lengthened as the reading descends, so an error names the exact spot. The finished graph holds
 * indices that were checked here, which lets the state machine use them directly.
 */
#include "engine/anim/AnimatorGraphReader.h"

#include "engine/assets/AssetError.h"

#include <stdexcept>
#include <unordered_set>

namespace engine {

namespace {
constexpr const char* kAnyState = "*";

// The root path is the empty string, not "/": Child("", "states") gives "/states", and
// Child("/states", 2) gives "/states/2".
std::string Child(const std::string& path, const std::string& key) { return path + "/" + key; }
std::string Child(const std::string& path, size_t index) { return path + "/" + std::to_string(index); }
std::string Quoted(const std::string& s) { return "'" + s + "'"; }
}  // namespace

AnimatorGraph AnimatorGraphReader::Read(const Json& root) {
    // A fresh graph on each call, since an earlier Read leaves the member moved from, or half
    // filled if it threw.
    graph = AnimatorGraph{};
    graph.source = source;
    if (!root.is_object()) Fail("/", "graph must be a JSON object");
    CheckKeys(root, "", {"parameters", "defaultState", "resetOnStateEnter", "states", "transitions"});
    // Parameters come before the reset list and transitions that name them, and states before the
    // default state and transitions. Another order would report valid names as unknown.
    ReadParameters(root);
    ReadResetOnStateEnter(root);
    ReadStates(root);
    ReadDefaultState(root);
    ReadTransitions(root);
    // The member would be copied without the explicit move.
    return std::move(graph);
}

void AnimatorGraphReader::Fail(const std::string& path, const std::string& problem) const {
    throw AssetError(source, path.empty() ? "/" : path, problem);
}

void AnimatorGraphReader::CheckKeys(const Json& object, const std::string& path,
                                    std::initializer_list<const char*> allowed) const {
    // Refusing unknown keys catches misspelt optional ones: "lop" for "loop" would otherwise
    // silently leave the default in force.
    for (auto& [key, value] : object.items()) {
        if (!key.empty() && key[0] == '_') continue;  // designer notes
        bool known = false;
        for (const char* a : allowed) known = known || key == a;
        if (!known) Fail(Child(path, key), "unknown key " + Quoted(key));
    }
}

// The reference points into the caller's JSON and lives only as long as that does. A missing key
// is reported at the enclosing object, as the value itself has no place in the file.
const AnimatorGraphReader::Json& AnimatorGraphReader::Require(const Json& object, const std::string& path,
                                                              const char* key) const {
    auto it = object.find(key);
    if (it == object.end()) Fail(path, std::string("missing ") + Quoted(key));
    return *it;
}

// A missing key fails here too, so callers with an optional list test contains() first.
const AnimatorGraphReader::Json& AnimatorGraphReader::RequireArray(const Json& object, const std::string& path,
                                                                   const char* key) const {
    const Json& value = Require(object, path, key);
    if (!value.is_array()) Fail(Child(path, key), "must be an array");
    return value;
}

std::string AnimatorGraphReader::ReadName(const Json& object, const std::string& path, const char* key) const {
    const Json& value = Require(object, path, key);
    // The type test must come first, because get<std::string>() throws a JSON exception rather
    // than an AssetError on another type.
    if (!value.is_string() || value.get<std::string>().empty())
        Fail(Child(path, key), "must be a non-empty string");
    return value.get<std::string>();
}

// Only an absent key yields the fallback; an explicit null is an error. Integers count as numbers,
// so "length": 2 reads as 2.0f.
float AnimatorGraphReader::ReadNumber(const Json& object, const std::string& path, const char* key,
                                      float fallback) const {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_number()) Fail(Child(path, key), "must be a number");
    return it->get<float>();
}

// Strict about type: 0, 1 and "true" are refused, and the fallback serves only an absent key.
bool AnimatorGraphReader::ReadFlag(const Json& object, const std::string& path, const char* key,
                                   bool fallback) const {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_boolean()) Fail(Child(path, key), "must be true or false");
    return it->get<bool>();
}

void AnimatorGraphReader::ReadParameters(const Json& root) {
    if (!root.contains("parameters")) return;
    const Json& list = RequireArray(root, "", "parameters");
    for (size_t i = 0; i < list.size(); ++i) {
        std::string path = Child("/parameters", i);
        AnimatorParameter p = ReadParameter(list[i], path);
        // Looked up before the push, so the search sees earlier entries only. A name at index 0
        // repeated at index 3 is reported at "/parameters/3/name".
        if (graph.FindParameter(p.Name) >= 0) Fail(Child(path, "name"), "duplicate parameter " + Quoted(p.Name));
        graph.parameters.push_back(std::move(p));
    }
}

AnimatorParameter AnimatorGraphReader::ReadParameter(const Json& entry, const std::string& path) const {
    if (!entry.is_object()) Fail(path, "parameter must be an object");
    CheckKeys(entry, path, {"name", "type", "default"});
    AnimatorParameter p;
    p.Name = ReadName(entry, path, "name");
    std::string type = ReadName(entry, path, "type");
    if (type == "bool") {
        p.Type = ParameterType::Bool;
        p.Default = ReadFlag(entry, path, "default", false);
    } else if (type == "trigger") {
        p.Type = ParameterType::Trigger;
        // Refused even when it is false: triggers start unset, so a default would have no effect.
        if (entry.contains("default")) Fail(Child(path, "default"), "a trigger has no default");
    } else {
        Fail(Child(path, "type"), "type must be \"bool\" or \"trigger\", not " + Quoted(type));
    }
    return p;
}

void AnimatorGraphReader::ReadResetOnStateEnter(const Json& root) {
    if (!root.contains("resetOnStateEnter")) return;
    const Json& list = RequireArray(root, "", "resetOnStateEnter");
    for (size_t i = 0; i < list.size(); ++i) {
        std::string path = Child("/resetOnStateEnter", i);
        if (!list[i].is_string()) Fail(path, "must be a trigger name");
        std::string name = list[i].get<std::string>();
        int index = graph.FindParameter(name);
        // The sign is tested first so that -1 never indexes the vector. Unknown names and bool
        // parameters share one message. A repeated name is stored twice, which merely clears the
        // same trigger twice.
        if (index < 0 || graph.parameters[index].Type != ParameterType::Trigger)
            Fail(path, Quoted(name) + " is not a trigger parameter");
        graph.resetOnStateEnter.push_back(index);
    }
}

void AnimatorGraphReader::ReadStates(const Json& root) {
    const Json& list = RequireArray(root, "", "states");
    // The default state has to resolve to an entry, so unlike the parameters this list can be
    // neither absent nor empty.
    if (list.empty()) Fail("/states", "a graph needs at least one state");
    for (size_t i = 0; i < list.size(); ++i) {
        std::string path = Child("/states", i);
        AnimatorState s = ReadState(list[i], path);
        if (graph.FindState(s.Name) >= 0) Fail(Child(path, "name"), "duplicate state " + Quoted(s.Name));
        graph.states.push_back(std::move(s));
    }
    // One empty list per state, made even if the file has no transitions. ReadTransitions indexes
    // into it, and TransitionsFrom() must work for a state that nothing leaves.
    graph.stateTransitions.assign(graph.states.size(), {});
}

AnimatorState AnimatorGraphReader::ReadState(const Json& entry, const std::string& path) const {
    if (!entry.is_object()) Fail(path, "state must be an object");
    CheckKeys(entry, path, {"name", "length", "loop", "behaviours"});
    AnimatorState s;
    s.Name = ReadName(entry, path, "name");
    // A state with this name could never be told apart from the wildcard in a transition's "from".
    if (s.Name == kAnyState) Fail(Child(path, "name"), "\"*\" is reserved for any-state transitions");
    s.Length = ReadNumber(entry, path, "length", 1.0f);
    // Advance divides by the length, so zero must not get through. The test is on the float: 1e-60
    // is positive in the file but rounds to 0 and is refused.
    if (!(s.Length > 0.0f)) Fail(Child(path, "length"), "clip length must be above 0");
    s.Loop = ReadFlag(entry, path, "loop", false);
    if (entry.contains("behaviours")) {
        const Json& list = RequireArray(entry, path, "behaviours");
        for (size_t i = 0; i < list.size(); ++i)
            s.Behaviours.push_back(ReadBehaviour(list[i], Child(Child(path, "behaviours"), i)));
    }
    return s;
}

// The plain string form is shorthand for an object without params; both leave Params as an empty
// object. The type is not matched against a factory here, so an unknown one shows up as a warning
// when a state machine makes its behaviours.
BehaviourSpec AnimatorGraphReader::ReadBehaviour(const Json& entry, const std::string& path) const {
    BehaviourSpec b;
    if (entry.is_string()) {
        b.Type = entry.get<std::string>();
        if (b.Type.empty()) Fail(path, "behaviour type must not be empty");
        return b;
    }
    if (!entry.is_object()) Fail(path, "behaviour must be a type name or an object");
    CheckKeys(entry, path, {"type", "params"});
    b.Type = ReadName(entry, path, "type");
    if (entry.contains("params")) {
        // Indexing a const JSON object needs the key to exist, which the contains() test above
        // ensures.
        if (!entry["params"].is_object()) Fail(Child(path, "params"), "must be an object");
        b.Params = entry["params"];
    }
    return b;
}

void AnimatorGraphReader::ReadDefaultState(const Json& root) { graph.defaultState = StateIndex(root, "", "defaultState"); }

// Turns a required name field into a state index, never -1. It needs the states already read.
int AnimatorGraphReader::StateIndex(const Json& object, const std::string& path, const char* key) const {
    std::string name = ReadName(object, path, key);
    int index = graph.FindState(name);
    if (index < 0) Fail(Child(path, key), "unknown state " + Quoted(name));
    return index;
}

void AnimatorGraphReader::ReadTransitions(const Json& root) {
    if (!root.contains("transitions")) return;
    const Json& list = RequireArray(root, "", "transitions");
    for (size_t i = 0; i < list.size(); ++i) {
        AnimatorTransition t = ReadTransition(list[i], Child("/transitions", i));
        // The position this transition will have after the push below. If the third entry starts
        // from state 0, index 2 goes into that state's list. Appending keeps file order, which
        // decides priority when several transitions hold at once.
        int index = static_cast<int>(graph.transitions.size());
        if (t.From == AnimatorTransition::AnyState)
            graph.anyTransitions.push_back(index);
        else
            graph.stateTransitions[t.From].push_back(index);
        graph.transitions.push_back(std::move(t));
    }
}

AnimatorTransition AnimatorGraphReader::ReadTransition(const Json& entry, const std::string& path) const {
    if (!entry.is_object()) Fail(path, "transition must be an object");
    CheckKeys(entry, path, {"from", "to", "conditions", "consumeTrigger", "canTransitionToSelf"});
    AnimatorTransition t;
    // A "from" that is missing or not a string compares as not "*" and goes on to StateIndex,
    // which reports it properly.
    bool fromAny = entry.contains("from") && entry["from"] == kAnyState;
    t.From = fromAny ? AnimatorTransition::AnyState : StateIndex(entry, path, "from");
    t.To = StateIndex(entry, path, "to");
    const Json& list = RequireArray(entry, path, "conditions");
    // A transition without conditions would be taken on every update.
    if (list.empty()) Fail(Child(path, "conditions"), "a transition needs at least one condition");
    for (size_t i = 0; i < list.size(); ++i)
        t.Conditions.push_back(ReadCondition(list[i], Child(Child(path, "conditions"), i)));
    // Needs both the source state and the full condition list, so it cannot run earlier.
    CheckExitTimesReachable(t, path);
    t.ConsumeTrigger = ReadFlag(entry, path, "consumeTrigger", true);
    // Consulted only for any-state transitions. One that names its own state in both "from" and
    // "to" is taken without this flag.
    t.CanTransitionToSelf = ReadFlag(entry, path, "canTransitionToSelf", false);
    return t;
}

void AnimatorGraphReader::CheckExitTimesReachable(const AnimatorTransition& t, const std::string& path) const {
    // A clip that does not loop stops at normalized time 1, so a later exit never comes.
    if (t.From == AnimatorTransition::AnyState || graph.states[t.From].Loop) return;
    for (size_t i = 0; i < t.Conditions.size(); ++i)
        if (t.Conditions[i].Kind == ConditionKind::ExitTime && t.Conditions[i].ExitTime > 1.0f)
            Fail(Child(Child(Child(path, "conditions"), i), "exitTime"),
                 "exit time above 1 is never reached: state " + Quoted(graph.states[t.From].Name) + " does not loop");
}

// The first key found among trigger, bool and exitTime picks the kind, and CheckKeys then refuses
// the keys of the others. So { "trigger": "go", "exitTime": 0.9 } fails on 'exitTime'; to combine
// them, write two conditions.
TransitionCondition AnimatorGraphReader::ReadCondition(const Json& entry, const std::string& path) const {
    if (!entry.is_object()) Fail(path, "condition must be an object");
    TransitionCondition c;
    if (entry.contains("trigger")) {
        CheckKeys(entry, path, {"trigger"});
        c.Kind = ConditionKind::Trigger;
        c.Parameter = ParameterIndex(ReadName(entry, path, "trigger"), ParameterType::Trigger, Child(path, "trigger"));
    } else if (entry.contains("bool")) {
        CheckKeys(entry, path, {"bool", "equals"});
        c.Kind = ConditionKind::Bool;
        c.Parameter = ParameterIndex(ReadName(entry, path, "bool"), ParameterType::Bool, Child(path, "bool"));
        // Mandatory, so the fallback passed to ReadFlag below is never used.
        if (!entry.contains("equals")) Fail(path, "missing 'equals'");
        c.Equals = ReadFlag(entry, path, "equals", true);
    } else if (entry.contains("exitTime")) {
        CheckKeys(entry, path, {"exitTime"});
        c.Kind = ConditionKind::ExitTime;
        c.ExitTime = ReadNumber(entry, path, "exitTime", 0.0f);
        if (c.ExitTime < 0.0f) Fail(Child(path, "exitTime"), "exit time must not be negative");
    } else {
        Fail(path, "condition needs one of 'trigger', 'bool' or 'exitTime'");
    }
    return c;
}

// Checks existence and type once at load, so the state machine can read its values by index
// without testing either again.
int AnimatorGraphReader::ParameterIndex(const std::string& name, ParameterType type, const std::string& path) const {
    int index = graph.FindParameter(name);
    if (index < 0) Fail(path, "unknown parameter " + Quoted(name));
    if (graph.parameters[index].Type != type)
        Fail(path, Quoted(name) + " is not a " + (type == ParameterType::Bool ? "bool" : "trigger"));
    return index;
}

}  // namespace engine
