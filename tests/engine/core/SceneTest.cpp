/*
 * Registers scenes as builder functions and checks what a load adds, removes and leaves alone.
 * LoadScene just queues the request; the next Step carries it out, so each check on the result
 * follows a step.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"

using namespace engine;

TEST(SceneTest, SingleLoadReplacesScenesButKeepsSurvivingNodes) {
    World world;
    int builtB = 0;
    world.RegisterScene("A", [&](Scene& s) {
        s.CreateRoot("a-thing");
        Node* keeper = s.CreateRoot("keeper");
        // Takes the node out of reach of later scene replacement, which is why it outlives scene A
        // below.
        World::Current().DontDestroyOnLoad(keeper);
    });
    world.RegisterScene("B", [&](Scene& s) { s.CreateRoot("b-thing"), ++builtB; });
    world.RegisterScene("Extra", [](Scene& s) { s.CreateRoot("extra"); });

    world.LoadScene("A");
    EXPECT_EQ(world.LoadedScenes().size(), 0u);  // loads complete between frames
    world.Step(0.1f);
    world.LoadScene("Extra", LoadSceneMode::Additive);
    world.Step(0.1f);
    ASSERT_EQ(world.LoadedScenes().size(), 2u);
    EXPECT_EQ(world.LoadedScenes()[1]->Name(), "Extra");

    // A reference rather than a raw pointer, since the next load destroys this node.
    Ref<Node> aThing = world.FindDeep("a-thing");
    world.LoadScene("B");
    world.Step(0.1f);
    EXPECT_FALSE(aThing);
    // The default mode removes both earlier scenes, the additive one included.
    ASSERT_EQ(world.LoadedScenes().size(), 1u);
    EXPECT_EQ(world.LoadedScenes()[0]->Name(), "B");
    EXPECT_NE(world.FindDeep("keeper"), nullptr);
    EXPECT_EQ(world.FindDeep("extra"), nullptr);
    EXPECT_EQ(builtB, 1);
}

TEST(SceneTest, UnknownSceneIsLoggedAndNothingChanges) {
    World world;
    world.RegisterScene("A", [](Scene& s) { s.CreateRoot("x"); });
    world.LoadScene("A");
    world.Step(0.1f);
    // Drops earlier lines so that the message found below stems from the failed load.
    Log::Clear();
    world.LoadScene("Nope");
    world.Step(0.1f);
    EXPECT_TRUE(Log::Contains("Scene 'Nope' couldn't be loaded because it is not registered"));
    // The failed request must leave scene A loaded.
    ASSERT_EQ(world.LoadedScenes().size(), 1u);
}
