// The shipped guard graph against the behaviours and triggers the code relies on.
#include <set>
#include <string>

#include "engine/anim/AnimatorGraph.h"
#include "game/enemies/EnemyStateFactory.h"
#include "tests/game/enemies/EnemyFixture.h"

namespace enemytest {
namespace {

// Reads the graph from the shipped JSON and inspects it as data: no world, guard or animator runs
// here. Googletest makes a new fixture object for each test, so the graph is loaded afresh every
// time.
class GuardGraphTest : public ::testing::Test {
protected:
    engine::AnimatorGraph graph = engine::AnimatorGraph::LoadFile(VANTOR_SOURCE_DIR "/assets/Animations/Guard.json");

    int State(const std::string& name) const { return graph.FindState(name); }
    // The state a trigger leads to from `from`, checking any-state transitions first; -1 if none.
    int Target(const std::string& from, const std::string& trigger) const {
        // Answers from the structure of the graph alone. A transition counts as soon as one of its
        // conditions is this trigger; further conditions on it are not evaluated.
        int p = graph.FindParameter(trigger);
        int s = State(from);
        auto leads = [&](int t) {
            for (auto& c : graph.Transitions()[t].Conditions)
                if (c.Kind == engine::ConditionKind::Trigger && c.Parameter == p) return true;
            return false;
        };
        // An any-state transition that leads back to the starting state is passed over, so a
        // trigger that would merely re-enter the state does not count as a way out.
        for (int t : graph.AnyStateTransitions())
            if (leads(t) && graph.Transitions()[t].To != s) return graph.Transitions()[t].To;
        for (int t : graph.TransitionsFrom(s))
            if (leads(t)) return graph.Transitions()[t].To;
        return -1;
    }
};

TEST_F(GuardGraphTest, EveryBehaviourIsOneOfTheSevenGuardStates) {
    // The behaviours made here are only compared with null and never run, so the factory gets a
    // null argument.
    auto factory = Vantor::MakeEnemyStateFactory(nullptr);
    std::set<std::string> used;
    for (auto& s : graph.States())
        for (auto& b : s.Behaviours) {
            EXPECT_NE(factory(b.Type), nullptr) << b.Type;
            used.insert(b.Type);
        }
    // Comparing whole sets fails both for a behaviour missing from the graph and for an extra one.
    // A type used by several states still counts once.
    EXPECT_EQ(used, (std::set<std::string>{"EnemyStatePatroling", "EnemyStateLooking", "EnemyStateStanding",
                                           "EnemyStateFollowing", "EnemyStateShooting", "EnemyStateCheckPlace",
                                           "EnemyStateDying"}));
    EXPECT_EQ(factory("EnemyStateNope"), nullptr);
}

// Each row names a starting state, a trigger and the state it must lead to. Renaming a state or a
// trigger in the graph breaks the matching row, and the trace shows which one.
TEST_F(GuardGraphTest, TriggersLeadWhereTheGuardsCodeExpects) {
    struct Case {
        const char* from;
        const char* trigger;
        const char* to;
    };
    for (const Case& c : std::vector<Case>{{"Patrolling", "follow", "Following"},
                                           {"Looking", "follow", "Following"},
                                           {"Shooting", "follow", "Following"},
                                           {"Following", "shoot", "Shooting"},
                                           {"Following", "patrol", "Patrolling"},
                                           {"Shooting", "patrol", "Patrolling"},
                                           {"CheckPlace", "patrol", "Patrolling"},
                                           {"Standing", "patrol", "Patrolling"},
                                           {"Patrolling", "check_place", "CheckPlace"},
                                           {"Patrolling", "stand", "Standing"},
                                           {"Looking", "next_state", "Patrolling"},
                                           {"Shooting", "die", "Dying"},
                                           {"CheckPlace", "die", "Dying"}}) {
        SCOPED_TRACE(std::string(c.from) + " + " + c.trigger);
        EXPECT_EQ(Target(c.from, c.trigger), State(c.to));
    }
    // Death is final: no trigger tried here leads out of it. An any-state die transition into
    // Dying would be skipped by Target, so a second die gives -1 as well.
    EXPECT_EQ(Target("Dying", "patrol"), -1);
    EXPECT_EQ(Target("Dying", "die"), -1);
}

TEST_F(GuardGraphTest, PatrolAndLookAroundAlternateOnTimedTransitions) {
    // Finds the first transition whose sole condition is the exit time. One that also waits for a
    // trigger or a parameter does not count, because it would not fire by time alone.
    auto timed = [&](const std::string& from) {
        for (int t : graph.TransitionsFrom(State(from))) {
            auto& tr = graph.Transitions()[t];
            if (tr.Conditions.size() == 1 && tr.Conditions[0].Kind == engine::ConditionKind::ExitTime) return tr.To;
        }
        return -1;
    };
    EXPECT_EQ(graph.DefaultState(), State("Patrolling"));
    EXPECT_EQ(timed("Patrolling"), State("Looking"));
    EXPECT_EQ(timed("Looking"), State("Patrolling"));
    // A looping death state would start its animation over on a guard that stays dead.
    EXPECT_FALSE(graph.States()[State("Dying")].Loop);
}

}  // namespace
}  // namespace enemytest
