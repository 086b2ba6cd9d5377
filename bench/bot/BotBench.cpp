// A bot game as the difficulty report and the per-level tests play it: one level from a fresh
// profile, headless, to the bot's win. Its own looks at the screen (buttons by name, what the UI
// covers) are part of every frame, so they show here against the game's own work.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runner/Options.h"
#include "runner/Runner.h"
#include "engine/core/Log.h"
#include "bot/LevelRecord.h"

namespace {

namespace fs = std::filesystem;

// The bot plays level `state.range(0)` once per iteration (seed 1). game_seconds_per_s is game
// time per wall-clock second.
void BM_BotWinsALevel(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    fs::path dir = fs::temp_directory_path() / ("vantor_bench_bot_" + std::to_string(::getpid()));
    runner::Options o;
    o.headless = true;
    o.bot = true;
    o.botLevels = 1;
    o.seed = 1;
    o.seedGiven = true;
    o.assetsDir = fs::path(VANTOR_SOURCE_DIR) / "assets";
    o.dataDir = dir;
    o.dataDirGiven = true;
    double wall = 0, game = 0;
    for (auto _ : state) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(dir / "prefs.json") << R"({"consent_agree": 1, "Level": )" << level << "}";
        std::vector<bot::LevelRecord> records;
        auto t0 = std::chrono::steady_clock::now();
        runner::RunHeadless(o, &records);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (records.empty() || !records.back().won) state.SkipWithError("the bot did not win the level");
        else game += records.back().seconds;
        engine::Log::Clear();
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
    state.counters["game_seconds_per_s"] = wall > 0 ? game / wall : 0;
}
BENCHMARK(BM_BotWinsALevel)->Arg(20)->Arg(50)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
