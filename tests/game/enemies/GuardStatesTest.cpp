// The guard's behaviour states on a stand-in guard: no world, no level, no controller.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/anim/AnimatorGraph.h"
#include "engine/anim/AnimatorStateMachine.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "game/enemies/EnemyStateFactory.h"
#include "game/enemies/GuardBody.h"
#include "game/model/settings/EnemySettings.h"

namespace {

using engine::Node;
using engine::Vec3;

// Records what the states asked of their guard.
class StandInGuard : public Vantor::GuardBody {
public:
    Node body{"Enemy_7"};
    // Tests set the tuning before the machine is built, and states get it by reference through
    // Tuning().
    Vantor::EnemySettings tuning;
    // Null means nobody to chase. The pointer is not owned: it must refer to a node that outlives
    // the machine.
    Node* chased = nullptr;
    Node* shootable = nullptr;
    bool alerted = false;
    int shots = 0;
    int disabled = 0;

    // States turn this very node, which lets a test read the resulting yaw straight from
    // guard.body.
    Node& Body() override { return body; }
    const Vantor::EnemySettings& Tuning() const override { return tuning; }
    Vantor::MovingComponent* Movement() const override { return nullptr; }
    Vec3 LookDirection() const override { return body.Forward(); }
    // Keeps only the latest request, so the tests check it once while the state runs and again
    // after it has been left.
    void SetConeAlerted(bool on) override { alerted = on; }
    Node* ShootableTarget() const override { return shootable; }
    Node* ChaseTarget() const override { return chased; }
    void FireAt(Node&) override { ++shots; }
    // A count rather than a flag, so that a second call would fail the test as well as a missing
    // one.
    void Disable() override { ++disabled; }
};

// One state under test; its triggers lead to empty states named after them.
std::unique_ptr<engine::AnimatorStateMachine> MachineFor(const std::string& stateType, StandInGuard& guard) {
    // The state type is spliced in between two raw strings. Only UnderTest has outgoing
    // transitions, so once a trigger fires the machine stays where it landed, and CurrentState()
    // names that trigger.
    const std::string json = R"({
      "parameters": [ { "name": "patrol", "type": "trigger" }, { "name": "shoot", "type": "trigger" },
                      { "name": "follow", "type": "trigger" } ],
      "defaultState": "UnderTest",
      "states": [ { "name": "UnderTest", "loop": true, "behaviours": [ { "type": ")" + stateType + R"(" } ] },
                  { "name": "patrol" }, { "name": "shoot" }, { "name": "follow" } ],
      "transitions": [
        { "from": "UnderTest", "to": "patrol", "conditions": [{ "trigger": "patrol" }] },
        { "from": "UnderTest", "to": "shoot", "conditions": [{ "trigger": "shoot" }] },
        { "from": "UnderTest", "to": "follow", "conditions": [{ "trigger": "follow" }] } ]
    })";
    auto graph = std::make_shared<const engine::AnimatorGraph>(engine::AnimatorGraph::Parse(json, "test graph"));
    // The factory receives the bare address of the guard, so the guard must outlive the machine.
    // Each test declares it first, which destroys it last.
    return std::make_unique<engine::AnimatorStateMachine>(graph, Vantor::MakeEnemyStateFactory(&guard));
}

// Steps the machine `frames` times at 60 frames a second.
void Advance(engine::AnimatorStateMachine& machine, int frames) {
    // The same step goes into the global clock and into Update, so code that reads either one sees
    // the same time pass.
    constexpr float kDt = 1.0f / 60.0f;
    engine::Time::deltaTime = kDt;
    for (int i = 0; i < frames; ++i) machine.Update(kDt);
}

TEST(GuardStatesTest, FollowingRedsTheConeChasesThenGivesUpAfterFollowingTime) {
    StandInGuard guard;
    Node vantor{"Vantor"};
    guard.chased = &vantor;
    // Half a second is 30 frames. The 1 + 40 frames stepped below last about 0.68 s, which leaves
    // some ten frames to spare for the change of state.
    guard.tuning.FollowingTime = 0.5f;
    auto machine = MachineFor("EnemyStateFollowing", guard);
    Advance(*machine, 1);
    EXPECT_EQ(machine->CurrentState(), "UnderTest");
    EXPECT_TRUE(guard.alerted);
    Advance(*machine, 40);
    EXPECT_EQ(machine->CurrentState(), "patrol");
    EXPECT_FALSE(guard.alerted);
}

TEST(GuardStatesTest, FollowingShootsOnceATargetIsInReach) {
    StandInGuard guard;
    Node vantor{"Vantor"};
    guard.chased = &vantor;
    // Ten seconds are 600 frames. The seven stepped here cannot run that out, so only the target
    // coming into reach can end the state.
    guard.tuning.FollowingTime = 10.0f;
    auto machine = MachineFor("EnemyStateFollowing", guard);
    Advance(*machine, 5);
    EXPECT_EQ(machine->CurrentState(), "UnderTest");
    guard.shootable = &vantor;
    Advance(*machine, 2);
    EXPECT_EQ(machine->CurrentState(), "shoot");
}

TEST(GuardStatesTest, ShootingWithNothingToShootFollowsAgainAndNeverFires) {
    StandInGuard guard;
    // Without a reload wait, a shot count of zero can only be due to the missing target.
    guard.tuning.ReloadTime = 0.0f;
    auto machine = MachineFor("EnemyStateShooting", guard);
    Advance(*machine, 1);
    EXPECT_TRUE(guard.alerted);
    Advance(*machine, 2);
    EXPECT_EQ(machine->CurrentState(), "follow");
    EXPECT_EQ(guard.shots, 0);
    EXPECT_FALSE(guard.alerted);
}

TEST(GuardStatesTest, ShootingTurnsTowardItsTargetAtItsTurnSpeed) {
    StandInGuard guard;
    Node target{"Vantor"};
    target.SetPosition({10, 0, 0});
    guard.shootable = &target;
    guard.tuning.ReloadTime = 100.0f;  // no shot: only the turn is under test
    auto machine = MachineFor("EnemyStateShooting", guard);
    // The guard's body stays at the origin, so the target's position doubles as the direction to
    // it.
    const float wanted = engine::DirectionToYaw(target.Position());
    // The first frame enters the state; the yaw is sampled after it so that the next frame
    // measures a turn already under way.
    Advance(*machine, 1);
    const float before = guard.body.Yaw();
    Advance(*machine, 1);  // one frame's turn: 360 degrees a second
    // 360 degrees a second at 60 frames is 6 degrees a frame, or less if the target is nearer than
    // that. DeltaAngle keeps the difference right across the wrap at a full circle.
    EXPECT_NEAR(std::abs(engine::DeltaAngle(before, guard.body.Yaw())),
                std::min(6.0f, std::abs(engine::DeltaAngle(before, wanted))), 1e-3);
    // Sixty frames allow 360 degrees of turning, more than the 180 that any target can need, so
    // the yaw must have settled without overshooting.
    Advance(*machine, 60);
    EXPECT_NEAR(engine::DeltaAngle(guard.body.Yaw(), wanted), 0.0f, 1e-3);
    EXPECT_EQ(guard.shots, 0);
}

TEST(GuardStatesTest, DyingTakesTheGuardOutOfPlayOnEntering) {
    StandInGuard guard;
    auto machine = MachineFor("EnemyStateDying", guard);
    Advance(*machine, 1);
    EXPECT_EQ(guard.disabled, 1);
}

}  // namespace
