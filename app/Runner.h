#pragma once
#include "app/Options.h"

namespace app {

// Runs the game headless: frames back to back at the fixed step until the time or frame
// limit, with the input script, the log copy, screenshots and the state file. Returns the
// process exit status.
int RunHeadless(const Options& options);
// Plays a --replay file headless to the end it was recorded to.
int RunReplay(const Options& options);
// Runs the game in a window.
int RunWindowed(const Options& options);

}  // namespace app
