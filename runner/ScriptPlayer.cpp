#include "runner/ScriptPlayer.h"

#include <iostream>

#include "runner/ButtonPress.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace runner {

using engine::Input;
using engine::Log;
using engine::Time;
using Kind = ScriptCommand::Kind;

void ScriptPlayer::Apply(double now, const std::function<void(bool)>& setPaused) {
    for (auto it = pendingUps.begin(); it != pendingUps.end();) {
        bool due = it->at >= 0 ? now + 1e-9 >= it->at : Time::frameCount >= it->frame;
        if (due) {
            Input::Get().QueueUp(it->point);
            it = pendingUps.erase(it);
        } else {
            ++it;
        }
    }
    while (next < commands.size() && commands[next].t <= now + 1e-9) Run(commands[next++], now, setPaused);
}

void ScriptPlayer::TapAt(engine::Vec2 screen, double releaseAt) {
    Input::Get().QueueDown(screen);
    pendingUps.push_back({releaseAt, Time::frameCount + 1, screen});
}

void ScriptPlayer::Run(const ScriptCommand& c, double now, const std::function<void(bool)>& setPaused) {
    auto& input = Input::Get();
    auto& projection = input.projection;
    // A line that cannot be done is the script author's mistake: said on standard error as well
    // as in the log, so a run that exits 0 does not hide it.
    auto skip = [&](const std::string& why) {
        std::string text = "Input script line " + std::to_string(c.line) + ": " + why;
        Log::Error(text);
        // One piece: standard error is unbuffered, and writes each part on its own.
        std::cerr << "vantor: " + engine::PrintableText(text) + "\n";
    };
    if (c.kind != Kind::Pause && inputBlocked && inputBlocked()) return skip("a video covers the game; input dropped");
    switch (c.kind) {
        case Kind::Down: input.QueueDown(c.point); break;
        case Kind::Move: input.QueueMove(c.point); break;
        case Kind::Up: input.QueueUp(c.point); break;
        case Kind::Tap: TapAt(c.point, -1); break;
        case Kind::TapWorld: TapAt(projection.GroundToScreen({c.point.x, 0, c.point.y}), -1); break;
        case Kind::HoldWorld: TapAt(projection.GroundToScreen({c.point.x, 0, c.point.y}), now + c.holdFor); break;
        case Kind::TapNode: {
            engine::Node* node = engine::World::Current().FindDeep(c.target);
            if (!node || !node->ActiveInHierarchy()) return skip("no active node named '" + c.target + "' to tap");
            engine::Vec3 p = node->Position();
            TapAt(projection.GroundToScreen({p.x, 0, p.z}), -1);
            break;
        }
        case Kind::Press:
            if (!PressButton(c.target)) return skip("no active, interactable button named '" + c.target + "'");
            break;
        case Kind::Key: {
            // A press and its release in one frame: the frame sees the key pressed.
            engine::Key key = engine::KeyFromName(c.target);
            input.QueueKeyDown(key);
            input.QueueKeyUp(key);
            break;
        }
        case Kind::Pause: setPaused(c.paused); break;
    }
}

}  // namespace runner
