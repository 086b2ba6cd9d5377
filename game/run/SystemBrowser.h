#pragma once
#include <functional>
#include <string>
#include <vector>

namespace Vantor {

// Opens web addresses in the system browser. Only http and https addresses with a plain host
// name are opened, and the browser is started directly (xdg-open, no shell), so an address
// can never become a command.
//
// Whether the browser came up is known only when xdg-open exits. Open waits a moment for
// that (a missing xdg-open or one that finds no browser fails within it); a launcher still
// running after the wait is taken as working, and Poll reports it later if it fails after all.
struct SystemBrowser {
    static constexpr int kWaitMs = 250;

    static bool IsSafeAddress(const std::string& url);
    // Logs and answers false when the address is refused or the browser could not be started.
    static bool Open(const std::string& url);
    // Reaps launchers that have exited since, logging those that failed. Never blocks; the
    // app calls it once a frame.
    static void Poll();
    // Replaces the launcher (tests, headless runs). It receives the checked address.
    static inline std::function<bool(const std::string&)> launcher;

private:
    static inline std::vector<int> running;  // launcher processes still to reap
};

}  // namespace Vantor
