// One frame of a level with many guards: cones, detection, agents and behaviour states, on one
// core. Reported per frame and as a share of a 16.7 ms (60 Hz) frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/NodeBuilder.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/Collider.h"
#include "game/characters/VantorController.h"
#include "game/enemies/EnemyController.h"
#include "game/characters/HostageContainer.h"
#include "game/enemies/Vision.h"
#include "game/compose/ComponentTypes.h"
#include "game/stage/Level.h"
#include "game/model/VantorEvents.h"
#include "game/model/settings/GameSettings.h"

namespace {

using engine::Node;
using engine::Vec3;

constexpr float kDt = 1.0f / 60.0f;
constexpr float kHalf = 40.0f;  // an 80 x 80 arena
constexpr float kBlockSpacing = 10.0f;

engine::Collider* AddBox(Node* n, Vec3 size) {
    auto* c = n->AddComponent<engine::Collider>();
    c->size = size;
    c->isStatic = true;
    return c;
}

// An arena with a grid of wall blocks, the hub, a Vantor in the middle and `guards` guards
// spread over a grid between the blocks.
struct Arena {
    engine::World world;
    engine::AssetDatabase assets{VANTOR_SOURCE_DIR "/assets"};

    explicit Arena(int guards, bool cones = true) {
        engine::AssetDatabase::SetCurrent(&assets);
        Vantor::RegisterAllComponents();
        engine::Random::Seed(11);
        world.ActiveScene().CreateRoot("Events")->AddComponent<Vantor::VantorEvents>();
        BuildLevel();
        MakeVantor();
        auto settings = Vantor::LoadEnemySettings("Settings/Enemies/Guard");
        int side = 1;
        while (side * side < guards) ++side;
        const float step = 2 * (kHalf - 2) / side;
        for (int i = 0; i < guards; ++i) {
            Vec3 at{-kHalf + 2 + step * (0.5f + i % side), 0, -kHalf + 2 + step * (0.5f + i / side)};
            Vec3 onMesh;
            if (!engine::Navigation::Get().NearestPoint(at, 3.0f, onMesh)) onMesh = at;
            Node* n = engine::Instantiate("Templates/Enemy", {onMesh.x, 0, onMesh.z}, 37.0f * i);
            auto* e = n->GetComponent<Vantor::EnemyController>();
            e->Init(settings, i);
            e->WarpAgent({onMesh.x, 0, onMesh.z});
            if (!cones) e->visionVisual->refresh_rate = 1e9f;
        }
    }
    ~Arena() { engine::AssetDatabase::SetCurrent(nullptr); }

    void BuildLevel() {
        auto root = std::make_unique<Node>("Level");
        root->AddComponent<Vantor::Level>();
        Node* floor = root->CreateChild("Floor");
        floor->tag = "Floor";
        floor->localPosition = {0, -0.05f, 0};
        AddBox(floor, {2 * kHalf, 0.1f, 2 * kHalf});
        Node* walls = root->CreateChild("Walls");
        int i = 0;
        for (float x = -kHalf + kBlockSpacing; x < kHalf; x += kBlockSpacing)
            for (float z = -kHalf + kBlockSpacing; z < kHalf; z += kBlockSpacing) {
                Node* w = walls->CreateChild("Block_" + std::to_string(i++));
                w->layer = engine::Layers::Wall;
                w->tag = "Wall";
                w->localPosition = {x, 1, z};
                AddBox(w, {3, 2, 1});
            }
        root->CreateChild("Enemies");
        world.ActiveScene().AddRoot(std::move(root));
    }

    void MakeVantor() {
        Node* n = world.ActiveScene().CreateRoot("Vantor");
        n->tag = "Player";
        n->layer = engine::Layers::Character;
        n->localPosition = {1, 0, 1};
        auto* c = n->AddComponent<engine::Collider>();
        c->shape = engine::Collider::Shape::Circle;
        c->radius = 0.45f;
        c->isTrigger = true;
        n->AddComponent<Vantor::HostageContainer>();
        auto* v = n->AddComponent<Vantor::VantorController>();
        v->hostageContainer = n->GetComponent<Vantor::HostageContainer>();
    }
};

void BM_LevelFrame(benchmark::State& state) {
    const int guards = static_cast<int>(state.range(0));
    Arena arena(guards, state.range(1) != 0);
    for (int i = 0; i < 60; ++i) arena.world.Step(kDt);  // past the first frames' set-up
    engine::Log::Clear();

    using Clock = std::chrono::steady_clock;
    auto start = Clock::now();
    double worst = 0.0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        arena.world.Step(kDt);
        worst = std::max(worst, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.counters["worst_ms"] = worst;
    double frameMs = 1000.0 * seconds / static_cast<double>(state.iterations());
    state.counters["frame_ms"] = frameMs;
    state.counters["of_16.7ms"] = frameMs / (1000.0 / 60.0);
    state.counters["per_guard_us"] = 1000.0 * frameMs / guards;
    // How many guards were chasing, shooting or searching at the end: the behaviour was exercised.
    int engaged = 0;
    for (auto* e : arena.world.FindComponents<Vantor::EnemyController>())
        engaged += e->StateName() == "Following" || e->StateName() == "Shooting" || e->StateName() == "CheckPlace";
    state.counters["engaged"] = engaged;
    engine::Log::Clear();
}
// Second argument: 1 with the cones recomputed as in play, 0 with them frozen (the rest only).
BENCHMARK(BM_LevelFrame)
    ->ArgsProduct({{10, 50, 200}, {1, 0}})
    ->ArgNames({"guards", "cones"})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
