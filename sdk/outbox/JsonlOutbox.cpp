#include "sdk/outbox/JsonlOutbox.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>

namespace sdk {

namespace {

// The seq of the last whole line; 0 for none. A torn last line (no newline) is not counted.
// Only the file's tail is read: outboxes grow run after run.
long LastSeq(int fd, off_t size) {
    constexpr off_t kTail = 64 * 1024;
    if (size <= 0) return 0;
    off_t from = std::max<off_t>(0, size - kTail);
    std::string s(static_cast<size_t>(size - from), '\0');
    ssize_t got = ::pread(fd, s.data(), s.size(), from);
    s.resize(got > 0 ? static_cast<size_t>(got) : 0);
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
        if (line.is_object() && line.contains("seq")) {
            const auto& seq = line["seq"];
            // A number past what a seq holds counts as the last one there is.
            if (seq.is_number_unsigned() && seq.get<unsigned long>() > static_cast<unsigned long>(LONG_MAX))
                last = LONG_MAX;
            else if (seq.is_number_integer())
                last = std::max(last, seq.get<long>());
        }
        start = end + 1;
    }
    return last;
}

bool EndsTorn(int fd, off_t size) {
    char c = '\n';
    return size > 0 && ::pread(fd, &c, 1, size - 1) == 1 && c != '\n';
}

}  // namespace

JsonlOutbox::JsonlOutbox(std::filesystem::path path, Clock clockFn, Problem problem)
    : file(std::move(path)), clock(std::move(clockFn)), onProblem(std::move(problem)) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // Never through a link: the outbox is ours, in the data folder, and nowhere else. O_NONBLOCK
    // keeps a FIFO put in its place from stopping the game at the open.
    fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        Report("cannot open " + file.string() + ": " + std::strerror(errno));
        return;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        Report("cannot open " + file.string() + ": not a regular file");
        Close();
        return;
    }
    const long last = LastSeq(fd, st.st_size);
    if (last == LONG_MAX) {
        // Numbering on would wrap to negative numbers; the file's reader could no longer order it.
        Report(file.string() + " has used up its sequence numbers (the last is " + std::to_string(last) +
               "); move it away to start a new one");
        Close();
        return;
    }
    seq = last + 1;
    // A line cut off by a crash stays on its own line instead of swallowing the next event.
    if (EndsTorn(fd, st.st_size) && ::write(fd, "\n", 1) != 1)
        Report("cannot write " + file.string() + ": " + std::strerror(errno));
}

JsonlOutbox::~JsonlOutbox() { Close(); }

void JsonlOutbox::Close() {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

void JsonlOutbox::Report(const std::string& problem) {
    if (reported) return;
    reported = true;
    if (onProblem) onProblem(problem);
}

void JsonlOutbox::Append(const std::string& event, const nlohmann::json& fields) {
    if (fd < 0) return;
    if (numbersUsedUp) {
        Report(file.string() + " has used up its sequence numbers; later events are not recorded");
        Close();
        return;
    }
    // Microseconds are plenty for a game clock and keep the lines short.
    double time = clock ? std::round(clock() * 1e6) / 1e6 : 0.0;
    nlohmann::ordered_json line = {{"seq", seq}, {"time", time}, {"event", event}, {"fields", fields}};
    std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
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
    if (seq == LONG_MAX) numbersUsedUp = true;
    else ++seq;
}

}  // namespace sdk
