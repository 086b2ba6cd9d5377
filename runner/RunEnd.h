#pragma once

#include "runner/Options.h"
#include "runner/Screenshots.h"

namespace Vantor {
class GameApp;
}

namespace runner {

// The end of a run, live or replayed: the shots it never reached (each told on standard error)
// and the --state file. Returns the exit status so far: 1 when a shot is missing or failed
// (`shotsOk` false) or the state file cannot be written, else 0.
int FinishRun(const Options& options, const Screenshots& shots, bool shotsOk, double clock, Vantor::GameApp& game);

}  // namespace runner
