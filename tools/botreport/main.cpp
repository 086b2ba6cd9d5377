// botreport: the bot plays each level with several seeds and writes how hard each was, as a
// Markdown table and a PNG chart, so a designer sees the difficulty curve.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runner/Options.h"
#include "runner/Runner.h"
#include "engine/assets/AssetError.h"
#include "engine/core/Log.h"
#include "tools/botreport/DifficultyReport.h"

namespace fs = std::filesystem;

namespace {

const char* kUsage =
    "Usage: botreport [--assets DIR] [--seeds N] [--out DIR]\n"
    "  --assets DIR  asset root (default: the project's assets/)\n"
    "  --seeds N     runs per level, seeds 1..N (default 5)\n"
    "  --out DIR     where difficulty.md and difficulty.png go (default: difficulty)\n";

// Parsing runs with exceptions off, so a missing file and broken JSON both give a discarded value
// and end in the one message below. Each test guards the next, so the order matters.
int LevelCount(const fs::path& assets) {
    fs::path file = assets / "Settings" / "GameSettings.json";
    std::ifstream in(file);
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.contains("Levels") || !j["Levels"].contains("Levels") || !j["Levels"]["Levels"].is_array())
        throw std::invalid_argument(file.string() + ": no level list (Levels.Levels)");
    return static_cast<int>(j["Levels"]["Levels"].size());
}

// One run: a fresh profile that starts at `level`, consent given, the bot playing it once.
bot::LevelRecord PlayOnce(const fs::path& assets, int level, uint64_t seed) {
    // mkdtemp needs the six X at the end and replaces them in place, so pattern holds the real
    // folder name afterwards. Each run gets its own folder and so sees no progress from an earlier
    // one.
    std::string pattern = (fs::temp_directory_path() / "vantor-botreport-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary data folder");
    fs::path data = pattern;
    // The temporary stream closes at the end of this statement, so the profile is on disk before
    // the run starts.
    std::ofstream(data / "prefs.json") << nlohmann::json{{"consent_agree", 1}, {"Level", level}}.dump();
    runner::Options o;
    o.headless = true;
    o.bot = true;
    o.botLevels = 1;
    o.seed = seed;
    o.seedGiven = true;
    o.dataDir = data;
    o.dataDirGiven = true;
    o.assetsDir = assets;
    std::vector<bot::LevelRecord> records;
    runner::RunHeadless(o, &records);
    // Taken by remove_all so that a failed clean-up does not throw and lose the run's result.
    std::error_code ec;
    fs::remove_all(data, ec);
    // Picks the record by level rather than by position.
    for (auto& r : records)
        if (r.level == level) return r;
    // With no record for the level, an otherwise default one is returned. Summarise still counts
    // it as a run, so the number of runs stays equal to the number of seeds.
    bot::LevelRecord none;
    none.level = level;
    return none;
}

}  // namespace

int main(int argc, char** argv) {
    // VANTOR_SOURCE_DIR is fixed at build time, so the default assets do not depend on the current
    // folder, whereas the default output folder does.
    fs::path assets = fs::path(VANTOR_SOURCE_DIR) / "assets";
    fs::path out = "difficulty";
    long seeds = 5;
    try {
        for (int i = 1; i < argc; ++i) {
            std::string a = argv[i];
            // Takes the argument after the option and moves i on, so the loop does not read the
            // value as another option.
            auto value = [&]() -> std::string {
                if (i + 1 >= argc) throw std::invalid_argument(a + " needs a value");
                return argv[++i];
            };
            if (a == "--assets") {
                assets = value();
            } else if (a == "--out") {
                out = value();
            } else if (a == "--seeds") {
                std::string v = value();
                size_t used = 0;
                seeds = std::stol(v, &used);
                // used shows how much of the text stol read, so "5x" is refused. Text with no
                // number makes stol itself throw, which ends in the same handler with the usage
                // text and exit code 2.
                if (used != v.size() || seeds < 1 || seeds > 1000) throw std::invalid_argument("--seeds expects 1 to 1000");
            } else if (a == "--help" || a == "-h") {
                std::cout << kUsage;
                return 0;
            } else {
                throw std::invalid_argument("unknown option '" + a + "'");
            }
        }
    } catch (const std::exception& e) {
        std::cerr << "botreport: " << e.what() << "\n" << kUsage;
        return 2;
    }
    try {
        int levels = LevelCount(assets);
        std::vector<botreport::LevelSummary> summaries;
        for (int level = 0; level < levels; ++level) {
            std::vector<bot::LevelRecord> runs;
            // Every level gets the same seeds, 1 to N, which keeps the levels comparable. The runs
            // go one after another, so 40 levels with 5 seeds make 200 runs.
            for (long seed = 1; seed <= seeds; ++seed) runs.push_back(PlayOnce(assets, level, static_cast<uint64_t>(seed)));
            summaries.push_back(botreport::Summarise(level, runs));
            const auto& s = summaries.back();
            std::cout << "level " << level + 1 << ": won " << s.runsWon << "/" << s.runs << " runs in " << s.attempts
                      << " attempts\n";
        }
        // Reached only after all the runs, so an exception during play leaves no new report
        // behind.
        fs::create_directories(out);
        std::string table = botreport::Table(summaries, static_cast<int>(seeds));
        std::ofstream(out / "difficulty.md") << table;
        std::string error;
        // The table is already written at this point and stays there if the chart fails. That case
        // returns 1, while exceptions return 2.
        if (!botreport::Chart(summaries, out / "difficulty.png", assets, error)) {
            std::cerr << "botreport: " << error << "\n";
            return 1;
        }
        std::cout << "\n" << table << "\nwrote " << (out / "difficulty.md").string() << " and "
                  << (out / "difficulty.png").string() << "\n";
        return 0;
    } catch (const engine::AssetError& e) {
        std::cerr << "botreport: bad asset: " << e.what() << "\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "botreport: " << e.what() << "\n";
        return 2;
    }
}
