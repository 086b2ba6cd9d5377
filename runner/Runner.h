#pragma once
#include <vector>

#include "bot/LevelRecord.h"
#include "runner/Options.h"

namespace runner {

// Runs the game headless: a Session's frames back to back at the fixed step until the time or
// frame limit, with the input script, the log copy, screenshots and the state file. Returns the
// process exit status. With --bot and `botRecords`, the bot's records go there instead of to
// standard output.
int RunHeadless(const Options& options, std::vector<bot::LevelRecord>* botRecords = nullptr);
// Plays a --replay file headless to the end it was recorded to: the recorded steps, not live
// frames (what reached the game between them is in the file).
int RunReplay(const Options& options);

}  // namespace runner
