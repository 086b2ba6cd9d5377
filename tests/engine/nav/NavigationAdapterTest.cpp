// The navigation seen from components: a NavMeshAgent on a node in a world, stepped by the
// frame's navigation stage.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/Navigation.h"
#include "tests/engine/nav/NavTestLevel.h"

namespace {

using engine::NavMeshAgent;
using engine::Navigation;
using engine::Node;
using engine::Vec3;

// A fixed step keeps frame counts and simulated time in proportion: 60 frames are one second and
// the 3000-frame cap below is 50 seconds.
constexpr float kDt = 1.0f / 60.0f;
const Vec3 kZero{};

// Height is left out, so the arrival checks hold whatever y the node is given.
float Distance2D(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

class NavigationAdapterTest : public ::testing::Test {
protected:
    engine::World world;

    // Returns void because ASSERT_TRUE needs it; a failure returns from this helper and is
    // recorded against the running test.
    void BuildMesh() { ASSERT_TRUE(Navigation::Get().Build(navtest::TestLevel())); }
    NavMeshAgent* MakeAgent(Vec3 at, const char* name = "Walker") {
        Node* n = world.ActiveScene().CreateRoot(name);
        // Placed before the component is added, so the agent finds its node already at the
        // starting point.
        n->localPosition = at;
        return n->AddComponent<NavMeshAgent>();
    }
    // Steps until the agent stands still; the frames taken, or -1.
    int StepUntilStill(NavMeshAgent* a, int maxFrames = 3000) {
        // Steps before it looks, so an agent that was just given a destination and has not moved
        // yet is not taken for one that arrived. The smallest answer is therefore 1.
        for (int i = 1; i <= maxFrames; ++i) {
            world.Step(kDt);
            if (a->Velocity() == kZero) return i;
        }
        return -1;
    }
};

// The straight line from x = -5 to x = 5 at z = 0 runs through the wall, so the agent can arrive
// only by passing an end of it, where z is beyond 6 or below -6.
TEST_F(NavigationAdapterTest, AgentWalksItsNodeAroundTheWallAndStopsWithZeroVelocity) {
    BuildMesh();
    NavMeshAgent* a = MakeAgent({-5, 0, 0});
    EXPECT_TRUE(a->IsOnNavMesh());
    EXPECT_EQ(a->Velocity(), kZero) << "idle";
    ASSERT_TRUE(a->SetDestination({5, 0, 0}));
    world.Step(kDt);
    // The first step must already set the agent going, or the loop below would end before its
    // first pass.
    EXPECT_NE(a->Velocity(), kZero);
    bool wentAround = false;
    for (int i = 0; i < 3000 && a->Velocity() != kZero; ++i) {
        world.Step(kDt);
        Vec3 p = a->node().Position();
        EXPECT_FALSE(navtest::InsideWall(p));
        wentAround |= std::abs(p.z) > navtest::kWallHalfLength;
    }
    EXPECT_TRUE(wentAround);
    // Also catches a loop that ran out of frames, since the agent would then be short of its goal.
    EXPECT_LT(Distance2D(a->node().Position(), {5, 0, 0}), 1e-3f);
    for (int i = 0; i < 10; ++i) world.Step(kDt);
    EXPECT_EQ(a->Velocity(), kZero) << "exactly zero once arrived";
}

// At z = -8 the way is clear, because the wall ends at z = -6. The position is compared exactly
// after 30 more frames, so even a slow drift fails.
TEST_F(NavigationAdapterTest, StopHaltsAtOnceWithZeroVelocity) {
    BuildMesh();
    NavMeshAgent* a = MakeAgent({-5, 0, -8});
    a->SetDestination({5, 0, -8});
    for (int i = 0; i < 20; ++i) world.Step(kDt);
    a->Stop();
    world.Step(kDt);
    EXPECT_EQ(a->Velocity(), kZero);
    Vec3 held = a->node().Position();
    for (int i = 0; i < 30; ++i) world.Step(kDt);
    EXPECT_EQ(a->node().Position(), held);
}

TEST_F(NavigationAdapterTest, SwitchedOffAgentDoesNotMoveAndRejoinsWhereItsNodeStands) {
    BuildMesh();
    NavMeshAgent* a = MakeAgent({-5, 0, -8});
    a->SetDestination({5, 0, -8});
    world.Step(kDt);
    a->SetEnabled(false);
    // Read after the switch-off, so the 60 frames that follow must leave the node exactly here.
    Vec3 held = a->node().Position();
    for (int i = 0; i < 60; ++i) world.Step(kDt);
    EXPECT_EQ(a->node().Position(), held);
    EXPECT_EQ(a->Velocity(), kZero);
    EXPECT_FALSE(a->IsOnNavMesh());

    a->node().SetPosition({-8, 0, 8});  // moved by hand while off
    a->SetEnabled(true);
    // No step lies between switching on and this check: the agent joins at once, from where the
    // node stands now.
    EXPECT_TRUE(a->IsOnNavMesh());
    EXPECT_LT(Distance2D(a->node().Position(), {-8, 0, 8}), 1e-3f);
    ASSERT_TRUE(a->SetDestination({-8, 0, 3}));
    ASSERT_GT(StepUntilStill(a), 0);
    EXPECT_LT(Distance2D(a->node().Position(), {-8, 0, 3}), 1e-3f);
}

// The node goes inactive before the first step, so the destination never gets a frame to act and
// the start position can be compared exactly.
TEST_F(NavigationAdapterTest, InactiveNodeKeepsItsAgentStill) {
    BuildMesh();
    NavMeshAgent* a = MakeAgent({-5, 0, -8});
    a->SetDestination({5, 0, -8});
    a->node().SetActive(false);
    for (int i = 0; i < 60; ++i) world.Step(kDt);
    EXPECT_EQ(a->node().Position(), (Vec3{-5, 0, -8}));
}

TEST_F(NavigationAdapterTest, AgentMadeBeforeTheMeshJoinsWhenItIsBuiltAndLeavesWhenCleared) {
    NavMeshAgent* a = MakeAgent({-5, 0, -8});
    EXPECT_FALSE(a->IsOnNavMesh());
    a->SetDestination({-5, 0, -4});  // kept until there is a crowd
    world.Step(kDt);
    EXPECT_EQ(a->node().Position(), (Vec3{-5, 0, -8}));

    BuildMesh();
    EXPECT_TRUE(a->IsOnNavMesh());
    // More than 1 shows that the early destination was kept: an agent without one would stand
    // still after the first frame and give 1.
    ASSERT_GT(StepUntilStill(a), 1);
    EXPECT_LT(Distance2D(a->node().Position(), {-5, 0, -4}), 1e-3f);

    Navigation::Get().Clear();
    // Clearing takes effect at once, with no step needed before the agent reports itself off the
    // mesh.
    EXPECT_FALSE(a->IsOnNavMesh());
    EXPECT_EQ(a->Velocity(), kZero);
    world.Step(kDt);  // no crowd: nothing to step, nothing breaks
}

// A level that says how many agents it will have gets a crowd that big, now and for the meshes
// built after; fewer than the usual room changes nothing.
TEST_F(NavigationAdapterTest, ReservedAgentsSizeTheCrowdNowAndLater) {
    const int d = engine::NavCrowd::kDefaultCapacity;
    Navigation::Get().ReserveAgents(d / 2);
    BuildMesh();
    EXPECT_EQ(Navigation::Get().Crowd()->Capacity(), d);
    Navigation::Get().ReserveAgents(d + 10);
    EXPECT_EQ(Navigation::Get().Crowd()->Capacity(), d + 10);
    // Ends the crowd that was resized, so the last check reads a new one and shows that the
    // reservation outlives a clear.
    Navigation::Get().Clear();
    BuildMesh();
    EXPECT_EQ(Navigation::Get().Crowd()->Capacity(), d + 10);
}

TEST_F(NavigationAdapterTest, WarpMovesTheNodeOntoTheMeshAndDropsTheWalk) {
    BuildMesh();
    NavMeshAgent* a = MakeAgent({-5, 0, -8});
    a->SetDestination({5, 0, -8});
    world.Step(kDt);
    ASSERT_TRUE(a->Warp({-7, 0, 7}));
    // Checked before any step: the warp itself moves the node.
    EXPECT_LT(Distance2D(a->node().Position(), {-7, 0, 7}), 1e-3f);
    // A walk that survived the warp would pull the node back towards (5, 0, -8) during these
    // frames.
    for (int i = 0; i < 30; ++i) world.Step(kDt);
    EXPECT_LT(Distance2D(a->node().Position(), {-7, 0, 7}), 1e-3f);
    EXPECT_EQ(a->Velocity(), kZero);
}

TEST_F(NavigationAdapterTest, DestroyedAgentLeavesTheCrowd) {
    BuildMesh();
    NavMeshAgent* a = MakeAgent({-5, 0, -8}, "Gone");
    NavMeshAgent* b = MakeAgent({-5, 0, 8}, "Stays");
    a->SetDestination({5, 0, -8});
    // The agent is destroyed in mid-errand and a must not be used from here on; b still has to
    // walk to its own goal in the same crowd.
    world.DestroyImmediate(&a->node());
    b->SetDestination({-5, 0, 4});
    ASSERT_GT(StepUntilStill(b), 0);
    EXPECT_LT(Distance2D(b->node().Position(), {-5, 0, 4}), 1e-3f);
}

}  // namespace
