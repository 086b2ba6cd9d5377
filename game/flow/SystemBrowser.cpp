#include "game/flow/SystemBrowser.h"

#include <cctype>
#include <spawn.h>
#include <sys/wait.h>

#include "engine/core/Log.h"

extern char** environ;

namespace Vantor {

bool SystemBrowser::IsSafeAddress(const std::string& url) {
    auto startsWith = [&](const char* p) { return url.rfind(p, 0) == 0; };
    size_t hostStart = startsWith("https://") ? 8 : startsWith("http://") ? 7 : 0;
    if (hostStart == 0 || url.size() <= hostStart) return false;
    for (unsigned char ch : url)
        if (ch <= 0x20 || ch == 0x7f) return false;  // no spaces or control characters
    return std::isalnum(static_cast<unsigned char>(url[hostStart])) != 0;
}

bool SystemBrowser::Open(const std::string& url) {
    if (!IsSafeAddress(url)) {
        engine::Log::Error("Refusing to open a link that is not an http or https address");
        return false;
    }
    if (launcher) {
        bool ok = launcher(url);
        if (!ok) engine::Log::Error("Could not open the link in the system browser");
        return ok;
    }
    // xdg-open gets the address as a single argument; no shell is involved.
    pid_t pid = 0;
    char program[] = "xdg-open";
    std::string arg = url;
    char* argv[] = {program, arg.data(), nullptr};
    if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) {
        engine::Log::Error("Could not open the link in the system browser");
        return false;
    }
    // Reap it without waiting for the browser to close.
    int status = 0;
    waitpid(pid, &status, WNOHANG);
    return true;
}

}  // namespace Vantor
