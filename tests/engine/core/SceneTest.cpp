/*
 * Checks how a World swaps scenes. A test registers builder lambdas under names, asks for a load
 * and then calls Step, because the request is carried out there and not in LoadScene. Afterwards
 * it reads LoadedScenes and looks nodes up by name. Builders reach the running world through
 * World::Current(), to keep a node alive or to ask for a further load.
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

    // Held as a Ref because the node dies with scene A: the Ref then tests false, where a raw
    // pointer would dangle.
    Ref<Node> aThing = world.FindDeep("a-thing");
    world.LoadScene("B");
    world.Step(0.1f);
    EXPECT_FALSE(aThing);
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
    // Emptied so that the message found below can come from the load of 'Nope' alone.
    Log::Clear();
    world.LoadScene("Nope");
    world.Step(0.1f);
    EXPECT_TRUE(Log::Contains("Scene 'Nope' couldn't be loaded because it is not registered"));
    ASSERT_EQ(world.LoadedScenes().size(), 1u);
}

// Two reloads of the game scene asked for in one frame (a button and a timer both giving up)
// build it once: the second would leave the first one's additive level behind, twice over.
TEST(SceneTest, TheSameLoadTwiceInOneFrameLoadsOnce) {
    World world;
    int builtGame = 0;
    world.RegisterScene("Game", [&](Scene& s) {
        s.CreateRoot("game");
        ++builtGame;
        World::Current().LoadScene("Level", LoadSceneMode::Additive);
    });
    world.RegisterScene("Level", [](Scene& s) { s.CreateRoot("level"); });
    world.LoadScene("Game");
    world.Step(0.1f);
    ASSERT_EQ(builtGame, 1);

    world.LoadScene("Game");
    world.LoadScene("Game");
    world.Step(0.1f);
    // A second step, since Game's builder asks for Level while Game itself is being loaded.
    world.Step(0.1f);
    EXPECT_EQ(builtGame, 2);
    std::vector<std::string> names;
    for (Scene* s : world.LoadedScenes()) names.push_back(s->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Game", "Level"}));

    world.LoadScene("Level", LoadSceneMode::Additive);
    // Game and Level plus one more Level would make three scenes; the Single load, not merged with
    // the Additive one, leaves one.
    world.LoadScene("Level", LoadSceneMode::Single);
    world.Step(0.1f);
    ASSERT_EQ(world.LoadedScenes().size(), 1u) << "a different request is not the same load";
}
