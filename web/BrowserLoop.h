#pragma once
#include "runner/Options.h"

namespace web {

// Runs the game in the page: the browser calls one session frame per animation frame, so
// nothing here blocks. Returns at once; the frames go on after main() has returned.
int RunInBrowser(const runner::Options& options);

}  // namespace web
