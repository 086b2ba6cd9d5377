#include "app/Runner.h"

#include <fstream>
#include <iostream>
#include <memory>
#include <stdexcept>

#include "app/ScriptPlayer.h"
#include "engine/assets/AssetError.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/flow/GameApp.h"

namespace app {

namespace {

class LogFile {
public:
    explicit LogFile(const std::filesystem::path& file) {
        if (file.empty()) return;
        out.open(file, std::ios::trunc);
        if (!out) throw std::invalid_argument("--log: cannot write " + file.string());
        sink = engine::Log::AddSink([this](const engine::LogEntry& e) {
            out << engine::SeverityName(e.severity) << '\t' << e.text << '\n';
            out.flush();
        });
    }
    ~LogFile() {
        if (sink) engine::Log::RemoveSink(sink);
    }

private:
    std::ofstream out;
    int sink = 0;
};

bool WriteState(const std::filesystem::path& file, const nlohmann::json& state) {
    std::ofstream out(file, std::ios::trunc);
    if (!out) return false;
    out << state.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    return static_cast<bool>(out);
}

}  // namespace

int RunHeadless(const Options& options) {
    std::vector<ScriptCommand> script;
    if (!options.inputFile.empty()) script = ParseInputScript(options.inputFile);
    LogFile logFile(options.logFile);
    engine::Random::Seed(options.seed);

    engine::World world;
    Vantor::GameApp game({options.assetsDir, options.dataDir, options.sdkFlags});
    game.Start();
    ScriptPlayer player(std::move(script));
    bool paused = false;
    auto setPaused = [&](bool p) {
        if (p == paused) return;
        paused = p;
        game.SetPaused(p);
    };

    // The runner clock counts every frame, also those the app spends in the background,
    // so the script's times stay meaningful across a pause.
    double clock = 0.0;
    long frames = 0;
    auto done = [&] {
        if (options.frames && frames >= *options.frames) return true;
        if (options.seconds && clock + 1e-9 >= *options.seconds) return true;
        return false;
    };
    if (!options.frames && !options.seconds) throw std::invalid_argument("--headless needs --seconds or --frames");
    while (!done()) {
        player.Apply(clock, setPaused);
        if (!paused) world.Step(options.dt);
        clock += options.dt;
        ++frames;
    }
    if (!options.stateFile.empty() && !WriteState(options.stateFile, game.StateSnapshot())) {
        std::cerr << "vantor: cannot write the state file " << options.stateFile << "\n";
        return 1;
    }
    return 0;
}

int RunWindowed(const Options&) {
    std::cerr << "vantor: the window is not available yet; run with --headless\n";
    return 1;
}

}  // namespace app
