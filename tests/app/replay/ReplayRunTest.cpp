// --record and --replay end to end through the binary: a replay plays headless to the very
// same state file, and refuses what it cannot play faithfully.
#include <string>
#include <vector>

#include "tests/app/runner/RunnerSupport.h"

namespace {

namespace fs = std::filesystem;
using runnertest::ReadText;
using runnertest::WriteText;

class ReplayRunTest : public runnertest::RunnerTest {
protected:
    fs::path replay = dir / "run.replay";
    fs::path replayed = dir / "replayed.json";

    runnertest::RunResult Replay(std::vector<std::string> more = {}) {
        std::vector<std::string> args{"--replay", replay.string(), "--state", replayed.string()};
        args.insert(args.end(), more.begin(), more.end());
        return Run(args);
    }
};

struct Session {
    const char* name;
    std::vector<std::string> script;
    std::vector<std::string> options;
    const char* prefs = nullptr;  // the profile the run starts from; none: a first launch
};

TEST_F(ReplayRunTest, RecordedRunsReplayToTheSameSnapshot) {
    const Session sessions[] = {
        // Taps, a drag, a held finger (noise), the app sent away and back: the scripted front end.
        {"script",
         {runnertest::kAgree, R"({"t":1.0,"tap_world":[4,-8]})", R"({"t":2.0,"down":[270,700]})",
          R"({"t":2.1,"move":[300,650]})", R"({"t":2.2,"move":[340,600]})", R"({"t":2.3,"up":[340,600]})",
          R"({"t":3.0,"pause":true})", R"({"t":3.5,"pause":false})", R"({"t":4.0,"tap_node":"Enemy_0"})"},
         {"--seconds", "8", "--seed", "5"}},
        // The bot's taps and presses (consent, Collect) through the same path.
        {"bot", {}, {"--bot", "--bot-levels", "1", "--seed", "3"}},
        // Keys: Escape pauses play (a tap under the veil is lost) and resumes it; S shakes.
        {"keys",
         {runnertest::kAgree, R"({"t":1.0,"tap_world":[4,-8]})", R"({"t":2.0,"key":"Escape"})",
          R"({"t":2.5,"tap_world":[-4,-8]})", R"({"t":3.5,"key":"Escape"})", R"({"t":4.0,"key":"S"})",
          R"({"t":4.5,"tap_node":"Enemy_0"})"},
         {"--seconds", "8", "--seed", "5"}},
        // Videos: the world sits out the gem video on the menu, watched to the end or closed early.
        {"video finished",
         {R"({"t":3.0,"press":"WatchAdButton"})", R"({"t":9.0,"press":"StartButton"})",
          R"({"t":10.0,"tap_node":"Enemy_0"})"},
         {"--seconds", "13", "--seed", "2", "--ads", "finish"},
         R"({"consent_agree": 1, "Level": 1})"},
        {"video skipped",
         {R"({"t":3.0,"press":"WatchAdButton"})", R"({"t":7.0,"press":"StartButton"})",
          R"({"t":8.0,"tap_node":"Enemy_0"})"},
         {"--seconds", "11", "--seed", "2", "--ads", "skip"},
         R"({"consent_agree": 1, "Level": 1})"},
    };
    for (const Session& s : sessions) {
        SCOPED_TRACE(s.name);
        fs::remove_all(data);
        if (s.prefs) WriteText(data / "prefs.json", s.prefs);
        std::vector<std::string> args{"--headless", "--data-dir", data.string(), "--log",    log.string(),
                                      "--state",    state.string(), "--record", replay.string()};
        if (!s.script.empty()) {
            std::string text;
            for (auto& l : s.script) text += l + "\n";
            WriteText(script, text);
            args.insert(args.end(), {"--input", script.string()});
        }
        args.insert(args.end(), s.options.begin(), s.options.end());
        auto recorded = Run(args);
        ASSERT_EQ(recorded.exit, 0) << recorded.err;
        auto played = Replay();
        ASSERT_EQ(played.exit, 0) << played.err;
        std::string original = ReadText(state), again = ReadText(replayed);
        ASSERT_FALSE(original.empty());
        EXPECT_EQ(original, again) << "the replay's state file differs";
        // Something happened worth replaying: the Vantor left its start, or the level was won.
        auto st = State();
        bool moved = st.contains("vantor") && st["vantor"]["position"][2].get<double>() != -15.0;
        EXPECT_TRUE(moved || st["profile"]["Level"] == 1) << st.dump();
        if (std::string(s.name).rfind("video", 0) == 0)
            EXPECT_EQ(st["profile"].value("Money", 0) > 0, std::string(s.name) == "video finished") << st.dump();
    }
}

TEST_F(ReplayRunTest, OtherAssetsAreRefused) {
    fs::path assets = dir / "assets";
    fs::copy(fs::path(VANTOR_SOURCE_DIR) / "assets", assets, fs::copy_options::recursive);
    auto recorded = PlayScript(2, {runnertest::kAgree}, {"--assets", assets.string(), "--record", replay.string()});
    ASSERT_EQ(recorded.exit, 0) << recorded.err;
    auto same = Replay({"--assets", assets.string()});
    EXPECT_EQ(same.exit, 0) << same.err;
    // A designer nudges a value: the old replay would go another way.
    fs::path settings = assets / "Settings" / "AppSettings.json";
    WriteText(settings, ReadText(settings) + "\n");
    fs::remove(replayed);
    auto other = Replay({"--assets", assets.string()});
    EXPECT_EQ(other.exit, 2);
    EXPECT_NE(other.err.find("was recorded with other assets"), std::string::npos) << other.err;
    EXPECT_FALSE(fs::exists(replayed)) << "nothing was played";
}

TEST_F(ReplayRunTest, DamagedOrMisusedReplaysStopWithAClearMessage) {
    auto recorded = PlayScript(2, {runnertest::kAgree}, {"--record", replay.string()});
    ASSERT_EQ(recorded.exit, 0) << recorded.err;
    std::string whole = ReadText(replay);
    fs::path kept = dir / "prefs-kept";
    fs::create_directories(kept);
    WriteText(kept / "prefs.json", "{\"Level\":3}");
    size_t firstFrame = whole.find('\n') + 1;
    struct Case {
        const char* name;
        std::string file;  // empty: the good recording
        std::vector<std::string> more;
        const char* says;
        int exit = 2;
    } cases[] = {
        {"cut short", whole.substr(0, whole.rfind("{\"end\"")), {}, "ends before its end record"},
        {"missing", "-", {}, "cannot be read"},
        {"with a seed", "", {"--seed", "2"}, "--replay takes its input, seed and frame times from the file"},
        {"over a profile", "", {"--data-dir", kept.string()}, "already holds a profile"},
        // Edited by hand: a press the game cannot follow is reported, not skipped silently.
        {"a press that cannot happen",
         whole.substr(0, firstFrame) + R"({"f":0,"do":[["press","NoSuchButton"]]})" + "\n" + whole.substr(firstFrame),
         {}, "the replay went another way than its recording", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.file == "-")
            fs::remove(replay);
        else
            WriteText(replay, c.file.empty() ? whole : c.file);
        auto r = Replay(c.more);
        EXPECT_EQ(r.exit, c.exit) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
    EXPECT_EQ(ReadText(kept / "prefs.json"), "{\"Level\":3}") << "the profile there was left alone";
}

}  // namespace
