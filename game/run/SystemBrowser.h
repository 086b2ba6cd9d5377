#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace Vantor {

// Opens web addresses in the system browser. Only http and https addresses with a plain host
// name are opened, and the browser is started directly (xdg-open, no shell), so an address
// can never become a command.
//
// Whether the browser came up is known only when xdg-open exits, so Open never waits for it
// (a frame must not stall on a slow desktop): it answers once the launcher is started, and
// Poll, called every frame, reports a launcher that failed after all.
struct SystemBrowser {
    static bool IsSafeAddress(const std::string& url);
    // Logs and answers false when the address is refused or the browser could not be started.
    static bool Open(const std::string& url);
    // Reaps launchers that have exited since, logging those that failed. Never blocks; the
    // app calls it once a frame.
    static void Poll();
    // Launchers started and not reaped yet.
    static bool Busy() { return !running.empty(); }
    // Replaces the launcher (tests, headless runs). It receives the checked address.
    static inline std::function<bool(const std::string&)> launcher;
    // Raised after every failure is logged (refused, not started, or failed after all), so the
    // player can be told; a listener subscribes while it exists.
    static inline engine::Event<> Failed;

private:
    static void ReportFailure();
    static inline std::vector<int> running;  // launcher processes still to reap
};

}  // namespace Vantor
