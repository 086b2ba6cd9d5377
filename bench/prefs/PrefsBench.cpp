/*
 * Times saving and loading a small game profile through the preference store, using a real file.
 * Both benchmarks work in a temporary directory that exists for the length of one benchmark call.
 * The save changes the profile and flushes it on each pass, while the load opens a new store each
 * time on a file written beforehand.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "engine/prefs/PrefStore.h"

namespace {

namespace fs = std::filesystem;

// The profile as the game saves it: six ints and four strings, a few hundred bytes in all.
void fillProfile(engine::PrefStore& store, int money) {
    store.SetInt("Level", 23);
    store.SetInt("Money", money);
    store.SetInt("Keys", 2);
    store.SetInt("Prestige", 1);
    store.SetInt("Audio", 1);
    store.SetInt("SkinUpgradeLevel", 6);
    store.SetString("Skins",
                    R"(["reg_standard_male","reg_ninja","reg_soldier","reg_agent","reg_pirate","prem_robot"])");
    store.SetString("ActiveSkin", "prem_robot");
    store.SetString("Quests",
                    R"([{"QuestId":"kill_guards_20","Counter":13},null,{"QuestId":"collect_gems_500","Counter":240}])");
    store.SetString("PremiumSkins", R"([{"Id":"prem_robot","Counter":3},{"Id":"prem_knight","Counter":1}])");
}

struct BenchDir {
    // The process id keeps two runs at the same time out of each other's files.
    fs::path path = fs::temp_directory_path() / ("vantor_bench_prefs_" + std::to_string(::getpid()));
    BenchDir() { fs::create_directories(path); }
    ~BenchDir() { fs::remove_all(path); }
};

// One save of the profile: serialise, write, fsync, rename, fsync the directory.
void BM_FlushProfile(benchmark::State& state) {
    // Declared before the store so that it is destroyed after it, when nothing uses the file any
    // more.
    BenchDir dir;
    engine::PrefStore store(dir.path / engine::PrefStore::kFileName);
    int money = 0;
    for (auto _ : state) {
        // A new money value on each pass means that every flush has changed data to write.
        fillProfile(store, ++money);
        if (!store.Flush()) state.SkipWithError("flush failed");
    }
    state.counters["bytes"] = static_cast<double>(fs::file_size(store.File()));
}
BENCHMARK(BM_FlushProfile)->Unit(benchmark::kMicrosecond);

// Start-up read of the same file.
void BM_LoadProfile(benchmark::State& state) {
    BenchDir dir;
    const fs::path file = dir.path / engine::PrefStore::kFileName;
    {
        // The inner scope ends the writing store before the timed loop opens the same file.
        engine::PrefStore store(file);
        fillProfile(store, 1234);
        store.Flush();
    }
    for (auto _ : state) {
        engine::PrefStore store(file);
        benchmark::DoNotOptimize(store.GetInt("Money"));
    }
}
BENCHMARK(BM_LoadProfile)->Unit(benchmark::kMicrosecond);

}  // namespace
