// Every shipped level's navigation mesh, built as the game builds it: the floor's field written
// directly gives the bytes Recast's rasteriser gives, so the guards walk the same mesh; and the
// start-up check's builds are the ones the level loads use, in this game and the next.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshCache.h"
#include "engine/nav/Navigation.h"
#include "engine/tiled/SceneSource.h"
#include "game/compose/ComponentTypes.h"
#include "game/stage/Level.h"
#include "tests/engine/nav/NavMeshBytes.h"
#include "tests/support/GameTestSupport.h"

namespace {

namespace fs = std::filesystem;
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

// How many different meshes the shipped levels need (two levels may share a layout).
size_t DistinctShippedLayouts() {
    std::vector<engine::NavBuildInput> seen;
    for (int i = 0; i < flowtest::ShippedLevelCount(); ++i) {
        engine::NavBuildInput input = ShippedLevelInput(i);
        if (std::find(seen.begin(), seen.end(), input) == seen.end()) seen.push_back(std::move(input));
    }
    return seen.size();
}

// The start-up check builds each level's mesh once; the level then loaded, and a whole second
// game in the same process, copy those meshes; an edited level is built anew.
TEST(LevelMeshCacheTest, LevelLoadsCopyTheStartUpChecksMeshesUntilALevelChanges) {
    const size_t layouts = DistinctShippedLayouts();
    engine::NavMeshCache& cache = engine::NavMeshCache::Shared();
    cache.Clear();
    flowtest::TempDir dir;
    auto play = [&](const fs::path& assets, const char* data) {
        flowtest::WritePrefs(dir / data, {{"consent_agree", 1}, {"Level", 3}});
        const size_t before = cache.FreshBuilds();
        flowtest::GameDriver g(assets, dir / data);
        const size_t checked = cache.FreshBuilds() - before;
        g.Seconds(2);
        EXPECT_TRUE(engine::Navigation::Get().HasMesh());
        EXPECT_EQ(cache.FreshBuilds() - before, checked) << "the level's load built its mesh again";
        return checked;
    };
    EXPECT_EQ(play(flowtest::RealAssets(), "first"), layouts);
    EXPECT_EQ(play(flowtest::RealAssets(), "second"), 0u);

    const fs::path edited = flowtest::CopyAssets(dir / "assets");
    flowtest::PatchJson(edited / "Levels/3.tmj", [](flowtest::Json& map) {
        flowtest::Json& wall = flowtest::MapLayer(map, "Inner")["objects"][0];
        wall["x"] = wall["x"].get<float>() + 32.0f;
    });
    EXPECT_EQ(play(edited, "edited"), 1u);
}

}  // namespace
