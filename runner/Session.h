#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "bot/LevelRecord.h"
#include "engine/audio/AudioService.h"
#include "engine/core/Math.h"
#include <nlohmann/json.hpp>
#include "runner/Options.h"

namespace engine {
class Renderer;
class RenderTarget;
}  // namespace engine
namespace sdk {
class SimulatedMediation;
}

namespace runner {

// What the loop around a session knows of this frame.
struct FrameInput {
    double dt = 1.0 / 60.0;               // the frame's length; the runner clock adds it up in double
    std::optional<engine::Vec2> screen;   // the window's size in pixels, when there is a window
    bool background = false;              // the window is out of sight (focus lost, minimised)
    bool exposed = false;                 // the window was uncovered: draw it even while nothing moves
};

// What the frame tells the loop around it.
struct FrameResult {
    // The app is paused out of sight: nothing moved and nothing was drawn, so the loop may sleep
    // until the next event instead of pacing to the display.
    bool idle = false;
};

struct SessionSetup {
    uint64_t seed = 1;
    float recordDt = 1.0f / 60.0f;  // the frame time a --record file gives its even steps
    engine::AudioMode audio = engine::AudioMode::Null;
    // The window's (or canvas's) drawing target; null headless, where frames are drawn only for
    // --screenshot. A drawn session also slows the world for a death or a win, as players see it.
    engine::RenderTarget* screen = nullptr;
};

// One run of the game, whatever shows it: the world and the game in it, the input script, the
// bot, --record, --screenshot and --log, the pauses. Every front end drives it the same way:
// make it, call Frame() once per frame until Over() (or until it wants to stop), then End().
// Frame() never waits, so a window loop, the headless loop and a browser's per-frame callback
// all call it; waiting for events or for the display is the loop's business. (A drawn frame
// ends in SDL's present, which a desktop driver with vsync may hold until the display's refresh;
// in a browser it returns at once.)
class Session {
public:
    // Parses the input script and opens the log first; throws std::invalid_argument (and
    // engine::AssetError for bad assets) as a run's start-up does.
    Session(const Options& options, const SessionSetup& setup);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // One frame: the script's lines and the bot's touches, the ad network's clock, the pauses,
    // one world step, the picture (when there is a screen) and the screenshots that are due.
    FrameResult Frame(const FrameInput& input);
    // The time or frame limit is reached, or (headless) the bot is done.
    bool Over() const;
    // Ends the run: with `closingPause` the app pauses once more first (the profile is saved,
    // as when a window closes); then the shots never reached, the state file, the replay's end
    // record and the bot's report. Returns the process exit status. Call once.
    int End(bool closingPause, std::vector<bot::LevelRecord>* botRecords = nullptr);

    double Clock() const { return clock; }
    // The game's state snapshot (what --state writes at the end), for a front end that shows it
    // while the run goes on; and whether the app is paused for any reason.
    nlohmann::json State() const;
    bool Paused() const;
    sdk::SimulatedMediation& Ads();
    // Null headless.
    engine::Renderer* Renderer();
    // A video starts or stops covering the game; the front end hears it before the pause does.
    std::function<void(bool covered)> coverChanged;

private:
    struct Parts;
    std::unique_ptr<Parts> parts;
    double clock = 0.0;
    long frames = 0;
    bool shotsOk = true;
};

}  // namespace runner
