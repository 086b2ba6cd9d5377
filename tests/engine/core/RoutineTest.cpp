/*
 * Checks when coroutines owned by a component resume and what ends them. StartRoutine runs the
 * body at once up to its first wait, and later world steps resume it. The routines write the time
 * or frame number on each side of a wait, so the recorded lists show how long it lasted.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "engine/core/World.h"

using namespace engine;

namespace {
struct Runner : Component {
    std::vector<double> stamps;
    std::vector<long> frames;
    Routine Seconds(double wait) {
        stamps.push_back(Time::time);
        co_await WaitSeconds(wait);
        stamps.push_back(Time::time);
    }
    Routine Frames() {
        frames.push_back(Time::frameCount);
        co_await NextFrame();
        frames.push_back(Time::frameCount);
        co_await WaitFrames(3);
        frames.push_back(Time::frameCount);
    }
    Routine Forever() {
        while (true) {
            frames.push_back(Time::frameCount);
            co_await NextFrame();
        }
    }
    Routine Outer(RoutineHandle inner) {
        co_await Wait(inner);
        // -1 cannot be mistaken for a clock reading, so it marks the point where the inner routine
        // was over.
        stamps.push_back(-1.0);
    }
};
}  // namespace

TEST(RoutineTest, WaitsForSecondsAndFrames) {
    World world;
    auto* r = world.PersistentScene().CreateRoot("n")->AddComponent<Runner>();
    // Moves to frame 1 before anything starts, hence the first 1 in the frame list.
    world.Step(0.1f);
    r->StartRoutine(r->Seconds(0.25));
    r->StartRoutine(r->Frames());
    for (int i = 0; i < 10; ++i) world.Step(0.1f);
    ASSERT_EQ(r->stamps.size(), 2u);
    // Started at 0.1 s, the wait is due at 0.35 s; the frame at 0.3 s is too early and the one at
    // 0.4 s resumes it.
    EXPECT_NEAR(r->stamps[1] - r->stamps[0], 0.3, 1e-6);  // first frame at or after 0.25 s
    EXPECT_EQ(r->frames, (std::vector<long>{1, 2, 5}));
}

TEST(RoutineTest, StopsWhenItsNodeIsDeactivatedOrDestroyed) {
    World world;
    Node* n = world.PersistentScene().CreateRoot("n");
    auto* r = n->AddComponent<Runner>();
    auto handle = r->StartRoutine(r->Forever());
    world.Step(0.1f);
    world.Step(0.1f);
    n->SetActive(false);
    // Deactivation ends the routine immediately, without waiting for a step, and the handle can
    // still be read.
    EXPECT_TRUE(handle->done);
    world.Step(0.1f);
    EXPECT_EQ(r->frames.size(), 3u);  // started at frame 0, resumed at 1 and 2, then stopped

    n->SetActive(true);
    auto second = r->StartRoutine(r->Forever());
    world.DestroyImmediate(n);
    // The handle has to outlive the component, which is gone here; r must not be used from now on.
    EXPECT_TRUE(second->done);
    world.Step(0.1f);  // nothing resumes a routine of a destroyed component
}

TEST(RoutineTest, AwaitsAnotherRoutineAndRefusesInactiveOwners) {
    World world;
    Node* n = world.PersistentScene().CreateRoot("n");
    auto* r = n->AddComponent<Runner>();
    auto inner = r->StartRoutine(r->Seconds(0.2));
    r->StartRoutine(r->Outer(inner));
    world.Step(0.1f);
    EXPECT_EQ(r->stamps.size(), 1u);
    for (int i = 0; i < 4; ++i) world.Step(0.1f);
    // Start and wake-up of the inner routine, then the outer marker, which must come last.
    ASSERT_EQ(r->stamps.size(), 3u);
    EXPECT_EQ(r->stamps.back(), -1.0);

    n->SetActive(false);
    // An inactive owner gets a null handle, so callers need to check before using the result.
    EXPECT_EQ(r->StartRoutine(r->Forever()), nullptr);
}
