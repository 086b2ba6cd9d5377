/*
 * Loads the animator graphs from the source tree's assets folder and checks that they still lead
 * from state to state as the game needs. Walk feeds a machine one Step per Update and compares the
 * state after each, so a test reads as a short story of triggers and states. The expected times
 * rest on the clip lengths and exit times in the JSON files, so editing such a file can fail a
 * test here without a code change.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "AnimTestSupport.h"

namespace engine {
namespace {

// VANTOR_SOURCE_DIR has to come from the build as a string, so the files are taken from the source
// tree and not from beside the test program.
std::string AssetPath(const std::string& name) { return std::string(VANTOR_SOURCE_DIR) + "/assets/Animations/" + name; }

// LoadFile throws when the file cannot be opened or breaks a graph rule, which fails the calling
// test with the path and place. The graph is const: machines read it but cannot change it.
std::shared_ptr<const AnimatorGraph> Load(const std::string& name) {
    return std::make_shared<const AnimatorGraph>(AnimatorGraph::LoadFile(AssetPath(name)));
}

TEST(ShippedGraphs, AllLoadWithTheirParameters) {
    struct Case {
        const char* file;
        std::vector<std::string> parameters;
    };
    for (const Case& c : {Case{"Vantor.json", {"moving", "die", "revive"}}, Case{"Hostage.json", {"moving", "die"}},
                          Case{"VantorNoise.json", {"play"}},
                          Case{"Guard.json", {"patrol", "follow", "shoot", "check_place", "die", "stand", "next_state"}}}) {
        SCOPED_TRACE(c.file);
        auto graph = Load(c.file);
        // FindParameter gives an index, negative when the name is unknown. Together with the size
        // check below, this catches a parameter that was removed, renamed or added.
        for (auto& p : c.parameters) EXPECT_GE(graph->FindParameter(p), 0) << p;
        EXPECT_EQ(graph->Parameters().size(), c.parameters.size());
    }
}

// Drives a shipped graph one Update per step: set the step's trigger or bool, update,
// check the state reached.
struct Step {
    std::string trigger;  // empty: none
    std::string state;
    float seconds = 0.1f;
};

// ASSERT_EQ leaves Walk at the first wrong state, since later steps would mean nothing, but the
// calling test goes on. Bools are set by the tests on the machine directly.
void Walk(AnimatorStateMachine& m, const std::vector<Step>& steps) {
    for (size_t i = 0; i < steps.size(); ++i) {
        if (!steps[i].trigger.empty()) m.SetTrigger(steps[i].trigger);
        m.Update(steps[i].seconds);
        ASSERT_EQ(m.CurrentState(), steps[i].state) << "step " << i << " (" << steps[i].trigger << ")";
    }
}

TEST(ShippedGraphs, VantorRunsDiesAndRevives) {
    AnimatorStateMachine m(Load("Vantor.json"));
    m.Update(0.1f);
    EXPECT_EQ(m.CurrentState(), "Idle");
    m.SetBool("moving", true);
    // Revived while still moving: back to Idle, then on to Run.
    Walk(m, {{"", "Run"}, {"die", "Death"}, {"", "Death"}, {"revive", "Idle"}, {"", "Run"}});
}

TEST(ShippedGraphs, HostageNeverLeavesDeath) {
    AnimatorStateMachine m(Load("Hostage.json"));
    // Set before the first Update, yet the first step still expects Idle: that Update enters the
    // default state without testing transitions. Run follows one Update later.
    m.SetBool("moving", true);
    Walk(m, {{"", "Idle"}, {"", "Run"}, {"die", "Death"}});
    m.SetBool("moving", false);
    Walk(m, {{"", "Death"}});
}

TEST(ShippedGraphs, NoiseRingRestartsOnEveryPlay) {
    AnimatorStateMachine m(Load("VantorNoise.json"));
    // The third step adds 0.5 s, and the second "play" then restarts the ring, so the time checked
    // next counts only the 0.1 s step since the restart.
    Walk(m, {{"", "Hidden"}, {"play", "Play"}, {"", "Play", 0.5f}, {"play", "Play"}});
    EXPECT_LT(m.NormalizedTime(), 0.5f);
    // The 0.6 s step still ends in Play, because conditions are tested before time is added. The
    // Update after it goes to Hidden.
    Walk(m, {{"", "Play", 0.6f}, {"", "Hidden"}});
}

// Runs the guard graph with a Recorder standing in for each behaviour type it names, and notes
// those names in made.
class GuardGraphTest : public testing::Test {
protected:
    GuardGraphTest()
        : machine(Load("Guard.json"), [this](const std::string& type) -> std::unique_ptr<StateBehaviour> {
              made.insert(type);
              return std::make_unique<test::Recorder>(&log);
          }) {
        // Enters Patrolling and uses up 0.1 s of it, which the timed tests below have to count.
        machine.Update(0.1f);
    }

    std::set<std::string> made;
    std::vector<std::string> log;
    // Must stay the last member: its constructor calls the factory, which writes to made and hands
    // out the address of log.
    AnimatorStateMachine machine;
};

TEST_F(GuardGraphTest, CarriesTheSevenGuardBehaviours) {
    // A set ignores order and repeats, so this compares which behaviour types the graph names, not
    // how often.
    EXPECT_EQ(made, (std::set<std::string>{"EnemyStatePatroling", "EnemyStateLooking", "EnemyStateStanding",
                                           "EnemyStateFollowing", "EnemyStateShooting", "EnemyStateCheckPlace",
                                           "EnemyStateDying"}));
    EXPECT_EQ(machine.CurrentState(), "Patrolling");
    auto& patrol = static_cast<test::Recorder&>(*machine.BehavioursOf("Patrolling").at(0));
    EXPECT_EQ(patrol.params["MinMaxDistance"].size(), 2u);
}

TEST_F(GuardGraphTest, TriggersLeadWhereTheBehavioursExpect) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // Each case starts from a fresh machine in Patrolling. The 30 s step shows that Standing does
    // not end by time alone, and the last case sends triggers that work elsewhere to show that
    // none leads out of Dying.
    const std::vector<Case> cases = {
        {"chase, shoot, lose target, give up",
         {{"follow", "Following"}, {"shoot", "Shooting"}, {"follow", "Following"}, {"patrol", "Patrolling"}}},
        {"vantor dies while shot at", {{"follow", "Following"}, {"shoot", "Shooting"}, {"patrol", "Patrolling"}}},
        {"check a place and return", {{"check_place", "CheckPlace"}, {"check_place", "CheckPlace"}, {"patrol", "Patrolling"}}},
        {"seen while checking", {{"check_place", "CheckPlace"}, {"follow", "Following"}}},
        {"tutorial hold and release", {{"stand", "Standing"}, {"", "Standing", 30.0f}, {"patrol", "Patrolling"}}},
        {"heard while standing", {{"stand", "Standing"}, {"check_place", "CheckPlace"}}},
        {"dead stays dead",
         {{"follow", "Following"}, {"die", "Dying"}, {"patrol", "Dying"}, {"follow", "Dying"}, {"stand", "Dying"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The factory makes nothing, so behaviours are skipped and the graph alone decides where
        // each trigger leads.
        AnimatorStateMachine m(Load("Guard.json"), [](const std::string&) { return nullptr; });
        m.Update(0.1f);
        Walk(m, c.steps);
    }
}

TEST_F(GuardGraphTest, PatrolAndLookAroundRoutine) {
    // The fixture's 0.1 s plus 7.8 and 0.2 make 8.1 s in Patrolling. The exit is seen one Update
    // later, so Looking comes at the third step.
    Walk(machine, {{"", "Patrolling", 7.8f}, {"", "Patrolling", 0.2f}, {"", "Looking"}, {"next_state", "Patrolling"}});
    // A look that never reaches its direction ends on its own.
    Walk(machine, {{"", "Patrolling", 8.0f}, {"", "Looking", 4.9f}, {"", "Looking", 0.2f}, {"", "Patrolling"}});
}

TEST_F(GuardGraphTest, PatrolSentToAPatrollingGuardDoesNotLinger) {
    // Every living guard gets "patrol" when the Vantor dies; a later chase must hold.
    Walk(machine, {{"patrol", "Patrolling"}, {"follow", "Following"}, {"", "Following"}});
    // Following leaves for Patrolling on "patrol", so a trigger still waiting from the first step
    // would have ended the chase by now.
    EXPECT_FALSE(machine.IsTriggerSet("patrol"));
}

TEST_F(GuardGraphTest, DeathClipPlaysOnceAndHolds) {
    Walk(machine, {{"die", "Dying", 0.6f}});
    // 0.6 s gives half the clip, so it lasts 1.2 s. The next 0.6 s completes it, and 5 s more must
    // neither loop it nor push it past 1.0.
    EXPECT_FLOAT_EQ(machine.NormalizedTime(), 0.5f);
    Walk(machine, {{"", "Dying", 0.6f}, {"", "Dying", 5.0f}});
    EXPECT_FLOAT_EQ(machine.NormalizedTime(), 1.0f);
}

}  // namespace
}  // namespace engine
