#pragma once
#include "runner/Options.h"

namespace runner {

// What a front end runs once the command line is read: the window, the browser page.
using FrontEnd = int (*)(const Options& options);

// The program's main for every front end: reads the command line, prints the help, runs
// --headless here and anything else in `front`. A bad option or asset ends it with one line on
// stderr and status 2.
int Main(int argc, char** argv, FrontEnd front);

}  // namespace runner
