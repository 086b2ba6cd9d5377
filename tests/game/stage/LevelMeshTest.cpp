// Every shipped level's navigation mesh, built as the game builds it: the floor's field written
// directly gives the bytes Recast's rasteriser gives, so the guards walk the same mesh.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/World.h"
#include "engine/tiled/SceneSource.h"
#include "game/compose/ComponentTypes.h"
#include "game/stage/Level.h"
#include "tests/engine/nav/NavMeshBytes.h"
#include "tests/support/GameTestSupport.h"

namespace {

using engine::NavMeshBuilder;

// The navigation input of shipped level `index`, read from its map as a level load reads it.
engine::NavBuildInput ShippedLevelInput(int index) {
    engine::AssetDatabase assets{flowtest::RealAssets()};
    engine::AssetDatabase::SetCurrent(&assets);
    Vantor::RegisterAllComponents();
    engine::NavBuildInput input;
    {
        auto world = std::make_unique<engine::World>();
        const std::string name = "Levels/" + std::to_string(index);
        world->RegisterScene(name, [name](engine::Scene& s) { engine::scene_source::Build(name, s); });
        world->LoadScene(name);
        world->CompleteSceneLoads();
        if (auto* level = world->FindComponent<Vantor::Level>()) input = Vantor::Level::NavInput(level->node());
    }
    engine::AssetDatabase::SetCurrent(nullptr);
    return input;
}

class LevelMeshTest : public ::testing::TestWithParam<int> {};

TEST_P(LevelMeshTest, TheWrittenFloorFieldGivesTheRasterisedMesh) {
    const engine::NavBuildInput input = ShippedLevelInput(GetParam());
    ASSERT_FALSE(input.Floors.empty());
    std::string error;
    const auto rasterised = navtest::MeshBytes(input, NavMeshBuilder::FloorRoute::Rasterised, &error);
    ASSERT_FALSE(rasterised.empty()) << error;
    EXPECT_EQ(navtest::MeshBytes(input, NavMeshBuilder::FloorRoute::Auto), rasterised);
}

INSTANTIATE_TEST_SUITE_P(EveryShippedLevel, LevelMeshTest, ::testing::Range(0, flowtest::ShippedLevelCount()));

}  // namespace
