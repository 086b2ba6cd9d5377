/*
 * Times the navigation mesh and the crowd on a made-up level: building the mesh, finding a path
 * between opposite corners, looking up nearest points and moving patrolling agents. The build
 * benchmark makes a fresh mesh on each pass, while the others share one that is built on first
 * use, outside their timed loops. The random generators have fixed seeds, so runs of the same
 * program ask for the same points.
 */
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMesh.h"

using namespace engine;

namespace {

constexpr float kHalfX = 15.0f, kHalfZ = 20.0f;

// A 30 x 40 floor with its surrounding walls and 18 inner walls: rows of wall segments with
// doorways, plus a few turned obstacles, about what a level holds.
NavBuildInput TypicalLevel() {
    NavBuildInput in;
    // Boxes are given as centre, half extents and yaw. The floor's centre at y -0.1 with half
    // height 0.1 puts its top at y 0.
    in.Floors.push_back({{0, -0.1f, 0}, {kHalfX, 0.1f, kHalfZ}, 0});
    in.Walls.push_back({{0, 1, -kHalfZ}, {kHalfX, 1, 0.25f}, 0});
    in.Walls.push_back({{0, 1, kHalfZ}, {kHalfX, 1, 0.25f}, 0});
    in.Walls.push_back({{-kHalfX, 1, 0}, {0.25f, 1, kHalfZ}, 0});
    in.Walls.push_back({{kHalfX, 1, 0}, {0.25f, 1, kHalfZ}, 0});
    const float rows[] = {-12, -4, 4, 12};
    for (int r = 0; r < 4; ++r) {
        // Even rows cover x -16 to -8 and -5 to 5, leaving a 3 unit gap between the two walls; odd
        // rows cover -10 to -2 and 1 to 11, which moves that gap to -2 to 1.
        const float shift = (r % 2 == 0) ? -3.0f : 3.0f;  // doorways alternate sides
        in.Walls.push_back({{-9 + shift, 1, rows[r]}, {4, 1, 0.25f}, 0});
        in.Walls.push_back({{3 + shift, 1, rows[r]}, {5, 1, 0.25f}, 0});
        in.Walls.push_back({{12 + shift, 1, rows[r] + 2}, {0.25f, 1, 2}, 0});
    }
    const Vec3 pillars[] = {{-8, 1, 0}, {0, 1, -8}, {8, 1, 8}, {-4, 1, 16}, {6, 1, -16}, {9, 1, 0}};
    for (int i = 0; i < 6; ++i) in.Walls.push_back({pillars[i], {0.75f, 1, 0.75f}, 30.0f * static_cast<float>(i)});
    return in;
}

const NavMesh& Level() {
    static NavMesh mesh;
    if (!mesh.IsBuilt()) mesh.Build(TypicalLevel());
    return mesh;
}

Vec3 RandomMeshPoint(const NavMesh& mesh, std::mt19937& rng) {
    std::uniform_real_distribution<float> x(-kHalfX, kHalfX), z(-kHalfZ, kHalfZ);
    // Draws again until a point lies within 1 unit of the mesh, so the mesh must be built and have
    // some surface, or the loop would not end.
    for (;;) {
        Vec3 p;
        if (mesh.NearestPoint({x(rng), 0, z(rng)}, 1.0f, p)) return p;
    }
}

void BM_BuildTypicalLevel(benchmark::State& state) {
    const NavBuildInput input = TypicalLevel();
    for (auto _ : state) {
        NavMesh mesh;
        benchmark::DoNotOptimize(mesh.Build(input));
    }
    // The meshes of the loop are gone by now, so one more is built untimed to read the polygon
    // count.
    NavMesh mesh;
    mesh.Build(input);
    state.counters["polygons"] = mesh.PolygonCount();
}
BENCHMARK(BM_BuildTypicalLevel)->Unit(benchmark::kMillisecond);

void BM_FindPathAcrossLevel(benchmark::State& state) {
    const NavMesh& mesh = Level();
    std::vector<Vec3> corners;
    for (auto _ : state) benchmark::DoNotOptimize(mesh.FindPath({-13, 0, -18}, {13, 0, 18}, corners));
    state.counters["corners"] = static_cast<double>(corners.size());
}
BENCHMARK(BM_FindPathAcrossLevel)->Unit(benchmark::kMicrosecond);

// range 1 is a follow or spawn lookup; 50 is the key placement's search around the origin.
void BM_NearestPoint(benchmark::State& state) {
    const NavMesh& mesh = Level();
    const float range = static_cast<float>(state.range(0));
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(-kHalfX, kHalfX), z(-kHalfZ, kHalfZ);
    // The centres are drawn up front and reused in turn, which keeps random number generation out
    // of the timing.
    std::vector<Vec3> centers(64);
    for (Vec3& c : centers) c = {x(rng), 0, z(rng)};
    size_t i = 0;
    Vec3 out;
    for (auto _ : state) benchmark::DoNotOptimize(mesh.NearestPoint(centers[i++ % centers.size()], range, out));
}
BENCHMARK(BM_NearestPoint)->Arg(1)->Arg(50)->Unit(benchmark::kMicrosecond);

// One 60 Hz frame of patrolling agents: each walks to a random point and picks the next on arrival.
void BM_CrowdUpdate(benchmark::State& state) {
    const NavMesh& mesh = Level();
    NavCrowd crowd(mesh);
    std::mt19937 rng(11);
    std::vector<int> ids;
    for (int i = 0; i < state.range(0); ++i) {
        int id = crowd.AddAgent(RandomMeshPoint(mesh, rng), AgentParams{});
        crowd.SetDestination(id, RandomMeshPoint(mesh, rng));
        ids.push_back(id);
    }
    for (auto _ : state) {
        crowd.Update(1.0f / 60.0f);
        // Zero velocity counts as arrival. Choosing the next target happens inside the timed loop,
        // so its nearest-point lookups are part of the result.
        for (int id : ids)
            if (crowd.Velocity(id) == Vec3{}) crowd.SetDestination(id, RandomMeshPoint(mesh, rng));
    }
}
BENCHMARK(BM_CrowdUpdate)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
