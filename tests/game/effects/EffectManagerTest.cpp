/*
 * Plays the game's visual effects through EffectManager and steps a small world to see where each
 * one appears, what it hangs from and when it goes. The manager builds effect nodes from the real
 * templates, and short-lived ones remove themselves, so the tests watch them through a Ref that
 * turns false on destruction. Kill events travel from the VantorEvents hub to the camera shake
 * beside the manager, which writes its noise to the follow camera. Later tests check the reward
 * sparkle's delayed force field and the attractor that halts particles close to their end.
 */
#include "game/stage/EffectManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/ParticleSystem.h"
#include "game/stage/CameraShake.h"
#include "game/effects/ParticleAttractor.h"
#include "game/effects/RewardPS.h"
#include "game/compose/ComponentTypes.h"
#include "game/stage/FollowCamera.h"
#include "game/model/VantorEvents.h"

namespace {

using engine::Node;
using engine::Ref;
using engine::Vec3;
using namespace Vantor;

constexpr float kDt = 1.0f / 60.0f;

// Compares per component, so a failure names the axis that is off.
void ExpectNear(Vec3 a, Vec3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// A game scene's worth of effect plumbing: the hub, a follow camera and the manager, over the
// real effect templates.
class EffectManagerTest : public ::testing::Test {
protected:
    // The order matters: the asset database and the component types have to be in place before
    // templates can be turned into nodes, and the event hub has to exist before the manager that
    // listens to it. The log is cleared so that entries from an earlier test cannot satisfy a
    // search.
    void SetUp() override {
        engine::AssetDatabase::SetCurrent(&assets);
        RegisterAllComponents();
        engine::Log::Clear();
        world.ActiveScene().CreateRoot("VantorEvents")->AddComponent<VantorEvents>();
        camera = world.ActiveScene().CreateRoot("Camera")->AddComponent<FollowCamera>();
        manager = world.ActiveScene().CreateRoot("EffectManager")->AddComponent<EffectManager>();
    }
    // The current database points at a member of this fixture, so it has to be withdrawn before
    // that member is destroyed.
    void TearDown() override { engine::AssetDatabase::SetCurrent(nullptr); }

    void Run(float seconds) {
        // Rounds instead of truncating, because a quotient such as 0.1 / kDt can land just under 6
        // and would lose a frame.
        int frames = static_cast<int>(std::lround(seconds / kDt));
        for (int i = 0; i < frames; ++i) world.Step(kDt);
    }
    Node* Character(const std::string& name, Vec3 at, float yaw = 0) {
        Node* n = world.ActiveScene().CreateRoot(name);
        n->localPosition = at;
        n->localYaw = yaw;
        return n;
    }

    // Declared before the world, so it is destroyed after it: members go in reverse order.
    engine::AssetDatabase assets{VANTOR_SOURCE_DIR "/assets"};
    engine::World world;
    FollowCamera* camera = nullptr;
    EffectManager* manager = nullptr;
};

TEST_F(EffectManagerTest, ManagerIsTheInstanceAndHasAShake) {
    EXPECT_EQ(EffectManager::Instance, manager);
    ASSERT_NE(manager->shake, nullptr);
    EXPECT_EQ(&manager->shake->node(), &manager->node());
}

TEST_F(EffectManagerTest, KilledEffectBurstsAtThePositionAndRemovesItself) {
    Node* fx = manager->PlayKilledEffect({3, 0, -4});
    ASSERT_NE(fx, nullptr);
    // Needed because the raw pointer dangles once the effect has removed itself. The Ref can still
    // be asked.
    Ref<Node> ref(fx);
    EXPECT_EQ(fx->Parent(), nullptr);
    ExpectNear(fx->Position(), {3, 0, -4});
    EXPECT_FLOAT_EQ(fx->Yaw(), 0.0f);

    world.Step(kDt);
    auto* ps = fx->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    ASSERT_FALSE(ps->particles.empty());
    // The burst is centred at (3, -4) on the ground, hence the + 4 for z. After one frame the
    // particles cannot have spread far.
    for (auto& p : ps->particles) EXPECT_LT(std::hypot(p.position.x - 3, p.position.z + 4), 0.5f);

    Run(1.0f);  // the longest particle lives 0.7 s
    EXPECT_FALSE(ref);
}

TEST_F(EffectManagerTest, KillRewardSitsAboveItsCarrierUnrotatedAtUnitScale) {
    // The carrier is turned by 90 degrees and doubled in size on purpose. The effect has to cancel
    // the turn, giving a world yaw of 0, and keep a local scale of 1, while its offset of one unit
    // up stays local.
    Node* vantor = Character("Vantor", {2, 0, 5}, 90);
    vantor->localScale = {2, 2, 2};
    Node* fx = manager->PlayKillRewardEffect(vantor);
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->Parent(), vantor);
    ExpectNear(fx->localPosition, {0, 1, 0});
    EXPECT_FLOAT_EQ(fx->Yaw(), 0.0f);
    EXPECT_EQ(fx->localScale, (Vec3{1, 1, 1}));
    EXPECT_NE(fx->GetComponent<RewardPS>(), nullptr);
}

TEST_F(EffectManagerTest, SaveHostageEffectIsAChildMovedToTheWorldPosition) {
    Node* hostage = Character("Hostage_0", {-6, 0, 2}, 45);
    // The position passed in is a world position, although the effect becomes a child of a hostage
    // turned by 45 degrees. Had it been taken as local, Position() would come out elsewhere.
    Node* fx = manager->PlaySaveHostageEffect({-6, 0, 2.5f}, hostage);
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->Parent(), hostage);
    ExpectNear(fx->Position(), {-6, 0, 2.5f});
}

TEST_F(EffectManagerTest, HostageMarkIsNamedMarkEffectAndStaysUntilRemoved) {
    Node* hostage = Character("Hostage_1", {4, 0, 4});
    Node* fx = manager->PlaceHostageMarkEffect(Vec3{4, 0, 4}, hostage);
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->Parent(), hostage);
    // The mark can be found again by this name under the hostage, so the name is part of the
    // contract.
    EXPECT_EQ(hostage->Find("MarkEffect"), fx);
    ExpectNear(fx->Position(), {4, 0, 4});

    Ref<Node> ref(fx);
    Run(3.0f);
    ASSERT_TRUE(ref);
    EXPECT_FALSE(fx->GetComponent<engine::ParticleSystem>()->particles.empty());
    // It follows the hostage: the stream comes out above where the hostage now is.
    hostage->localPosition = {10, 0, 10};
    // Gives particles released at the old place time to die out. (4, 4) is about 8.5 units from
    // (10, 10), so a leftover would break the limit of 2.
    Run(1.5f);
    for (auto& p : fx->GetComponent<engine::ParticleSystem>()->particles)
        EXPECT_LT(std::hypot(p.position.x - 10, p.position.z - 10), 2.0f);
}

TEST_F(EffectManagerTest, KeyCollectEffectKeepsTheTemplatesLocalPlacement) {
    Node* vantor = Character("Vantor", {1, 0, 1}, 30);
    // No world position is passed here, so the template's own offset of one unit above the carrier
    // stands.
    Node* fx = manager->PlayKeyCollectEffect(vantor);
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->Parent(), vantor);
    ExpectNear(fx->localPosition, {0, 1, 0});
}

TEST_F(EffectManagerTest, KilledAnimationShowsTheRewardRisingThenGoes) {
    Node* fx = manager->PlayKilledAnimationEffect(10, {5, 2, 7});
    ASSERT_NE(fx, nullptr);
    Ref<Node> ref(fx);
    EXPECT_EQ(fx->name, "KilledRewardEffect");
    ExpectNear(fx->Position(), {5, 2, 7});
    auto* text = fx->GetComponentInChildren<engine::WorldText>();
    ASSERT_NE(text, nullptr);
    // The text is on a child, so moving the effect's root carries it along.
    EXPECT_NE(&text->node(), fx);
    EXPECT_EQ(text->text, "+10");

    // At 0.6 s the effect has risen by more than half a unit from y = 2 and begun to fade. By 1.1
    // s it is gone, so fx and text must not be used after the next run.
    Run(0.6f);
    EXPECT_GT(fx->Position().y, 2.5f);
    EXPECT_LT(text->color.a, 1.0f);
    Run(0.5f);
    EXPECT_FALSE(ref);
}

TEST_F(EffectManagerTest, MissingTemplateLogsAndMakesNothing) {
    manager->killedEffect = "Templates/Effects/NoSuchEffect";
    // A missing template is reported as an error in the log and answered with null, so callers
    // have to be ready for null.
    EXPECT_EQ(manager->PlayKilledEffect({}), nullptr);
    bool logged = false;
    for (auto& e : engine::Log::Entries())
        logged = logged || (e.severity == engine::Severity::Error && e.text.find("NoSuchEffect") != std::string::npos);
    EXPECT_TRUE(logged);
}

// ---- camera shake ----

TEST_F(EffectManagerTest, SecondKillRestartsTheShakeAtFullLength) {
    CameraShake* shake = manager->shake;
    shake->ShakeDuration = 0.3f;
    shake->ShakeAmplitude = 0.4f;
    shake->ShakeFrequency = 20.0f;
    // One quiet frame first, to show that the camera has no noise before a kill.
    world.Step(kDt);
    EXPECT_FLOAT_EQ(camera->noiseAmplitude, 0.0f);

    VantorEvents::Instance->Fire_CharacterKilled(nullptr);
    Run(0.1f);
    EXPECT_FLOAT_EQ(camera->noiseAmplitude, 0.4f);
    EXPECT_FLOAT_EQ(camera->noiseFrequency, 20.0f);
    VantorEvents::Instance->Fire_CharacterKilled(nullptr);

    // This ends about 0.27 s after the second kill but 0.37 s after the first. A shake that was
    // not restarted would have ended at 0.3 s, so the amplitude still being 0.4 proves the
    // restart.
    Run(0.3f - 2 * kDt);  // still within ShakeDuration of the second kill
    EXPECT_FLOAT_EQ(camera->noiseAmplitude, 0.4f);
    Run(4 * kDt);  // a frame's grace for the float countdown
    EXPECT_FLOAT_EQ(camera->noiseAmplitude, 0.0f);
    EXPECT_FLOAT_EQ(camera->noiseFrequency, 0.0f);
    EXPECT_FLOAT_EQ(shake->ShakeTimer(), 0.0f);
}

TEST_F(EffectManagerTest, KeyboardSShakesTheCameraThroughTheInputLayer) {
    CameraShake* shake = manager->shake;
    shake->ShakeDuration = 0.3f;
    shake->ShakeAmplitude = 0.4f;
    world.Step(kDt);
    // Queued keys are taken in during the next Step. The shake starts and counts down within that
    // same frame, which is why the timer already lacks one kDt.
    engine::Input::Get().QueueKeyDown(engine::Key::S);
    world.Step(kDt);
    EXPECT_FLOAT_EQ(camera->noiseAmplitude, 0.4f);
    EXPECT_NEAR(shake->ShakeTimer(), 0.3f - kDt, 1e-5f);
    // A held key that kept restarting the shake would push its end to about 0.5 s. Checking some
    // 0.42 s after the press tells the two apart.
    Run(0.2f);  // held on: one press is one shake
    engine::Input::Get().QueueKeyUp(engine::Key::S);
    Run(0.2f);
    EXPECT_FLOAT_EQ(camera->noiseAmplitude, 0.0f);
}

TEST_F(EffectManagerTest, ManagerStopsListeningWhenDestroyed) {
    // Compared with a count taken beforehand, since other components may listen to the same event.
    size_t before = VantorEvents::Instance->EnemyKilled.Count();
    world.DestroyImmediate(&manager->node());
    EXPECT_EQ(VantorEvents::Instance->EnemyKilled.Count(), before - 1);
    EXPECT_EQ(EffectManager::Instance, nullptr);
}

// ---- reward sparkle ----

TEST_F(EffectManagerTest, RewardSparkleFliesFreeThenAnswersForceFields) {
    Node* vantor = Character("Vantor", {0, 0, 0});
    Node* fx = manager->PlayKillRewardEffect(vantor);
    auto* reward = fx->GetComponent<RewardPS>();
    ASSERT_NE(reward, nullptr);
    // The sparkle ignores force fields at first. A delayed call to ActivateForceField raises the
    // multiplier to 2 after forceFieldTimer, and the two extra frames allow for rounding in the
    // countdown.
    EXPECT_FLOAT_EQ(reward->externalForcesMultiplier, 0.0f);
    EXPECT_TRUE(reward->IsInvoking("ActivateForceField"));
    Run(reward->forceFieldTimer + 2 * kDt);
    EXPECT_FLOAT_EQ(reward->externalForcesMultiplier, 2.0f);
}

TEST_F(EffectManagerTest, AttractorFreezesParticlesNearTheirEnd) {
    Node* n = world.ActiveScene().CreateRoot("Sparkle");
    auto* ps = n->AddComponent<engine::ParticleSystem>();
    auto* attractor = n->AddComponent<ParticleAttractor>();
    attractor->delay = 0.2f;
    engine::Particle young, old;
    young.velocity = old.velocity = {1, 0, 0};
    young.lifetime = old.lifetime = 1.0f;
    // With a lifetime of 1.0 this particle has 0.15 s left, less than the delay of 0.2, so its
    // velocity is cleared. The young one has nearly its whole life ahead and keeps moving.
    old.age = 0.85f;
    ps->particles = {young, old};
    world.Step(kDt);
    ASSERT_EQ(ps->particles.size(), 2u);
    EXPECT_EQ(ps->particles[0].velocity, (Vec3{1, 0, 0}));
    EXPECT_EQ(ps->particles[1].velocity, (Vec3{}));
}

}  // namespace
