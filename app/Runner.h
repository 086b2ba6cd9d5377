#pragma once
#include <vector>

#include "app/Options.h"
#include "tools/bot/LevelRecord.h"

namespace app {

// Runs the game headless: frames back to back at the fixed step until the time or frame
// limit, with the input script, the log copy, screenshots and the state file. Returns the
// process exit status. With --bot and `botRecords`, the bot's records go there instead of to
// standard output.
int RunHeadless(const Options& options, std::vector<bot::LevelRecord>* botRecords = nullptr);
// Plays a --replay file headless to the end it was recorded to.
int RunReplay(const Options& options);
// Runs the game in a window.
int RunWindowed(const Options& options);

}  // namespace app
