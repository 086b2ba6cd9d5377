#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace runner {

// What reaches the game between two frames, in the order it happened: pointer events as the
// front end queued them, button presses by name, the app going to the background and back,
// and the window's size (the camera box follows it).
struct ReplayAction {
    // Key: a key went down or up (name, down); InputStep: the input was read without a world
    // step (the player's pause listening for its end).
    enum class Kind { Down, Move, Up, Press, Pause, Screen, Idle, Key, InputStep };
    Kind kind = Kind::Down;
    engine::Vec2 point{};  // screen pixels; the size for Screen
    std::string name;      // the button for Press
    bool paused = false;
    float dt = 0;  // for Idle and InputStep: the frame's length
    bool down = false;  // for Key
};

struct ReplayFrame {
    long step = 0;  // which world step these come before (0-based)
    float dt = 0;   // that step's frame time
    std::vector<ReplayAction> actions;
};

// Everything a run needs to be played again to the same end.
struct Replay {
    static constexpr int kVersion = 1;
    uint64_t seed = 0;
    float dt = 0;  // the frame time of every step not listed otherwise
    std::string assets;  // AssetDigest of the assets it was made with
    std::optional<std::string> prefs;  // the profile file as the run found it; none when there was none
    engine::Vec2 screen{540, 960};
    std::string ads = "finish";  // what every video did (--ads)
    std::vector<ReplayFrame> frames;  // only steps with something to say, in step order
    long steps = 0;                   // world steps in all
    double clock = 0;                 // the run's clock at its end
    std::vector<ReplayAction> after;  // what came after the last step (the window's closing pause)
};

// Reads a replay file. Throws std::invalid_argument naming the file, the line and the problem
// for anything damaged, cut short or out of range.
Replay LoadReplay(const std::filesystem::path& file);
Replay ParseReplay(const std::string& text, const std::string& fileName);

// Writes a replay as the run goes: the header at once, then one line per step that had input
// or an uneven frame time, and the end record when the run is over. A run that dies midway
// leaves a file without its end record, which the loader refuses.
class ReplayRecorder {
public:
    // The recorder of the run in progress, or null; the button press path reports to it.
    static ReplayRecorder* Active() { return active; }

    // Throws std::invalid_argument when the file cannot be written.
    ReplayRecorder(const std::filesystem::path& file, const Replay& header);
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    void Pointer(char kind, engine::Vec2 point);
    void Press(const std::string& button);
    void Pause(bool paused);
    // A frame passed without a world step (the app was paused); the ad network's clock ran on.
    void Idle(float dt);
    // A key event as the front end queued it; the name is Other for "every held key went up".
    void KeyEvent(const std::string& name, bool down);
    void InputStep(float dt);
    void Screen(engine::Vec2 size);
    // The world is about to step with this frame time.
    void Step(float dt);
    // The run is over; returns false when the file could not be completed.
    bool End(double clock);

private:
    void Add(ReplayAction a) { pending.push_back(std::move(a)); }

    static inline ReplayRecorder* active = nullptr;
    std::filesystem::path file;
    std::ofstream out;
    float defaultDt = 0;
    long steps = 0;
    std::optional<engine::Vec2> screen;
    std::vector<ReplayAction> pending;
    bool ended = false;
};

// The profile file of a data folder as it is now, none when it has none.
std::optional<std::string> ReadProfileFile(const std::filesystem::path& dataDir);

}  // namespace runner
