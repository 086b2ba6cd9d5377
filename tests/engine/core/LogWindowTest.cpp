// The log's window of last lines: oldest first, the oldest dropped when full, cleared and
// written again, however the ring has turned.
#include "engine/core/LogWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::LogWindow;
using engine::Severity;

namespace {

// Copies the texts in iteration order, so the result does not change when later pushes reuse the
// slots.
std::vector<std::string> Texts(const LogWindow& w) {
    std::vector<std::string> out;
    for (const auto& e : w) out.push_back(e.text);
    return out;
}

// Push hands back the new line by reference and the text is filled in through it at once, before
// another push can take the slot.
void Write(LogWindow& w, const std::string& text) { w.Push(Severity::Info).text = text; }

struct WindowCase {
    std::vector<std::string> lines;  // "-" clears the window
    std::vector<std::string> kept;
};

class LogWindowTest : public ::testing::TestWithParam<WindowCase> {};

TEST_P(LogWindowTest, KeepsTheLastLinesOldestFirst) {
    // With room for three, the seven lines a to g go round the ring more than twice and leave e,
    // f, g.
    LogWindow w(3);
    for (const std::string& line : GetParam().lines) {
        if (line == "-")
            w.clear();
        else
            Write(w, line);
    }
    EXPECT_EQ(Texts(w), GetParam().kept);
    // Stops the test on a wrong size, as the loop below indexes the expected lines by the window's
    // size.
    ASSERT_EQ(w.size(), GetParam().kept.size());
    if (!w.empty()) {
        EXPECT_EQ(w.front().text, GetParam().kept.front());
        EXPECT_EQ(w.back().text, GetParam().kept.back());
        for (size_t i = 0; i < w.size(); ++i) EXPECT_EQ(w[i].text, GetParam().kept[i]);
    }
}

// The last case turns the ring before and after a clear: a to e are forgotten, then f to i are
// four lines for three places, so f drops out.
INSTANTIATE_TEST_SUITE_P(
    Table, LogWindowTest,
    ::testing::Values(WindowCase{{}, {}}, WindowCase{{"a", "b"}, {"a", "b"}}, WindowCase{{"a", "b", "c"}, {"a", "b", "c"}},
                      WindowCase{{"a", "b", "c", "d"}, {"b", "c", "d"}},
                      WindowCase{{"a", "b", "c", "d", "e", "f", "g"}, {"e", "f", "g"}},
                      WindowCase{{"a", "b", "-", "c"}, {"c"}}, WindowCase{{"a", "b", "c", "d", "-"}, {}},
                      WindowCase{{"a", "b", "c", "d", "e", "-", "f", "g", "h", "i"}, {"g", "h", "i"}}));

TEST(LogWindowTest, ANewLineStartsEmptyWithItsSeverity) {
    LogWindow w(2);
    // With room for two, the third push reuses this line's slot, where any text left behind would
    // show up in e.
    w.Push(Severity::Error).text = "a long line that needs its own buffer";
    w.Push(Severity::Info).text = "b";
    engine::LogEntry& e = w.Push(Severity::Warning);  // takes the first line's slot
    EXPECT_TRUE(e.text.empty());
    EXPECT_EQ(e.severity, Severity::Warning);
    EXPECT_EQ(w.front().text, "b");
}

}  // namespace
