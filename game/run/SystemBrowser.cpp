#include "game/run/SystemBrowser.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "engine/core/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// In the browser a link opens in a new tab that gets no handle on the game's page.
EM_JS(void, vantor_open_in_new_tab, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener"); });
#else
extern char** environ;
#endif

namespace Vantor {

namespace {

constexpr const char* kFailed = "Could not open the link in the system browser";

bool StartsWithNoCase(const std::string& s, const char* prefix) {
    size_t n = std::strlen(prefix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

// Characters that may appear in an address as typed in a link: letters, digits and the
// marks URLs reserve or leave unreserved. Spaces, quotes, angle brackets, backslashes,
// backticks and control characters never do.
bool UrlChar(unsigned char c) {
    if (std::isalnum(c)) return true;
    return std::strchr("-._~:/?#[]@!$&'()*+,;=%", c) != nullptr && c != 0;
}

// host[:port], a host of letters, digits, dots and dashes that starts with a letter or digit.
bool PlainAuthority(const std::string& authority) {
    size_t colon = authority.find(':');
    std::string host = authority.substr(0, colon);
    if (host.empty() || !std::isalnum(static_cast<unsigned char>(host[0]))) return false;
    for (unsigned char c : host)
        if (!std::isalnum(c) && c != '.' && c != '-') return false;
    if (colon == std::string::npos) return true;
    std::string port = authority.substr(colon + 1);
    return !port.empty() && port.size() <= 5 &&
           std::all_of(port.begin(), port.end(), [](unsigned char c) { return std::isdigit(c); });
}

// Exit status of a finished launcher: whether the browser was started.
bool Succeeded(int status) { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }

}  // namespace

void SystemBrowser::ReportFailure() {
    engine::Log::Error(kFailed);
    Failed();
}

bool SystemBrowser::IsSafeAddress(const std::string& url) {
    size_t start = StartsWithNoCase(url, "https://") ? 8 : StartsWithNoCase(url, "http://") ? 7 : 0;
    if (start == 0) return false;
    if (!std::all_of(url.begin(), url.end(), [](unsigned char c) { return UrlChar(c); })) return false;
    size_t end = url.find_first_of("/?#", start);
    return PlainAuthority(url.substr(start, end == std::string::npos ? std::string::npos : end - start));
}

bool SystemBrowser::Open(const std::string& url) {
    if (!IsSafeAddress(url)) {
        engine::Log::Error("Refusing to open a link that is not an http or https address");
        Failed();
        return false;
    }
    if (launcher) {
        bool ok = launcher(url);
        if (!ok) ReportFailure();
        return ok;
    }
#ifdef __EMSCRIPTEN__
    vantor_open_in_new_tab(url.c_str());
    return true;
#else
    // xdg-open gets the address as a single argument; no shell is involved.
    pid_t pid = 0;
    char program[] = "xdg-open";
    std::string arg = url;
    char* argv[] = {program, arg.data(), nullptr};
    if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) {
        ReportFailure();
        return false;
    }
    running.push_back(pid);
    return true;
#endif
}

void SystemBrowser::Poll() {
    for (auto it = running.begin(); it != running.end();) {
        int status = 0;
        pid_t done = waitpid(*it, &status, WNOHANG);
        if (done == 0) {
            ++it;
            continue;
        }
        if (done == *it && !Succeeded(status)) ReportFailure();
        it = running.erase(it);
    }
}

}  // namespace Vantor
