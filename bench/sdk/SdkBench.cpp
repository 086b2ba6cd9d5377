#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "sdk/ads/SimulatedMediation.h"
#include "sdk/analytics/SimulatedGameAnalytics.h"

namespace {

namespace fs = std::filesystem;

struct BenchDir {
    fs::path path = fs::temp_directory_path() / ("vantor_bench_sdk_" + std::to_string(::getpid()));
    BenchDir() { fs::create_directories(path); }
    ~BenchDir() { fs::remove_all(path); }
};

// One analytics event as the game sends it: built, serialised and appended with one write.
void BM_OutboxAppendAdEvent(benchmark::State& state) {
    BenchDir dir;
    sdk::SimulatedGameAnalytics ga(dir.path, [] { return 12.5; });
    ga.Initialize();
    sdk::GAEvent event = sdk::GAAdEvent{sdk::GAAdAction::Show, sdk::GAAdType::RewardedVideo, "ironsource", "AdButton"};
    for (auto _ : state) ga.Add(event);
}
BENCHMARK(BM_OutboxAppendAdEvent);

// The network's per-frame step while a video loads: what every frame of the app pays for ads.
void BM_MediationFrame(benchmark::State& state) {
    sdk::SimulatedMediation network({1e9, 5.0, sdk::VideoOutcome::Finish});
    network.Init("bench-key", {sdk::AdUnit::RewardedVideo, sdk::AdUnit::Banner});
    for (auto _ : state) network.Advance(1.0 / 60);
}
BENCHMARK(BM_MediationFrame);

}  // namespace
