/*
 * Drives a run without live input in two ways. RunHeadless gives a Session the same frame again
 * and again until it is over or a stop signal comes. RunReplay rebuilds the recorded start
 * (profile, seed, screen size, video outcome), then takes turns between applying recorded actions
 * and stepping the world. The order of its set-up matters: assets are compared before any data
 * folder is made, the folder is locked before the profile goes in, and profile and seed are in
 * place before the game is created.
 */
#include "runner/Runner.h"

#include <fstream>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <stdlib.h>

#include "engine/core/Random.h"
#include "engine/core/ScreenSize.h"
#include "engine/core/Text.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/core/Log.h"
#include "game/compose/GameApp.h"
#include "runner/AssetDigest.h"
#include "runner/ButtonPress.h"
#include "runner/DataFolderLock.h"
#include "runner/LogFile.h"
#include "runner/PauseState.h"
#include "runner/Replay.h"
#include "runner/RunEnd.h"
#include "runner/RunScopes.h"
#include "runner/Screenshots.h"
#include "runner/Session.h"
#include "runner/StopSignals.h"
#include "sdk/ads/AdOverlayView.h"

namespace runner {

namespace {

// Where a replay keeps its profile: a fresh temporary folder, removed afterwards, or the
// --data-dir it was given when that holds no profile yet (a replay never overwrites one).
class ReplayDataDir {
public:
    explicit ReplayDataDir(const Options& options) {
        namespace fs = std::filesystem;
        if (options.dataDirGiven) {
            path = options.dataDir;
            std::error_code ec;
            if (fs::exists(path / "prefs.json", ec))
                throw std::invalid_argument("--replay: " + path.string() +
                                            " already holds a profile; give an empty --data-dir (or none)");
            // A given folder is made if it is missing and stays after the run, since temporary is
            // not set for it.
            fs::create_directories(path, ec);
            if (ec) throw std::invalid_argument("--replay: cannot make " + path.string() + ": " + ec.message());
            return;
        }
        std::string pattern = (fs::temp_directory_path() / "vantor-replay-XXXXXX").string();
        // mkdtemp writes the name it chose over the X's in this buffer, so pattern holds the real
        // path afterwards.
        if (!::mkdtemp(pattern.data())) throw std::invalid_argument("--replay: cannot make a temporary data folder");
        path = pattern;
        temporary = true;
    }
    ~ReplayDataDir() {
        std::error_code ec;
        // The error_code form keeps a failed removal from throwing out of the destructor.
        if (temporary) std::filesystem::remove_all(path, ec);
    }
    // The profile file as the recorded run found it.
    void Prepare(const std::optional<std::string>& prefs) const {
        // With no recorded profile no file is made, so the game finds none, just as the recorded
        // run did.
        if (!prefs) return;
        std::ofstream out(path / "prefs.json", std::ios::binary | std::ios::trunc);
        out << *prefs;
        if (!out) throw std::invalid_argument("--replay: cannot write the profile into " + path.string());
    }
    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
    bool temporary = false;
};

}  // namespace

int RunHeadless(const Options& options, std::vector<bot::LevelRecord>* botRecords) {
    // A replay brings its own length, so it branches off before a time or frame limit is asked
    // for.
    if (!options.replayFile.empty()) return RunReplay(options);
    if (!options.frames && !options.seconds && !options.bot)
        throw std::invalid_argument("--headless needs --seconds or --frames");
    // Lock and signal handling are made before the session and so outlive it, its ending included.
    DataFolderLock lock(options.dataDir);
    StopSignals stop;
    Session session(options, {options.seed, static_cast<float>(options.dt), engine::AudioMode::Null, nullptr});
    FrameInput frame;
    frame.dt = options.dt;
    while (!session.Over() && !StopSignals::Requested()) session.Frame(frame);
    // Stopped by a signal, the run ends as a closed window does: paused, so the profile is saved.
    return session.End(StopSignals::Requested(), botRecords);
}

int RunReplay(const Options& options) {
    Replay replay = LoadReplay(options.replayFile);
    std::string assets = AssetDigest(options.assetsDir);
    if (assets != replay.assets)
        throw std::invalid_argument(options.replayFile.string() + " was recorded with other assets (" +
                                    engine::PrintableText(replay.assets.substr(0, 64)) +
                                    ", these are " + assets + "): it would not play the same, so it is not played");
    ReplayDataDir data(options);
    DataFolderLock lock(data.Path());
    data.Prepare(replay.prefs);
    StopSignals stop;
    AudioScope audio((options.assetsDir / "Sounds").string(), engine::AudioMode::Null);
    LogFile logFile(options.logFile);
    HeadlessBrowser browser;
    engine::Random::Seed(replay.seed);

    engine::World world;
    // A reference into the world's own value: a Screen action assigns through it and changes the
    // size in place.
    engine::Vec2& screen = world.Get<engine::ScreenSize>().size;
    screen = replay.screen;
    Vantor::GameApp game({options.assetsDir, data.Path(), ParseVideoOutcome(replay.ads)});
    sdk::SimulatedMediation& ads = game.Ads();
    game.Start();
    Screenshots shots(options.screenshots, options.assetsDir);
    shots.overlay = [&ads](engine::Renderer& r) { sdk::AdOverlayView::Draw(r, ads); };
    PauseState pause(game);
    ads.coverChanged = [&](bool on) { pause.SetCovered(on); };
    bool diverged = false;
    // Pointer and key events are only queued here; a later input or world step takes them up.
    // Pauses, screen sizes and button presses act at once, so the recorded order within a list has
    // to be kept.
    auto apply = [&](const std::vector<ReplayAction>& actions, long step) {
        for (const ReplayAction& a : actions) {
            switch (a.kind) {
                case ReplayAction::Kind::Down: engine::Input::Get().QueueDown(a.point); break;
                case ReplayAction::Kind::Move: engine::Input::Get().QueueMove(a.point); break;
                case ReplayAction::Kind::Up: engine::Input::Get().QueueUp(a.point); break;
                case ReplayAction::Kind::Pause: pause.SetScriptPaused(a.paused); break;
                case ReplayAction::Kind::Idle: ads.Advance(a.dt); break;  // a frame the world sat out
                case ReplayAction::Kind::InputStep: engine::Input::Get().Step(a.dt); break;
                case ReplayAction::Kind::Key:
                    // Other stands for no single key: it cancels the held ones, and a.down is not
                    // looked at.
                    if (engine::Key key = engine::KeyFromName(a.name); key == engine::Key::Other)
                        engine::Input::Get().QueueKeysCancel();
                    else if (a.down)
                        engine::Input::Get().QueueKeyDown(key);
                    else
                        engine::Input::Get().QueueKeyUp(key);
                    break;
                case ReplayAction::Kind::Screen: screen = a.point; break;
                case ReplayAction::Kind::Press:
                    if (!PressButton(a.name)) {
                        engine::Log::Error("Replay: no button '" + engine::PrintableText(a.name) + "' to press before step " +
                                           std::to_string(step));
                        // The replay goes on after a missing button, so that shots and state are
                        // still produced, but it ends with a failing status.
                        diverged = true;
                    }
                    break;
            }
        }
    };
    double clock = 0.0;
    bool shotsOk = true;
    size_t next = 0;
    // next walks the frame list alongside the steps, which works because the parser accepts only
    // rising step numbers. With frames for steps 3 and 7, steps 0 to 2 run at the replay's default
    // time, step 3 applies its actions and takes its own dt, and next then waits for 7.
    for (long step = 0; step < replay.steps && !StopSignals::Requested(); ++step) {
        float dt = replay.dt;
        if (next < replay.frames.size() && replay.frames[next].step == step) {
            apply(replay.frames[next].actions, step);
            dt = replay.frames[next].dt;
            ++next;
        }
        ads.Advance(dt);
        world.Step(dt);
        Vantor::GameApp::TakePauseRequest();  // the player's pauses are in the file already
        clock += dt;
        // CaptureDue stands on the left so that it still runs after an earlier shot has failed;
        // the other way round, && would skip it.
        shotsOk = shots.CaptureDue(clock) && shotsOk;
        logFile.Flush();
    }
    // These actions came after the last recorded step, so no world step follows them; they run
    // before FinishRun takes the state snapshot.
    apply(replay.after, replay.steps);
    int status = FinishRun(options, shots, shotsOk, clock, game);
    if (diverged) {
        std::cerr << "vantor: the replay went another way than its recording (see the log)\n";
        if (status == 0) status = 1;
    }
    return status;
}

}  // namespace runner
