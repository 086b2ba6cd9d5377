#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "sdk/ads/SimulatedMediation.h"

namespace runner {

struct Screenshot {
    double time;
    std::filesystem::path file;
};

struct Options {
    bool headless = false;
    // Kept in double: the runner clock adds it up without drift, so --seconds 7 --dt 0.02 is 350
    // frames; the frames themselves get it as a float.
    double dt = 1.0 / 60.0;
    std::optional<double> seconds;
    std::optional<long> frames;
    std::filesystem::path dataDir;
    bool dataDirGiven = false;
    std::filesystem::path assetsDir;
    uint64_t seed = 1;
    bool seedGiven = false;
    std::filesystem::path inputFile;
    std::filesystem::path logFile;
    std::filesystem::path stateFile;
    std::vector<Screenshot> screenshots;
    sdk::VideoOutcome ads = sdk::VideoOutcome::Finish;
    bool bot = false;
    std::optional<long> botLevels;  // stop after this many levels won
    std::filesystem::path recordFile;
    std::filesystem::path replayFile;
    bool help = false;
};

// Parses the command line. Throws std::invalid_argument with a message for the user.
Options ParseOptions(int argc, char** argv);
std::string HelpText();
std::filesystem::path DefaultDataDir();
std::filesystem::path FindAssetsDir(const char* argv0);

// The --ads words and what each makes every video do.
sdk::VideoOutcome ParseVideoOutcome(const std::string& name);
const char* VideoOutcomeName(sdk::VideoOutcome outcome);

}  // namespace runner
