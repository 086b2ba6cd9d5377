#pragma once
#include "app/Options.h"

namespace web {

// Runs the game in the page: the browser calls one frame per animation frame, so nothing here
// blocks. Returns at once; the frames go on after main() has returned.
int RunInBrowser(const app::Options& options);

}  // namespace web
