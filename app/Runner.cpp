#include "app/Runner.h"

#include <SDL.h>

#include <fstream>
#include <iostream>
#include <memory>
#include <stdexcept>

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
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "game/compose/GameApp.h"
#include "game/model/Platform.h"
#include "game/run/SystemBrowser.h"
#include "game/view/GameView.h"
#include "sdk/ads/AdOverlayView.h"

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

// Why the app is paused: the script sent it to the background, a video covers it, or the
// window is away. The game hears of each change once.
class PauseState {
public:
    explicit PauseState(Vantor::GameApp& game, std::function<bool()> background = {})
        : game(game), background(std::move(background)) {}
    void Apply() {
        bool want = Wanted();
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

    // The player's own pause (Escape during play): taken after the frame that asked for it.
    // No frame of the world runs while it lasts, so the app steps the input alone and ends
    // it on the next Escape.
    void TakePlayerRequest() {
        if (byPlayer || paused || !Vantor::GameApp::TakePauseRequest()) return;
        byPlayer = true;
        Apply();
    }
    void ListenForResume(float dt) {
        if (!byPlayer || covered || scriptPaused) return;
        engine::Input::Get().Step(dt);
        if (!engine::Input::Get().Keys().Pressed(engine::Key::Escape)) return;
        engine::Log::Info("Resumed by the player");
        byPlayer = false;
        Apply();
    }

private:
    bool Wanted() const { return scriptPaused || covered || byPlayer || (background && background()); }

    Vantor::GameApp& game;
    std::function<bool()> background;
    bool paused = false, scriptPaused = false, covered = false, byPlayer = false;
};

}  // namespace

int RunHeadless(const Options& options) {
    if (!options.frames && !options.seconds) throw std::invalid_argument("--headless needs --seconds or --frames");
    std::vector<ScriptCommand> script = LoadScript(options);
    AudioScope audio(options, engine::AudioMode::Null);
    LogFile logFile(options.logFile);
    HeadlessBrowser browser;
    engine::Random::Seed(options.seed);

    engine::World world;
    Vantor::GameApp game({options.assetsDir, options.dataDir, options.ads});
    sdk::SimulatedMediation& ads = game.Ads();
    game.Start();
    ScriptPlayer player(std::move(script));
    Screenshots shots(options.screenshots, options.assetsDir);
    PauseState pause(game);
    shots.overlay = [&ads, &pause](engine::Renderer& r) {
        if (pause.ByPlayer()) Vantor::GameView::DrawPauseVeil(r);
        sdk::AdOverlayView::Draw(r, ads);
    };
    ads.coverChanged = [&](bool on) { pause.SetCovered(on); };
    player.inputBlocked = [&] { return pause.Covered(); };
    auto setScriptPaused = [&](bool p) { pause.SetScriptPaused(p); };

    double clock = 0.0;
    long frames = 0;
    bool shotsOk = true;
    RunLimits limits{options};
    while (!limits.Reached(clock, frames)) {
        player.Apply(clock, setScriptPaused);
        ads.Advance(options.dt);  // the network's clock runs on while the world is paused
        pause.ListenForResume(static_cast<float>(options.dt));
        if (!pause.Paused()) world.Step(options.dt);
        pause.TakePlayerRequest();
        clock += options.dt;
        ++frames;
        shotsOk = shots.CaptureDue(clock) && shotsOk;
    }
    return Finish(options, shots, shotsOk, clock, game);
}

// The window: the same frames with the measured (clamped) frame time, drawn every frame and
// paced to the display. The app pauses while the window is in the background (the profile
// is saved then) and pauses once more on the way out, so closing the window saves too.
int RunWindowed(const Options& options) {
    std::vector<ScriptCommand> script = LoadScript(options);
    LogFile logFile(options.logFile);
    std::string error;
    std::unique_ptr<Window> window = Window::Open("Vantor", error);
    if (!window) {
        std::cerr << "vantor: " << error << " (use --headless to run without a window)\n";
        return 1;
    }
    AudioScope audio(options, engine::AudioMode::Device);
    // A seed makes a windowed run repeatable too; without one every game differs.
    engine::Random::Seed(options.seedGiven ? options.seed : SDL_GetPerformanceCounter());

    engine::World world;
    Vantor::GameApp game({options.assetsDir, options.dataDir, options.ads});
    sdk::SimulatedMediation& ads = game.Ads();
    engine::Renderer renderer(window->Target(), options.assetsDir.string());
    Vantor::GameView view(renderer);
    game.Start();
    ScriptPlayer player(std::move(script));
    Screenshots shots(options.screenshots, options.assetsDir);
    WindowEvents events;
    WindowClock frameClock;

    PauseState pause(game, [&events] { return events.Background(); });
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
        }
        float dt = frameClock.Tick();
        player.Apply(clock, setScriptPaused);
        Vantor::SystemBrowser::Poll();
        ads.Advance(dt);
        pause.ListenForResume(dt);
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
            if (!pause.Paused()) world.Step(dt * Vantor::GameView::MomentTimeScale());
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
    if (!pause.Paused()) game.SetPaused(true);
    return Finish(options, shots, shotsOk, clock, game);
}

}  // namespace app
