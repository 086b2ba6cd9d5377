#pragma once
#include <string>

namespace runner {

// Presses the active, interactable button with this name, as a tap on it would: the one path
// for input scripts, the bot and replays (a recording notes the press). False, with nothing
// done, when there is no such button.
bool PressButton(const std::string& name);

}  // namespace runner
