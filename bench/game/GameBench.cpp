// The game's own costs on the shipped data: each level's navigation mesh build, the path and
// point queries the characters make, and a profile save.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/NodeBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshCache.h"
#include "engine/nav/Navigation.h"
#include "engine/prefs/PrefStore.h"
#include "engine/tiled/SceneSource.h"
#include "game/compose/ComponentTypes.h"
#include "game/stage/Level.h"
#include "game/model/Player.h"
#include "game/model/Utils.h"
#include "game/model/settings/GameSettings.h"

namespace {

namespace fs = std::filesystem;
using engine::Vec3;

// The shipped assets and a world, made once for the whole run.
struct Game {
    engine::AssetDatabase assets{fs::path(VANTOR_SOURCE_DIR) / "assets"};
    std::unique_ptr<engine::World> world;
    Game() {
        engine::AssetDatabase::SetCurrent(&assets);
        Vantor::RegisterAllComponents();
        world = std::make_unique<engine::World>();
    }
    // Loads level `index` in place of the last one, from the map it ships as; its Level component
    // builds the mesh.
    const Vantor::Level& Load(int index) {
        const std::string name = "Levels/" + std::to_string(index);
        world->RegisterScene(name, [name](engine::Scene& s) { engine::scene_source::Build(name, s); });
        world->LoadScene(name);
        world->CompleteSceneLoads();
        return *world->FindComponent<Vantor::Level>();
    }
};

Game& TheGame() {
    static Game game;
    return game;
}


void BM_LevelMeshBuild(benchmark::State& state) {
    const int index = static_cast<int>(state.range(0));
    engine::NavBuildInput input = Vantor::Level::NavInput(TheGame().Load(index).node());
    for (auto _ : state) {
        engine::NavMesh mesh;
        if (!mesh.Build(input)) state.SkipWithError("mesh build failed");
        benchmark::DoNotOptimize(mesh.PolygonCount());
    }
    state.SetLabel("level " + std::to_string(index) + ", " + std::to_string(input.Walls.size()) + " walls");
}

// The same level loaded again in a run: the mesh is copied from the last identical build.
void BM_LevelMeshReload(benchmark::State& state) {
    const int index = static_cast<int>(state.range(0));
    engine::NavBuildInput input = Vantor::Level::NavInput(TheGame().Load(index).node());
    engine::NavMeshCache cache;
    engine::NavMesh first;
    if (!first.Build(input, nullptr, &cache)) state.SkipWithError("mesh build failed");
    for (auto _ : state) {
        engine::NavMesh mesh;
        if (!mesh.Build(input, nullptr, &cache)) state.SkipWithError("mesh build failed");
        benchmark::DoNotOptimize(mesh.PolygonCount());
    }
}

// Every level the settings list built in turn, each timed on its own: `worst_ms` and `median_ms`
// are the slowest level's and the middle level's mean build time, `worst_level` which level is
// slowest. Run with repetitions, the `min` row is the figure for a shared machine.
void BM_EveryLevelMeshBuild(benchmark::State& state) {
    std::vector<engine::NavBuildInput> inputs;
    for (int i = 0; i < Vantor::GameSettings::Instance()->Levels.GetLevelsCount(); ++i)
        inputs.push_back(Vantor::Level::NavInput(TheGame().Load(i).node()));
    std::vector<double> seconds(inputs.size(), 0.0);
    for (auto _ : state)
        for (size_t i = 0; i < inputs.size(); ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            engine::NavMesh mesh;
            if (!mesh.Build(inputs[i])) state.SkipWithError("mesh build failed");
            benchmark::DoNotOptimize(mesh.PolygonCount());
            seconds[i] += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        }
    std::vector<double> ms;
    for (double s : seconds) ms.push_back(1e3 * s / static_cast<double>(state.iterations()));
    const auto worst = std::max_element(ms.begin(), ms.end());
    state.counters["worst_ms"] = *worst;
    state.counters["worst_level"] = static_cast<double>(worst - ms.begin());
    std::vector<double> sorted = ms;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(sorted.size() / 2), sorted.end());
    state.counters["median_ms"] = sorted[sorted.size() / 2];
    state.counters["levels"] = static_cast<double>(ms.size());
}

double Fewest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

// One benchmark per level the settings list, registered once the assets are open, so a new
// level is measured without an edit here.
void RegisterLevelBenchmarks() {
    auto* build = benchmark::RegisterBenchmark("BM_LevelMeshBuild", BM_LevelMeshBuild)->Unit(benchmark::kMillisecond);
    auto* reload = benchmark::RegisterBenchmark("BM_LevelMeshReload", BM_LevelMeshReload)->Unit(benchmark::kMicrosecond);
    for (int i = 0; i < Vantor::GameSettings::Instance()->Levels.GetLevelsCount(); ++i) {
        build->Arg(i);
        reload->Arg(i);
    }
    benchmark::RegisterBenchmark("BM_EveryLevelMeshBuild", BM_EveryLevelMeshBuild)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(2.0)
        ->Repetitions(3)
        ->ComputeStatistics("min", Fewest);
}

// Level 4, the one with the most walls: from the Vantor's start to the far corner.
void BM_FindPath(benchmark::State& state) {
    TheGame().Load(4);
    auto& nav = engine::Navigation::Get();
    std::vector<Vec3> corners;
    for (auto _ : state) {
        if (!nav.FindPath({0, 0, -15}, {9, 0, 17}, corners)) state.SkipWithError("no path");
        benchmark::DoNotOptimize(corners.data());
    }
    state.SetLabel(std::to_string(corners.size()) + " corners");
}
BENCHMARK(BM_FindPath)->Unit(benchmark::kMicrosecond);

void BM_NearestPointOnNavMesh(benchmark::State& state) {
    TheGame().Load(4);
    Vec3 out;
    for (auto _ : state) benchmark::DoNotOptimize(Vantor::Utils::NearestPointOnNavMesh({-8, 0.3f, 13}, 1.0f, out));
}
BENCHMARK(BM_NearestPointOnNavMesh)->Unit(benchmark::kMicrosecond);

// The key's placement: a random point within 50 of the origin.
void BM_RandomPointOnNavMesh(benchmark::State& state) {
    TheGame().Load(4);
    engine::Random::Seed(1);
    Vec3 out;
    for (auto _ : state) benchmark::DoNotOptimize(Vantor::Utils::RandomPointOnNavMesh({0, 0, 0}, 50.0f, out));
}
BENCHMARK(BM_RandomPointOnNavMesh)->Unit(benchmark::kMicrosecond);

// A whole-profile save with three quests and premium progress, flushed to a real file.
void BM_PlayerSave(benchmark::State& state) {
    TheGame();
    fs::path dir = fs::temp_directory_path() / ("vantor_bench_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    {
        engine::PrefStore store(dir / "prefs.json");
        auto node = std::make_unique<engine::Node>("Player");
        auto* player = node->AddComponent<Vantor::Player>();
        player->gameSettings = Vantor::GameSettings::Instance();
        player->store = &store;
        TheGame().world->PersistentScene().AddRoot(std::move(node));
        player->Money = 1234;
        player->Quests = {Vantor::Quests::QuestState{"kill_10", 4}, Vantor::Quests::QuestState{"levels_3", 1},
                          std::nullopt};
        player->PremiumSkinStates = {{"prem_ninja", 2}};
        for (auto _ : state) player->Save();
        TheGame().world->DestroyImmediate(&player->node());
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_PlayerSave)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TheGame();
    RegisterLevelBenchmarks();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
