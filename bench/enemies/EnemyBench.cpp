// One frame of a level with many guards: cones, detection, agents and behaviour states, on one
// core. Reported per frame and as a share of a 16.7 ms (60 Hz) frame, next to the frame's floor:
// what it must do, Detour's crowd step and each sight test as one first hit against the walls.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/NodeBuilder.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/nav/Navigation.h"
#include "bench/common/AllocCount.h"
#include "bench/common/SteadyLog.h"
#include "engine/core/Node.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/FanRenderer.h"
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
// spread over a grid between the blocks; `half` is half its side.
struct Arena {
    engine::World world;
    engine::AssetDatabase assets{VANTOR_SOURCE_DIR "/assets"};
    const float half;

    explicit Arena(int guards, bool cones = true, float half = kHalf) : half(half) {
        engine::AssetDatabase::SetCurrent(&assets);
        Vantor::RegisterAllComponents();
        engine::Random::Seed(11);
        world.ActiveScene().CreateRoot("Events")->AddComponent<Vantor::VantorEvents>();
        BuildLevel();
        MakeVantor();
        engine::Navigation::Get().ReserveAgents(guards);
        auto settings = Vantor::LoadEnemySettings("Settings/Enemies/Guard");
        int side = 1;
        while (side * side < guards) ++side;
        const float step = 2 * (half - 2) / side;
        for (int i = 0; i < guards; ++i) {
            Vec3 at{-half + 2 + step * (0.5f + i % side), 0, -half + 2 + step * (0.5f + i / side)};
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
        AddBox(floor, {2 * half, 0.1f, 2 * half});
        Node* walls = root->CreateChild("Walls");
        int i = 0;
        for (float x = -half + kBlockSpacing; x < half; x += kBlockSpacing)
            for (float z = -half + kBlockSpacing; z < half; z += kBlockSpacing) {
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
    benchsupport::FillLogWindowOnce();

    using Clock = std::chrono::steady_clock;
    const uint64_t allocsBefore = benchsupport::AllocationCount();
    auto start = Clock::now();
    double worst = 0.0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        arena.world.Step(kDt);
        worst = std::max(worst, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        benchsupport::ClearLogWhenLong();
    }
    const uint64_t allocs = benchsupport::AllocationCount() - allocsBefore;
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.counters["worst_ms"] = worst;
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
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

// Times the systems that run between its two halves in a stage (the navigation stage here).
struct Stopwatch {
    using Clock = std::chrono::steady_clock;
    struct Mark : engine::System {
        Stopwatch* owner;
        bool start;
        Mark(Stopwatch* o, bool s) : owner(o), start(s) {}
        void Step(float) override {
            if (start)
                owner->t0 = Clock::now();
            else
                owner->seconds += std::chrono::duration<double>(Clock::now() - owner->t0).count();
        }
    };
    Mark begin{this, true}, end{this, false};
    Clock::time_point t0;
    double seconds = 0;

    void Around(engine::World& world, engine::System& system, engine::Stage stage) {
        world.RemoveSystem(&system);
        world.AddSystem(stage, &begin);
        world.AddSystem(stage, &system);
        world.AddSystem(stage, &end);
    }
};

// Every ray the sight test asks for has this mask: everything but bullets in flight.
constexpr uint32_t kSightMask = engine::Layers::Everything & ~engine::Layers::Mask(engine::Layers::Bullet);

// Physics worlds posed as the frame left them, each holding only the colliders of one layer
// mask: what the frame's rays could be cast against with nothing else in the way.
class FloorWorlds {
public:
    void Rebuild(engine::World& world, const std::vector<engine::RayQuery>& queries) {
        worlds.clear();
        colliders = world.FindComponents<engine::Collider>();
        WorldFor(kWallsOnly);
        for (const engine::RayQuery& q : queries) WorldFor(q.LayerMask);
    }
    // Seconds to cast every query once as the frame cast it, against its mask's world: the
    // floor as first measured, which keeps whatever the frame over-asks.
    double ReplayAsCast(const std::vector<engine::RayQuery>& queries) {
        return Timed([&](int& found) {
            for (const engine::RayQuery& q : queries) found += Cast(*worlds[q.LayerMask], q, q.Length, q.LayerMask);
        });
    }
    // Seconds for what the frame must ask: a sight ray is a first hit against the walls that
    // stops at its target (the direction it was cast along reaches the target); the others
    // (the cones' rays) as they were cast.
    double ReplayNeeded(const std::vector<engine::RayQuery>& queries) {
        return Timed([&](int& found) {
            for (const engine::RayQuery& q : queries) {
                if (q.LayerMask != kSightMask) {
                    found += Cast(*worlds[q.LayerMask], q, q.Length, q.LayerMask);
                    continue;
                }
                const float toTarget = std::hypot(q.Direction.x, q.Direction.z);
                engine::RayHit hit;
                found += worlds[kWallsOnly]->RaycastFirst(q.Origin, q.Direction, std::min(q.Length, toTarget),
                                                          kWallsOnly, hit);
            }
        });
    }

private:
    static constexpr uint32_t kWallsOnly = engine::Layers::Mask(engine::Layers::Wall);

    template <class Body>
    static double Timed(Body body) {
        auto t0 = std::chrono::steady_clock::now();
        int found = 0;
        body(found);
        benchmark::DoNotOptimize(found);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }

    static int Cast(const engine::PhysicsWorld& w, const engine::RayQuery& q, float length, uint32_t mask) {
        if (q.All) return static_cast<int>(w.RaycastAll(q.Origin, q.Direction, length, mask).size());
        engine::RayHit hit;
        return w.RaycastFirst(q.Origin, q.Direction, length, mask, hit);
    }

    void WorldFor(uint32_t mask) {
        auto& slot = worlds[mask];
        if (slot) return;
        slot = std::make_unique<engine::PhysicsWorld>();
        for (engine::Collider* c : colliders) {
            const Node& n = c->node();
            if (!c->Id().IsValid() || !((mask >> n.layer) & 1u)) continue;
            engine::ColliderDesc d;
            d.Shape = c->shape == engine::Collider::Shape::Box ? engine::ColliderShape::Box
                                                               : engine::ColliderShape::Circle;
            Vec3 s = n.LossyScale();
            d.HalfExtents = {c->size.x * s.x * 0.5f, c->size.y * s.y * 0.5f, c->size.z * s.z * 0.5f};
            d.Radius = c->radius * std::max(s.x, s.z);
            d.Offset = c->center.Scaled(s);
            d.IsStatic = c->isStatic;
            d.Layer = n.layer;
            slot->Create(d, n.Position(), n.Yaw());
        }
    }

    std::vector<engine::Collider*> colliders;
    std::map<uint32_t, std::unique_ptr<engine::PhysicsWorld>> worlds;
};

// The frame against its floor as the guards grow in number. The floor is what the frame must
// do: Detour's crowd step alone, plus each sight test as one first hit against the walls that
// stops at the target (and, when drawn, the cones' rays). floor_ratio near 1 is a frame that
// pays for nothing else; old_floor_ratio is against the first floor measured (every ray replayed
// as cast, the whole navigation stage), kept to compare with. per_guard_us stays flat when the
// cost is linear; in this fixed arena more guards also stand closer together, and Detour's
// steering work per guard grows with the neighbours each one has (both reported). With drawn:1
// every cone is read after the frame, as the window's view does; drawn:0 is a headless run,
// where no one reads them.
void GuardScaling(benchmark::State& state, float half) {
    const int guards = static_cast<int>(state.range(0));
    const bool drawn = state.range(1) != 0;
    Arena arena(guards, true, half);
    std::vector<engine::FanRenderer*> fans = arena.world.FindComponents<engine::FanRenderer>();
    size_t fanVertices = 0;
    // Ten seconds in, the fight has grown the shot pools and the world's lists to what it needs:
    // frames from then on are steady ones (in the first second a few still grow a list).
    for (int i = 0; i < 600; ++i) {
        arena.world.Step(kDt);
        benchsupport::ClearLogWhenLong();
    }
    benchsupport::FillLogWindowOnce();
    Stopwatch navigationStage;
    navigationStage.Around(arena.world, engine::Navigation::Get(), engine::Stage::Navigation);
    double detourSeconds = 0;
    engine::Navigation::Get().Crowd()->SetDetourClock(&detourSeconds);
    engine::PhysicsWorld& physics = engine::Physics::Get().Raw();
    std::vector<engine::RayQuery> queries;
    queries.reserve(1 << 16);
    FloorWorlds floor;

    using Clock = std::chrono::steady_clock;
    double frameSeconds = 0, asCastSeconds = 0, neededSeconds = 0, rays = 0;
    double placed = 0, walking = 0, neighbours = 0;
    uint64_t allocs = 0;
    for (auto _ : state) {
        queries.clear();
        physics.SetQueryLog(&queries);
        const uint64_t a0 = benchsupport::AllocationCount();
        auto t0 = Clock::now();
        arena.world.Step(kDt);
        if (drawn)
            for (const engine::FanRenderer* f : fans) fanVertices += f->Vertices().size();
        frameSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
        allocs += benchsupport::AllocationCount() - a0;
        physics.SetQueryLog(nullptr);
        rays += static_cast<double>(queries.size());
        const engine::NavCrowd::Census census = engine::Navigation::Get().Crowd()->TakeCensus();
        placed += census.Placed;
        walking += census.Walking;
        neighbours += census.Neighbours;
        floor.Rebuild(arena.world, queries);
        asCastSeconds += floor.ReplayAsCast(queries);
        neededSeconds += floor.ReplayNeeded(queries);
        benchsupport::ClearLogWhenLong();
    }
    engine::Navigation::Get().Crowd()->SetDetourClock(nullptr);
    const double n = static_cast<double>(state.iterations());
    const double frameMs = 1000.0 * frameSeconds / n;
    const double floorMs = 1000.0 * (neededSeconds + detourSeconds) / n;
    const double oldFloorMs = 1000.0 * (asCastSeconds + navigationStage.seconds) / n;
    state.counters["frame_ms"] = frameMs;
    state.counters["rays_ms"] = 1000.0 * neededSeconds / n;
    state.counters["crowd_ms"] = 1000.0 * detourSeconds / n;
    state.counters["floor_ms"] = floorMs;
    state.counters["floor_ratio"] = frameMs / floorMs;
    state.counters["old_floor_ratio"] = frameMs / oldFloorMs;
    state.counters["per_guard_us"] = 1000.0 * frameMs / guards;
    // Detour's step per guard and per walking guard, and what it grows with: the guards on their
    // way (standing ones cost little) and the others near each that it steers around.
    state.counters["crowd_per_guard_us"] = 1000.0 * (1000.0 * detourSeconds / n) / guards;
    state.counters["crowd_per_walker_us"] = walking > 0 ? 1e6 * detourSeconds / walking : 0.0;
    state.counters["walking"] = walking / n;
    state.counters["neighbours"] = placed > 0 ? neighbours / placed : 0.0;
    state.counters["rays_per_frame"] = rays / n;
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / n;
    benchmark::DoNotOptimize(fanVertices);
    engine::Log::Clear();
}
void BM_GuardScaling(benchmark::State& state) { GuardScaling(state, kHalf); }
BENCHMARK(BM_GuardScaling)
    ->ArgsProduct({{10, 30, 50, 100, 200, 400}, {0, 1}})
    ->ArgNames({"guards", "drawn"})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// The same with the arena growing with the guards, each with the room it has at 100 guards in
// the 80 x 80 arena (64 square metres): what the guard count alone costs, with the crowding
// that the fixed arena adds taken out.
void BM_GuardScalingSpread(benchmark::State& state) {
    constexpr float kRoomPerGuard = 4 * kHalf * kHalf / 100;
    GuardScaling(state, 0.5f * std::sqrt(kRoomPerGuard * static_cast<float>(state.range(0))));
}
BENCHMARK(BM_GuardScalingSpread)
    ->ArgsProduct({{10, 50, 100, 200, 400}, {0}})
    ->ArgNames({"guards", "drawn"})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
