#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "runner/Options.h"

namespace engine {
class Renderer;
class RenderTarget;
}  // namespace engine

namespace Vantor {
class GameView;
}

namespace runner {

// The --screenshot frames of a run. A shot for time T is taken after the first frame that
// ends at or after T on the runner's clock (the one the input script uses), so T = 0 is the
// first frame and T = --seconds the last. Headless, frames are drawn only for shots: a run
// without them never draws.
class Screenshots {
public:
    Screenshots(std::vector<Screenshot> shots, std::filesystem::path assetsDir);
    ~Screenshots();

    bool Due(double clock) const;
    // Headless: draws the current world into its own software frame and writes every due
    // file. False when a file could not be written (logged).
    bool CaptureDue(double clock);
    // Window: writes every due file from the frame already drawn on `renderer`, which must
    // not be presented yet.
    bool CaptureDue(double clock, engine::Renderer& renderer);
    // Drawn over each headless frame: what the ad network shows above the game.
    std::function<void(engine::Renderer&)> overlay;
    // Shots whose time the run never reached.
    const std::vector<Screenshot>& Remaining() const { return pending; }

private:
    bool WriteDue(double clock, engine::Renderer& renderer);

    std::vector<Screenshot> pending;  // by time
    std::filesystem::path assetsDir;
    std::unique_ptr<engine::RenderTarget> target;
    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<Vantor::GameView> view;
};

}  // namespace runner
