/*
 * Swaps in a flag-setting handler for SIGTERM and SIGINT, and puts the saved ones back on
 * destruction.
 */
#include "runner/StopSignals.h"

namespace runner {

void StopSignals::OnStop(int) { requested = 1; }

StopSignals::StopSignals() {
    // Cleared before the handlers go in, so no early signal is lost.
    requested = 0;
    struct sigaction action {};
    action.sa_handler = OnStop;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, &previousTerm);
    sigaction(SIGINT, &action, &previousInt);
}

StopSignals::~StopSignals() {
    sigaction(SIGTERM, &previousTerm, nullptr);
    sigaction(SIGINT, &previousInt, nullptr);
}

}  // namespace runner
