#include "app/Runner.h"

#include <SDL.h>

#include <fstream>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <stdlib.h>

#include "app/AssetDigest.h"
#include "app/BotHands.h"
#include "app/ButtonPress.h"
#include "app/Replay.h"
#include "app/Screenshots.h"
#include "app/ScriptPlayer.h"
#include "app/Window.h"
#include "game/stage/DynamicCameraLimit.h"
#include "app/WindowClock.h"
#include "app/WindowEvents.h"
#include "engine/assets/AssetError.h"
#include "engine/audio/AudioService.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "game/compose/GameApp.h"
#include "game/model/Platform.h"
#include "game/run/SystemBrowser.h"
#include "game/view/GameView.h"
#include "sdk/ads/AdOverlayView.h"
#include "tools/bot/AutoPlayer.h"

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
            // Guards log every frame they see something; flushing each line would dominate a
            // long run. Problems are flushed at once so they survive a crash.
            if (e.severity != engine::Severity::Info) out.flush();
        });
    }
    ~LogFile() {
        if (sink) engine::Log::RemoveSink(sink);
    }

private:
    std::ofstream out;
    int sink = 0;
};

// The app's sound for the length of a run: the game reaches it through Platform::audio.
class AudioScope {
public:
    AudioScope(const Options& options, engine::AudioMode mode)
        : audio((options.assetsDir / "Sounds").string(), mode) {
        Vantor::Platform::audio = &audio;
    }
    ~AudioScope() {
        if (Vantor::Platform::audio == &audio) Vantor::Platform::audio = nullptr;
    }

private:
    engine::AudioService audio;
};

// A headless run has no one to look at a browser: links are logged instead of opened.
class HeadlessBrowser {
public:
    HeadlessBrowser() {
        previous = Vantor::SystemBrowser::launcher;
        Vantor::SystemBrowser::launcher = [](const std::string& url) {
            engine::Log::Info("Link not opened in a headless run: " + url);
            return true;
        };
    }
    ~HeadlessBrowser() { Vantor::SystemBrowser::launcher = previous; }

private:
    std::function<bool(const std::string&)> previous;
};

bool WriteState(const std::filesystem::path& file, const nlohmann::json& state) {
    std::ofstream out(file, std::ios::trunc);
    if (!out) return false;
    out << state.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    return static_cast<bool>(out);
}

std::vector<ScriptCommand> LoadScript(const Options& options) {
    if (options.inputFile.empty()) return {};
    return ParseInputScript(options.inputFile);
}

// The end of a run, windowed or headless: shots never reached, the state file.
int Finish(const Options& options, const Screenshots& shots, bool shotsOk, double clock, Vantor::GameApp& game) {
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

// The runner clock counts every frame, also those the app spends in the background, so the
// script's times stay meaningful across a pause.
struct RunLimits {
    const Options& options;
    bool Reached(double clock, long frames) const {
        if (options.frames && frames >= *options.frames) return true;
        if (options.seconds && clock + 1e-9 >= *options.seconds) return true;
        return false;
    }
};

// Why the app is paused: the script sent it to the background, a video covers it, the player
// pressed Escape, or the window is away. The game hears of each change once.
class PauseState {
public:
    explicit PauseState(Vantor::GameApp& game, std::function<bool()> background = {})
        : game(game), background(std::move(background)) {}
    void Apply() {
        bool outside = scriptPaused || byPlayer || (background && background());
        if (outside != outsidePaused) {
            outsidePaused = outside;
            if (outsideChanged) outsideChanged(outside);
        }
        bool want = outside || covered;
        if (want == paused) return;
        paused = want;
        game.SetPaused(paused);
    }
    void SetScriptPaused(bool p) {
        scriptPaused = p;
        Apply();
    }
    void SetCovered(bool on) {
        covered = on;
        Apply();
    }
    bool Paused() const { return paused; }
    bool Covered() const { return covered; }
    bool ByPlayer() const { return byPlayer; }

    // The player's own pause (Escape or the pause button during play): taken after the frame that asked for it.
    // No frame of the world runs while it lasts, so the app steps the input alone and ends
    // it on the next Escape or tap. Answers whether it read the input (a replay does the same).
    void TakePlayerRequest() {
        if (byPlayer || paused || !Vantor::GameApp::TakePauseRequest()) return;
        byPlayer = true;
        Apply();
    }
    bool ListenForResume(float dt) {
        if (!byPlayer || covered || scriptPaused) return false;
        engine::Input::Get().Step(dt);
        if (!Vantor::GameApp::ResumeRequested()) return true;
        engine::Log::Info("Resumed by the player");
        byPlayer = false;
        Apply();
        return true;
    }
    // Pauses from outside the game's own frames (the script, the window, the player): what a
    // replay plays again. The video's cover it makes by itself.
    std::function<void(bool)> outsideChanged;

private:
    Vantor::GameApp& game;
    std::function<bool()> background;
    bool paused = false, scriptPaused = false, covered = false, byPlayer = false, outsidePaused = false;
};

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
            fs::create_directories(path, ec);
            if (ec) throw std::invalid_argument("--replay: cannot make " + path.string() + ": " + ec.message());
            return;
        }
        std::string pattern = (fs::temp_directory_path() / "vantor-replay-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::invalid_argument("--replay: cannot make a temporary data folder");
        path = pattern;
        temporary = true;
    }
    ~ReplayDataDir() {
        std::error_code ec;
        if (temporary) std::filesystem::remove_all(path, ec);
    }
    // The profile file as the recorded run found it.
    void Prepare(const std::optional<std::string>& prefs) const {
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

// --record: the recorder and its hook on the pointer queue, for the length of a run.
class Recording {
public:
    Recording(const Options& options, uint64_t seed, float dt) : file(options.recordFile) {
        if (options.recordFile.empty()) return;
        Replay header;
        header.seed = seed;
        header.dt = dt;
        header.assets = AssetDigest(options.assetsDir);
        header.prefs = ReadProfileFile(options.dataDir);  // before the game opens (and maybe repairs) it
        header.screen = {Vantor::DynamicCameraLimit::screenWidth, Vantor::DynamicCameraLimit::screenHeight};
        header.ads = VideoOutcomeName(options.ads);
        recorder = std::make_unique<ReplayRecorder>(options.recordFile, header);
    }
    ~Recording() {
        if (hooked && engine::World::HasCurrent()) {
            engine::Input::Get().queued = nullptr;
            engine::Input::Get().keyQueued = nullptr;
        }
    }
    // Once the world exists: every pointer event queued from now on is noted.
    void Hook() {
        if (!recorder) return;
        ReplayRecorder* r = recorder.get();
        engine::Input::Get().queued = [r](char kind, engine::Vec2 p) { r->Pointer(kind, p); };
        engine::Input::Get().keyQueued = [r](engine::Key key, bool down) { r->KeyEvent(engine::KeyName(key), down); };
        hooked = true;
    }
    ReplayRecorder* operator->() const { return recorder.get(); }
    explicit operator bool() const { return recorder != nullptr; }
    // False (with a message) when the file could not be completed.
    bool End(double clock) {
        if (!recorder) return true;
        if (recorder->End(clock)) return true;
        std::cerr << "vantor: cannot finish the replay file " << file << "\n";
        return false;
    }

private:
    std::filesystem::path file;
    std::unique_ptr<ReplayRecorder> recorder;
    bool hooked = false;
};

// --bot: the bot and the hands it plays with, for the length of a run.
class BotSession {
public:
    explicit BotSession(const Options& options) {
        if (!options.bot) return;
        bot::AutoPlayer::Config config;
        config.levels = options.botLevels;
        player = std::make_unique<bot::AutoPlayer>(config);
    }
    void Frame() {
        if (player) player->Frame(hands);
    }
    bool Done() const { return player && player->Done(); }
    // The run's status with the bot's say added: what it did per level, on standard output.
    int Report(int status, std::vector<bot::LevelRecord>* records) const {
        if (!player) return status;
        if (records) {
            *records = player->Records();
            return player->GaveUp() && status == 0 ? 1 : status;
        }
        for (const bot::LevelRecord& r : player->Records()) std::cout << BotSummary(r) << "\n";
        std::cout << "bot: " << (player->Done() ? player->Why() : std::string("stopped by the run's limit")) << "\n";
        return player->GaveUp() && status == 0 ? 1 : status;
    }

private:
    BotHands hands;
    std::unique_ptr<bot::AutoPlayer> player;
};

}  // namespace

int RunHeadless(const Options& options, std::vector<bot::LevelRecord>* botRecords) {
    if (!options.replayFile.empty()) return RunReplay(options);
    if (!options.frames && !options.seconds && !options.bot)
        throw std::invalid_argument("--headless needs --seconds or --frames");
    std::vector<ScriptCommand> script = LoadScript(options);
    const float dt = static_cast<float>(options.dt);
    Recording recording(options, options.seed, dt);
    AudioScope audio(options, engine::AudioMode::Null);
    LogFile logFile(options.logFile);
    HeadlessBrowser browser;
    engine::Random::Seed(options.seed);

    engine::World world;
    recording.Hook();
    Vantor::GameApp game({options.assetsDir, options.dataDir, options.ads});
    sdk::SimulatedMediation& ads = game.Ads();
    game.Start();
    ScriptPlayer player(std::move(script));
    BotSession bot(options);
    Screenshots shots(options.screenshots, options.assetsDir);
    PauseState pause(game);
    shots.overlay = [&ads, &pause](engine::Renderer& r) {
        if (pause.ByPlayer()) Vantor::GameView::DrawPauseVeil(r);
        sdk::AdOverlayView::Draw(r, ads);
    };
    pause.outsideChanged = [&](bool p) {
        if (recording) recording->Pause(p);
    };
    ads.coverChanged = [&](bool on) { pause.SetCovered(on); };
    player.inputBlocked = [&] { return pause.Covered(); };
    auto setScriptPaused = [&](bool p) { pause.SetScriptPaused(p); };

    double clock = 0.0;
    long frames = 0;
    bool shotsOk = true;
    RunLimits limits{options};
    while (!limits.Reached(clock, frames) && !bot.Done()) {
        player.Apply(clock, setScriptPaused);
        if (!pause.Paused()) bot.Frame();
        ads.Advance(dt);  // the network's clock runs on while the world is paused
        if (pause.ListenForResume(dt) && recording) recording->InputStep(dt);
        if (!pause.Paused()) {
            if (recording) recording->Step(dt);
            world.Step(dt);
        } else if (recording) {
            recording->Idle(dt);
        }
        pause.TakePlayerRequest();
        clock += options.dt;
        ++frames;
        shotsOk = shots.CaptureDue(clock) && shotsOk;
    }
    int status = Finish(options, shots, shotsOk, clock, game);
    if (!recording.End(clock) && status == 0) status = 1;
    return bot.Report(status, botRecords);
}

int RunReplay(const Options& options) {
    Replay replay = LoadReplay(options.replayFile);
    std::string assets = AssetDigest(options.assetsDir);
    if (assets != replay.assets)
        throw std::invalid_argument(options.replayFile.string() + " was recorded with other assets (" +
                                    engine::PrintableText(replay.assets.substr(0, 64)) +
                                    ", these are " + assets + "): it would not play the same, so it is not played");
    ReplayDataDir data(options);
    data.Prepare(replay.prefs);
    Vantor::DynamicCameraLimit::screenWidth = replay.screen.x;
    Vantor::DynamicCameraLimit::screenHeight = replay.screen.y;
    AudioScope audio(options, engine::AudioMode::Null);
    LogFile logFile(options.logFile);
    HeadlessBrowser browser;
    engine::Random::Seed(replay.seed);

    engine::World world;
    Vantor::GameApp game({options.assetsDir, data.Path(), ParseVideoOutcome(replay.ads)});
    sdk::SimulatedMediation& ads = game.Ads();
    game.Start();
    Screenshots shots(options.screenshots, options.assetsDir);
    shots.overlay = [&ads](engine::Renderer& r) { sdk::AdOverlayView::Draw(r, ads); };
    PauseState pause(game);
    ads.coverChanged = [&](bool on) { pause.SetCovered(on); };
    bool diverged = false;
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
                    if (engine::Key key = engine::KeyFromName(a.name); key == engine::Key::Other)
                        engine::Input::Get().QueueKeysCancel();
                    else if (a.down)
                        engine::Input::Get().QueueKeyDown(key);
                    else
                        engine::Input::Get().QueueKeyUp(key);
                    break;
                case ReplayAction::Kind::Screen:
                    Vantor::DynamicCameraLimit::screenWidth = a.point.x;
                    Vantor::DynamicCameraLimit::screenHeight = a.point.y;
                    break;
                case ReplayAction::Kind::Press:
                    if (!PressButton(a.name)) {
                        engine::Log::Error("Replay: no button '" + engine::PrintableText(a.name) + "' to press before step " +
                                           std::to_string(step));
                        diverged = true;
                    }
                    break;
            }
        }
    };
    double clock = 0.0;
    bool shotsOk = true;
    size_t next = 0;
    for (long step = 0; step < replay.steps; ++step) {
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
        shotsOk = shots.CaptureDue(clock) && shotsOk;
    }
    apply(replay.after, replay.steps);
    int status = Finish(options, shots, shotsOk, clock, game);
    if (diverged) {
        std::cerr << "vantor: the replay went another way than its recording (see the log)\n";
        if (status == 0) status = 1;
    }
    return status;
}

// The window: the same frames with the measured (clamped) frame time, drawn every frame and
// paced to the display. The app pauses while the window is in the background (the profile
// is saved then) and pauses once more on the way out, so closing the window saves too.
int RunWindowed(const Options& options) {
    std::vector<ScriptCommand> script = LoadScript(options);
    // A seed makes a windowed run repeatable too; without one every game differs.
    const uint64_t seed = options.seedGiven ? options.seed : SDL_GetPerformanceCounter();
    Recording recording(options, seed, WindowClock::kTargetFrameTime);
    LogFile logFile(options.logFile);
    std::string error;
    std::unique_ptr<Window> window = Window::Open("Vantor", error);
    if (!window) {
        std::cerr << "vantor: " << error << " (use --headless to run without a window)\n";
        return 1;
    }
    AudioScope audio(options, engine::AudioMode::Device);
    engine::Random::Seed(seed);

    engine::World world;
    recording.Hook();
    Vantor::GameApp game({options.assetsDir, options.dataDir, options.ads});
    sdk::SimulatedMediation& ads = game.Ads();
    engine::Renderer renderer(window->Target(), options.assetsDir.string());
    Vantor::GameView view(renderer);
    game.Start();
    ScriptPlayer player(std::move(script));
    BotSession bot(options);
    Screenshots shots(options.screenshots, options.assetsDir);
    WindowEvents events;
    WindowClock frameClock;

    PauseState pause(game, [&events] { return events.Background(); });
    pause.outsideChanged = [&](bool p) {
        if (recording) recording->Pause(p);
    };
    auto setScriptPaused = [&](bool p) { pause.SetScriptPaused(p); };
    // A video takes the whole window: the game pauses under it and only its close button
    // answers the pointer.
    ads.coverChanged = [&](bool on) {
        events.SetCovered(on);
        pause.SetCovered(on);
    };
    events.coverTap = [&](engine::Vec2 p) {
        if (sdk::AdOverlayView::CloseButton(renderer.Size()).Contains(p)) ads.PressClose();
    };
    player.inputBlocked = [&] { return pause.Covered(); };
    events.toggleFullScreen = [&window] { window->ToggleFullScreen(); };

    double clock = 0.0;
    long frames = 0;
    bool shotsOk = true;
    RunLimits limits{options};
    while (!limits.Reached(clock, frames)) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) events.Handle(e);
        if (events.QuitRequested()) break;
        pause.Apply();
        int w = 0, h = 0;
        SDL_GetWindowSize(window->Sdl(), &w, &h);
        if (w > 0 && h > 0) {
            Vantor::DynamicCameraLimit::screenWidth = static_cast<float>(w);
            Vantor::DynamicCameraLimit::screenHeight = static_cast<float>(h);
            if (recording) recording->Screen({static_cast<float>(w), static_cast<float>(h)});
        }
        float dt = frameClock.Tick();
        player.Apply(clock, setScriptPaused);
        Vantor::SystemBrowser::Poll();
        if (!pause.Paused()) bot.Frame();
        ads.Advance(dt);
        if (pause.ListenForResume(dt) && recording) recording->InputStep(dt);
        if (pause.Paused() && recording) recording->Idle(dt);
        bool stillDrawn = pause.Covered() || (pause.ByPlayer() && !events.Background());
        if (pause.Paused() && !stillDrawn) {
            // Nothing moves, but a window shown again (not yet focused) or uncovered must not
            // stay black: its still picture is drawn again.
            if (events.TakeExposed()) {
                view.Draw();
                renderer.EndFrame();
            }
            SDL_WaitEventTimeout(nullptr, 50);  // sleep until the window is back
        } else {
            if (!pause.Paused()) {
                // A death or a win slows the world a moment, in the window only.
                float step = dt * Vantor::GameView::MomentTimeScale();
                if (recording) recording->Step(step);
                world.Step(step);
            }
            pause.TakePlayerRequest();
            view.Draw();
            if (pause.ByPlayer()) Vantor::GameView::DrawPauseVeil(renderer);
            sdk::AdOverlayView::Draw(renderer, ads);
            shotsOk = shots.CaptureDue(clock + dt, renderer) && shotsOk;
            renderer.EndFrame();
            frameClock.Pace(window->VSync());
        }
        clock += dt;
        ++frames;
    }
    if (!pause.Paused()) {
        if (recording) recording->Pause(true);
        game.SetPaused(true);
    }
    int status = Finish(options, shots, shotsOk, clock, game);
    if (!recording.End(clock) && status == 0) status = 1;
    return bot.Report(status, nullptr);
}

}  // namespace app
