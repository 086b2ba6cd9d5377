// The guard's behaviour states driven through its real template and default graph.
#include <cmath>
#include <vector>

#include "engine/anim/AnimatorGraph.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/characters/MovingComponent.h"
#include "game/enemies/EnemyStateDying.h"
#include "game/enemies/EnemyStateLooking.h"
#include "game/enemies/EnemyStatePatroling.h"
#include "game/enemies/Vision.h"
#include "game/enemies/VisionDetector2D.h"
#include "game/enemies/Weapon.h"
#include "game/model/Utils.h"
#include "tests/game/enemies/EnemyFixture.h"

namespace enemytest {
namespace {

using Vantor::EnemyController;

// Hub shots, with the game time they were fired at.
struct ShotLog {
    std::vector<double> times;
    // The handler keeps a pointer to this log, so the log must stay at the same address once
    // attached.
    void Attach() {
        Vantor::VantorEvents::Instance->EnemyFired.Subscribe(this, "shots", [this](Vantor::EnemyController*) {
            times.push_back(engine::Time::time);
        });
    }
};

// Lets tests look inside the guard's state machine: Behaviour fetches the object behind a state,
// and UseGraph swaps in a smaller graph. Tests mostly wait for a state by name with a time limit,
// then check the log, the timing or the parts that state controls.
class EnemyBehaviourTest : public EnemyFixture {
protected:
    // Looks at the first behaviour of the state only. The result is null when the state has none
    // or when the first one is of another type.
    template <class T>
    static T* Behaviour(EnemyController* e, const std::string& state) {
        auto& list = e->animator->Machine()->BehavioursOf(state);
        return list.empty() ? nullptr : dynamic_cast<T*>(list.front().get());
    }
    // The guard's graph replaced by one made for the test; behaviours come from the guard's factory.
    static void UseGraph(EnemyController* e, const std::string& json) {
        e->animator->Machine()->SetGraph(
            std::make_shared<const engine::AnimatorGraph>(engine::AnimatorGraph::Parse(json, "test graph")));
    }
};

TEST_F(EnemyBehaviourTest, InitNamesTheGuardCopiesItsVisionAndReplacesTheModel) {
    BuildLevel({});
    auto settings = GuardSettings();
    // Range and angle are set on the record before the spawn, so finding 9 and 40 in the detector
    // shows that they came from it.
    settings->VisionRange = 9;
    settings->VisionAngle = 40;
    EnemyController* e = SpawnGuard(settings, {0, 0, 0}, 0);
    Step();
    // The guard has already run a frame when this call comes. The checks below want its outcome:
    // index 3 in the name and a single model in the container.
    e->Init(settings, 3);
    Step();

    EXPECT_EQ(e->node().name, "Enemy_3");
    EXPECT_EQ(e->Index(), 3);
    // The cone, the detector and the gun read the guard type's one record.
    EXPECT_EQ(e->visionVisual->settings, settings);
    EXPECT_EQ(e->visionDetector->settings, settings);
    EXPECT_EQ(e->weapon->settings, settings);
    EXPECT_EQ(e->visionDetector->Range(), 9);
    EXPECT_EQ(e->visionDetector->Angle(), 40);
    ASSERT_EQ(e->skinContainer->ChildCount(), 1u);
    Node* model = e->skinContainer->Child(0);
    EXPECT_EQ(model->localScale, (Vec3{1, 1, 1}));
    EXPECT_EQ(&e->animator->node(), model);
    ASSERT_NE(e->weapon->Muzzle(), nullptr);
    EXPECT_EQ(e->weapon->Muzzle()->name, "BulletContainer");
    // A muzzle still belonging to a replaced model would fail here, as it would not lie below the
    // current one.
    EXPECT_TRUE(e->weapon->Muzzle()->IsDescendantOf(model));
    EXPECT_EQ(State(e), "Patrolling");
}

TEST_F(EnemyBehaviourTest, TriggersAreLoggedWithTheGuardsName) {
    BuildLevel({});
    EnemyController* e = SpawnGuard(GuardSettings(), {0, 0, 0}, 0, 2);
    e->SetAnimationTrigger("stand");
    // The log line is written by the call itself, before any frame runs; the state changes only in
    // the frames stepped afterwards.
    EXPECT_EQ(LogCount("Enemy - SetAnimationTrigger Enemy_2 set trigger stand"), 1);
    Step(2);
    EXPECT_EQ(State(e), "Standing");
    EXPECT_EQ(LogCount("EnemyState ENTER - Standing  Enemy_2"), 1);
}

TEST_F(EnemyBehaviourTest, SeenVantorIsChasedThenShotAfterTheReloadTime) {
    BuildLevel({});
    auto settings = GuardSettings();  // range 7, weapon 5.5, reload 0.7
    EnemyController* e = SpawnGuard(settings, {0, 0, -6}, 0);
    // 6.5 units from the guard: inside the vision range of 7 but outside the weapon distance of
    // 5.5, so the guard has to chase before it can shoot.
    MakeVantor({0, 0, 0.5f});
    int detections = 0;
    e->VantorDetected.Subscribe(this, "count", [&] { ++detections; });
    ShotLog shots;
    shots.Attach();

    ASSERT_TRUE(StepUntil([&] { return State(e) == "Following"; }, 0.5f));
    EXPECT_EQ(detections, 1);
    EXPECT_EQ(LogCount("Enemy - SetAnimationTrigger Enemy_0 set trigger follow"), 1);
    EXPECT_TRUE(e->visionVisual->IsAlerted());

    ASSERT_TRUE(StepUntil([&] { return State(e) == "Shooting"; }, 3.0f));
    double shootingSince = engine::Time::time - kDt;  // entered in the frame just stepped
    EXPECT_LT(Vantor::Utils::GetDistance2D(e->node().Position(), vantor->node().Position()), settings->WeaponDistance);
    // Entering the state fires nothing; the first shot comes only after a full reload time.
    EXPECT_TRUE(shots.times.empty());

    ASSERT_TRUE(StepUntil([&] { return shots.times.size() >= 2; }, 3.0f));
    // Frames are discrete, so a shot may land up to a frame or so away from the exact time. The
    // margin is one and a half frames.
    EXPECT_NEAR(shots.times[0] - shootingSince, settings->ReloadTime, 1.5 * kDt);
    EXPECT_NEAR(shots.times[1] - shots.times[0], settings->ReloadTime, 1.5 * kDt);
    EXPECT_EQ(LogCount("EnemyState ENTER - Shooting  Enemy_0"), 1);
    // Gives the bullets time to reach the Vantor, since a shot is logged when fired and not when
    // it hits.
    StepSeconds(0.5f);
    EXPECT_GE(vantorHits->hits, 1);
    EXPECT_EQ(vantorHits->lastDamage, e->weapon->settings->Damage);
}

TEST_F(EnemyBehaviourTest, TargetLostBeforeTheReloadSendsTheGuardBackToFollowingWithoutAShot) {
    BuildLevel({{{0, 1, 3}, {8, 2, 1}}});  // a wall to hide behind
    EnemyController* e = SpawnGuard(GuardSettings(), {0, 0, 0}, 0);
    MakeVantor({0, 0, 2.0f});
    ShotLog shots;
    shots.Attach();
    ASSERT_TRUE(StepUntil([&] { return State(e) == "Shooting"; }, 1.0f));
    // Ten frames have to stay shorter than the reload time, or a shot would be logged and the
    // check for none would fail.
    Step(10);
    vantor->node().SetPosition({0, 0, 5});  // behind the wall
    Step(2);
    EXPECT_EQ(State(e), "Following");
    EXPECT_TRUE(shots.times.empty());
    EXPECT_EQ(LogCount("EnemyState EXIT - Shooting  Enemy_0"), 1);
}

TEST_F(EnemyBehaviourTest, FollowingEndsAfterFollowingTimeEvenWhileTheVantorIsInView) {
    BuildLevel({});
    auto settings = GuardSettings();
    settings->FollowingTime = 0.5f;
    settings->WeaponDistance = 0.0f;  // nothing is ever shootable
    EnemyController* e = SpawnGuard(settings, {0, 0, 0}, 0);
    MakeVantor({0, 0, 6.5f});  // still in view when the chase ends
    ASSERT_TRUE(StepUntil([&] { return State(e) == "Following"; }, 0.5f));
    // Measured from the frame in which Following was first seen, hence the wider margin of two and
    // a half frames below.
    double since = engine::Time::time;
    ASSERT_TRUE(StepUntil([&] { return State(e) != "Following"; }, 2.0f));
    EXPECT_EQ(State(e), "Patrolling");
    EXPECT_NEAR(engine::Time::time - since, 0.5, 2.5 * kDt);
    // The Vantor is still detected, which shows that the chase ended by its time limit and not by
    // losing sight. The alert on the cone goes off all the same.
    EXPECT_TRUE(e->visionDetector->IsDetecting());
    EXPECT_FALSE(e->visionVisual->IsAlerted());
}

TEST_F(EnemyBehaviourTest, ZeroFollowingTimeReturnsToPatrolOnTheFirstFrame) {
    BuildLevel({});
    auto settings = GuardSettings();
    settings->FollowingTime = 0.0f;
    EnemyController* e = SpawnGuard(settings, {0, 0, 0}, 0);
    // At 6 units the Vantor is seen but is beyond the default weapon distance, so the guard enters
    // Following and does not go on to Shooting.
    MakeVantor({0, 0, 6});
    ASSERT_TRUE(StepUntil([&] { return State(e) == "Following"; }, 0.5f));
    // With a limit of zero the time is already up in the first frame of the chase, so one step
    // must be enough.
    Step();
    EXPECT_EQ(State(e), "Patrolling");
}

TEST_F(EnemyBehaviourTest, VantorDeathSendsEveryGuardBackToPatrol) {
    BuildLevel({});
    EnemyController* chaser = SpawnGuard(GuardSettings(), {0, 0, 0}, 0, 0);
    // About 9.4 units from the Vantor, beyond its vision range, so this guard has nothing to
    // chase. The news of the death must leave it patrolling.
    EnemyController* idle = SpawnGuard(GuardSettings(), {8, 0, 8}, 180, 1);
    MakeVantor({0, 0, 3});
    ASSERT_TRUE(StepUntil([&] { return State(chaser) == "Shooting"; }, 1.5f));
    // Cleared before the guards are told, so a guard that reads it while handling the news already
    // finds the Vantor dead.
    vantor->alive = false;
    for (EnemyController* g : {chaser, idle}) g->VantorDied();
    Step(2);
    EXPECT_EQ(State(chaser), "Patrolling");
    EXPECT_EQ(State(idle), "Patrolling");
    // The shooter had its agent switched off; patrolling walks again.
    EXPECT_TRUE(chaser->node().GetComponent<engine::NavMeshAgent>()->Enabled());
}

TEST_F(EnemyBehaviourTest, LeavingPatrolStopsTheArrivalHandler) {
    BuildLevel({});
    EnemyController* e = SpawnGuard(GuardSettings(), {0, 0, 0}, 0);
    Step();
    // Patrolling holds exactly one subscription. If it outlived the state, arrivals would still be
    // answered as patrol arrivals while the guard is standing.
    EXPECT_EQ(e->movingComponent->MovingFinished.Count(), 1u);
    e->SetAnimationTrigger("stand");
    Step();
    EXPECT_EQ(State(e), "Standing");
    EXPECT_EQ(e->movingComponent->MovingFinished.Count(), 0u);
}

TEST_F(EnemyBehaviourTest, PatrolWithoutAnyMeshPointHeadsForTheOriginAndSaysSo) {
    BuildLevel({});
    // Far outside the level, so no mesh point lies within reach of the guard.
    EnemyController* e = SpawnGuard(GuardSettings(), {200, 0, 200}, 0);
    Step();
    EXPECT_EQ(State(e), "Patrolling");
    EXPECT_EQ(LogCount("Could not found destination for enemy Enemy_0"), 1);  // the guard named
    auto* patrol = Behaviour<Vantor::EnemyStatePatroling>(e, "Patrolling");
    ASSERT_NE(patrol, nullptr);
    // Asked for by hand only after the log has been counted, so this extra search cannot change
    // the count.
    EXPECT_EQ(patrol->RandomPatrolPoint(), (Vec3{0, 0, 0}));
}

TEST_F(EnemyBehaviourTest, PatrolPointsAreMeshPointsWithinReach) {
    BuildLevel({});
    EnemyController* e = SpawnGuard(GuardSettings(), {0, 0, 0}, 0);
    Step();
    auto* patrol = Behaviour<Vantor::EnemyStatePatroling>(e, "Patrolling");
    ASSERT_NE(patrol, nullptr);
    // The points are random, so the limits are checked on fifty draws.
    for (int i = 0; i < 50; ++i) {
        Vec3 p = patrol->RandomPatrolPoint();
        EXPECT_EQ(p.y, 0.0f);
        EXPECT_TRUE(engine::Navigation::Get().IsOnMesh(p, 0.2f));
        // Snapped offset of at most 8, then a mesh point within 5 of it.
        EXPECT_LE(Vantor::Utils::GetDistance2D(p, e->node().Position()), 8.0f + 0.71f + 5.0f);
    }
}

// Equal minimum and maximum angles take the chance out of the turn: it is always 120 degrees. Done
// has no behaviours and no way out, so the guard stays there once the look has ended.
constexpr const char* kLookingGraph = R"({
  "parameters": [ { "name": "next_state", "type": "trigger" } ],
  "defaultState": "Looking",
  "states": [
    { "name": "Looking", "loop": true, "behaviours": [
      { "type": "EnemyStateLooking", "params": { "MinMaxAngle": [120, 120], "LookingSpeed": 60 } } ] },
    { "name": "Done" } ],
  "transitions": [ { "from": "Looking", "to": "Done", "conditions": [{ "trigger": "next_state" }] } ]
})";

TEST_F(EnemyBehaviourTest, LookingHaltsTheGuardAndTurnsItAtLookingSpeedThenMovesOn) {
    BuildLevel({});
    EnemyController* e = SpawnGuard(GuardSettings(), {0, 0, -8}, 0);
    // Standing takes the guard out of patrol, so the walk ordered below is the only one it
    // follows.
    e->SetAnimationTrigger("stand");
    Step(2);
    // Twenty units away, far enough that the guard is still walking after one second.
    e->movingComponent->MoveTo({0, 0, 12});
    StepSeconds(1.0f);
    ASSERT_TRUE(e->movingComponent->IsMoving());

    // Saved before the graph is swapped, because Looking is entered during the swap and takes its
    // target direction from the facing at that moment.
    Vec3 facing = e->LookDir();
    UseGraph(e, kLookingGraph);  // enters Looking at once, mid-walk
    ASSERT_EQ(State(e), "Looking");
    auto* looking = Behaviour<Vantor::EnemyStateLooking>(e, "Looking");
    Vec3 expected = engine::RotateYaw(facing, 120);
    EXPECT_NEAR(looking->TargetDir().x, expected.x, 1e-4);
    EXPECT_NEAR(looking->TargetDir().z, expected.z, 1e-4);

    float lastYaw = e->node().Yaw();
    int frames = 0;
    // The cap of 300 frames keeps a turn that never finishes from hanging the test.
    while (State(e) == "Looking" && frames < 300) {
        Step();
        ++frames;
        // DeltaAngle compares the yaws across the wrap at 360 degrees. The small extra allows for
        // rounding.
        EXPECT_LE(std::abs(engine::DeltaAngle(lastYaw, e->node().Yaw())), 60 * kDt + 1e-3) << "frame " << frames;
        lastYaw = e->node().Yaw();
    }
    EXPECT_EQ(State(e), "Done");
    EXPECT_FALSE(e->movingComponent->IsMoving());
    // Braking first, then 120 degrees at 60 per second less the 0.1 tolerance at the end.
    EXPECT_NEAR(frames * kDt, 2.0, 0.3);
    // A squared length, so the 0.1 tolerance becomes 0.01, with a little added for rounding.
    // Between unit vectors that is just under 6 degrees short of the target.
    EXPECT_LT((looking->TargetDir() - e->LookDir()).SqrLength(), 0.0101f);
}

TEST_F(EnemyBehaviourTest, DeadGuardIsDisabledSinksAndIsGoneThreeAndAHalfSecondsAfterItsClip) {
    BuildLevel({});
    EnemyController* e = SpawnGuard(GuardSettings(), {0, 0, 0}, 0);
    MakeVantor({0, 0, 3});
    ASSERT_TRUE(StepUntil([&] { return e->visionDetector->IsDetecting(); }, 0.5f));
    // The reference reads as false once the node is destroyed, so the guard's disappearance can be
    // checked without touching a dead pointer.
    engine::Ref<Node> body(&e->node());
    e->Die();
    // The collider goes off within Die itself, before the next frame; the Dying state is entered
    // only in the step below.
    EXPECT_FALSE(e->collider->Enabled());
    EXPECT_EQ(LogCount("Enemy - SetAnimationTrigger Enemy_0 set trigger die"), 1);
    Step();
    EXPECT_EQ(State(e), "Dying");
    EXPECT_FALSE(e->visionVisual->node().ActiveSelf());
    EXPECT_FALSE(e->visionDetector->node().ActiveSelf());
    // The guard was detecting when it died, so switching the detector off must also end that
    // detection, and the log must say so.
    EXPECT_FALSE(e->visionDetector->IsDetecting());
    EXPECT_TRUE(LogHas("detection of Vantor finished, the detector was disabled"));

    auto* dying = Behaviour<Vantor::EnemyStateDying>(e, "Dying");
    ASSERT_TRUE(StepUntil([&] { return dying->DyingFinished(); }, 3.0f));
    // The flag is seen after the frame that set it, so the clip's end is taken as one frame
    // earlier.
    double clipEnd = engine::Time::time - kDt;
    // Steps up to a moment counted from the clip's end. Working out the remaining time anew on
    // each call keeps rounding from adding up, but the moments must be given in rising order.
    auto at = [&](double t) { StepSeconds(static_cast<float>(clipEnd + t - engine::Time::time)); };
    at(2.4);
    ASSERT_TRUE(body);
    EXPECT_NEAR(body->Position().y, 0.0f, 1e-4);
    // Level with the floor at 2.4 seconds, half a unit down at 3.0 and nearly a whole unit just
    // before 3.5: this fits a sink of one unit per second that starts at 2.5.
    at(3.0);
    EXPECT_NEAR(body->Position().y, -0.5f, 0.05f);
    at(3.5 - 2 * kDt);
    ASSERT_TRUE(body);
    EXPECT_NEAR(body->Position().y, -1.0f, 0.05f);
    // The body was last checked two frames before its end, so three frames carry it past that
    // point.
    Step(3);
    EXPECT_FALSE(body);
}

}  // namespace
}  // namespace enemytest

namespace enemytest {
namespace {

// Two guards in earshot: the chaser hears its partner's shot mid-chase. Once the chase ends it
// patrols on; the old shot does not send it searching.
TEST_F(EnemyBehaviourTest, AShotHeardWhileChasingIsNotCheckedAfterTheChase) {
    BuildLevel({});
    auto settings = GuardSettings();
    settings->FollowingTime = 0.5f;
    // Keeps the chaser from going over to Shooting, so its chase can only end in another way.
    settings->WeaponDistance = 0.0f;
    settings->ListenDistance = 10.0f;
    EnemyController* chaser = SpawnGuard(settings, {0, 0, 0}, 0, 0);
    // Four units from the chaser, well within the listening distance of 10.
    EnemyController* partner = SpawnGuard(settings, {4, 0, 0}, 180, 1);
    MakeVantor({0, 0, 6.5f});
    ASSERT_TRUE(StepUntil([&] { return State(chaser) == "Following"; }, 0.5f));
    // With the Vantor out of sight, nothing can start a new chase and hide where the guard goes
    // next.
    HideVantor();
    // Fired through the hub by hand, because with a weapon distance of 0 the partner would not
    // shoot by itself.
    Vantor::VantorEvents::Instance->Fire_EnemyFired(partner);
    // Shows that the shot really was heard during the chase; without this the test would pass for
    // a deaf guard.
    EXPECT_EQ(LogCount("Enemy - SetAnimationTrigger Enemy_0 set trigger check_place"), 1);
    ASSERT_TRUE(StepUntil([&] { return State(chaser) != "Following"; }, 2.0f));
    EXPECT_EQ(State(chaser), "Patrolling");
    // A trigger left over from the chase would be taken up by Patrolling within these frames.
    Step(5);
    EXPECT_EQ(State(chaser), "Patrolling");
}

// A turn that finishes in the frame another trigger wins is not carried into the next look.
TEST_F(EnemyBehaviourTest, ALeftOverLookSignalIsDroppedWhenAnotherStateIsEntered) {
    BuildLevel({});
    EnemyController* e = SpawnGuard(GuardSettings(), {0, 0, 0}, 0);
    Step();
    e->SetAnimationTrigger("stand");
    // Both triggers are now pending before the same frame. Only the first has a transition to use
    // it, so the second would stay set unless entering Standing clears it.
    e->animator->SetTrigger("next_state");  // no transition from Patrolling takes it
    Step(2);
    ASSERT_EQ(State(e), "Standing");
    // Asks the machine for the trigger itself, since a leftover would not show in the state until
    // the next look.
    EXPECT_FALSE(e->animator->Machine()->IsTriggerSet("next_state"));
}

}  // namespace
}  // namespace enemytest
