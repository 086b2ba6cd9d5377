#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The one way the game reads a file it did not write this run: assets, input scripts, replays,
// the profile. A link to /dev/zero, a FIFO or a file that grows while it is read would otherwise
// take all memory or hang, so every read
//  - opens without blocking and without waiting on a FIFO's writer,
//  - refuses anything but a regular file ("not a regular file"), judged on the open file,
//  - checks the size on the open file, and
//  - stops at the limit even when the size it was told was wrong.
struct BoundedRead {
    std::string text;
    // Empty when the file was read whole; else what is wrong, e.g. "not a regular file",
    // "file not found", "cannot be read: Permission denied" or "is 70000000 bytes, more than the
    // 64 MB a script may hold".
    std::string problem;
    bool Ok() const { return problem.empty(); }
};

// `what` names the kind of file for the size problem ("a script", "a data file").
BoundedRead ReadFileBounded(const std::filesystem::path& file, std::uintmax_t maxBytes, const std::string& what);

// Hands each line (without its '\n') to `line` as it is read, holding only the line at hand, so
// a large script never sits in memory whole. Returns the problem, as above, or "" when every line
// was read. An exception thrown by `line` ends the read and passes through.
std::string ReadLinesBounded(const std::filesystem::path& file, std::uintmax_t maxBytes, const std::string& what,
                             const std::function<void(std::string_view line)>& line);

}  // namespace engine
