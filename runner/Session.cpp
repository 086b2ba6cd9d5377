#include "runner/Session.h"


#include "engine/core/Random.h"
#include "engine/core/ScreenSize.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "game/compose/GameApp.h"
#include "game/run/SystemBrowser.h"
#include "game/view/GameView.h"
#include "runner/BotSession.h"
#include "runner/InputScript.h"
#include "runner/LogFile.h"
#include "runner/PauseState.h"
#include "runner/Recording.h"
#include "runner/RunEnd.h"
#include "runner/RunScopes.h"
#include "runner/Screenshots.h"
#include "runner/ScriptPlayer.h"
#include "sdk/ads/AdOverlayView.h"

namespace runner {

namespace {

std::vector<ScriptCommand> LoadScript(const Options& options) {
    if (options.inputFile.empty()) return {};
    return ParseInputScript(options.inputFile);
}

// The world's random source takes the last seed given when the world is made.
struct Seeded {
    explicit Seeded(uint64_t seed) { engine::Random::Seed(seed); }
};

}  // namespace

// Everything a run holds, made in this order and torn down in the reverse one: the log sees the
// whole run, the world goes before the sound and the recorder it may still use.
struct Session::Parts {
    Parts(const Options& o, const SessionSetup& setup)
        : options(o),
          log(o.logFile),
          script(LoadScript(o)),
          recording(o, setup.seed, setup.recordDt),
          audio((o.assetsDir / "Sounds").string(), setup.audio),
          browser(setup.screen ? nullptr : std::make_unique<HeadlessBrowser>()),
          seeded(setup.seed),
          game(HookedConfig()),
          ads(game.Ads()),
          renderer(setup.screen ? std::make_unique<engine::Renderer>(*setup.screen, o.assetsDir.string()) : nullptr),
          view(renderer ? std::make_unique<Vantor::GameView>(*renderer) : nullptr),
          player(std::move(script)),
          bot(o),
          shots(o.screenshots, o.assetsDir),
          pause(game) {}

    // The recorder hears the pointer queue from the world's first frame on.
    Vantor::GameConfig HookedConfig() {
        recording.Hook();
        return {options.assetsDir, options.dataDir, options.ads};
    }
    bool LimitReached(double clock, long frames) const {
        if (options.frames && frames >= *options.frames) return true;
        if (options.seconds && clock + 1e-9 >= *options.seconds) return true;
        return false;
    }
    // A window away or behind the player's pause still shows its picture; otherwise a paused
    // drawn session has nothing to draw.
    bool Asleep(bool background) const {
        bool stillDrawn = pause.Covered() || (pause.ByPlayer() && !background);
        return view && pause.Paused() && !stillDrawn;
    }

    Options options;
    LogFile log;
    std::vector<ScriptCommand> script;
    Recording recording;
    AudioScope audio;
    std::unique_ptr<HeadlessBrowser> browser;  // a window's links open in the system's browser
    Seeded seeded;
    engine::World world;
    Vantor::GameApp game;
    sdk::SimulatedMediation& ads;
    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<Vantor::GameView> view;
    ScriptPlayer player;
    BotSession bot;
    Screenshots shots;
    PauseState pause;
};

Session::Session(const Options& options, const SessionSetup& setup) : parts(std::make_unique<Parts>(options, setup)) {
    Parts& p = *parts;
    p.game.Start();
    if (!p.view)
        p.shots.overlay = [&p](engine::Renderer& r) {
            if (p.pause.ByPlayer()) Vantor::GameView::DrawPauseVeil(r);
            sdk::AdOverlayView::Draw(r, p.ads);
        };
    p.pause.outsideChanged = [&p](bool paused) {
        if (p.recording) p.recording->Pause(paused);
    };
    // A video takes the whole screen: the game pauses under it and, in a window, only its close
    // button answers the pointer.
    p.ads.coverChanged = [this](bool on) {
        if (coverChanged) coverChanged(on);
        parts->pause.SetCovered(on);
    };
    p.player.inputBlocked = [&p] { return p.pause.Covered(); };
    p.log.Flush();
}

Session::~Session() = default;

sdk::SimulatedMediation& Session::Ads() { return parts->ads; }
engine::Renderer* Session::Renderer() { return parts->renderer.get(); }

nlohmann::json Session::State() const { return parts->game.StateSnapshot(); }
bool Session::Paused() const { return parts->pause.Paused(); }

bool Session::Over() const {
    // In a window the player plays on after the bot is done.
    return parts->LimitReached(clock, frames) || (!parts->view && parts->bot.Done());
}

FrameResult Session::Frame(const FrameInput& input) {
    Parts& p = *parts;
    const float dt = static_cast<float>(input.dt);
    p.pause.SetBackground(input.background);
    if (input.screen) {
        p.world.Get<engine::ScreenSize>().size = *input.screen;
        if (p.recording) p.recording->Screen(*input.screen);
    }
    p.player.Apply(clock, [&p](bool paused) { p.pause.SetScriptPaused(paused); });
    Vantor::SystemBrowser::Poll();
    if (!p.pause.Paused()) p.bot.Frame();
    p.ads.Advance(dt);  // the network's clock runs on while the world is paused
    if (p.pause.ListenForResume(dt) && p.recording) p.recording->InputStep(dt);
    FrameResult result;
    result.idle = p.Asleep(input.background);
    if (p.pause.Paused()) {
        if (p.recording) p.recording->Idle(dt);
    } else {
        // A death or a win slows the world a moment where a player watches it.
        float step = p.view ? dt * Vantor::GameView::MomentTimeScale() : dt;
        if (p.recording) p.recording->Step(step);
        p.world.Step(step);
    }
    p.pause.TakePlayerRequest();
    if (p.view && result.idle) {
        // Nothing moves, but a window shown again (not yet focused) must not stay black.
        if (input.exposed) {
            p.view->Draw();
            p.renderer->EndFrame();
        }
    } else if (p.view) {
        p.view->Draw();
        if (p.pause.ByPlayer()) Vantor::GameView::DrawPauseVeil(*p.renderer);
        sdk::AdOverlayView::Draw(*p.renderer, p.ads);
        shotsOk = p.shots.CaptureDue(clock + input.dt, *p.renderer) && shotsOk;
        p.renderer->EndFrame();
    }
    clock += input.dt;
    ++frames;
    if (!p.view) shotsOk = p.shots.CaptureDue(clock) && shotsOk;
    p.log.Flush();
    return result;
}

int Session::End(bool closingPause, std::vector<bot::LevelRecord>* botRecords) {
    Parts& p = *parts;
    if (closingPause && !p.pause.Paused()) {
        if (p.recording) p.recording->Pause(true);
        p.game.SetPaused(true);
    }
    int status = FinishRun(p.options, p.shots, shotsOk, clock, p.game);
    if (!p.recording.End(clock) && status == 0) status = 1;
    status = p.bot.Report(status, botRecords);
    p.log.Flush();
    return status;
}

}  // namespace runner
