#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace runner {

// One line of a scripted input file.
struct ScriptCommand {
    enum class Kind { Down, Move, Up, Tap, TapWorld, TapNode, HoldWorld, Press, Pause, Key };
    int line = 0;
    double t = 0;
    Kind kind = Kind::Tap;
    engine::Vec2 point{};  // screen pixels, or ground (x, z) for the world forms
    std::string target;    // node name for tap_node and press, key name for key
    double holdFor = 0;
    bool paused = false;
};

// Parses a whole script. Throws std::invalid_argument naming the file and line of the
// first malformed line.
std::vector<ScriptCommand> ParseInputScript(const std::filesystem::path& file);
std::vector<ScriptCommand> ParseInputScript(const std::string& text, const std::string& fileName);

}  // namespace runner
