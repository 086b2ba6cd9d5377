// A busy level frame in the software renderer at 540x960: what a headless run with
// screenshots, or a phone without a GPU renderer, pays per frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/WorldRenderer.h"

namespace {

using namespace engine;

// Shapes and labels made once before the timed loop, so that the frame time holds drawing and not
// their construction.
struct Scene {
    std::vector<std::vector<Vec3>> fans;
    std::vector<Vec3> discs;
    std::vector<std::string> labels;

    Scene() {
        for (int f = 0; f < 50; ++f) {
            std::vector<Vec3> fan{{0, 0, 0}};
            for (int i = 0; i <= 40; ++i) {
                // The 41 rim points run from -22 to 22 degrees. Adding a quarter turn points the
                // middle one, i = 20, straight along +z.
                float b = (-22.0f + 44.0f * i / 40) * kDeg2Rad;
                // Every seventh rim point is pulled in from 4 to 3, which gives the fan a notched
                // edge instead of a smooth arc.
                float range = 4.0f - (i % 7 == 0 ? 1.0f : 0.0f);
                fan.push_back({std::cos(b + kPi / 2) * range, 0, std::sin(b + kPi / 2) * range});
            }
            fans.push_back(fan);
        }
        // A grid of 20 columns from x -13 to 13.6 and 10 rows from z -24 to 21.
        for (int i = 0; i < 200; ++i) discs.push_back({-13.0f + (i % 20) * 1.4f, 0.1f, -24.0f + (i / 20) * 5.0f});
        for (int i = 0; i < 20; ++i) labels.push_back(std::to_string(10 * (i + 1)).insert(0, 1, '+'));
    }
};

// One bit per part, so parts combine with a bitwise or. A new part needs the next free bit, and
// kAll must grow to include it.
enum Parts { kBoxes = 1, kFans = 2, kDiscs = 4, kText = 8, kAll = 15 };

// With parts at 0 only the begin and end of the frame run, which gives the base cost contained in
// the other results.
void DrawFrame(Renderer& r, WorldRenderer& world, const Scene& scene, int parts) {
    r.BeginFrame({0.16f, 0.18f, 0.24f, 1});
    if (parts & kBoxes)
        for (int i = 0; i < 30; ++i)
            world.DrawBox3D({-12.0f + (i % 6) * 5.0f, 0.75f, 22.0f - (i / 6) * 10.0f}, {2, 0.75f, 0.5f}, (i % 3) * 30.0f,
                            {0.86f, 0.88f, 0.93f, 1}, {0.45f, 0.5f, 0.62f, 1});
    if (parts & kFans)
        for (size_t i = 0; i < scene.fans.size(); ++i)
            world.DrawFan({-12.0f + (i % 10) * 2.7f, 0.05f, -20.0f + (i / 10) * 9.0f}, i * 37.0f, scene.fans[i],
                          {1, 0.85f, 0.2f, 0.3f}, {1, 0.85f, 0.2f, 0.8f});
    if (parts & kDiscs)
        for (Vec3 d : scene.discs) world.DrawDisc(d, 0.45f, {0.9f, 0.3f, 0.3f, 1});
    if (parts & kText)
        for (size_t i = 0; i < scene.labels.size(); ++i)
            r.Text(scene.labels[i], {40.0f + (i % 4) * 120.0f, 60.0f + (i / 4) * 40.0f}, 26, {1, 1, 1, 1}, Align::Left,
                   i % 2 == 0);
    r.EndFrame();
}

void BM_Frame(benchmark::State& state) {
    // The renderer is built on the target and the world renderer on the renderer, so this order
    // also destroys each user before what it uses.
    auto target = RenderTarget::CreateHeadless(540, 960);
    Renderer renderer(*target, VANTOR_SOURCE_DIR "/assets");
    WorldRenderer world(renderer);
    Scene scene;
    int parts = static_cast<int>(state.range(0));
    for (auto _ : state) DrawFrame(renderer, world, scene, parts);
    // kIsRate divides the count by the measured time, turning frames drawn into frames per second.
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_Frame)->ArgName("parts")->Arg(kAll)->Arg(kBoxes)->Arg(kFans)->Arg(kDiscs)->Arg(kText)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
