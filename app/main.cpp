/*
 * Hands the runner the command line and RunWindowed; its result becomes the exit status.
 */
#include "app/WindowRun.h"
#include "runner/Main.h"

int main(int argc, char** argv) { return runner::Main(argc, argv, app::RunWindowed); }
