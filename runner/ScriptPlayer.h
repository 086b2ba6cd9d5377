#pragma once
#include <functional>
#include <vector>

#include "runner/InputScript.h"

namespace runner {

// Feeds a parsed input script into the frame: before each frame it applies the lines whose
// time has come. A line that names no target or cannot be done is logged as an error and skipped.
class ScriptPlayer {
public:
    explicit ScriptPlayer(std::vector<ScriptCommand> commands) : commands(std::move(commands)) {}
    // Called before the frame that runs at time `now`; `setPaused` sends the app to the
    // background (true) or back (false).
    void Apply(double now, const std::function<void(bool)>& setPaused);
    bool Finished() const { return next >= commands.size() && pendingUps.empty(); }
    // True while something covers the game (a video): input lines are then logged and dropped,
    // as a screen under a full-screen ad gets no touches.
    std::function<bool()> inputBlocked;

private:
    struct PendingUp {
        double at;  // negative: at the next frame
        long frame;
        engine::Vec2 point;
    };
    void Run(const ScriptCommand& c, double now, const std::function<void(bool)>& setPaused);
    void TapAt(engine::Vec2 screen, double releaseAt);

    std::vector<ScriptCommand> commands;
    size_t next = 0;
    std::vector<PendingUp> pendingUps;
};

}  // namespace runner
