/*
 * Drives AnimatorStateMachine through small graphs with fixed time steps and checks the state
 * reached, its normalized time and the hooks that ran. Recorder behaviours write one line per hook
 * into a log owned by the test, so the order across states can be compared. The first Update
 * enters the default state and takes no transition. Later ones test the transitions first, take at
 * most one, and then advance the state they end in. That is why most tests run one Update before
 * they set a trigger.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnimTestSupport.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using test::MakeGraph;
using test::Recorder;
using Lines = std::vector<std::string>;

// A: looping 0.5 s clip; B: a 1 s clip played once; Dead reached from anywhere.
const char* kGraph = R"({
  "parameters": [ { "name": "go", "type": "trigger" }, { "name": "die", "type": "trigger" },
                  { "name": "hold", "type": "trigger" }, { "name": "moving", "type": "bool" } ],
  "defaultState": "A",
  "states": [ { "name": "A", "length": 0.5, "loop": true, "behaviours": [ "Recorder" ] },
              { "name": "B", "length": 1.0, "behaviours": [ "Recorder" ] },
              { "name": "Run", "loop": true },
              { "name": "Dead", "behaviours": [ "Recorder" ] } ],
  "transitions": [
    { "from": "A", "to": "B", "conditions": [ { "trigger": "go" } ] },
    { "from": "A", "to": "Run", "conditions": [ { "bool": "moving", "equals": true } ] },
    { "from": "Run", "to": "A", "conditions": [ { "bool": "moving", "equals": false } ] },
    { "from": "B", "to": "A", "conditions": [ { "exitTime": 1.0 } ] },
    { "from": "B", "to": "Dead", "conditions": [ { "trigger": "hold" } ], "consumeTrigger": false },
    { "from": "*", "to": "Dead", "conditions": [ { "trigger": "die" } ] }
  ] })";

// Holds one machine on kGraph whose Recorders all write to the fixture's log. Tests that need a
// second machine call Factory again and share that log.
class StateMachineTest : public testing::Test {
protected:
    StateMachineTest() : machine(MakeGraph(kGraph), Factory()) {}

    // Gives null for a type other than "Recorder". The returned function captures the fixture, so
    // it must not outlive it.
    BehaviourFactory Factory() {
        return [this](const std::string& type) -> std::unique_ptr<StateBehaviour> {
            if (type != "Recorder") return nullptr;
            return std::make_unique<Recorder>(&log);
        };
    }
    // The cast holds because Factory makes nothing but Recorders. A state without behaviours, such
    // as Run, makes at(0) throw.
    Recorder& On(const std::string& state) { return static_cast<Recorder&>(*machine.BehavioursOf(state).at(0)); }
    // The default step of 0.125 s is exact in binary, so sums do not drift. It is a quarter of A's
    // 0.5 s clip and an eighth of B's 1 s clip.
    void Run(int frames, float dt = 0.125f) {
        for (int i = 0; i < frames; ++i) machine.Update(dt);
    }

    // Must stay above machine: members are built in this order and destroyed in reverse, so the
    // log outlives the Recorders that were given its address.
    Lines log;
    AnimatorStateMachine machine;
};

TEST_F(StateMachineTest, FirstUpdateEntersDefaultThenHooksRunInOrder) {
    // Until the first Update the machine is in no state, and CurrentState answers with an empty
    // string.
    EXPECT_FALSE(machine.HasStarted());
    EXPECT_EQ(machine.CurrentState(), "");
    Run(1);
    machine.SetTrigger("go");
    Run(1);
    // Entered at 0, advanced by 0.125 / 0.5; the transition frame exits A with its time,
    // enters B at 0 and updates B in the same Update.
    EXPECT_EQ(log, (Lines{"enter A 0", "update A 0.25", "exit A 0.25", "enter B 0", "update B 0.125"}));
    EXPECT_EQ(machine.CurrentState(), "B");
}

TEST_F(StateMachineTest, TakingATransitionConsumesItsTrigger) {
    Run(1);
    machine.SetTrigger("go");
    // SetTrigger just stores the trigger; the state changes in the next Update.
    EXPECT_TRUE(machine.IsTriggerSet("go"));
    Run(1);
    EXPECT_FALSE(machine.IsTriggerSet("go"));
}

TEST_F(StateMachineTest, NonConsumingTransitionLeavesTriggerSet) {
    Run(1);
    machine.SetTrigger("go");
    Run(1);
    // B's own transition on "hold" has "consumeTrigger": false, so moving to Dead leaves the
    // trigger set.
    machine.SetTrigger("hold");
    Run(1);
    EXPECT_EQ(machine.CurrentState(), "Dead");
    EXPECT_TRUE(machine.IsTriggerSet("hold"));
}

TEST_F(StateMachineTest, UnusedTriggerWaitsUntilAStateUsesIt) {
    Run(1);
    machine.SetTrigger("go");
    Run(1);  // now in B, where "go" has no transition
    machine.SetTrigger("go");
    // B was at 0.125 after the Update that entered it, so four more bring it to 0.625, short of
    // its exit time.
    Run(4);
    EXPECT_EQ(machine.CurrentState(), "B");
    EXPECT_TRUE(machine.IsTriggerSet("go"));
    // Three updates take B from 0.625 to 1.0, the fourth finds the exit time reached and goes to
    // A, and the fifth takes the waiting "go" back to B.
    Run(5);  // B's exit time brings it back to A, where the old trigger fires at once
    EXPECT_EQ(machine.CurrentState(), "B");
    EXPECT_FALSE(machine.IsTriggerSet("go"));
}

TEST_F(StateMachineTest, ResetTriggerCancelsAPendingTrigger) {
    Run(1);
    machine.SetTrigger("go");
    machine.ResetTrigger("go");
    Run(1);
    EXPECT_EQ(machine.CurrentState(), "A");
}

TEST_F(StateMachineTest, BoolConditionsFollowTheValue) {
    Run(1);
    machine.SetBool("moving", true);
    EXPECT_TRUE(machine.GetBool("moving"));
    Run(1);
    EXPECT_EQ(machine.CurrentState(), "Run");
    Run(1);
    EXPECT_EQ(machine.CurrentState(), "Run");  // bools are not consumed and nothing else holds
    machine.SetBool("moving", false);
    Run(1);
    EXPECT_EQ(machine.CurrentState(), "A");
}

// The Update that enters B also advances it, so it counts as one of framesInB. At speed 1 each
// step adds 0.125 and eight reach 1.0; at speed 2 each adds 0.25 and four do; at speed 0.5 each
// adds 0.0625 and sixteen do.
TEST_F(StateMachineTest, ExitTimeAndSpeedScaleNormalizedTime) {
    struct Case {
        float speed;
        int framesInB;  // updates B receives before the exit time holds
    };
    for (Case c : {Case{1.0f, 8}, Case{2.0f, 4}, Case{0.5f, 16}}) {
        SCOPED_TRACE(c.speed);
        // A new machine for each case, since the speed, state and time of a used one would carry
        // over.
        AnimatorStateMachine m(MakeGraph(kGraph), Factory());
        m.SetSpeed(c.speed);
        EXPECT_EQ(m.Speed(), c.speed);
        m.Update(0.125f);
        m.SetTrigger("go");
        for (int i = 0; i < c.framesInB; ++i) m.Update(0.125f);
        // B has reached 1.0 but is still current, because the exit time was tested before this
        // Update advanced the clip. One more Update takes the transition.
        EXPECT_EQ(m.CurrentState(), "B");
        EXPECT_FLOAT_EQ(m.NormalizedTime(), 1.0f);
        EXPECT_EQ(m.CurrentStateInfo().Speed, c.speed);
        m.Update(0.125f);
        EXPECT_EQ(m.CurrentState(), "A");
    }
}

TEST_F(StateMachineTest, NormalizedTimeGrowsWhenLoopingAndHoldsWhenNot) {
    // Twelve steps of 0.25 give 3.0: a looping clip counts its rounds instead of wrapping to 0.
    Run(12);  // 1.5 s in A (0.5 s clip)
    EXPECT_FLOAT_EQ(machine.NormalizedTime(), 3.0f);
    machine.SetTrigger("hold");  // not used from A: stays for B
    machine.SetTrigger("go");
    // Speed 0 stops time but not transitions: the next Update still moves from A to B.
    machine.SetSpeed(0.0f);
    Run(1);
    EXPECT_EQ(machine.CurrentState(), "B");
    EXPECT_FLOAT_EQ(machine.NormalizedTime(), 0.0f);  // speed 0 freezes the clip
    // B leaves for Dead on "hold", so a trigger left set here would end the stay in B that the
    // next checks need.
    machine.ResetTrigger("hold");
    machine.SetSpeed(4.0f);
    // At speed 4 a step of 0.125 s adds 0.5 to B's 1 s clip.
    Run(1);
    EXPECT_FLOAT_EQ(machine.NormalizedTime(), 0.5f);
    Run(1, 0.25f);
    EXPECT_FLOAT_EQ(machine.NormalizedTime(), 1.0f);  // clamped, not 0.5 + 1.0
}

TEST_F(StateMachineTest, AnyStateTransitionDoesNotReEnterItsTarget) {
    Run(1);
    machine.SetTrigger("die");
    Run(1);
    EXPECT_EQ(machine.CurrentState(), "Dead");
    // Drops the lines of the first entry into Dead, so a second "enter Dead" could not go
    // unnoticed.
    log.clear();
    machine.SetTrigger("die");
    Run(2);
    // Dead's clip has the default length of 1 s. The Update that entered it left it at 0.125, and
    // two more give 0.25 and 0.375 with no exit or enter between them.
    EXPECT_EQ(log, (Lines{"update Dead 0.25", "update Dead 0.375"}));
    EXPECT_TRUE(machine.IsTriggerSet("die"));  // not taken, so not consumed
}

TEST(StateMachine, AnyStateTransitionFlaggedReEntersItsTarget) {
    Lines log;
    AnimatorStateMachine m(MakeGraph(R"({ "parameters": [ { "name": "play", "type": "trigger" } ],
        "defaultState": "Ring", "states": [ { "name": "Ring", "behaviours": [ "R" ] } ],
        "transitions": [ { "from": "*", "to": "Ring", "conditions": [ { "trigger": "play" } ],
                           "canTransitionToSelf": true } ] })"),
                           [&](const std::string&) { return std::make_unique<Recorder>(&log); });
    m.Update(0.5f);
    m.SetTrigger("play");
    m.Update(0.25f);
    // Re-entry runs the full exit and enter pair and restarts the clip: the last update shows
    // 0.25, where a clip that ran on would show 0.75.
    EXPECT_EQ(log, (Lines{"enter Ring 0", "update Ring 0.5", "exit Ring 0.5", "enter Ring 0", "update Ring 0.25"}));
    EXPECT_FALSE(m.IsTriggerSet("play"));
}

// Both triggers are set before the same Update. The "*" transition wins although kGraph lists it
// last, so order in the file does not decide here. "go" stays set because a transition that is not
// taken consumes nothing.
TEST_F(StateMachineTest, AnyStateTransitionsWinOverTheStatesOwn) {
    Run(1);
    machine.SetTrigger("go");
    machine.SetTrigger("die");
    Run(1);
    EXPECT_EQ(machine.CurrentState(), "Dead");
    EXPECT_TRUE(machine.IsTriggerSet("go"));
}

// Behaviours may keep state of their own, as Recorder does with its counter. Sharing one between
// machines would mix the counts, which here must stay at 3 and 1.
TEST_F(StateMachineTest, EachMachineHasItsOwnBehaviours) {
    AnimatorStateMachine other(MakeGraph(kGraph), Factory());
    EXPECT_NE(machine.BehavioursOf("A").at(0).get(), other.BehavioursOf("A").at(0).get());
    EXPECT_NE(&On("A"), &On("B"));  // and one per state
    Run(3);
    other.Update(0.125f);
    EXPECT_EQ(On("A").updates, 3);
    EXPECT_EQ(static_cast<Recorder&>(*other.BehavioursOf("A").at(0)).updates, 1);
}

TEST_F(StateMachineTest, HooksMaySetParametersOnTheirOwnMachine) {
    // A sends itself on after its first update, B re-arms the trigger as it leaves, and
    // Dead's enter hook sets a bool: all from inside the machine.
    On("A").onUpdate = [](AnimatorStateMachine& m, const StateInfo&) { m.SetTrigger("go"); };
    // B's update hook runs in the same Update that enters B, so "die" is already set when the
    // third Update tests its transitions.
    On("B").onUpdate = [](AnimatorStateMachine& m, const StateInfo&) { m.SetTrigger("die"); };
    On("B").onExit = [](AnimatorStateMachine& m, const StateInfo&) { m.SetTrigger("go"); };
    On("Dead").onEnter = [](AnimatorStateMachine& m, const StateInfo&) { m.SetBool("moving", true); };
    Run(1);
    EXPECT_EQ(machine.CurrentState(), "A");  // set during this Update: acted on in the next
    Run(1);
    EXPECT_EQ(machine.CurrentState(), "B");
    EXPECT_FALSE(machine.IsTriggerSet("go"));  // consumed before the hooks ran...
    Run(1);
    EXPECT_EQ(machine.CurrentState(), "Dead");
    EXPECT_TRUE(machine.IsTriggerSet("go"));  // ...so the exit hook's new one stays
    EXPECT_TRUE(machine.GetBool("moving"));
}

// If the nested call ran, its 1 s step would add 2.0 to A's time and write another update line.
TEST_F(StateMachineTest, UpdateFromAHookIsIgnored) {
    On("A").onEnter = [](AnimatorStateMachine& m, const StateInfo&) { m.Update(1.0f); };
    Run(1);
    EXPECT_EQ(log, (Lines{"enter A 0", "update A 0.25"}));
}

TEST_F(StateMachineTest, SetGraphExitsAndEntersTheNewDefault) {
    const char* next = R"({ "parameters": [ { "name": "moving", "type": "bool", "default": true } ],
        "defaultState": "Idle", "states": [ { "name": "Idle", "behaviours": [ "Recorder" ] } ] })";
    Run(1);
    // Differs from the new graph's default, so reading true afterwards shows that the old value
    // was not carried over.
    machine.SetBool("moving", false);
    machine.SetGraph(MakeGraph(next));
    // Outside an Update the swap happens at once: the old state exits with its time and the new
    // default is entered. Idle gets no update line until the next Update.
    EXPECT_EQ(log, (Lines{"enter A 0", "update A 0.25", "exit A 0.25", "enter Idle 0"}));
    EXPECT_EQ(machine.CurrentState(), "Idle");
    EXPECT_TRUE(machine.GetBool("moving"));  // the new graph's default
    EXPECT_EQ(machine.Graph().States().size(), 1u);
}

// No state has been entered yet, so there is none to exit, and the new default waits for the first
// Update like any other.
TEST_F(StateMachineTest, SetGraphBeforeTheFirstUpdateRunsNoHooks) {
    machine.SetGraph(MakeGraph(R"({ "defaultState": "Idle", "states": [ { "name": "Idle", "behaviours": [ "Recorder" ] } ] })"));
    EXPECT_TRUE(log.empty());
    Run(1);
    EXPECT_EQ(log, (Lines{"enter Idle 0", "update Idle 0.125"}));
}

TEST_F(StateMachineTest, SetGraphFromAHookWaitsForTheUpdateToEnd) {
    // The hook captures this by reference, so it has to live in the test body, beyond the Update
    // that calls the hook.
    auto next = MakeGraph(R"({ "defaultState": "Idle", "states": [ { "name": "Idle", "behaviours": [ "Recorder" ] } ] })");
    On("A").onEnter = [&](AnimatorStateMachine& m, const StateInfo&) { m.SetGraph(next); };
    Run(1);
    // The hook's own behaviour object must survive its hook and A's update still runs.
    EXPECT_EQ(log, (Lines{"enter A 0", "update A 0.25", "exit A 0.25", "enter Idle 0"}));
    EXPECT_EQ(machine.CurrentState(), "Idle");
}

TEST_F(StateMachineTest, UnknownParametersWarnAndChangeNothing) {
    // The log is reached through static calls, so lines left by an earlier test could satisfy the
    // checks below.
    Log::Clear();
    machine.SetTrigger("jump");
    machine.SetBool("go", true);  // a trigger, not a bool
    // Reading an unknown bool gives false along with the warning.
    EXPECT_FALSE(machine.GetBool("flying"));
    EXPECT_TRUE(Log::Contains("Animator test.json: unknown parameter 'jump'"));
    EXPECT_TRUE(Log::Contains("Animator test.json: parameter 'go' is not a bool"));
    EXPECT_TRUE(Log::Contains("Animator test.json: unknown parameter 'flying'"));
    EXPECT_FALSE(machine.IsTriggerSet("go"));
    // Two more updates show that none of the refused calls left something behind that moves A on.
    Run(2);
    EXPECT_EQ(machine.CurrentState(), "A");
}

TEST(StateMachine, BehaviourTheFactoryCannotMakeIsSkippedWithAWarning) {
    Log::Clear();
    Lines log;
    AnimatorStateMachine m(MakeGraph(R"({ "defaultState": "S", "states": [ { "name": "S",
        "behaviours": [ "Missing", { "type": "R", "params": { "turn": 90 } } ] } ] })"),
                           [&](const std::string& type) -> std::unique_ptr<StateBehaviour> {
                               if (type == "R") return std::make_unique<Recorder>(&log);
                               return nullptr;
                           });
    // The warning is already there before the first Update, because behaviours are made when the
    // machine is built.
    EXPECT_TRUE(Log::Contains("Animator test.json: unknown behaviour 'Missing' on state 'S'"));
    // The failed behaviour leaves no null entry: the list holds one item, and the second one from
    // the JSON moves up to index 0.
    ASSERT_EQ(m.BehavioursOf("S").size(), 1u);
    // The params written in the graph reach the behaviour object that the factory made.
    EXPECT_EQ(static_cast<Recorder&>(*m.BehavioursOf("S")[0]).params["turn"], 90);
    m.Update(0.5f);
    EXPECT_EQ(log, (Lines{"enter S 0", "update S 0.5"}));
}

}  // namespace
}  // namespace engine
