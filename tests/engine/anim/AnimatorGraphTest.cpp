/*
 * Checks how AnimatorGraph turns JSON text into parameters, states and transitions, and what it
 * throws when the text breaks a rule. One test parses a valid graph and reads back both written
 * values and defaults. A table of broken graphs then goes through a single parameterized test that
 * compares the whole exception text. WithStates and WithTransition wrap a fragment in an otherwise
 * valid graph, so the parser gets as far as the fragment and reports that. The last test takes the
 * LoadFile route with a path that cannot be opened.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/anim/AnimatorGraph.h"

namespace engine {
namespace {

// What the JSON leaves out matters as much as what it holds: state A gives no length or loop and
// the first transition gives neither flag, so their checks pin the defaults. The "_note" key is
// accepted, while a misspelt key is refused in the table below.
TEST(AnimatorGraph, ReadsEveryFieldWithDefaults) {
    auto g = AnimatorGraph::Parse(R"({
        "_note": "ignored",
        "parameters": [ { "name": "moving", "type": "bool", "default": true }, { "name": "go", "type": "trigger" } ],
        "defaultState": "B",
        "states": [ { "name": "A" },
                    { "name": "B", "length": 0.5, "loop": true,
                      "behaviours": [ "Plain", { "type": "Tuned", "params": { "speed": 90 } } ] } ],
        "transitions": [ { "from": "A", "to": "B", "conditions": [ { "trigger": "go" }, { "exitTime": 0.5 } ] },
                         { "from": "*", "to": "A", "conditions": [ { "bool": "moving", "equals": false } ],
                           "consumeTrigger": false, "canTransitionToSelf": true } ]
    })", "g.json");
    EXPECT_EQ(g.Source(), "g.json");
    ASSERT_EQ(g.Parameters().size(), 2u);
    EXPECT_TRUE(g.Parameters()[0].Default);
    EXPECT_EQ(g.Parameters()[1].Type, ParameterType::Trigger);
    // States are known by their position in the file, so "B", the second entry, resolves to index
    // 1.
    EXPECT_EQ(g.DefaultState(), 1);
    EXPECT_EQ(g.States()[0].Length, 1.0f);
    EXPECT_FALSE(g.States()[0].Loop);
    // ASSERT stops the test here on a wrong size, because the next line indexes element 1.
    ASSERT_EQ(g.States()[1].Behaviours.size(), 2u);
    // A behaviour may be a bare type name or an object with "params"; the second form is entry 1
    // and its params stay readable as JSON.
    EXPECT_EQ(g.States()[1].Behaviours[1].Params["speed"], 90);
    // Both lists hold indexes into Transitions(). Transition 0 leaves state 0, and the "*"
    // transition is kept out of A's own list.
    EXPECT_EQ(g.TransitionsFrom(0), (std::vector<int>{0}));
    EXPECT_EQ(g.AnyStateTransitions(), (std::vector<int>{1}));
    const AnimatorTransition& first = g.Transitions()[0];
    EXPECT_TRUE(first.ConsumeTrigger);
    EXPECT_FALSE(first.CanTransitionToSelf);
    ASSERT_EQ(first.Conditions.size(), 2u);
    EXPECT_EQ(first.Conditions[1].Kind, ConditionKind::ExitTime);
    EXPECT_EQ(first.Conditions[1].ExitTime, 0.5f);
    const AnimatorTransition& any = g.Transitions()[1];
    // "*" is stored as a marker value in From, not as the index of a state.
    EXPECT_EQ(any.From, AnimatorTransition::AnyState);
    EXPECT_FALSE(any.ConsumeTrigger);
    EXPECT_TRUE(any.CanTransitionToSelf);
    EXPECT_FALSE(any.Conditions[0].Equals);
}

// One row of the error table: a graph that must be refused and the message it must give.
struct BadGraph {
    // Becomes part of the gtest case name, so it must be unique and use only letters, digits and
    // underscores.
    const char* name;
    std::string json;
    std::string message;  // full text after "bad.json: "
};

class AnimatorGraphErrors : public testing::TestWithParam<BadGraph> {};

// The message has three parts: the source name given to Parse, the place as a slash-separated
// path, and the problem. Comparing the full text makes the wording and the place part of what is
// tested.
TEST_P(AnimatorGraphErrors, NameFileAndPlace) {
    try {
        AnimatorGraph::Parse(GetParam().json, "bad.json");
        // Without this line a graph that Parse accepts would pass, as no check would have run.
        FAIL() << "accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "bad.json: " + GetParam().message);
    }
}

// A valid frame around the part under test keeps each case to the fault it shows.
std::string WithStates(const std::string& states, const std::string& rest = "") {
    // The frame declares one trigger and one bool, so a case can name a parameter of the right or
    // the wrong type. The states passed in need an "A" for the default state to resolve, and rest
    // must bring its own leading comma.
    return R"({ "parameters": [ { "name": "go", "type": "trigger" }, { "name": "on", "type": "bool" } ],
               "defaultState": "A", "states": )" + states + rest + "}";
}
// A plays once and B loops. UnreachableExitTime depends on that: an exit time of 2 from A can
// never come, because A's time stops at 1.
std::string WithTransition(const std::string& transition) {
    return WithStates(R"([ { "name": "A" }, { "name": "B", "loop": true } ])", R"(, "transitions": [ )" + transition + " ]");
}

// Places count array entries from 0, so the second state's name is /states/1/name. A missing key
// is reported at the object that lacks it, as with 'equals' at /transitions/0/conditions/0, while
// a bad value is reported at the value itself. In NotJson, byte 3 is the "s" of the unquoted key,
// after the brace and the space.
INSTANTIATE_TEST_SUITE_P(
    Validation, AnimatorGraphErrors,
    testing::Values(
        BadGraph{"NotJson", "{ states: ", "/: not valid JSON (at byte 3)"},
        BadGraph{"NotObject", "[]", "/: graph must be a JSON object"},
        BadGraph{"MissingDefault", R"({ "states": [ { "name": "A" } ] })", "/: missing 'defaultState'"},
        BadGraph{"UnknownDefault", R"({ "defaultState": "X", "states": [ { "name": "A" } ] })",
                 "/defaultState: unknown state 'X'"},
        BadGraph{"NoStates", R"({ "defaultState": "A", "states": [] })", "/states: a graph needs at least one state"},
        BadGraph{"DuplicateState", WithStates(R"([ { "name": "A" }, { "name": "A" } ])"),
                 "/states/1/name: duplicate state 'A'"},
        BadGraph{"ReservedName", WithStates(R"([ { "name": "A" }, { "name": "*" } ])"),
                 "/states/1/name: \"*\" is reserved for any-state transitions"},
        BadGraph{"ZeroLength", WithStates(R"([ { "name": "A", "length": 0 } ])"),
                 "/states/0/length: clip length must be above 0"},
        BadGraph{"UnknownKey", WithStates(R"([ { "name": "A", "lenght": 2 } ])"),
                 "/states/0/lenght: unknown key 'lenght'"},
        BadGraph{"BadBehaviour", WithStates(R"([ { "name": "A", "behaviours": [ 3 ] } ])"),
                 "/states/0/behaviours/0: behaviour must be a type name or an object"},
        BadGraph{"DuplicateParameter",
                 R"({ "parameters": [ { "name": "p", "type": "bool" }, { "name": "p", "type": "trigger" } ],
                      "defaultState": "A", "states": [ { "name": "A" } ] })",
                 "/parameters/1/name: duplicate parameter 'p'"},
        BadGraph{"BadParameterType",
                 R"({ "parameters": [ { "name": "p", "type": "int" } ], "defaultState": "A", "states": [ { "name": "A" } ] })",
                 "/parameters/0/type: type must be \"bool\" or \"trigger\", not 'int'"},
        BadGraph{"ResetOfABool", WithStates(R"([ { "name": "A" } ])", R"(, "resetOnStateEnter": [ "on" ])"),
                 "/resetOnStateEnter/0: 'on' is not a trigger parameter"},
        BadGraph{"ResetOfNothing", WithStates(R"([ { "name": "A" } ])", R"(, "resetOnStateEnter": [ 4 ])"),
                 "/resetOnStateEnter/0: must be a trigger name"},
        BadGraph{"UnknownFromState", WithTransition(R"({ "from": "C", "to": "B", "conditions": [ { "trigger": "go" } ] })"),
                 "/transitions/0/from: unknown state 'C'"},
        BadGraph{"UnknownToState", WithTransition(R"({ "from": "*", "to": "C", "conditions": [ { "trigger": "go" } ] })"),
                 "/transitions/0/to: unknown state 'C'"},
        BadGraph{"UnknownTrigger", WithTransition(R"({ "from": "A", "to": "B", "conditions": [ { "trigger": "jump" } ] })"),
                 "/transitions/0/conditions/0/trigger: unknown parameter 'jump'"},
        BadGraph{"BoolAsTrigger", WithTransition(R"({ "from": "A", "to": "B", "conditions": [ { "trigger": "on" } ] })"),
                 "/transitions/0/conditions/0/trigger: 'on' is not a trigger"},
        BadGraph{"BoolWithoutValue", WithTransition(R"({ "from": "A", "to": "B", "conditions": [ { "bool": "on" } ] })"),
                 "/transitions/0/conditions/0: missing 'equals'"},
        BadGraph{"NoConditions", WithTransition(R"({ "from": "A", "to": "B", "conditions": [] })"),
                 "/transitions/0/conditions: a transition needs at least one condition"},
        BadGraph{"EmptyCondition", WithTransition(R"({ "from": "A", "to": "B", "conditions": [ {} ] })"),
                 "/transitions/0/conditions/0: condition needs one of 'trigger', 'bool' or 'exitTime'"},
        BadGraph{"UnreachableExitTime", WithTransition(R"({ "from": "A", "to": "B", "conditions": [ { "exitTime": 2 } ] })"),
                 "/transitions/0/conditions/0/exitTime: exit time above 1 is never reached: state 'A' does not loop"}),
    [](const testing::TestParamInfo<BadGraph>& info) { return info.param.name; });

// A file that cannot be opened gives the same message shape as a parse error: the path takes the
// place of the source name, and "/" stands for the whole document.
TEST(AnimatorGraph, MissingFileNamesThePath) {
    try {
        AnimatorGraph::LoadFile("/nonexistent/Guard.json");
        FAIL() << "loaded";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "/nonexistent/Guard.json: /: cannot open the file");
    }
}

}  // namespace
}  // namespace engine
