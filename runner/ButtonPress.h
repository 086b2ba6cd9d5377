#pragma once
#include <string>

namespace engine {
class Button;
}

namespace runner {

// Presses the active, interactable button with this name, as a tap on it would: the one path
// for input scripts, the bot and replays (a recording notes the press). False, with nothing
// done, when there is no such button.
bool PressButton(const std::string& name);
// Presses this button, found under `name` by the caller, the same way.
void PressButton(engine::Button& button, const std::string& name);

}  // namespace runner
