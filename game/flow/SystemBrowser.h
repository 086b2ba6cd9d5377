#pragma once
#include <functional>
#include <string>

namespace Vantor {

// Opens web addresses in the system browser. Only http and https addresses are opened, and
// the browser is started directly (no shell), so an address can never become a command.
struct SystemBrowser {
    static bool IsSafeAddress(const std::string& url);
    // Logs and answers false when the address is refused or the browser cannot be started.
    static bool Open(const std::string& url);
    // Replaces the launcher (tests, headless runs). It receives the checked address.
    static inline std::function<bool(const std::string&)> launcher;
};

}  // namespace Vantor
