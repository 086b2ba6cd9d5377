// One frame of a shipped level with the Vantor pursuing a guard that moves every frame, so
// the pursuit plans a new path, the path line is redrawn and the walk steps each frame.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/NodeBuilder.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/characters/MovingComponent.h"
#include "game/characters/VantorController.h"
#include "game/enemies/EnemyController.h"
#include "game/compose/ComponentTypes.h"
#include "game/stage/FollowCamera.h"
#include "game/model/VantorEvents.h"
#include "game/run/VantorGame.h"
#include "game/model/settings/GameSettings.h"

namespace {

using engine::Vec3;

void BM_PursuitFrame(benchmark::State& state) {
    engine::World world;
    engine::AssetDatabase assets(VANTOR_SOURCE_DIR "/assets");
    engine::AssetDatabase::SetCurrent(&assets);
    Vantor::GameSettings::Reset();
    Vantor::RegisterAllComponents();
    world.RegisterScene("0", [](engine::Scene& s) { engine::NodeBuilder::BuildScene("Levels/0", s); });
    world.LoadScene("0");
    world.CompleteSceneLoads();
    engine::Scene& scene = *world.GetScene("0");
    world.PersistentScene().CreateRoot("VantorEvents")->AddComponent<Vantor::VantorEvents>();
    scene.CreateRoot("Camera")->AddComponent<Vantor::FollowCamera>();
    auto* game = scene.CreateRoot("VantorGame")->AddComponent<Vantor::VantorGame>();
    Vantor::VantorGame::Instance = game;

    const Vantor::GameSettings& settings = *Vantor::GameSettings::Instance();
    engine::Node* v = engine::Instantiate(settings.VantorTemplate, {0, 0, -15}, 0.0f);
    auto* vantor = v->GetComponent<Vantor::VantorController>();
    game->Adopt(*vantor);
    // A guard that cannot be reached: its collider is off, so the chase never ends in a kill.
    auto guardSettings = std::make_shared<Vantor::EnemySettings>(*Vantor::LoadEnemySettings("Settings/Enemies/Guard"));
    guardSettings->VisionRange = guardSettings->ListenDistance = guardSettings->WeaponDistance = 0.0f;
    engine::Node* g = engine::Instantiate(settings.EnemyTemplate, {0, 0, 12}, 0.0f);
    auto* guard = g->GetComponent<Vantor::EnemyController>();
    guard->Init(guardSettings, 0);
    game->Adopt(*guard);
    for (auto& c : g->Components())
        if (auto* collider = dynamic_cast<engine::Collider*>(c.get())) collider->SetEnabled(false);
    vantor->TrackEnemy(guard);

    const float dt = 1.0f / 60.0f;
    float angle = 0.0f;
    for (auto _ : state) {
        // Around an ellipse in the far room, at least 0.24 units a frame: past the re-plan distance.
        angle += 0.06f;
        guard->movingComponent->WarpToPosition({6.0f * std::sin(angle), 0, 12.0f + 4.0f * std::cos(angle)});
        world.Step(dt);
    }
    benchmark::DoNotOptimize(v->Position());
    state.counters["pursuing"] = vantor->TrackedEnemy() == guard ? 1 : 0;
    Vantor::VantorGame::Instance = nullptr;
    engine::AssetDatabase::SetCurrent(nullptr);
}
BENCHMARK(BM_PursuitFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
