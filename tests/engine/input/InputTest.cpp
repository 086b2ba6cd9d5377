/*
 * Drives the input layer through whole frames and checks what game code can read afterwards. The
 * tests queue events on the object from Input::Get(), call World::Step so that the queue takes
 * effect, and then read the pointer or keyboard state. Edges such as down, Pressed and released
 * must last one step, while held lasts until a release or a cancel. The remaining tests cover the
 * ground-to-screen mapping and the key names.
 */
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
    // Move and release arrive in the same frame, so a single step must both end the hold and leave
    // the pointer at the release position.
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
    // Screen y grows downward: z = 0 lies 7 units further along +z than the centre at z = -7, so
    // its y must be below the centre's 480.
    EXPECT_LT(p.GroundToScreen({3, 0, 0}).y, 480);  // +z is up the screen
}

TEST(KeyboardTest, PressAndReleaseLastOneFrameAndRepeatsAreNoNewPress) {
    World world;
    Input& input = Input::Get();
    const Keyboard& keys = input.Keys();
    input.QueueKeyDown(Key::S);
    world.Step(0.1f);
    EXPECT_TRUE(keys.Pressed(Key::S));
    EXPECT_TRUE(keys.Held(Key::S));
    EXPECT_FALSE(keys.Pressed(Key::Escape));
    input.QueueKeyDown(Key::S);  // the system's key repeat
    world.Step(0.1f);
    EXPECT_FALSE(keys.Pressed(Key::S));
    EXPECT_TRUE(keys.Held(Key::S));
    input.QueueKeyUp(Key::S);
    world.Step(0.1f);
    EXPECT_TRUE(keys.Released(Key::S));
    EXPECT_FALSE(keys.Held(Key::S));
    world.Step(0.1f);
    EXPECT_FALSE(keys.Released(Key::S));
}

TEST(KeyboardTest, TapWithinOneFrameIsSeenAndCancelReleasesHeldKeys) {
    World world;
    Input& input = Input::Get();
    const Keyboard& keys = input.Keys();
    input.QueueKeyDown(Key::Escape);
    // Down and up in one frame: the press must still be reported although the key is no longer
    // held when the frame reads it.
    input.QueueKeyUp(Key::Escape);
    input.QueueKeyDown(Key::Other);
    world.Step(0.1f);
    EXPECT_TRUE(keys.Pressed(Key::Escape));
    EXPECT_FALSE(keys.Held(Key::Escape));
    EXPECT_FALSE(keys.Pressed(Key::Other)) << "keys the game does not know never arrive";
    input.QueueKeyDown(Key::F11);
    world.Step(0.1f);
    input.QueueKeysCancel();
    world.Step(0.1f);
    EXPECT_TRUE(keys.Released(Key::F11));
    EXPECT_FALSE(keys.Held(Key::F11));
}

TEST(KeyboardTest, NamesRoundTripAndUnknownNamesAreOther) {
    for (Key k : {Key::S, Key::Escape, Key::F11}) EXPECT_EQ(KeyFromName(KeyName(k)), k);
    // The lookup is case-sensitive: KeyName's own spelling finds Key::S, the lower-case letter
    // does not.
    EXPECT_EQ(KeyFromName("s"), Key::Other);
    EXPECT_EQ(KeyFromName(""), Key::Other);
}
