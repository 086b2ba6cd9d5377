/*
 * Drives a NavCrowd over the test level and reads back where its agents go. The fixture builds the
 * mesh first and then the crowd on it; a test adds agents, gives them orders by id and calls
 * Update with a time step, which carries the walks forward. Position, Velocity and Destination are
 * read between updates, and an agent counts as arrived once its velocity is zero. Later tests
 * cover the bookkeeping around this: ids, growth, reserved room, poses and the census.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMesh.h"
#include "tests/engine/nav/NavTestLevel.h"

using namespace engine;
using namespace navtest;

namespace {

// Sixty updates make a second, so a loop of 30 lasts half a second and one of 600 lasts ten.
constexpr float kFrame = 1.0f / 60.0f;
// Stands for rest: velocities are compared with it through Vec3's own ==, with no tolerance added
// here. It is also the position given for an unknown id.
const Vec3 kZero{};

// Leaves y out, so a gap between the mesh's height and the y of a request does not count as a
// miss.
float Distance2D(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

class NavCrowdTest : public ::testing::Test {
protected:
    // The order matters: a crowd made on an unbuilt mesh is not valid and takes no agents. A
    // failed ASSERT here also keeps the test body from running with a null crowd.
    void SetUp() override {
        ASSERT_TRUE(mesh.Build(TestLevel()));
        crowd = std::make_unique<NavCrowd>(mesh);
    }

    // Updates until the agent stands still; the number of updates taken, or -1 if it never does.
    int RunUntilStill(int id, float dt = kFrame, int maxUpdates = 3000,
                      const std::function<void(Vec3)>& eachUpdate = nullptr) {
        // The update comes before the check, since an agent that was just given an order may still
        // have zero velocity. The result is therefore at least 1, and a test for > 0 tells arrival
        // from the -1 of giving up. The defaults allow 3000 / 60 = 50 simulated seconds.
        for (int i = 1; i <= maxUpdates; ++i) {
            crowd->Update(dt);
            if (eachUpdate) eachUpdate(crowd->Position(id));
            if (crowd->Velocity(id) == kZero) return i;
        }
        return -1;
    }

    // Declared before the crowd that is built on it: members are destroyed in reverse order, so
    // the crowd goes first.
    NavMesh mesh;
    std::unique_ptr<NavCrowd> crowd;
};

TEST_F(NavCrowdTest, WalksAroundWallAndStandsExactlyOnDestination) {
    const int id = crowd->AddAgent({-5, 0, 0}, AgentParams{});
    const Vec3 target{5, 0, 0};
    ASSERT_TRUE(crowd->SetDestination(id, target));
    crowd->Update(kFrame);
    EXPECT_NE(crowd->Velocity(id), kZero);

    bool wentAroundWall = false;
    int updates = RunUntilStill(id, kFrame, 3000, [&](Vec3 p) {
        EXPECT_FALSE(InsideWall(p)) << p.x << ", " << p.z;
        // Gathered over all updates because the walk starts and ends at z = 0; the detour shows
        // only in between.
        wentAroundWall |= std::abs(p.z) > kWallHalfLength;
    });
    ASSERT_GT(updates, 0);
    EXPECT_TRUE(wentAroundWall);
    EXPECT_LT(Distance2D(crowd->Position(id), target), 1e-4f);
    EXPECT_LT(Distance2D(crowd->Destination(id), target), 1e-4f);

    const Vec3 rest = crowd->Position(id);
    // Half a second more after arrival must not make the agent drift or start again.
    for (int i = 0; i < 30; ++i) crowd->Update(kFrame);
    EXPECT_EQ(crowd->Velocity(id), kZero);
    EXPECT_EQ(crowd->Position(id), rest);
}

TEST_F(NavCrowdTest, OrderRepeatedEveryFrameStillArrives) {
    const int id = crowd->AddAgent({-5, 0, -8}, AgentParams{});
    const Vec3 target{-1, 0, -8};
    int i = 0;
    // The i > 0 part lets the first update happen; without it the loop would end at once on the
    // zero velocity of an agent that has not set off.
    for (; i < 600 && !(i > 0 && crowd->Velocity(id) == kZero); ++i) {
        ASSERT_TRUE(crowd->SetDestination(id, target));
        crowd->Update(kFrame);
    }
    EXPECT_LT(i, 600);
    EXPECT_LT(Distance2D(crowd->Position(id), target), 1e-4f);
}

TEST_F(NavCrowdTest, FollowsAMovingTarget) {
    const int id = crowd->AddAgent({-5, 0, -8}, AgentParams{});
    Vec3 target{-4, 0, -8};
    for (int i = 0; i < 120; ++i) {
        // 0.02 a frame is 1.2 units a second, so 120 frames take the target from x = -4 to about
        // -1.6. The last order given is the one the agent must finish.
        target.x += 0.02f;  // slower than the agent
        ASSERT_TRUE(crowd->SetDestination(id, target));
        crowd->Update(kFrame);
    }
    EXPECT_GT(RunUntilStill(id), 0);
    EXPECT_LT(Distance2D(crowd->Position(id), target), 1e-4f);
}

TEST_F(NavCrowdTest, TwoAgentsSentToOneSpotBothComeToRest) {
    const Vec3 spot{-4, 0, -8};
    const int first = crowd->AddAgent({-8, 0, -8}, AgentParams{});
    const int second = crowd->AddAgent({-4, 0, -3}, AgentParams{});
    int i = 0;
    for (; i < 600; ++i) {
        // Orders repeated each frame, as a chase does.
        crowd->SetDestination(first, spot);
        crowd->SetDestination(second, spot);
        crowd->Update(kFrame);
        // Both have to be still after the same update, so an agent that stops and is then pushed
        // on again does not end the loop.
        if (crowd->Velocity(first) == kZero && crowd->Velocity(second) == kZero) break;
    }
    ASSERT_LT(i, 600);
    for (int id : {first, second}) {
        // An agent may settle up to 1.5 units from the shared spot, but it must stand on its own
        // Destination to 1e-4. Destination therefore has to name the place where the agent really
        // came to rest, even when that is not the spot.
        EXPECT_LT(Distance2D(crowd->Position(id), spot), 1.5f);
        EXPECT_LT(Distance2D(crowd->Position(id), crowd->Destination(id)), 1e-4f);
    }
    // The same order given again must not wake an agent at rest. Velocity is checked after each
    // update, since a twitch of one frame would not show at the end.
    for (int j = 0; j < 60; ++j) {
        crowd->SetDestination(first, spot);
        crowd->SetDestination(second, spot);
        crowd->Update(kFrame);
        EXPECT_EQ(crowd->Velocity(first), kZero);
        EXPECT_EQ(crowd->Velocity(second), kZero);
    }
}

TEST_F(NavCrowdTest, UnreachableDestinationBecomesClosestReachablePoint) {
    const int id = crowd->AddAgent({-5, 0, -8}, AgentParams{});
    ASSERT_TRUE(crowd->SetDestination(id, kRoomCenter));
    // The order is accepted although the room is closed, and Destination then holds the substitute
    // point. It is read before the walk so that arrival can be measured against it.
    const Vec3 dest = crowd->Destination(id);
    EXPECT_GT(Distance2D(dest, kRoomCenter), 2.0f);
    ASSERT_GT(RunUntilStill(id), 0);
    EXPECT_LT(Distance2D(crowd->Position(id), dest), 1e-4f);
}

TEST_F(NavCrowdTest, StopHaltsWhereItStands) {
    const int id = crowd->AddAgent({-5, 0, -8}, AgentParams{});
    ASSERT_TRUE(crowd->SetDestination(id, {5, 0, -8}));
    for (int i = 0; i < 30; ++i) crowd->Update(kFrame);
    // Half a second at 3.5 units a second covers at most 1.75 of the 10 units, so the agent is
    // still on its way here. The checks below come with no Update in between: the stop takes
    // effect at once.
    crowd->Stop(id);
    const Vec3 stopped = crowd->Position(id);
    EXPECT_EQ(crowd->Velocity(id), kZero);
    // Stop drops the order instead of pausing it, and the agent's own place becomes its
    // destination.
    EXPECT_EQ(crowd->Destination(id), stopped);
    for (int i = 0; i < 30; ++i) crowd->Update(kFrame);
    EXPECT_EQ(crowd->Position(id), stopped);
    EXPECT_EQ(crowd->Velocity(id), kZero);
}

TEST_F(NavCrowdTest, WarpJumpsAndDropsTheWalk) {
    const int id = crowd->AddAgent({-5, 0, -8}, AgentParams{});
    ASSERT_TRUE(crowd->SetDestination(id, {5, 0, -8}));
    for (int i = 0; i < 10; ++i) crowd->Update(kFrame);
    ASSERT_TRUE(crowd->Warp(id, {-6, 0, 6}));
    EXPECT_LT(Distance2D(crowd->Position(id), {-6, 0, 6}), 1e-4f);
    EXPECT_EQ(crowd->Velocity(id), kZero);
    EXPECT_EQ(crowd->Destination(id), crowd->Position(id));
    // Any remainder of the old walk to (5, 0, -8) would pull the agent away during these updates.
    for (int i = 0; i < 30; ++i) crowd->Update(kFrame);
    EXPECT_LT(Distance2D(crowd->Position(id), {-6, 0, 6}), 1e-4f);

    // A warp to a point far off the mesh is refused as a whole and leaves the agent where it was.
    EXPECT_FALSE(crowd->Warp(id, {40, 0, 40}));
    EXPECT_LT(Distance2D(crowd->Position(id), {-6, 0, 6}), 1e-4f);
}

TEST_F(NavCrowdTest, SwitchedOffAgentKeepsStillThenResumes) {
    const int id = crowd->AddAgent({-5, 0, -8}, AgentParams{});
    const Vec3 target{3, 0, -8};
    ASSERT_TRUE(crowd->SetDestination(id, target));
    for (int i = 0; i < 20; ++i) crowd->Update(kFrame);
    crowd->SetEnabled(id, false);
    EXPECT_FALSE(crowd->IsEnabled(id));
    const Vec3 parked = crowd->Position(id);
    for (int i = 0; i < 60; ++i) crowd->Update(kFrame);
    EXPECT_EQ(crowd->Position(id), parked);
    EXPECT_EQ(crowd->Velocity(id), kZero);

    // No new order is given after this: the old one has to survive the time switched off.
    // Switching on must not shift the agent either, which is checked before the next update.
    crowd->SetEnabled(id, true);
    EXPECT_LT(Distance2D(crowd->Position(id), parked), 1e-4f);
    ASSERT_GT(RunUntilStill(id), 0);
    EXPECT_LT(Distance2D(crowd->Position(id), target), 1e-4f);
}

TEST_F(NavCrowdTest, OrderGivenWhileSwitchedOffRunsWhenSwitchedOn) {
    const int id = crowd->AddAgent({-5, 0, -8}, AgentParams{});
    crowd->SetEnabled(id, false);
    ASSERT_TRUE(crowd->SetDestination(id, {-2, 0, -8}));
    // Half a second would take an agent that is switched on up to 1.75 units along, so a walk
    // begun too early would show in the position.
    crowd->Update(0.5f);
    EXPECT_LT(Distance2D(crowd->Position(id), {-5, 0, -8}), 1e-4f);
    crowd->SetEnabled(id, true);
    ASSERT_GT(RunUntilStill(id), 0);
    EXPECT_LT(Distance2D(crowd->Position(id), {-2, 0, -8}), 1e-4f);
}

// Around the wall is about 17 units, 5 s at 3.5 u/s; through it would be 10 units.
TEST_F(NavCrowdTest, LargeStepsDoNotCrossTheWall) {
    // At 3.5 units a second a single step of 3 s covers 10.5 units, more than the 10 across the
    // wall, so a step taken in one straight jump could land on the far side.
    for (float dt : {0.5f, 1.0f, 3.0f}) {
        const int id = crowd->AddAgent({-5, 0, 0}, AgentParams{});
        ASSERT_TRUE(crowd->SetDestination(id, {5, 0, 0}));
        int updates = RunUntilStill(id, dt, 100, [&](Vec3 p) {
            EXPECT_FALSE(InsideWall(p)) << dt;
            EXPECT_TRUE(mesh.IsOnMesh(p)) << dt;
        });
        ASSERT_GT(updates, 0) << dt;
        // A lower bound on the time catches a shortcut that no sampled position reveals. Through
        // the wall takes 10 / 3.5, about 2.9 s, which is one update of 3 s and fails; around it
        // needs at least two, 6 s.
        EXPECT_GE(updates * dt, 4.5f) << dt;
        EXPECT_LT(Distance2D(crowd->Position(id), {5, 0, 0}), 1e-4f) << dt;
        // The next agent is sent to the same point, so the one resting there has to make way.
        crowd->RemoveAgent(id);
    }
}

TEST_F(NavCrowdTest, SpeedLimitsVelocityAndTurnsYawTowardWalk) {
    AgentParams params;
    params.AngularSpeed = 720;
    const int id = crowd->AddAgent({-8, 0, -8}, params);
    crowd->SetSpeed(id, 2.0f);
    EXPECT_FLOAT_EQ(crowd->Speed(id), 2.0f);
    ASSERT_TRUE(crowd->SetDestination(id, {-2, 0, -8}));
    float fastest = 0;
    // Ninety frames at 2 units a second cover at most 3 of the 6 units, so the agent is still
    // walking when its yaw is read. The highest speed is kept because an overshoot might last a
    // single frame.
    for (int i = 0; i < 90; ++i) {
        crowd->Update(kFrame);
        fastest = std::max(fastest, crowd->Velocity(id).Length());
    }
    EXPECT_LE(fastest, 2.0f + 1e-3f);
    EXPECT_GT(fastest, 1.9f);
    EXPECT_NEAR(crowd->Yaw(id), 90.0f, 1.0f);  // walking toward +x
}

TEST_F(NavCrowdTest, AgentOffTheMeshStaysPutUntilWarped) {
    const int id = crowd->AddAgent({30, 0, 30}, AgentParams{});
    // A place off the mesh does not refuse the agent: it gets a usable id and keeps the position
    // asked for. The -1 answer belongs to a crowd that cannot take agents.
    ASSERT_GE(id, 0);
    EXPECT_FALSE(crowd->IsOnMesh(id));
    EXPECT_FALSE(crowd->SetDestination(id, {-5, 0, 0}));
    crowd->Update(1.0f);
    EXPECT_EQ(crowd->Position(id), (Vec3{30, 0, 30}));
    ASSERT_TRUE(crowd->Warp(id, {-5, 0, 0}));
    EXPECT_TRUE(crowd->IsOnMesh(id));
    EXPECT_TRUE(crowd->SetDestination(id, {-5, 0, 3}));
}

TEST_F(NavCrowdTest, BadRequestsAreRefused) {
    const int id = crowd->AddAgent({-5, 0, 0}, AgentParams{});
    EXPECT_FALSE(crowd->SetDestination(id, {-5, 0, 40}));
    EXPECT_EQ(crowd->Velocity(id), kZero);
    const int unknown = id + 100;
    EXPECT_FALSE(crowd->SetDestination(unknown, {-5, 0, 0}));
    EXPECT_FALSE(crowd->Warp(unknown, {-5, 0, 0}));
    EXPECT_FALSE(crowd->IsOnMesh(unknown));
    // Zero is also a real place in the level, so a caller cannot tell an unknown id from the
    // position alone.
    EXPECT_EQ(crowd->Position(unknown), kZero);
    // These two return nothing to check; what matters is that they do no harm and that the count
    // below is still 1.
    crowd->Stop(unknown);
    crowd->RemoveAgent(unknown);
    EXPECT_EQ(crowd->AgentCount(), 1);
}

// A level with more agents than the crowd was made for: it grows, the agents keep their ids,
// places and walks, and an id is never given twice.
TEST_F(NavCrowdTest, GrowsPastItsCapacityKeepingAgentsAndNeverReusesIds) {
    std::vector<int> ids;
    for (int i = 0; i < NavCrowd::kDefaultCapacity; ++i) {
        // Sixteen agents to a row, half a unit apart: i = 17 is column 1 of row 1, at (-8.5, 0,
        // -8.5).
        Vec3 p{-9.0f + static_cast<float>(i % 16) * 0.5f, 0, -9.0f + static_cast<float>(i / 16) * 0.5f};
        int id = crowd->AddAgent(p, AgentParams{});
        ASSERT_GE(id, 0) << i;
        ids.push_back(id);
    }
    const int walker = ids.back();  // at the block's corner nearest the open floor
    ASSERT_TRUE(crowd->SetDestination(walker, {3, 0, 3}));
    const Vec3 goal = crowd->Destination(walker);
    crowd->Update(kFrame);
    // Read after the update, so that a shift from neighbours pushing each other is not put down to
    // the growth.
    const Vec3 before = crowd->Position(ids[5]);
    // The crowd is exactly full here, so this agent forces the growth, which doubles the capacity.
    const int extra = crowd->AddAgent({-5, 0, 0}, AgentParams{});
    ASSERT_GE(extra, 0);
    EXPECT_EQ(crowd->Capacity(), 2 * NavCrowd::kDefaultCapacity);
    EXPECT_EQ(crowd->AgentCount(), NavCrowd::kDefaultCapacity + 1);
    EXPECT_EQ(crowd->Position(ids[5]), before);
    // Frees a place for the next agent. Its id must still differ from all earlier ones, the
    // removed one included, or a caller holding the old id would steer a stranger.
    crowd->RemoveAgent(ids[7]);
    EXPECT_FALSE(crowd->HasAgent(ids[7]));
    const int fresh = crowd->AddAgent({-5, 0, 0}, AgentParams{});
    ASSERT_GE(fresh, 0);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), fresh), 0);
    EXPECT_NE(fresh, extra);
    for (int i = 0; i < 600 && (crowd->Position(walker) - goal).Length() > 0.5f; ++i) crowd->Update(kFrame);
    EXPECT_LT((crowd->Position(walker) - goal).Length(), 0.5f) << "the walk ordered before the growth goes on";
}

// Room made ahead for a known number of agents: filling it never grows the crowd on the way, the
// agents already in it stay where they are, and a smaller count never shrinks it.
TEST_F(NavCrowdTest, ReservedRoomTakesEveryAgentWithoutGrowing) {
    struct Case {
        int Before, Reserve, After, Capacity;
    };
    const int d = NavCrowd::kDefaultCapacity;
    // Reserve takes the total, not the number to come: in the second case 3 agents plus d - 2 fill
    // d + 1 exactly. The third asks for 10, below the default, and the capacity stays at d.
    const Case cases[] = {{0, d + 44, d + 44, d + 44}, {3, d + 1, d - 2, d + 1}, {2, 10, 8, d}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Before << " then room for " << c.Reserve);
        NavCrowd crowd(mesh);
        auto at = [](int i) { return Vec3{-9.0f + (i % 16) * 0.5f, 0, -9.0f + (i / 16) * 0.5f}; };
        std::vector<int> first;
        for (int i = 0; i < c.Before; ++i) first.push_back(crowd.AddAgent(at(i), AgentParams{}));
        std::vector<Vec3> placed;
        for (int id : first) placed.push_back(crowd.Position(id));
        ASSERT_TRUE(crowd.Reserve(c.Reserve));
        EXPECT_EQ(crowd.Capacity(), c.Capacity);
        for (int i = 0; i < c.After; ++i) ASSERT_GE(crowd.AddAgent(at(c.Before + i), AgentParams{}), 0) << i;
        EXPECT_EQ(crowd.Capacity(), c.Capacity);
        EXPECT_EQ(crowd.AgentCount(), c.Before + c.After);
        for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(crowd.Position(first[i]), placed[i]);
    }
}

// The pose read back each frame says what the single accessors say, for an agent walking, one
// standing, one switched off and one placed off the mesh.
TEST_F(NavCrowdTest, PoseAnswersAsTheSingleAccessors) {
    const int walker = crowd->AddAgent({-5, 0, 0}, AgentParams{});
    const int stander = crowd->AddAgent({3, 0, 3}, AgentParams{});
    const int off = crowd->AddAgent({-3, 0, -3}, AgentParams{});
    const int away = crowd->AddAgent({40, 0, 40}, AgentParams{});
    ASSERT_TRUE(crowd->SetDestination(walker, {5, 0, 0}));
    crowd->SetYaw(stander, 30.0f);
    for (int i = 0; i < 20; ++i) crowd->Update(kFrame);
    crowd->SetEnabled(off, false);
    // Makes sure the walker is really moving, or the velocity comparison would match zeros only.
    ASSERT_NE(crowd->Velocity(walker), kZero);
    for (int id : {walker, stander, off, away}) {
        SCOPED_TRACE(id);
        NavCrowd::Pose pose;
        ASSERT_TRUE(crowd->GetPose(id, pose));
        EXPECT_EQ(pose.OnMesh, crowd->IsOnMesh(id));
        EXPECT_EQ(pose.Position, crowd->Position(id));
        EXPECT_EQ(pose.Velocity, crowd->Velocity(id));
        EXPECT_EQ(pose.Yaw, crowd->Yaw(id));
    }
    NavCrowd::Pose untouched;
    // A mark to show that a failed GetPose leaves the caller's struct as it was.
    untouched.Yaw = 7.0f;
    EXPECT_FALSE(crowd->GetPose(away + 1, untouched));
    EXPECT_EQ(untouched.Yaw, 7.0f);
}

// The census the benchmarks report: agents placed, those on their way, and the neighbours the
// crowd found for each (two walkers side by side see each other; the one far off and the one
// switched off count for nothing).
TEST_F(NavCrowdTest, CensusCountsPlacedWalkingAndNeighbours) {
    const int a = crowd->AddAgent({-5, 0, 0}, AgentParams{});
    const int b = crowd->AddAgent({-5, 0, 1}, AgentParams{});
    crowd->AddAgent({5, 0, 5}, AgentParams{});
    const int off = crowd->AddAgent({5, 0, -5}, AgentParams{});
    crowd->SetEnabled(off, false);
    ASSERT_TRUE(crowd->SetDestination(a, {5, 0, 0}));
    ASSERT_TRUE(crowd->SetDestination(b, {5, 0, 1}));
    crowd->Update(kFrame);
    // Placed counts a, b and the idle third agent. Neighbours is a sum over agents, so the one
    // close pair counts twice: a sees b and b sees a.
    const NavCrowd::Census census = crowd->TakeCensus();
    EXPECT_EQ(census.Placed, 3);
    EXPECT_EQ(census.Walking, 2);
    EXPECT_EQ(census.Neighbours, 2);
}

TEST(NavCrowdSetup, CrowdOnUnbuiltMeshTakesNoAgents) {
    NavMesh mesh;
    NavCrowd crowd(mesh);
    EXPECT_FALSE(crowd.IsValid());
    EXPECT_EQ(crowd.AddAgent({0, 0, 0}, AgentParams{}), -1);
    // The call itself is the check: with no valid crowd behind it, Update must simply return.
    crowd.Update(kFrame);
}

}  // namespace
