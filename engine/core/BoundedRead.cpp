/*
 * Reads regular files up to a size limit, either whole or line by line. Both ways open through
 * openChecked, which turns down a file already too large, and then count the bytes that really
 * arrive, since a file can grow while it is read. Failures come back as text meant to follow the
 * file's name, and an empty text means success.
 */
#include "engine/core/BoundedRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

// A limit of whole megabytes is written as such, so 16 << 20 reads "16 MB"; others are given in
// bytes, as in "1500 bytes".
std::string tooLarge(std::uintmax_t size, std::uintmax_t maxBytes, const std::string& what) {
    const std::string limit = maxBytes >= (1u << 20) && maxBytes % (1u << 20) == 0
                                  ? std::to_string(maxBytes >> 20) + " MB"
                                  : std::to_string(maxBytes) + " bytes";
    return "is " + std::to_string(size) + " bytes, more than the " + limit + " " + what + " may hold";
}

// The open file, or -1 with `problem` set. O_NONBLOCK keeps the open of a FIFO from waiting for
// a writer; it changes nothing for a regular file.
int openChecked(const std::filesystem::path& file, std::uintmax_t maxBytes, const std::string& what,
                std::string& problem) {
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        problem = errno == ENOENT ? "file not found" : std::string("cannot be read: ") + std::strerror(errno);
        return -1;
    }
    struct stat st {};
    // Asks the open descriptor, not the path, so type and size belong to the very file that will
    // be read even if the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0) {
        problem = std::string("cannot be read: ") + std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
        problem = "not a regular file";
    } else if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        problem = tooLarge(static_cast<std::uintmax_t>(st.st_size), maxBytes, what);
    }
    // A failed check falls through to here with the problem set, so the descriptor is closed in
    // one place.
    if (problem.empty()) return fd;
    ::close(fd);
    return -1;
}

// Reads the next chunk; 0 at the end, -1 on an error with `problem` set.
ssize_t readChunk(int fd, char* into, size_t size, std::string& problem) {
    for (;;) {
        ssize_t n = ::read(fd, into, size);
        if (n >= 0) return n;
        // A signal came before any data was read; nothing is lost by trying again.
        if (errno == EINTR) continue;
        problem = std::string("cannot be read: ") + std::strerror(errno);
        return -1;
    }
}

}  // namespace

BoundedRead ReadFileBounded(const std::filesystem::path& file, std::uintmax_t maxBytes, const std::string& what) {
    BoundedRead out;
    int fd = openChecked(file, maxBytes, what, out.problem);
    if (fd < 0) return out;
    struct stat st {};
    ::fstat(fd, &st);
    // Only saves regrowing the text; the loop reads to the real end whatever the size was.
    out.text.reserve(static_cast<size_t>(st.st_size));
    char buffer[1 << 16];
    for (;;) {
        ssize_t n = readChunk(fd, buffer, sizeof buffer, out.problem);
        if (n <= 0) break;
        // Checked before appending: with a limit of 100 and 90 bytes held, a chunk of 20 is
        // refused and the text never passes the limit.
        if (out.text.size() + static_cast<size_t>(n) > maxBytes) {  // it grew past what it said
            out.problem = tooLarge(out.text.size() + static_cast<size_t>(n), maxBytes, what);
            break;
        }
        out.text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    // An error partway drops what was read, so the caller never gets a cut-off text.
    if (!out.Ok()) out.text.clear();
    return out;
}

// Lines are handed over as they are found, so a failure later in the file comes after some were
// already delivered. The view is good only during the call, as it points into a buffer that is
// reused.
std::string ReadLinesBounded(const std::filesystem::path& file, std::uintmax_t maxBytes, const std::string& what,
                             const std::function<void(std::string_view line)>& line) {
    std::string problem;
    int fd = openChecked(file, maxBytes, what, problem);
    if (fd < 0) return problem;
    // Closes the file on each return, and also when the callback throws.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    std::string pending;  // the start of a line the last chunk cut
    std::uintmax_t total = 0;
    char buffer[1 << 16];
    for (;;) {
        ssize_t n = readChunk(fd, buffer, sizeof buffer, problem);
        if (n < 0) return problem;
        if (n == 0) break;
        total += static_cast<std::uintmax_t>(n);
        if (total > maxBytes) return tooLarge(total, maxBytes, what);
        std::string_view chunk(buffer, static_cast<size_t>(n));
        // Chunks "ab\ncd" and "ef\n" give "ab" straight from the buffer, then "cdef" joined in
        // pending.
        for (size_t end; (end = chunk.find('\n')) != std::string_view::npos; chunk.remove_prefix(end + 1)) {
            if (pending.empty()) {
                line(chunk.substr(0, end));
            } else {
                pending.append(chunk.substr(0, end));
                line(pending);
                pending.clear();
            }
        }
        pending.append(chunk);
    }
    // A last line without a newline still counts; a file that ends in one gets no extra empty
    // line.
    if (!pending.empty()) line(pending);
    return "";
}

}  // namespace engine
