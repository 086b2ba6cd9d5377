/*
 * Runs the whole-file reader and the line-by-line reader over paths of several kinds and checks
 * that both accept or refuse them with the same ending of the message. Each Source builds its path
 * inside the fixture's fresh directory, which TearDown removes again. A separate test writes lines
 * of chosen lengths and checks that the line reader hands them back unchanged.
 */
#include "engine/core/BoundedRead.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/TestDir.h"

namespace {

namespace fs = std::filesystem;
using engine::ReadFileBounded;
using engine::ReadLinesBounded;

// What stands at the path: the cases every reader of the game meets.
struct Source {
    const char* name;
    std::function<fs::path(const fs::path& dir)> make;
    std::uintmax_t limit;
    const char* problem;  // how the problem ends; "" when it reads whole
};

void PrintTo(const Source& s, std::ostream* os) { *os << s.name; }

fs::path Write(const fs::path& at, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the content is on file before
    // the path is returned. Binary mode keeps each newline one byte, which the size limits count
    // on.
    std::ofstream(at, std::ios::binary) << text;
    return at;
}

class BoundedReadTest : public ::testing::TestWithParam<Source> {
protected:
    fs::path dir = vantor::test::FreshTestDir("vantor_bounded");
    void TearDown() override { fs::remove_all(dir); }
};

TEST_P(BoundedReadTest, RefusesWhatIsNoFileOrTooLarge) {
    const fs::path at = GetParam().make(dir);
    const engine::BoundedRead whole = ReadFileBounded(at, GetParam().limit, "a test file");
    const std::string expected = GetParam().problem;
    // Only the end of the message is compared, leaving its beginning free. The empty case needs
    // its own branch: every string ends with "", so ends_with alone would let any problem pass.
    auto matches = [&](const std::string& problem) {
        return expected.empty() ? problem.empty() : problem.ends_with(expected);
    };
    EXPECT_TRUE(matches(whole.problem)) << whole.problem;
    const std::string byLines = ReadLinesBounded(at, GetParam().limit, "a test file", [](std::string_view) {});
    EXPECT_TRUE(matches(byLines)) << byLines;
    if (!whole.Ok()) {
        EXPECT_EQ(whole.text, "");
    }
}

// The oversized file holds 3u << 20 = 3145728 bytes against a limit of 2u << 20 = 2097152, which
// the message words as 2 MB.
INSTANTIATE_TEST_SUITE_P(
    Core, BoundedReadTest,
    ::testing::Values(
        Source{"RegularFile", [](const fs::path& d) { return Write(d / "a.json", "{}\n"); }, 1024, ""},
        Source{"Missing", [](const fs::path& d) { return d / "none.json"; }, 1024, "file not found"},
        Source{"Directory",
               [](const fs::path& d) {
                   fs::create_directories(d / "dir.json");
                   return d / "dir.json";
               },
               1024, "not a regular file"},
        Source{"LinkToDevZero",
               [](const fs::path& d) {
                   // The device never reaches an end, so the link has to be judged by its target,
                   // not read until it stops.
                   fs::create_symlink("/dev/zero", d / "zero.json");
                   return d / "zero.json";
               },
               1024, "not a regular file"},
        Source{"Fifo",
               [](const fs::path& d) {
                   ::mkfifo((d / "pipe.json").c_str(), 0644);
                   // Nobody writes to this pipe, so a plain blocking open for reading would hang
                   // the test.
                   return d / "pipe.json";
               },
               1024, "not a regular file"},
        Source{"LargerThanTheLimit", [](const fs::path& d) { return Write(d / "big.json", std::string(3u << 20, ' ')); },
               2u << 20, "is 3145728 bytes, more than the 2 MB a test file may hold"},
        // The kernel tells /proc files' size as 0; the read still stops at the limit.
        Source{"SizeToldWrong", [](const fs::path&) { return fs::path("/proc/self/smaps"); }, 64,
               "bytes, more than the 64 bytes a test file may hold"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BoundedLines, EveryLineOnceWithoutItsNewlineAcrossReadChunks) {
    const fs::path dir = vantor::test::FreshTestDir("vantor_bounded");
    std::vector<std::string> written;
    std::string text;
    // Lines of every length around the read's 64 KB chunk, the last one with no newline.
    for (size_t n : {0u, 1u, 65535u, 65536u, 65537u, 3u, 200000u, 7u}) {
        // Each line gets its own letter by position (the 65535 long one is all 'c'), so a lost,
        // doubled or joined line shows in the comparison.
        written.push_back(std::string(n, 'a' + static_cast<char>(written.size())));
        text += written.back() + "\n";
    }
    text.pop_back();
    Write(dir / "lines.jsonl", text);
    std::vector<std::string> read;
    // The text is 396619 characters and 7 newlines, well below the limit of 1048576, so no refusal
    // interferes.
    EXPECT_EQ(ReadLinesBounded(dir / "lines.jsonl", 1u << 20, "a script",
                               [&](std::string_view line) { read.emplace_back(line); }),
              "");
    EXPECT_EQ(read, written);
    fs::remove_all(dir);
}

}  // namespace
