#include "sdk/outbox/JsonlOutbox.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <algorithm>

namespace sdk {

namespace {

// The seq of the last whole line; 0 for none. A torn last line (no newline) is not counted.
// Only the file's tail is read: outboxes grow run after run.
long LastSeq(const std::filesystem::path& file) {
    constexpr std::streamoff kTail = 64 * 1024;
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return 0;
    std::streamoff size = in.tellg();
    if (size <= 0) return 0;
    std::streamoff from = std::max<std::streamoff>(0, size - kTail);
    in.seekg(from);
    std::string s(static_cast<size_t>(size - from), '\0');
    in.read(s.data(), static_cast<std::streamsize>(s.size()));
    size_t start = 0;
    if (from > 0) {  // the window may cut the first line: start after it
        size_t first = s.find('\n');
        if (first == std::string::npos) return 0;
        start = first + 1;
    }
    long last = 0;
    while (start < s.size()) {
        size_t end = s.find('\n', start);
        if (end == std::string::npos) break;
        auto line = nlohmann::json::parse(s.begin() + static_cast<long>(start), s.begin() + static_cast<long>(end),
                                          nullptr, false);
        if (line.is_object() && line.contains("seq") && line["seq"].is_number_integer())
            last = std::max(last, line["seq"].get<long>());
        start = end + 1;
    }
    return last;
}

bool EndsTorn(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in || in.tellg() <= 0) return false;
    in.seekg(-1, std::ios::end);
    return in.get() != '\n';
}

}  // namespace

JsonlOutbox::JsonlOutbox(std::filesystem::path path, Clock clockFn, Problem problem)
    : file(std::move(path)), clock(std::move(clockFn)), onProblem(std::move(problem)) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    seq = LastSeq(file) + 1;
    bool torn = EndsTorn(file);
    fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        Report("cannot open " + file.string() + ": " + std::strerror(errno));
        return;
    }
    // A line cut off by a crash stays on its own line instead of swallowing the next event.
    if (torn && ::write(fd, "\n", 1) != 1) Report("cannot write " + file.string() + ": " + std::strerror(errno));
}

JsonlOutbox::~JsonlOutbox() {
    if (fd >= 0) ::close(fd);
}

void JsonlOutbox::Report(const std::string& problem) {
    if (reported) return;
    reported = true;
    if (onProblem) onProblem(problem);
}

void JsonlOutbox::Append(const std::string& event, const nlohmann::json& fields) {
    if (fd < 0) return;
    // Microseconds are plenty for a game clock and keep the lines short.
    double time = clock ? std::round(clock() * 1e6) / 1e6 : 0.0;
    nlohmann::ordered_json line = {{"seq", seq}, {"time", time}, {"event", event}, {"fields", fields}};
    std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
    ++seq;
    const char* data = text.data();
    size_t left = text.size();
    // One write for the line; the loop only finishes a write the kernel cut short.
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            Report("cannot write " + file.string() + ": " + std::strerror(errno));
            return;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
}

}  // namespace sdk
