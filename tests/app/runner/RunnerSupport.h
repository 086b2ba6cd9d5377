/*
 * Lets a test start the game through the shell and inspect the results as values. PlayScript
 * writes the input file and hands over to Play, which adds the usual options and calls Run; Run
 * builds the quoted command, waits for it and collects exit status and both output streams. The
 * log, state and preference readers open their files anew on each call, so they must come after
 * the run they describe. Runs of one test share the same paths, and the data folder carries a
 * profile from one run to the next unless the test removes it.
 */
#pragma once
// Runs the vantor binary on paths the test owns and reads back what it wrote.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/GameTestSupport.h"

namespace runnertest {

namespace fs = std::filesystem;
using flowtest::Json;
using flowtest::ReadText;
using flowtest::WriteText;

// The exit status stays -1 when the command did not end by exiting.
struct RunResult {
    int exit = -1;
    std::string out;
    std::string err;
};

// Inside single quotes the shell expands nothing, but a quote cannot be escaped there: it closes
// the string, adds an escaped quote and reopens. For example, it's becomes 'it'\''s'.
inline std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// One line per entry: severity and text, split at the first tab.
struct LogLine {
    std::string severity;
    std::string text;
    bool operator==(const LogLine&) const = default;
};

// A final newline adds no empty entry, but blank lines between others are kept: "a\n\nb\n" gives
// "a", "" and "b". Empty text gives no lines.
inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

// A test's own directory with the usual files of a run in it.
class RunnerTest : public ::testing::Test {
protected:
    // Must stay the first member: the paths below are initialised from it, in order of
    // declaration.
    flowtest::TempDir dir;
    fs::path data = dir / "data";
    fs::path log = dir / "log.txt";
    fs::path state = dir / "state.json";
    fs::path script = dir / "input.jsonl";
    // Put before the command, e.g. "timeout 120 " where a run could hang.
    std::string wrapper;

    RunResult Run(const std::vector<std::string>& args) {
        std::string cmd = wrapper + Quote(VANTOR_BINARY);
        for (auto& a : args) {
            cmd += ' ';
            cmd += Quote(a);
        }
        fs::path out = dir / "stdout.txt", err = dir / "stderr.txt";
        cmd += " >";
        cmd += Quote(out.string());
        cmd += " 2>";
        cmd += Quote(err.string());
        int status = std::system(cmd.c_str());
        RunResult r;
        r.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = ReadText(out);
        r.err = ReadText(err);
        return r;
    }
    // A headless run with the log and state files, plus any further options.
    RunResult Play(double seconds, std::vector<std::string> more = {}, const fs::path& dataDir = {}) {
        std::vector<std::string> args{"--headless",  "--seconds", std::to_string(seconds),
                                      "--data-dir",  (dataDir.empty() ? data : dataDir).string(),
                                      "--log",       log.string(),
                                      "--state",     state.string()};
        args.insert(args.end(), more.begin(), more.end());
        return Run(args);
    }
    RunResult PlayScript(double seconds, const std::vector<std::string>& lines, std::vector<std::string> more = {}) {
        std::string text;
        for (auto& l : lines) text += l + "\n";
        WriteText(script, text);
        more.insert(more.begin(), {"--input", script.string()});
        return Play(seconds, more);
    }

    std::vector<LogLine> LogLines() const {
        std::vector<LogLine> out;
        for (auto& l : Lines(ReadText(log))) {
            // Later tabs belong to the text, and a line without any tab keeps an empty severity.
            size_t tab = l.find('\t');
            out.push_back(tab == std::string::npos ? LogLine{"", l} : LogLine{l.substr(0, tab), l.substr(tab + 1)});
        }
        return out;
    }
    // Counts exact matches of the whole text, not entries that merely contain it.
    int LogCount(const std::string& severity, const std::string& text) const {
        int n = 0;
        for (auto& l : LogLines())
            if (l.severity == severity && l.text == text) ++n;
        return n;
    }
    Json State() const { return Json::parse(ReadText(state)); }
    Json Prefs() const { return Json::parse(ReadText(data / "prefs.json")); }
    void SetPrefs(const Json& values) { flowtest::WritePrefs(data, values); }
};

inline const char* kAgree = R"({"t":0.1,"press":"AgreeButton"})";

}  // namespace runnertest
