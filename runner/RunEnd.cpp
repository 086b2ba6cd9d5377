/*
 * Turns what went wrong in a run into its exit status: shots still waiting are reported one by
 * one, then the game's state snapshot is written if a state file was named.
 */
#include "runner/RunEnd.h"

#include <fstream>
#include <iostream>

#include "game/compose/GameApp.h"

namespace runner {

namespace {

bool WriteState(const std::filesystem::path& file, const nlohmann::json& state) {
    std::ofstream out(file, std::ios::trunc);
    if (!out) return false;
    // Text that is not valid UTF-8 is replaced, as dump would otherwise throw on it.
    out << state.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    return static_cast<bool>(out);
}

}  // namespace

int FinishRun(const Options& options, const Screenshots& shots, bool shotsOk, double clock, Vantor::GameApp& game) {
    int status = shotsOk ? 0 : 1;
    for (const Screenshot& s : shots.Remaining()) {
        std::cerr << "vantor: no screenshot at " << s.time << " s for " << s.file << ": the run ended at " << clock
                  << " s\n";
        status = 1;
    }
    if (!options.stateFile.empty() && !WriteState(options.stateFile, game.StateSnapshot())) {
        std::cerr << "vantor: cannot write the state file " << options.stateFile << "\n";
        return 1;
    }
    return status;
}

}  // namespace runner
