#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"

using namespace engine;

TEST(InputTest, PointerEdgesLastOneFrame) {
    World world;
    Input& input = Input::Get();
    input.QueueDown({10, 20});
    world.Step(0.1f);
    EXPECT_TRUE(input.Primary().down);
    EXPECT_TRUE(input.Primary().held);
    world.Step(0.1f);
    EXPECT_FALSE(input.Primary().down);
    EXPECT_TRUE(input.Primary().held);
    input.QueueMove({30, 40});
    input.QueueUp({30, 40});
    world.Step(0.1f);
    EXPECT_TRUE(input.Primary().released);
    EXPECT_FALSE(input.Primary().held);
    EXPECT_EQ(input.Primary().position, (Vec2{30, 40}));
    world.Step(0.1f);
    EXPECT_FALSE(input.Primary().released);
}

TEST(InputTest, CancelReleasesAHeldPointer) {
    World world;
    Input& input = Input::Get();
    input.QueueCancel();  // nothing held: nothing happens
    world.Step(0.1f);
    EXPECT_FALSE(input.Primary().released);
    input.QueueDown({5, 5});
    world.Step(0.1f);
    input.QueueCancel();
    world.Step(0.1f);
    EXPECT_TRUE(input.Primary().released);
}

TEST(ScreenProjectionTest, GroundAndScreenInvertEachOther) {
    ScreenProjection p;
    p.center = {3, 0, -7};
    p.pixelsPerUnit = 20;
    for (Vec3 g : {Vec3{3, 0, -7}, Vec3{0, 0, 0}, Vec3{-10.5f, 0, 12.25f}}) {
        Vec3 back = p.ScreenToGround(p.GroundToScreen(g));
        EXPECT_NEAR(back.x, g.x, 1e-4);
        EXPECT_NEAR(back.z, g.z, 1e-4);
    }
    EXPECT_EQ(p.GroundToScreen(p.center), (Vec2{270, 480}));
    EXPECT_LT(p.GroundToScreen({3, 0, 0}).y, 480);  // +z is up the screen
}
