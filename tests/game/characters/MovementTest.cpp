// The Vantor's walk along navigation paths and the path drawn on the floor.
#include <cmath>

#include "CharacterWorld.h"
#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/LineRenderer.h"
#include "game/characters/ArrowTip.h"
#include "game/characters/VantorArrow.h"

namespace characters_test {
namespace {

using Vantor::ArrowTip;
using Vantor::VantorArrow;

// Walks the Vantor through a stepped world and checks where it ends up, what it reports and what
// is drawn on the floor. Begin has to come first in a test: it builds the level, spawns the Vantor
// and starts counting finished walks, and the accessors below dereference the pointer it sets. A
// test then orders a walk or shows a path by hand, steps frames and reads the mover, the line's
// points and the tip. ArrowClearTest runs on the same fixture, once for each way a shown path can
// end.
class MovementTest : public CharacterWorld {
protected:
    Vantor::VantorController* vantor = nullptr;
    int finished = 0;

    // Subscribes the counter before the first frame, so a finish reported in any stepped frame is
    // counted.
    void Begin(const std::vector<WallBox>& walls, Vec3 start) {
        BuildLevel(walls);
        vantor = SpawnVantor(start);
        vantor->movingComponent->MovingFinished.Subscribe(this, "count", [this] { ++finished; });
        Step();
    }
    VantorArrow& Arrow() { return *vantor->node().GetComponent<VantorArrow>(); }
    ArrowTip& Tip() { return *Arrow().tip; }
    const std::vector<Vec3>& Line() { return Arrow().lineRenderer->points; }
    // Sums the segments between neighbouring points. Counting from 1 gives 0 for an empty line or
    // a single point.
    float LineLength() {
        float sum = 0;
        for (size_t i = 1; i < Line().size(); ++i) sum += (Line()[i] - Line()[i - 1]).Length();
        return sum;
    }
};

TEST_F(MovementTest, WalksToTheGridAlignedPointAndFinishesOnce) {
    Begin({}, {0, 0, -6});
    // The goal lies off the grid, and the walk is expected to end near (2, 0, -2). That is 0.4
    // away on both axes, more than the 0.15 tolerance, so a walk to the raw point would fail.
    ASSERT_TRUE(vantor->movingComponent->MoveTo({2.4f, 0, -1.6f}));
    Step();
    EXPECT_TRUE(vantor->movingComponent->IsMoving());
    Step(3);
    EXPECT_EQ(vantor->characterAnimation->CurrentState(), "Run");
    WalkUntilIdle(vantor);
    // The last step is not snapped onto the corner: it ends within one step of it.
    ExpectNear2D(vantor->node().Position(), {2, 0, -2}, 0.15f);
    EXPECT_EQ(finished, 1);
    // Standing idle for another 30 frames would reveal a second finish event for the same walk.
    Step(30);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(vantor->movingComponent->IsMoving());
    EXPECT_EQ(vantor->characterAnimation->CurrentState(), "Idle");
}

TEST_F(MovementTest, GoesAroundAWallCornerByCorner) {
    // The wall lies across the straight way from z -4 to z 4, so the path needs at least one bend
    // between its start and its goal: three points or more.
    Begin({{{0, 1, 0}, {10, 2, 1}}}, {0, 0, -4});
    ASSERT_TRUE(vantor->movingComponent->MoveTo({0, 0, 4}));
    EXPECT_GE(Moving(vantor).Path().size(), 3u);
    bool passedACorner = false;
    // A path index of -1 means the walk is over. The cap of 900 frames ends the loop if the goal
    // is never reached.
    for (int i = 0; i < 900 && Moving(vantor).PathIndex() != -1; ++i) {
        Step();
        // Latched, because the index falls back to -1 at the end and would no longer show that a
        // corner was passed.
        passedACorner = passedACorner || Moving(vantor).PathIndex() > 0;
        EXPECT_LT(std::abs(vantor->node().Position().z), 20.0f);
    }
    EXPECT_TRUE(passedACorner);
    ExpectNear2D(vantor->node().Position(), {0, 0, 4}, 0.15f);
    EXPECT_EQ(finished, 1);
}

TEST_F(MovementTest, TurnsTowardTheSegmentItWalks) {
    Begin({}, {0, 0, 0});
    ASSERT_TRUE(vantor->movingComponent->MoveTo({6, 0, 0}));
    Step(30);
    // Yaw 0 faces +z, so walking along +x means a yaw of 90 degrees.
    EXPECT_NEAR(vantor->node().Yaw(), 90.0f, 1.0f);
}

TEST_F(MovementTest, NearestPointTooFarOffTheMeshKeepsTheCurrentWalk) {
    Begin({}, {0, 0, -6});
    ASSERT_TRUE(vantor->movingComponent->MoveTo({0, 0, 4}));
    Step(5);
    // The refused call must leave the earlier order untouched: the first segment is still being
    // walked, the line is still shown and the path still ends at z 4.
    EXPECT_FALSE(vantor->movingComponent->MoveToNearest({0, 0, 40}));
    EXPECT_EQ(Moving(vantor).PathIndex(), 0);
    EXPECT_TRUE(Arrow().ShowingPath());
    ExpectNear2D(Moving(vantor).Path().back(), {0, 0, 4}, 0.01f);
}

TEST_F(MovementTest, StopKeepsTheVantorWhereItStands) {
    Begin({}, {0, 0, -6});
    ASSERT_TRUE(vantor->movingComponent->MoveTo({0, 0, 6}));
    Step(20);
    vantor->movingComponent->Stop();
    // Taken before another frame runs, so any sliding on after Stop shows up as a difference.
    Vec3 stoppedAt = vantor->node().Position();
    Step(30);
    ExpectNear2D(vantor->node().Position(), stoppedAt, 1e-4f);
    // Stopping is not arriving, so no finish is reported.
    EXPECT_EQ(finished, 0);
}

TEST_F(MovementTest, LineStartsAtTheVantorAndShortensWhileTheTipStaysPut) {
    Begin({{{0, 1, 0}, {10, 2, 1}}}, {0, 0, -4});
    ASSERT_TRUE(vantor->movingComponent->MoveTo({2, 0, 5}));
    const auto& path = Moving(vantor).Path();
    ASSERT_GE(path.size(), 3u);
    // Both points are copied before the walk starts, so the loop compares the tip with the end of
    // the path as it was first found.
    Vec3 last = path.back(), beforeLast = path[path.size() - 2];
    // The tip points along the last segment, whichever way the Vantor itself is facing on its way
    // there.
    float tipYaw = engine::DirectionToYaw(last - beforeLast);
    // Larger than any path here, so the first comparison passes.
    float previousLength = 1e9f;
    for (int i = 0; i < 120; ++i) {
        Step();
        ASSERT_TRUE(Arrow().ShowingPath());
        ASSERT_FALSE(Line().empty());
        ExpectNear2D(Line().front(), vantor->node().Position(), 0.05f);
        EXPECT_FLOAT_EQ(Line().front().y, Arrow().height);
        float length = LineLength();
        // Strictly shorter in each frame: the walk has to last longer than these 120 frames and
        // may not pause.
        EXPECT_LT(length, previousLength);
        previousLength = length;
        ASSERT_TRUE(Tip().Visible());
        ExpectNear2D(Tip().node().Position(), last, 1e-4f);
        EXPECT_NEAR(Tip().node().Yaw(), tipYaw, 1e-3f);
    }
}

TEST_F(MovementTest, OneCornerPathShowsNothing) {
    Begin({}, {0, 0, 0});
    // One point makes no segment, so there is neither a line to draw nor a direction for the tip.
    Arrow().Show({Vec3{0, 0, 0}});
    EXPECT_FALSE(Arrow().ShowingPath());
    EXPECT_TRUE(Line().empty());
    EXPECT_FALSE(Tip().Visible());
}

TEST_F(MovementTest, AgentSpeedSetsTheGuardAnimationSpeed) {
    Begin({}, {0, 0, -6});
    Vantor::EnemyController* guard = SpawnGuard({5, 0, 5}, 0.0f);
    Step();
    auto* agent = guard->node().GetComponent<engine::NavMeshAgent>();
    auto* animator = guard->node().GetComponentInChildren<engine::Animator>();
    ASSERT_NE(agent, nullptr);
    ASSERT_NE(animator, nullptr);
    agent->SetSpeed(2.0f);
    Step();
    // The expected value uses the speed read back from the agent after the step; a speed of 2
    // gives 2.5.
    EXPECT_FLOAT_EQ(animator->Speed(), agent->speed * 1.25f);
}

// A line shown to a standing Vantor follows the level: a wall built across it since the last
// frame bends it around the wall, and a line drawn anew is searched again.
TEST_F(MovementTest, AStandingVantorsLineFollowsTheLevelAndNewLines) {
    Begin({}, {0, 0, -6});
    Arrow().Show({Vec3{0, 0, -6}, Vec3{0, 0, 6}});
    Step(3);
    ASSERT_TRUE(Arrow().ShowingPath());
    EXPECT_EQ(Line().size(), 2u);
    engine::NavBuildInput input;
    input.Floors.push_back({{0, -0.05f, 0}, {15, 0.05f, 15}});
    // The block sits at the origin, in the middle of the line from z -6 to z 6.
    input.Walls.push_back({{0, 1, 0}, {5, 1, 0.5f}});
    ASSERT_TRUE(engine::Navigation::Get().Build(input));
    Step();
    EXPECT_GT(Line().size(), 2u) << "the line goes around the new wall";
    // This line runs along z -6, clear of the block, so two points are enough again. The check on
    // x 3 tells it from the old line.
    Arrow().ShowPath({Vec3{0, 0, -6}, Vec3{3, 0, -6}});
    Step();
    ASSERT_EQ(Line().size(), 2u);
    EXPECT_NEAR(Line().back().x, 3.0f, 0.01f);
}

enum class LineEnd { Arrival, Stop, Unreachable };

class ArrowClearTest : public MovementTest, public ::testing::WithParamInterface<LineEnd> {};

// Visibility is asserted before the path is ended; otherwise the final checks would also pass for
// a path that was never shown.
TEST_P(ArrowClearTest, LineAndTipDisappear) {
    Begin({}, {0, 0, -6});
    ASSERT_TRUE(vantor->movingComponent->MoveTo({0, 0, 0}));
    Step(10);
    ASSERT_TRUE(Tip().Visible());
    ASSERT_FALSE(Line().empty());
    switch (GetParam()) {
        case LineEnd::Arrival: WalkUntilIdle(vantor); break;
        case LineEnd::Stop: vantor->movingComponent->Stop(); break;
        case LineEnd::Unreachable: {
            // The level changes under the walk: a block now covers the destination.
            engine::NavBuildInput input;
            input.Floors.push_back({{0, -0.05f, 0}, {15, 0.05f, 15}});
            input.Walls.push_back({{0, 1, 0}, {3, 1, 3}});
            ASSERT_TRUE(engine::Navigation::Get().Build(input));
            // A single frame has to be enough for the walk to notice the new mesh and clear the
            // drawing.
            Step();
            break;
        }
    }
    EXPECT_FALSE(Arrow().ShowingPath());
    EXPECT_TRUE(Line().empty());
    EXPECT_FALSE(Tip().Visible());
}

INSTANTIATE_TEST_SUITE_P(Ends, ArrowClearTest, ::testing::Values(LineEnd::Arrival, LineEnd::Stop, LineEnd::Unreachable),
                         [](const auto& info) {
                             switch (info.param) {
                                 case LineEnd::Arrival: return "Arrival";
                                 case LineEnd::Stop: return "Stop";
                                 // Covers Unreachable and also gives the lambda a name to return
                                 // on every path.
                                 default: return "Unreachable";
                             }
                         });

}  // namespace
}  // namespace characters_test
