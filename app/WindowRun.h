#pragma once

#include "runner/Options.h"

namespace app {

// Runs the game in a window: the runner's session, a frame per display refresh with the
// measured (clamped) frame time. Returns the process exit status.
int RunWindowed(const runner::Options& options);

}  // namespace app
