/*
 * Times raycasts and the per-frame contact update of the physics world on a generated level. Each
 * benchmark builds its own world from the same wall seed, and draws its rays or movers from
 * another seed before timing starts. The ray benchmarks report rays per second; the step benchmark
 * reports the average number of new contacts per step.
 */
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

using namespace engine;

namespace {

constexpr int kWallLayer = 8;
constexpr float kLevelHalf = 20;

// A 40 x 40 level: four border walls and 26 inner boxes at fixed random places.
void BuildLevel(PhysicsWorld& world) {
    auto wall = [&](Vec3 half, Vec3 pos, float yaw) {
        ColliderDesc d = ColliderDesc::Box(half);
        d.IsStatic = true;
        d.Layer = kWallLayer;
        world.Create(d, pos, yaw);
    };
    // The borders are centred on the level's edge with half thickness 0.5, so their inner faces
    // lie at 19.5.
    wall({kLevelHalf, 1, 0.5f}, {0, 0, kLevelHalf}, 0);
    wall({kLevelHalf, 1, 0.5f}, {0, 0, -kLevelHalf}, 0);
    wall({0.5f, 1, kLevelHalf}, {kLevelHalf, 0, 0}, 0);
    wall({0.5f, 1, kLevelHalf}, {-kLevelHalf, 0, 0}, 0);
    std::mt19937 rng(7);
    // Centres stay within 18 of the origin, but a box can reach 3 or more from its centre, so
    // inner boxes may overlap a border or each other.
    std::uniform_real_distribution<float> place(-kLevelHalf + 2, kLevelHalf - 2), size(0.5f, 3), yaw(0, 180);
    // Length and thickness are separate draws: half length 0.5 to 3, half thickness 0.15 to 0.9.
    for (int i = 0; i < 26; ++i) wall({size(rng), 1, size(rng) * 0.3f}, {place(rng), 0, place(rng)}, yaw(rng));
}

struct Ray {
    Vec3 Origin, Direction;
};

std::vector<Ray> MakeRays(int count) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> place(-kLevelHalf + 1, kLevelHalf - 1), angle(-180, 180);
    std::vector<Ray> rays(count);
    // Height 0.3 is within the walls, which span y -1 to 1, so a ray cannot pass over them.
    for (Ray& r : rays) r = {{place(rng), 0.3f, place(rng)}, YawToDirection(angle(rng))};
    return rays;
}

// One batch is what 200 guards with ~50 vision rays each cast per refresh.
void BM_RaycastFirst10k(benchmark::State& state) {
    PhysicsWorld world;
    BuildLevel(world);
    const std::vector<Ray> rays = MakeRays(10000);
    // The mask has one bit per layer: 1 << 8 is 256, which selects the wall layer alone.
    const uint32_t mask = 1u << kWallLayer;
    for (auto _ : state) {
        int hits = 0;
        RayHit hit;
        for (const Ray& r : rays) hits += world.RaycastFirst(r.Origin, r.Direction, 8, mask, hit);
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * rays.size());
}
BENCHMARK(BM_RaycastFirst10k)->Unit(benchmark::kMillisecond);

void BM_RaycastAll10k(benchmark::State& state) {
    PhysicsWorld world;
    BuildLevel(world);
    const std::vector<Ray> rays = MakeRays(10000);
    for (auto _ : state) {
        std::size_t hits = 0;
        for (const Ray& r : rays) hits += world.RaycastAll(r.Origin, r.Direction, 8, 0xffffffffu).size();
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * rays.size());
}
BENCHMARK(BM_RaycastAll10k)->Unit(benchmark::kMillisecond);

// A frame of play: 200 characters and bullets moved, then the contact update.
void BM_Step200MovingSensors(benchmark::State& state) {
    PhysicsWorld world;
    BuildLevel(world);
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> place(-kLevelHalf + 1, kLevelHalf - 1), angle(-180, 180);
    struct Mover {
        ColliderId Id;
        Vec3 Position, Velocity;
    };
    std::vector<Mover> movers;
    for (int i = 0; i < 200; ++i) {
        ColliderDesc d = ColliderDesc::Circle(0.4f);
        d.IsTrigger = i % 2 == 0;
        Vec3 pos{place(rng), 0, place(rng)};
        // Velocity is the distance per frame, not per second: 3 units a second at 60 frames is
        // 0.05, so the loop adds it without a time step.
        movers.push_back({world.Create(d, pos, 0), pos, YawToDirection(angle(rng)) * (3.0f / 60.0f)});
    }
    std::size_t contacts = 0;
    for (auto _ : state) {
        for (Mover& m : movers) {
            m.Position += m.Velocity;
            // Only the direction flips; the position is not clamped. A mover going from 19.98 to
            // 20.03 turns round and is back at about 19.98 on the next frame.
            if (m.Position.x < -kLevelHalf || m.Position.x > kLevelHalf) m.Velocity.x = -m.Velocity.x;
            if (m.Position.z < -kLevelHalf || m.Position.z > kLevelHalf) m.Velocity.z = -m.Velocity.z;
            world.SetTransform(m.Id, m.Position, DirectionToYaw(m.Velocity));
        }
        // Runs once all movers are placed, so the contacts come from one complete frame of
        // positions.
        world.Step();
        contacts += world.NewContacts().size();
    }
    benchmark::DoNotOptimize(contacts);
    state.counters["contacts/step"] = benchmark::Counter(double(contacts) / state.iterations());
}
BENCHMARK(BM_Step200MovingSensors)->Unit(benchmark::kMicrosecond);

}  // namespace
