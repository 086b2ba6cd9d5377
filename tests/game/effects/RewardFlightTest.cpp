/*
 * Runs two kinds of reward flight frame by frame: objects thrown out around a point in the scene
 * and pulled back, and interface particles that burst from one node and fly to another. KillReward
 * keeps its thrown nodes in objs and empties that list as they return. VantorPS creates its
 * particles as child nodes, bumps the target on each arrival and destroys its own node once the
 * last particle is gone. Parameters are set before Play, and random ranges are pinned by giving
 * both ends the same value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/UiRect.h"
#include "game/effects/EffectComponents.h"
#include "game/effects/KillReward.h"
#include "game/effects/TweenedBump.h"
#include "game/effects/VantorPS.h"
#include "game/effects/VantorParticle.h"
#include "game/compose/ComponentTypes.h"

namespace {

using engine::Node;
using engine::Ref;
using engine::Vec3;
using namespace Vantor;

constexpr float kDt = 1.0f / 60.0f;

class RewardFlightTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::AssetDatabase::SetCurrent(&assets);
        RegisterAllComponents();
        RegisterEffectComponents();
    }
    void TearDown() override { engine::AssetDatabase::SetCurrent(nullptr); }

    void Run(float seconds) {
        // Rounded to the nearest frame, so 0.15 s is 9 frames even if the division falls slightly
        // short.
        int frames = static_cast<int>(std::lround(seconds / kDt));
        for (int i = 0; i < frames; ++i) world.Step(kDt);
    }
    // An interface node of `size` pixels whose centre is at `at` on the 540x960 canvas.
    Node* UiNode(const std::string& name, engine::Vec2 at, engine::Vec2 size = {60, 60}) {
        Node* n = world.ActiveScene().CreateRoot(name);
        auto* r = n->AddComponent<engine::UiRect>();
        // With the anchor at the canvas corner and the pivot in the middle, the offset is the
        // node's centre itself.
        r->anchor = {0, 0};
        r->pivot = {0.5f, 0.5f};
        r->offset = at;
        r->size = size;
        return n;
    }

    engine::AssetDatabase assets{VANTOR_SOURCE_DIR "/assets"};
    engine::World world;
};

// ---- KillReward ----

TEST_F(RewardFlightTest, CircularThrowGoesForwardRightBackLeftThenReturns) {
    Node* n = world.ActiveScene().CreateRoot("KillReward");
    n->localPosition = {10, 1, 20};
    auto* kr = n->AddComponent<KillReward>();
    kr->mode = KillReward::Mode::Circular;
    kr->count = 4;
    // Both ends equal, so the random distance is always 2 and positions can be checked exactly.
    kr->minMaxDistance = {2, 2};
    kr->moveOutTime = 0.3f;
    kr->moveBackSpeed = 10;
    kr->Play();

    Run(0.3f + kDt);
    ASSERT_EQ(kr->objs.size(), 4u);
    // The throw's flat direction maps onto x and z: index 0 goes along +z, 1 along +x, 2 along -z
    // and 3 along -x, each times the distance of 2.
    const Vec3 expected[] = {{0, 0, 2}, {2, 0, 0}, {0, 0, -2}, {-2, 0, 0}};
    // A copy of the references, because objs is emptied as the objects come back. The copies can
    // still tell whether the nodes were destroyed.
    std::vector<Ref<Node>> thrown = kr->objs;
    for (int i = 0; i < 4; ++i) {
        Vec3 d = thrown[i]->Position() - Vec3{10, 1, 20};
        EXPECT_NEAR(d.x, expected[i].x, 1e-3f) << i;
        EXPECT_NEAR(d.y, 0.0f, 1e-5f) << i;
        EXPECT_NEAR(d.z, expected[i].z, 1e-3f) << i;
    }
    // About 0.47 s have passed since Play, short of the 0.3 s flight plus the shortest wait of 0.2
    // s, so nothing has been pulled yet.
    Run(0.15f);  // the pull waits at least 0.2 s
    for (auto& o : thrown) EXPECT_NEAR((o->Position() - Vec3{10, 1, 20}).Length(), 2.0f, 1e-3f);

    Run(2.0f);
    EXPECT_TRUE(kr->objs.empty());
    for (auto& o : thrown) EXPECT_FALSE(o);
}

TEST_F(RewardFlightTest, ThrowDirections) {
    struct Case {
        int i, count;
        engine::Vec2 dir;
    } cases[] = {{0, 4, {0, 1}}, {1, 4, {1, 0}}, {2, 4, {0, -1}}, {3, 4, {-1, 0}}, {1, 8, {0.7071f, 0.7071f}}};
    for (const Case& c : cases) {
        engine::Vec2 d = KillReward::ThrowDirection(KillReward::Mode::Circular, c.i, c.count);
        EXPECT_NEAR(d.x, c.dir.x, 1e-4f) << c.i << "/" << c.count;
        EXPECT_NEAR(d.y, c.dir.y, 1e-4f) << c.i << "/" << c.count;
    }
    // Random directions cannot be predicted, so only their bound is checked: they stay within the
    // unit circle.
    for (int i = 0; i < 20; ++i)
        EXPECT_LE(KillReward::ThrowDirection(KillReward::Mode::Random, i, 20).Length(), 1.0f);
}

// ---- VantorPS ----

VantorPS* MakeEffect(Node* host, const std::string& target) {
    // The target's name is filled in before the component joins the node, since the target is
    // already resolved when AddComponent returns, ahead of Play. Ownership moves to the node, and
    // the cast recovers the concrete type from the returned pointer.
    auto ps = std::make_unique<VantorPS>();
    ps->attractorTargetName = target;
    return static_cast<VantorPS*>(host->AddComponent(std::move(ps)));
}

TEST_F(RewardFlightTest, WithoutAttractorParticlesLiveOutTheirLivesAndTheEffectGoes) {
    Node* host = UiNode("QuestReward", {270, 480});
    auto* fx = MakeEffect(host, "");
    fx->attractorEnabled = false;
    fx->particleCount = 5;
    fx->spawnDelay = 0.05f;
    fx->particleLifeTime = {0.5f, 0.5f};
    Ref<Node> ref(host);
    fx->Play();

    // With 0.05 s between spawns the five appear within about 0.2 s. Each lives 0.5 s, so at 0.3 s
    // all exist, at 0.6 s some have ended, and at 0.9 s the effect has removed its node.
    Run(0.3f);
    ASSERT_EQ(fx->particles.size(), 5u);
    EXPECT_NE(host->Find("Particle_0"), nullptr);
    EXPECT_NE(host->Find("Particle_4"), nullptr);
    // The burst carried them away from the centre.
    auto* rect = host->Find("Particle_0")->GetComponent<engine::UiRect>();
    EXPECT_GT(std::hypot(rect->offset.x, rect->offset.y), 10.0f);

    Run(0.3f);  // the first ones have reached 0.5 s, the last not yet
    EXPECT_LT(fx->particles.size(), 5u);
    EXPECT_GT(fx->particles.size(), 0u);
    EXPECT_TRUE(ref);
    Run(0.3f);
    EXPECT_FALSE(ref);
}

TEST_F(RewardFlightTest, EveryArrivingParticleBumpsTheTarget) {
    Node* gems = UiNode("GemsPanel", {450, 60});
    auto* bump = gems->AddComponent<TweenedBump>();
    bump->time = 0.0f;  // each bump ends in its frame, so a probe scale shows every frame with one
    Node* host = UiNode("QuestReward", {270, 480});
    auto* fx = MakeEffect(host, "GemsPanel");
    ASSERT_EQ(fx->AttractorTarget(), gems);
    fx->particleCount = 4;
    // Six frames between spawns, with no start speed to scatter the particles, keep the arrivals
    // in separate frames. Two in one frame would count as a single bump frame below.
    fx->spawnDelay = 0.1f;
    fx->particleSpeed = {0, 0};
    fx->particleLifeTime = {10, 10};
    fx->attractorTimer = 0.0f;
    fx->attractorSpeed = 600;
    Ref<Node> ref(host);
    fx->Play();

    int bumpFrames = 0;
    for (int i = 0; i < 180 && ref; ++i) {
        // The probe value is put back before each frame. A bump returns the scale to rest within
        // its frame, so any value other than 5 afterwards means that a particle arrived.
        gems->localScale = {5, 5, 5};
        world.Step(kDt);
        if (gems->localScale.x != 5.0f) ++bumpFrames;
    }
    EXPECT_EQ(bumpFrames, 4);
    EXPECT_FALSE(ref);  // all arrived: the effect is gone long before their lifetimes
}

TEST_F(RewardFlightTest, ParticlesHeadForTheTarget) {
    // The target is 400 pixels to the right at the same height, so the pull must change x alone
    // and y stays at 0.
    Node* target = UiNode("Counter", {500, 480});
    Node* host = UiNode("QuestReward", {100, 480});
    auto* fx = MakeEffect(host, "Counter");
    fx->particleCount = 1;
    fx->particleSpeed = {0, 0};
    fx->particleLifeTime = {10, 10};
    fx->attractorTimer = 0.2f;
    fx->attractorSpeed = 300;
    fx->Play();
    Run(0.15f);
    auto* rect = host->Find("Particle_0")->GetComponent<engine::UiRect>();
    EXPECT_NEAR(rect->offset.x, 0.0f, 1e-3f);  // not pulled before attractorTimer
    // By now 0.65 s have passed, of which 0.45 s lie after attractorTimer. At a steady 300 pixels
    // a second that is 135 pixels, above the 100 asked for.
    Run(0.5f);
    EXPECT_GT(rect->offset.x, 100.0f);
    EXPECT_NEAR(rect->offset.y, 0.0f, 1e-3f);
    (void)target;
}

}  // namespace
