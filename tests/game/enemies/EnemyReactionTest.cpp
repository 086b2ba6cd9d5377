// How guards react to a noise, another guard's shot and another guard's death.
#include <string>

#include "engine/nav/NavMeshAgent.h"
#include "game/model/Utils.h"
#include "tests/game/enemies/EnemyFixture.h"

namespace enemytest {
namespace {

using Vantor::EnemyController;

// The order matters: Describe uses the value as an index into its list of names.
enum class Source { Noise, Shot, Death };

struct ReactionCase {
    Source source;
    Vec3 place;  // the listener stands at the origin, ListenDistance 5
    bool heard;
};

std::string Describe(const ReactionCase& c) {
    const char* names[] = {"noise", "shot", "death"};
    return std::string(names[static_cast<int>(c.source)]) + " at " + std::to_string(c.place.x) + "," +
           std::to_string(c.place.z);
}

class ReactionTest : public EnemyFixture, public ::testing::WithParamInterface<ReactionCase> {};

// The listener stands at the origin while the Vantor and a second guard share the place under
// test, so one layout serves all three sources. The hub calls its handlers directly, which is why
// the trigger lines can be counted before a frame has run; the state itself changes only in the
// steps that follow.
TEST_P(ReactionTest, GuardChecksAPlaceHeardStrictlyWithinListenDistance) {
    const ReactionCase& c = GetParam();
    SCOPED_TRACE(Describe(c));
    BuildLevel({});
    auto settings = GuardSettings();
    settings->ListenDistance = 5.0f;
    EnemyController* listener = SpawnGuard(settings, {0, 0, 0}, 0, 0);
    ASSERT_EQ(listener->node().Position(), (Vec3{0, 0, 0}));
    MakeVantor(c.place);
    // With its collider off the Vantor cannot be seen, so a reaction must come from hearing and
    // not from a chase.
    HideVantor();
    EnemyController* other = SpawnGuard(settings, c.place, 180, 1);
    // SpawnGuard may have shifted the guard to a nearby mesh point. The cases lie right at the
    // hearing limit, so the guard is put back exactly on the place.
    other->node().SetPosition(c.place);
    auto* hub = Vantor::VantorEvents::Instance;

    switch (c.source) {
        case Source::Noise: hub->Fire_VantorMakeNoise(vantor); break;
        case Source::Shot: hub->Fire_EnemyFired(other); break;
        case Source::Death:
            other->Die();
            hub->Fire_CharacterKilled(other);
            break;
    }
    EXPECT_EQ(LogCount("Enemy - SetAnimationTrigger Enemy_0 set trigger check_place"), c.heard ? 1 : 0);
    // The shooter or the dead guard never checks its own place; a noise reaches both guards.
    EXPECT_EQ(LogCount("Enemy - SetAnimationTrigger Enemy_1 set trigger check_place"), c.source == Source::Noise ? 1 : 0);
    if (!c.heard) return;

    Vec3 target = listener->node().GetComponent<engine::NavMeshAgent>()->Destination();
    // The guard may pick a spot near the place instead of the place itself: up to 2 units away,
    // plus a little for rounding.
    EXPECT_LE(Vantor::Utils::GetDistance2D(target, c.place), 2.0f + 1e-3f);
    Step(2);
    EXPECT_EQ(State(listener), "CheckPlace");
    EXPECT_TRUE(LogHas("EnemyState ENTER - EnemyStateCheckPlace  Enemy_0"));
}

// One pair per source, just inside and exactly on the limit of 5. For the noise, (3, 3.99) is
// about 4.99 away and is heard, while (3, 4) is exactly 5 away and is not. For the shot, (-4, 2.9)
// is about 4.94 away and (-4, -3) is exactly 5.
INSTANTIATE_TEST_SUITE_P(Places, ReactionTest,
                         ::testing::Values(ReactionCase{Source::Noise, {3, 0, 3.99f}, true},
                                           ReactionCase{Source::Noise, {3, 0, 4}, false},
                                           ReactionCase{Source::Shot, {-4, 0, 2.9f}, true},
                                           ReactionCase{Source::Shot, {-4, 0, -3}, false},
                                           ReactionCase{Source::Death, {0, 0, -4.9f}, true},
                                           ReactionCase{Source::Death, {0, 0, -5}, false}));

// Calls the guard's noise handler directly instead of going through the hub, then follows the
// whole trip: the faster speed on the way, and the default speed once the guard patrols again.
TEST_F(EnemyFixture, CheckingAPlaceWalksThereFastAndReturnsToPatrolOnArrival) {
    BuildLevel({});
    auto settings = GuardSettings();
    EnemyController* e = SpawnGuard(settings, {0, 0, 0}, 0);
    MakeVantor({4, 0, -4});
    HideVantor();
    Step();
    e->HandleVantorMakeNoise(vantor);
    Step(2);
    ASSERT_EQ(State(e), "CheckPlace");
    auto* agent = e->node().GetComponent<engine::NavMeshAgent>();
    EXPECT_EQ(agent->speed, settings->FollowingSpeed);
    EXPECT_TRUE(StepUntil([&] { return State(e) == "Patrolling"; }, 5.0f));
    // The 2 units are the allowed offset of the chosen spot from the place, and the 0.2 leaves
    // room for stopping a little short of it.
    EXPECT_LT(Vantor::Utils::GetDistance2D(e->node().Position(), {4, 0, -4}), 2.0f + 0.2f);
    EXPECT_EQ(agent->speed, settings->DefaultSpeed);
}

// The Vantor is not hidden here, but it stands at z -2 behind both guards, which face +z. Two
// frames after Die let the animator reach Dying before the three events are fired.
TEST_F(EnemyFixture, DeadGuardIgnoresNoisesShotsAndDeaths) {
    BuildLevel({});
    EnemyController* dead = SpawnGuard(GuardSettings(), {0, 0, 0}, 0, 0);
    EnemyController* other = SpawnGuard(GuardSettings(), {2, 0, 0}, 0, 1);
    MakeVantor({0, 0, -2});
    Step();
    dead->Die();
    Step(2);
    auto* hub = Vantor::VantorEvents::Instance;
    hub->Fire_VantorMakeNoise(vantor);
    hub->Fire_EnemyFired(other);
    hub->Fire_CharacterKilled(other);
    Step(2);
    EXPECT_EQ(LogCount("Enemy - SetAnimationTrigger Enemy_0 set trigger check_place"), 0);
    EXPECT_EQ(State(dead), "Dying");
}

TEST_F(EnemyFixture, PlaceOffTheMeshIsLoggedAndChangesNothing) {
    BuildLevel({});
    auto loud = GuardSettings();
    // The place is about 85 units away, so a listening distance of 200 rules out distance as the
    // reason for the refusal. What remains is that (60, 60) lies far outside the floor, which ends
    // at 15.
    loud->ListenDistance = 200;
    EnemyController* e = SpawnGuard(loud, {0, 0, 0}, 0);
    Step();
    e->CheckPlace({60, 0, 60});
    EXPECT_EQ(LogCount("Enemy Enemy_0 could not check place (60.0, 0.0, 60.0) that is not navmesh"), 1);
    EXPECT_EQ(LogCount("Enemy - SetAnimationTrigger Enemy_0 set trigger check_place"), 0);
    Step(2);
    EXPECT_EQ(State(e), "Patrolling");
}

}  // namespace
}  // namespace enemytest
