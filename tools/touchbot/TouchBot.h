#pragma once
#include <cstdint>
#include <string>

namespace tools {

// Writes a seeded input script (one JSON line per command, the runner's --input form) that
// plays like a restless player: it chases guards, taps and drags about the floor, holds still
// to make noise, presses whatever menu button is showing and now and then sends the app to the
// background. Presses of buttons that are not showing are part of the noise: the runner logs
// and skips them. The same seed gives the same script.
std::string TouchBotScript(std::uint64_t seed, double seconds);

}  // namespace tools
