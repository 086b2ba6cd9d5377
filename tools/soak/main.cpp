// soak: plays the game headless, in-process, for a long stretch of game time with the seeded
// touch bot, and measures memory each time a level starts. Built in the sanitizer build, any
// sanitizer report ends the run; at the end the live heap at the last level start must be close
// to the one at the first (a level's worth of objects that is never freed shows as growth).
//
//   soak [--seconds T] [--seed S] [--data-dir DIR] [--assets DIR]
//
// Prints one line per level start (game time, level, live heap, resident size) and a summary.
// Exit status 0 when memory stayed flat, 1 when it grew.
#include <malloc.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "runner/InputScript.h"
#include "runner/ScriptPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/compose/GameApp.h"
#include "game/run/SystemBrowser.h"
#include "tools/touchbot/TouchBot.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SOAK_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define SOAK_ASAN 1
#endif
#ifdef SOAK_ASAN
// From the sanitizer runtime (its header does not ship with every compiler).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

namespace fs = std::filesystem;

// Bytes the program holds on the heap now. Under AddressSanitizer its allocator knows (freed
// blocks waiting in quarantine are not counted); otherwise the C library's.
std::size_t LiveHeap() {
#ifdef SOAK_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

std::size_t ResidentBytes() {
    std::ifstream in("/proc/self/statm");
    std::size_t pages = 0, resident = 0;
    in >> pages >> resident;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

double Mb(std::size_t bytes) { return static_cast<double>(bytes) / (1 << 20); }

struct Sample {
    double time;
    std::string level;
    std::size_t heap, resident;
};

}  // namespace

int main(int argc, char** argv) {
    double seconds = 60;
    std::uint64_t seed = 1;
    fs::path data = fs::temp_directory_path() / ("vantor_soak_" + std::to_string(getpid()));
    fs::path assets = fs::path(VANTOR_SOURCE_DIR) / "assets";
    bool ownData = true;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i], v = argv[i + 1];
        if (a == "--seconds") seconds = std::stod(v);
        else if (a == "--seed") seed = std::stoull(v);
        else if (a == "--data-dir") data = v, ownData = false;
        else if (a == "--assets") assets = v;
        else {
            std::cerr << "usage: soak [--seconds T] [--seed S] [--data-dir DIR] [--assets DIR]\n";
            return 2;
        }
    }
    if (ownData) fs::remove_all(data);
    const float dt = 1.0f / 60.0f;

    std::vector<Sample> samples;
    double clock = 0;
    int errors = 0;
    // Level starts are where a level's objects have all been replaced by the next level's.
    int sink = engine::Log::AddSink([&](const engine::LogEntry& e) {
        static const std::string started = "Analytics: TrackLevelStarted ";
        if (e.text.rfind(started, 0) == 0) samples.push_back({clock, e.text.substr(started.size()), LiveHeap(), ResidentBytes()});
        if (e.severity == engine::Severity::Error && e.text.rfind("Input script line", 0) != 0) ++errors;
    });
    // The bot presses the consent links too; a headless soak never starts a browser.
    Vantor::SystemBrowser::launcher = [](const std::string&) { return true; };
    engine::Random::Seed(seed);
    long frames = 0;
    {
        engine::World world;
        Vantor::GameApp game({assets, data});
        game.Start();
        runner::ScriptPlayer bot(runner::ParseInputScript(tools::TouchBotScript(seed, seconds), "bot"));
        bool paused = false;
        auto setPaused = [&](bool p) {
            if (p == paused) return;
            paused = p;
            game.SetPaused(p);
        };
        while (clock + 1e-9 < seconds) {
            bot.Apply(clock, setPaused);
            if (!paused) world.Step(dt);
            clock += dt;
            ++frames;
            // The log keeps a bounded window; clearing it keeps it out of the measurement.
            if (frames % 600 == 0) engine::Log::Clear();
        }
    }
    engine::Log::RemoveSink(sink);
    if (ownData) fs::remove_all(data);

    for (auto& s : samples)
        std::printf("%9.1f s  level %-4s heap %8.2f MB  resident %8.2f MB\n", s.time, s.level.c_str(), Mb(s.heap),
                    Mb(s.resident));
    if (samples.size() < 2) {
        std::printf("soak: %.0f s of game time, %zu level starts: too few to compare\n", seconds, samples.size());
        return 1;
    }
    const Sample& first = samples.front();
    const Sample& last = samples.back();
    // Flat: within a quarter of the first level's heap plus 2 MB for caches that fill once
    // (a graph, a font, a level's navigation mesh the first time it is seen).
    const bool flat = last.heap <= first.heap + first.heap / 4 + (2u << 20);
    std::printf("soak: %.0f s of game time, %ld frames, %zu level starts, errors logged %d; heap %.2f -> %.2f MB, "
                "resident %.2f -> %.2f MB: %s\n",
                seconds, frames, samples.size(), errors, Mb(first.heap), Mb(last.heap), Mb(first.resident),
                Mb(last.resident), flat ? "flat" : "GREW");
    return flat ? 0 : 1;
}
