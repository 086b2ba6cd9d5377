// Touch steering (taps, drags, pursuit) and the noise of a finger held on the Vantor.
#include "CharacterWorld.h"
#include "engine/core/Node.h"
#include "game/characters/VantorHpComponent.h"
#include "game/characters/VantorInput.h"
#include "game/characters/VantorNoise.h"

namespace characters_test {
namespace {

using Vantor::EnemyController;
using Vantor::VantorController;

// Every test has to call Begin first: vantor is null until then, and Steering() and the noise
// count both depend on what Begin sets up.
class InputTest : public CharacterWorld {
protected:
    VantorController* vantor = nullptr;
    int noises = 0;

    // The counter is subscribed before the first frame runs, so a noise made during that frame
    // would be counted too. The handler also checks that the event names this Vantor as its
    // source.
    void Begin(Vec3 start) {
        BuildLevel();
        vantor = SpawnVantor(start);
        events->VantorMakeNoise.Subscribe(this, "count", [this](VantorController* v) {
            EXPECT_EQ(v, vantor);
            ++noises;
        });
        Step();
    }
    Vantor::VantorInput& Steering() { return *vantor->input; }
};

TEST_F(InputTest, TapStartsAWalkAtOnceAndHoldingStillAddsNothing) {
    Begin({0, 0, -6});
    SpawnGuard({10, 0, 4}, 0.0f);
    // The touch at (0.3, -2.8) becomes a walk to the whole-unit point (0, -3), so the path end is
    // compared with that point and not with the finger.
    Down({0.3f, 0, -2.8f});
    Step();
    EXPECT_TRUE(vantor->movingComponent->IsMoving());
    EXPECT_EQ(Moving(vantor).PathIndex(), 0);
    ExpectNear2D(Moving(vantor).Path().back(), {0, 0, -3}, 0.01f);
    // A copy, so the comparison after 20 more frames is against the path as first planned, even if
    // the live one were replaced meanwhile.
    std::vector<Vec3> planned = Moving(vantor).Path();
    Step(20);
    EXPECT_FALSE(Steering().IsDragging);
    EXPECT_EQ(Moving(vantor).Path().back(), planned.back());
    Up();
    WalkUntilIdle(vantor);
    ExpectNear2D(vantor->node().Position(), {0, 0, -3}, 0.15f);
}

TEST_F(InputTest, TapCloseToTheVantorOrdersNothing) {
    Begin({0, 0, -6});
    Tap({0, 0, -3});
    WalkUntilIdle(vantor);
    // Within 1 of the Vantor, and too close to the last order to count as a drag.
    Tap({0.2f, 0, -2.7f});
    EXPECT_EQ(Moving(vantor).PathIndex(), -1);
    EXPECT_FALSE(Steering().IsDragging);
}

// The tap is 0.8 from the first guard and 0.7 from the second. The nearer one loses, because the
// order in the list decides. The path then ends at the tracked guard's position instead of the
// tapped point.
TEST_F(InputTest, TapNearGuardsPursuesTheFirstInTheList) {
    Begin({0, 0, -8});
    EnemyController* first = SpawnGuard({1, 0, 2}, 0.0f);
    SpawnGuard({-0.5f, 0, 2}, 0.0f);
    Tap({0.2f, 0, 2});
    EXPECT_EQ(vantor->TrackedEnemy(), first);
    ExpectNear2D(Moving(vantor).Path().back(), {1, 0, 2}, 0.01f);
}

// The guard stands 3 units from the tap, too far to be picked, so this stays a plain walk.
TEST_F(InputTest, TapBeyondKillRadiusWalksThere) {
    Begin({0, 0, -8});
    SpawnGuard({3, 0, 2}, 0.0f);
    Tap({0, 0, 2});
    EXPECT_EQ(vantor->TrackedEnemy(), nullptr);
    ExpectNear2D(Moving(vantor).Path().back(), {0, 0, 2}, 0.01f);
}

struct DragCase {
    const char* name;
    float pixelsPerUnit;
    float groundStep;  // how far the finger moves on the ground
    bool replans;
};

class DragTest : public InputTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragTest, ReplansOnlyPastBothThresholds) {
    camera->pixelsPerUnit = GetParam().pixelsPerUnit;
    Begin({0, 0, -8});
    Step();  // the camera publishes the new scale
    Vec3 start{0, 0, 0};
    Down(start);
    Step();
    ExpectNear2D(Steering().LastCoord(), start, 1e-4f);
    Vec3 moved{GetParam().groundStep, 0, 0};
    MoveAt(ScreenOf(moved));
    Step();
    EXPECT_EQ(Steering().IsDragging, GetParam().replans);
    // LastCoord holds the point of the last accepted order, so a rejected move must leave it at
    // the start.
    ExpectNear2D(Steering().LastCoord(), GetParam().replans ? moved : start, 1e-4f);
    Up();
    Step();
    EXPECT_FALSE(Steering().IsDragging);
}

// At 20 pixels per unit the ground step decides; at 5 the 5-pixel step does.
INSTANTIATE_TEST_SUITE_P(Steps, DragTest,
                         ::testing::Values(DragCase{"ShortOnTheGround", 20, 0.4f, false},
                                           DragCase{"PastBoth", 20, 0.6f, true},
                                           DragCase{"FarButFewPixels", 5, 0.8f, false},
                                           DragCase{"FarAndEnoughPixels", 5, 1.2f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputTest, DragReplansAtMostOncePerFrame) {
    Begin({0, 0, -8});
    Down({0, 0, 0});
    Step();
    // All three moves are queued before one Step, so the frame steers by the last position and the
    // points at 1 and 2 leave no trace.
    MoveAt(ScreenOf({1, 0, 0}));
    MoveAt(ScreenOf({2, 0, 0}));
    MoveAt(ScreenOf({3, 0, 0}));
    Step();
    ExpectNear2D(Steering().LastCoord(), {3, 0, 0}, 1e-4f);
    ExpectNear2D(Moving(vantor).Path().back(), {3, 0, 0}, 0.01f);
}

TEST_F(InputTest, TouchWithoutACameraCountsAsTheOrigin) {
    Begin({0, 0, -8});
    world.DestroyImmediate(&camera->node());
    // The touch is given in screen pixels. With the camera gone it resolves to the ground origin
    // and still becomes an ordinary walk order.
    DownAt({500, 40});
    Step();
    EXPECT_EQ(Steering().LastCoord(), (Vec3{0, 0, 0}));
    ExpectNear2D(Moving(vantor).Path().back(), {0, 0, 0}, 0.01f);
}

TEST_F(InputTest, SwitchedOffInputIgnoresTouches) {
    Begin({0, 0, -8});
    Steering().SetEnabled(false);
    Tap({0, 0, 2});
    EXPECT_EQ(Moving(vantor).PathIndex(), -1);
}

TEST_F(InputTest, HoldingStillOnTheVantorMakesOneNoise) {
    Begin({0, 0, -8});
    Down({0, 0, -8});
    // No noise after 0.25 s and one after 0.35 s brackets the hold time. The further second shows
    // that a finger kept down does not repeat it.
    StepSeconds(0.25f);
    EXPECT_EQ(noises, 0);
    StepSeconds(0.1f);
    EXPECT_EQ(noises, 1);
    StepSeconds(1.0f);
    EXPECT_EQ(noises, 1);
    EXPECT_FALSE(vantor->movingComponent->IsMoving());
}

TEST_F(InputTest, SlidingBeforeTheTimeCancelsTheNoise) {
    Begin({0, 0, -8});
    Vec2 at = ScreenOf({0, 0, -8});
    DownAt(at);
    StepSeconds(0.2f);
    // A slide of 6 pixels at 0.2 s comes before the noise is due. The finger then stays down for
    // 0.7 s in all, long enough for a noise had the timing survived.
    MoveAt({at.x + 6, at.y});
    StepSeconds(0.5f);
    EXPECT_EQ(noises, 0);
}

TEST_F(InputTest, ANewTouchCloseByResumesTheTiming) {
    Begin({0, 0, -8});
    // 9 px (0.45 units) off the Vantor: within the touch radius.
    Vec2 at = ScreenOf({0.45f, 0, -8});
    DownAt(at);
    StepSeconds(0.2f);
    Up();
    StepSeconds(0.5f);
    EXPECT_EQ(noises, 0);
    // 4 px farther out: outside the radius, so it starts no timing of its own, but close
    // enough to the first touch to go on with its timing.
    DownAt({at.x + 4, at.y});
    // The held time adds up across touches: 0.2 s before the lift and 0.15 s now make 0.35 s. The
    // 0.5 s gap does not count, or the noise would have come during it.
    StepSeconds(0.15f);
    EXPECT_EQ(noises, 1);
}

TEST_F(InputTest, NoiseStillWorksWhileTheVantorIsDead) {
    Begin({0, 0, -8});
    // A hit worth the total hit points kills at once. The hold timing does not depend on the
    // Vantor being alive.
    vantor->hp->Hit(vantor->hp->GetTotalHP());
    Down({0, 0, -8});
    StepSeconds(0.5f);
    EXPECT_EQ(noises, 1);
}

}  // namespace
}  // namespace characters_test
