// The whole game headless, as the runner plays it: how many times faster than real time a
// scripted multi-level session runs, and what a frame of a real level costs once under way.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "runner/Options.h"
#include "runner/Runner.h"
#include "bench/common/AllocCount.h"
#include "bench/common/SteadyLog.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshCache.h"
#include "engine/ui/Button.h"
#include "game/compose/GameApp.h"

namespace {

namespace fs = std::filesystem;

constexpr double kSessionSeconds = 600;

// A temporary folder for one benchmark's profile and files.
struct TempDir {
    fs::path path;
    explicit TempDir(const std::string& name)
        : path(fs::temp_directory_path() / ("vantor_bench_" + name + "_" + std::to_string(::getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// Agree, then round after round: start, run into each guard in turn, collect the reward or
// decline the revive, and start over after the last level.
void WriteSessionScript(const fs::path& file) {
    std::ofstream out(file);
    out << R"({"t":0.1,"press":"AgreeButton"})" << '\n';
    for (double t = 1.0; t < kSessionSeconds; t += 5.5) {
        out << R"({"t":)" << t << R"(,"press":"StartButton"})" << '\n';
        for (int k = 0; k < 6; ++k)
            out << R"({"t":)" << t + 0.5 + 0.7 * k << R"(,"tap_node":"Enemy_)" << k << R"("})" << '\n';
        out << R"({"t":)" << t + 4.8 << R"(,"press":"CollectButton"})" << '\n';
        out << R"({"t":)" << t + 5.0 << R"(,"press":"NoThanksButton"})" << '\n';
        out << R"({"t":)" << t + 5.2 << R"(,"press":"ResetButton"})" << '\n';
    }
}

// 600 s of play through several levels, run by the headless runner with a log file, as the
// end-to-end runs do. realtime_factor is game seconds per wall-clock second. Runs after the first
// find every level's mesh in the process's cache, as runs in one process (tests, the bot's
// report) do; with `cold:1` the cache is emptied before each run, as in a fresh `vantor --headless`.
void BM_HeadlessSession(benchmark::State& state) {
    const bool cold = state.range(0) != 0;
    TempDir dir("session");
    WriteSessionScript(dir.path / "script.jsonl");
    runner::Options options;
    options.headless = true;
    options.seconds = kSessionSeconds;
    options.assetsDir = fs::path(VANTOR_SOURCE_DIR) / "assets";
    options.inputFile = dir.path / "script.jsonl";
    options.logFile = dir.path / "log.txt";
    options.stateFile = dir.path / "state.json";
    double seconds = 0;
    uint64_t allocs = 0;
    for (auto _ : state) {
        fs::remove_all(dir.path / "data");
        options.dataDir = dir.path / "data";
        if (cold) engine::NavMeshCache::Shared().Clear();
        const uint64_t a0 = benchsupport::AllocationCount();
        auto t0 = std::chrono::steady_clock::now();
        if (runner::RunHeadless(options) != 0) state.SkipWithError("the session did not finish cleanly");
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        allocs += benchsupport::AllocationCount() - a0;
        engine::Log::Clear();
    }
    const double runs = static_cast<double>(state.iterations());
    const double frames = kSessionSeconds * 60.0 * runs;
    state.counters["realtime_factor"] = kSessionSeconds * runs / seconds;
    state.counters["frame_us"] = 1e6 * seconds / frames;
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / frames;
}
BENCHMARK(BM_HeadlessSession)->ArgName("cold")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// Level 4 (four guards, two hostages) a second after the start, the Vantor standing still:
// one steady frame of the real game, with what it allocates.
void BM_RealLevelFrame(benchmark::State& state) {
    TempDir dir("level");
    std::ofstream(dir.path / "prefs.json") << R"({"consent_agree": 1, "Level": 3})";
    engine::World world;
    Vantor::GameApp game({fs::path(VANTOR_SOURCE_DIR) / "assets", dir.path});
    game.Start();
    auto step = [&](int frames) {
        for (int i = 0; i < frames; ++i) world.Step(1.0f / 60);
    };
    step(30);
    for (auto* b : world.FindComponents<engine::Button>())
        if (b->node().name == "StartButton") b->Tap();
    step(60);
    benchsupport::FillLogWindowOnce();
    uint64_t allocs = 0;
    for (auto _ : state) {
        const uint64_t a0 = benchsupport::AllocationCount();
        world.Step(1.0f / 60);
        allocs += benchsupport::AllocationCount() - a0;
        benchsupport::ClearLogWhenLong();
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RealLevelFrame)->Unit(benchmark::kMicrosecond)->Iterations(1200)->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();
