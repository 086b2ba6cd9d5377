// The Vantor's contacts with guards, hostages and the key, its hit points, death and revive,
// and the corner turn when it stops.
#include "CharacterWorld.h"
#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "game/characters/CornerDetector.h"
#include "game/characters/HitComponent.h"
#include "game/characters/VantorHpComponent.h"
#include "game/characters/VantorInput.h"
#include "game/characters/HostageContainer.h"
#include "game/enemies/HostageController.h"

namespace characters_test {
namespace {

using Vantor::EnemyController;
using Vantor::VantorController;

class ControllerTest : public CharacterWorld {
protected:
    // Null until Begin has run, so every test calls Begin first.
    VantorController* vantor = nullptr;

    // Builds the level before spawning, then runs one frame so that the test acts on a Vantor that
    // has already been through an update.
    void Begin(Vec3 start, const std::vector<WallBox>& walls = {}) {
        BuildLevel(walls);
        vantor = SpawnVantor(start);
        Step();
    }
    Vantor::VantorHpComponent& Hp() { return *vantor->hp; }
    engine::Collider* OwnCollider() { return vantor->node().GetComponent<engine::Collider>(); }
};

// The target lies beyond the guard, so the straight way from z = -6 to z = 3 leads through it at z
// = -2. Nobody taps or tracks the guard: contact while walking is enough.
TEST_F(ControllerTest, RunningIntoAGuardWhileWalkingKillsIt) {
    Begin({0, 0, -6});
    EnemyController* guard = SpawnGuard({0, 0, -2}, 0.0f);
    SpawnGuard({10, 0, 10}, 0.0f);  // keeps the level going
    vantor->MoveTo({0, 0, 3});
    StepSeconds(2.0f);
    EXPECT_FALSE(guard->IsAlive());
    EXPECT_EQ(game->Enemies().size(), 1u);
}

// The counterpart to the test above: half a unit apart for half a second, but with no walk
// ordered, so closeness alone must not kill.
TEST_F(ControllerTest, StandingNextToAGuardDoesNotKillIt) {
    Begin({0, 0, -6});
    EnemyController* guard = SpawnGuard({0.5f, 0, -6}, 0.0f);
    Step(30);
    EXPECT_TRUE(guard->IsAlive());
}

struct ShieldCase {
    const char* name;
    // Yaw 0 looks along +z and 180 along -z, so 180 turns the shield towards the arriving Vantor.
    float guardYaw;  // the Vantor comes from -z
    bool killed;
};

class ShieldTest : public ControllerTest, public ::testing::WithParamInterface<ShieldCase> {};

// The pursuit has to end in both cases, by the kill or by the shield, so the tracked enemy is null
// either way. The second guard keeps a kill from being the last one, which would stop the Vantor
// for another reason.
TEST_P(ShieldTest, ShieldedGuardOnlyDiesFromBehind) {
    Begin({0, 0, -6});
    EnemyController* guard = SpawnGuard({0, 0, -1}, GetParam().guardYaw, true);
    SpawnGuard({10, 0, 10}, 0.0f);
    Tap({0, 0, -1});  // a pursuit of the shielded guard
    ASSERT_EQ(vantor->TrackedEnemy(), guard);
    StepSeconds(3.0f);
    EXPECT_EQ(guard->IsAlive(), !GetParam().killed);
    EXPECT_EQ(vantor->TrackedEnemy(), nullptr);
    if (!GetParam().killed) {
        // Stopped at the shield, short of the guard's spot.
        EXPECT_FALSE(vantor->movingComponent->IsMoving());
        // The guard stands at z = -1, so this asks for a gap of more than half a unit.
        EXPECT_LT(vantor->node().Position().z, -1.5f);
    }
}

// The case name becomes part of the test name, so it must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Sides, ShieldTest,
                         ::testing::Values(ShieldCase{"FacingTheVantor", 180.0f, false},
                                           ShieldCase{"FacingAway", 0.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The guard's speed is zero, so the warp is its only movement. One frame after it, the end of the
// path must already be at the new spot, while the tracked enemy stays the same.
TEST_F(ControllerTest, PursuitReplansWhenTheGuardMoves) {
    Begin({0, 0, -8});
    EnemyController* guard = SpawnGuard({6, 0, 6}, 0.0f);
    SpawnGuard({-10, 0, 10}, 0.0f);
    guard->node().GetComponent<engine::Collider>()->SetEnabled(false);  // watch the chase, not the kill
    vantor->TrackEnemy(guard);
    Step();
    ExpectNear2D(Moving(vantor).Path().back(), {6, 0, 6}, 0.01f);
    guard->movingComponent->WarpToPosition({-4, 0, 7});
    Step();
    ExpectNear2D(Moving(vantor).Path().back(), {-4, 0, 7}, 0.01f);
    EXPECT_EQ(vantor->TrackedEnemy(), guard);
}

// Both guards are exactly 1 unit away, so distance cannot decide and the one spawned last is
// chosen. The path is read without a step, so it has to be planned within the call itself.
TEST_F(ControllerTest, StoppingWithTwoGuardsInReachWalksToTheLaterOne) {
    Begin({0, 0, 0});
    SpawnGuard({1, 0, 0}, 0.0f);
    EnemyController* later = SpawnGuard({-1, 0, 0}, 0.0f);
    EXPECT_TRUE(vantor->KillEnemiesInRadius());
    ExpectNear2D(Moving(vantor).Path().back(), later->node().Position(), 0.01f);
}

TEST_F(ControllerTest, NoGuardInReachAnswersFalse) {
    Begin({0, 0, 0});
    SpawnGuard({5, 0, 0}, 0.0f);
    EXPECT_FALSE(vantor->KillEnemiesInRadius());
    // An index of -1 means no path is being followed: the call must not start a walk when it
    // answers false.
    EXPECT_EQ(Moving(vantor).PathIndex(), -1);
}

TEST_F(ControllerTest, LastKillStopsTheVantorAndReleasesItsHostages) {
    Begin({0, 0, -6});
    Node* h = engine::Instantiate(Vantor::GameSettings::Instance()->HostageTemplate, {5, 0, -6}, 0.0f);
    auto* hostage = h->GetComponent<Vantor::HostageController>();
    // The trigger is called directly, as the hostage stands 5 units away and would not be touched
    // on this walk.
    vantor->OnTriggerEnter(*h->GetComponent<engine::Collider>());
    ASSERT_EQ(hostage->Vantor, vantor);
    // The only guard in the level, so its death is the last kill and must cut short the walk to z
    // = 8.
    EnemyController* guard = SpawnGuard({0, 0, -3}, 0.0f);
    vantor->MoveTo({0, 0, 8});
    StepSeconds(2.0f);
    ASSERT_FALSE(guard->IsAlive());
    EXPECT_EQ(Moving(vantor).PathIndex(), -1);
    EXPECT_EQ(hostage->Vantor, nullptr);
    // Release clears the hostage's link to the Vantor but keeps it in the container, so the list
    // still holds those that were picked up.
    EXPECT_EQ(vantor->hostageContainer->Hostages.size(), 1u);
    EXPECT_FALSE(vantor->input->Enabled());
}

// The second contact must neither raise the event again nor add a second entry to the list.
TEST_F(ControllerTest, TouchingAHostageTwiceSavesItOnce) {
    Begin({0, 0, 0});
    Node* h = engine::Instantiate(Vantor::GameSettings::Instance()->HostageTemplate, {4, 0, 4}, 0.0f);
    auto* hostage = h->GetComponent<Vantor::HostageController>();
    int saved = 0;
    vantor->HostageSaved.Subscribe(this, "count", [&](Vantor::FollowerCharacter* s) {
        EXPECT_EQ(s, hostage);
        ++saved;
    });
    engine::Collider& c = *h->GetComponent<engine::Collider>();
    vantor->OnTriggerEnter(c);
    vantor->OnTriggerEnter(c);
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(vantor->hostageContainer->Hostages, std::vector<Vantor::FollowerCharacter*>{hostage});
    EXPECT_EQ(hostage->Vantor, vantor);
}

TEST_F(ControllerTest, WalkingOntoTheKeyCollectsIt) {
    Begin({0, 0, -4});
    Node* key = engine::Instantiate(Vantor::GameSettings::Instance()->KeyTemplate, {0, 0, 0}, 0.0f);
    // The reference turns false once the node is destroyed. The raw pointer must not be used after
    // the walk.
    engine::Ref<Node> keyRef(key);
    int collected = 0;
    vantor->KeyCollected.Subscribe(this, "count", [&] { ++collected; });
    vantor->MoveTo({0, 0, 3});
    StepSeconds(2.0f);
    EXPECT_EQ(collected, 1);
    EXPECT_FALSE(keyRef);
}

struct HitCase {
    const char* name;
    std::vector<float> hits;
    // The expected values count on a total of 100 hit points: 20 and 30 leave 50.
    float hpLeft;
    bool dies;
};

class HitPointsTest : public ControllerTest, public ::testing::WithParamInterface<HitCase> {};

// Damage goes in through the HitComponent on the node, not straight to the hit points, so the link
// between the two is covered as well. Reaching exactly zero already counts as death, and Died is
// raised once.
TEST_P(HitPointsTest, HitsTakeHitPointsDownToZero) {
    Begin({0, 0, 0});
    int died = 0;
    vantor->Died.Subscribe(this, "count", [&](Vantor::CharacterController*) { ++died; });
    auto* hit = vantor->node().GetComponent<Vantor::HitComponent>();
    ASSERT_NE(hit, nullptr);
    for (float damage : GetParam().hits) hit->Hit(damage);
    EXPECT_FLOAT_EQ(Hp().GetHP(), GetParam().hpLeft);
    EXPECT_EQ(vantor->IsAlive(), !GetParam().dies);
    EXPECT_EQ(died, GetParam().dies ? 1 : 0);
    // The ring shows the remaining share scaled by its largest fill, so with 50 of 100 left it is
    // at half of that maximum.
    EXPECT_FLOAT_EQ(Hp().FillAmount, Hp().maxHpCircleFill * GetParam().hpLeft / Hp().GetTotalHP());
}

INSTANTIATE_TEST_SUITE_P(Hits, HitPointsTest,
                         ::testing::Values(HitCase{"HalfLeft", {20, 30}, 50, false},
                                           HitCase{"ExactlyZeroKills", {60, 40}, 0, true},
                                           HitCase{"NeverBelowZero", {150}, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// With 40 of 80 points left the share is 0.5, and 0.5 * 0.6 gives 0.3. The maximum is set before
// Init and the hit, so both work with it.
TEST_F(ControllerTest, RingFillFollowsHitPoints) {
    Begin({0, 0, 0});
    Hp().maxHpCircleFill = 0.6f;
    Hp().Init(80);
    Hp().Hit(40);
    EXPECT_FLOAT_EQ(Hp().FillAmount, 0.3f);
}

// Five frames into a 6 unit walk the Vantor is still moving, so the cleared path shows that death
// stops it. The switches are checked before any frame runs and must happen within the hit; only
// the animation is given frames to change.
TEST_F(ControllerTest, DeathSwitchesTheVantorOff) {
    Begin({0, 0, 0});
    vantor->MoveTo({0, 0, 6});
    Step(5);
    Hp().Hit(Hp().GetTotalHP());
    EXPECT_FALSE(vantor->IsAlive());
    EXPECT_FALSE(OwnCollider()->Enabled());
    EXPECT_FALSE(vantor->input->Enabled());
    EXPECT_FALSE(Hp().Shown());
    EXPECT_EQ(Moving(vantor).PathIndex(), -1);
    Step(3);
    EXPECT_EQ(vantor->characterAnimation->CurrentState(), "Death");
}

// Revive gives back hit points, collider, input and ring at once, but IsAlive stays false until
// the immortality runs out.
TEST_F(ControllerTest, ReviveRestoresHitPointsAndStaysImmortalForAWhile) {
    Begin({0, 0, 0});
    Hp().Hit(30);
    Hp().Hit(Hp().GetHP());
    ASSERT_FALSE(vantor->IsAlive());
    Step(10);
    vantor->Revive();
    EXPECT_FLOAT_EQ(Hp().GetHP(), Hp().GetTotalHP());
    EXPECT_TRUE(OwnCollider()->Enabled());
    EXPECT_TRUE(vantor->input->Enabled());
    EXPECT_TRUE(Hp().Shown());
    float immortal = Vantor::GameSettings::Instance()->AfterReviveImmortalityDuration;
    // Keeps the first wait at more than 0.1 s. The two checks then fall 0.1 s before and 0.1 s
    // after the end of the immortality.
    ASSERT_GT(immortal, 0.2f);
    StepSeconds(immortal - 0.1f);
    EXPECT_FALSE(vantor->IsAlive());
    EXPECT_EQ(vantor->characterAnimation->CurrentState(), "Idle");
    StepSeconds(0.2f);
    EXPECT_TRUE(vantor->IsAlive());
}

// The guard is 1 unit from the target, a distance at which stopping normally starts an attack. An
// attack would pull the Vantor towards x = 1, so ending within 0.15 of the origin shows there was
// none.
TEST_F(ControllerTest, ArrivingWhileImmortalDoesNotAttack) {
    Begin({0, 0, -4});
    vantor->alive = false;  // as between a revive and the end of its immortality
    SpawnGuard({1, 0, 0}, 0.0f);
    vantor->MoveTo({0, 0, 0});
    WalkUntilIdle(vantor);
    EXPECT_EQ(Moving(vantor).PathIndex(), -1);
    ExpectNear2D(vantor->node().Position(), {0, 0, 0}, 0.15f);
}

struct CornerCase {
    const char* name;
    std::vector<WallBox> walls;
    bool turns;
    // Read only when turns is true; the other cases leave it at 0.
    float yaw;  // expected facing when it turns
};

class CornerTest : public ControllerTest, public ::testing::WithParamInterface<CornerCase> {};

TEST_P(CornerTest, StoppingInACornerFacesOutOfIt) {
    Begin({0, 0, 0}, GetParam().walls);
    // A start of 30 degrees differs from both expected facings, so a Vantor that did not turn
    // cannot pass as one that did.
    vantor->node().SetYaw(30.0f);
    // Called directly instead of walking into the corner. The turn takes time, hence the second of
    // frames before the yaw is read.
    vantor->corner->Check();
    StepSeconds(1.0f);
    if (GetParam().turns)
        EXPECT_NEAR(vantor->node().Yaw(), GetParam().yaw, 0.5f);
    else
        EXPECT_NEAR(vantor->node().Yaw(), 30.0f, 1e-3f);
}

// Walls 1.2 from the Vantor's middle, within the detector's reach.
const WallBox kEast{{1.7f, 1, 0}, {1, 2, 6}};
// The inner face is at -1.7 + 0.5 = -1.2. At 6 long, the block reaches 3 units to each side of the
// Vantor.
const WallBox kWest{{-1.7f, 1, 0}, {1, 2, 6}};
const WallBox kSouth{{0, 1, -1.7f}, {6, 2, 1}};

// The way out points away from both walls: with blocks at +x and -z it is towards -x and +z, a yaw
// of -45. Two walls facing each other form no corner, so the yaw stays as it was.
INSTANTIATE_TEST_SUITE_P(Walls, CornerTest,
                         ::testing::Values(CornerCase{"EastAndSouth", {kEast, kSouth}, true, -45.0f},
                                           CornerCase{"SouthAndWest", {kSouth, kWest}, true, 45.0f},
                                           CornerCase{"EastAndWestOnly", {kEast, kWest}, false, 0.0f},
                                           CornerCase{"OpenFloor", {}, false, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Same walls and starting yaw as the EastAndSouth case, so the held finger is the only difference.
// It needs a frame to be registered before Check, and it is never lifted while the test waits.
TEST_F(ControllerTest, NoCornerTurnWhileTheFingerIsDown) {
    Begin({0, 0, 0}, {kEast, kSouth});
    vantor->node().SetYaw(30.0f);
    Down({0, 0, 0});
    Step();
    vantor->corner->Check();
    StepSeconds(1.0f);
    EXPECT_NEAR(vantor->node().Yaw(), 30.0f, 1e-3f);
}

}  // namespace
}  // namespace characters_test
