// Level 0 played by the headless runner with scripted touches: lost by being shot, won by
// running into the guards, and won unseen by coming from behind.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/OneGuardAssets.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Runs the real game binary without a window and judges a whole level from what it leaves behind.
// A test writes its touches as a script, Run starts the game with a seed and a frame limit, and
// this struct holds the final state as JSON plus the log lines in order. The state tells how the
// level ended, while the log tells what happened on the way and in which order. Because the script
// and seed are fixed, a test can run the same game again with another limit to look at a different
// moment.
struct RunResult {
    json state;
    std::vector<std::string> log;  // texts only

    // An empty state, as left by a run that wrote no file, counts as not alive, because contains
    // is false on a null JSON value.
    bool Alive() const { return state.contains("vantor") && state["vantor"]["alive"].get<bool>(); }
    bool HasScreen(const std::string& name) const {
        for (auto& s : state["screens"])
            if (s == name) return true;
        return false;
    }
    // Index of the first line equal to text at or after `from`; -1 when none.
    int Find(const std::string& text, int from = 0) const {
        for (int i = from; i < static_cast<int>(log.size()); ++i)
            if (log[i] == text) return i;
        return -1;
    }
    int Count(const std::string& part) const {
        int n = 0;
        // A comparison adds 1 or 0, so this counts lines holding the text, not occurrences. Unlike
        // Find, it accepts a match anywhere in the line.
        for (auto& l : log) n += l.find(part) != std::string::npos;
        return n;
    }
};

class EndToEndTest : public ::testing::Test {
protected:
    fs::path dir;
    // Numbers the output folders, so that repeated runs in one test share neither profile nor
    // logs.
    int runs = 0;

    void SetUp() override {
#ifndef VANTOR_BINARY
        // The skip returns from SetUp with dir still empty and keeps the test body from running.
        // TearDown still runs, which is why it checks dir before deleting.
        GTEST_SKIP() << "built without the game binary";
#endif
        // The process id and test name keep tests that run side by side out of each other's
        // folder.
        dir = fs::temp_directory_path() /
              ("vantor-enemies-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        if (!dir.empty()) fs::remove_all(dir);
    }

    fs::path WriteScript(const std::vector<json>& commands) {
        fs::path file = dir / "script.jsonl";
        // The stream closes when the function returns, so the script is fully on disk before the
        // game opens it. The file name is fixed: a second call in the same test replaces the first
        // script.
        std::ofstream out(file);
        for (auto& c : commands) out << c.dump() << '\n';
        return file;
    }

    // A fresh profile each time, so the consent screen waits for "AgreeButton" first.
    RunResult Run(const fs::path& script, int seed, const std::string& limit, const fs::path& assets = {}) {
#ifndef VANTOR_BINARY
        (void)script, (void)seed, (void)limit, (void)assets;
        return {};
#else
        fs::path run = dir / ("run" + std::to_string(runs++));
        fs::create_directories(run);
        std::string cmd = std::string(VANTOR_BINARY) + " --headless " + limit + " --seed " + std::to_string(seed) +
                          " --data-dir " + (run / "data").string() + " --input " + script.string() + " --log " +
                          (run / "log.txt").string() + " --state " + (run / "state.json").string() + " --assets " +
                          (assets.empty() ? fs::path(VANTOR_SOURCE_DIR "/assets") : assets).string() + " > " +
                          (run / "out.txt").string() + " 2>&1";
        RunResult r;
        int status = std::system(cmd.c_str());
        // This check lets the function go on and return a result; a fatal assertion cannot be used
        // in a function that returns a value.
        EXPECT_EQ(status, 0) << cmd;
        std::ifstream state(run / "state.json");
        // Without a state file the result stays empty, so Find gives -1 and Count gives 0.
        if (!state) return r;
        r.state = json::parse(state);
        std::ifstream log(run / "log.txt");
        for (std::string line; std::getline(log, line);) {
            // Only the text after the first tab is kept, which lets Find compare whole lines
            // without knowing what stands before it.
            auto tab = line.find('\t');
            r.log.push_back(tab == std::string::npos ? line : line.substr(tab + 1));
        }
        return r;
#endif
    }
    RunResult RunFrames(const fs::path& script, int seed, int frames, const fs::path& assets = {}) {
        return Run(script, seed, "--frames " + std::to_string(frames), assets);
    }
};

// The Vantor walks through the gap in the middle wall and makes a noise there: both guards come
// to look, see it and shoot until it dies.
const std::vector<json> kStandAndShout = {
    {{"t", 0.1}, {"press", "AgreeButton"}},
    {{"t", 1.0}, {"tap_world", {0, 3}}},
    {{"t", 5.0}, {"hold_world", {0, 3}}, {"for", 0.8}},
};

TEST_F(EndToEndTest, VantorIsSeenShotAndKilledThenOfferedARevive) {
    fs::path script = WriteScript(kStandAndShout);
    constexpr int kSeed = 3, kLimit = 1500;  // 25 s
    const std::string lost = "Analytics: TrackLevelFailed 0";
    ASSERT_GE(RunFrames(script, kSeed, kLimit).Find(lost), 0) << "the Vantor survived";

    // The frame it died in: the level is reported lost from then on.
    int lo = 0, hi = kLimit;
    // Halves the range while keeping one rule: a run of hi frames has logged the loss, and a run
    // of lo frames has not. It starts with 0 and 1500, tries 750, and ends after at most 11 runs
    // with hi as the first frame count that shows the loss. This works only because each run
    // replays the same game and the line stays in the log once written.
    while (hi - lo > 1) {
        int mid = (lo + hi) / 2;
        (RunFrames(script, kSeed, mid).Find(lost) >= 0 ? hi : lo) = mid;
    }
    // Two seconds are 120 frames, so these two runs look two frames before and two frames after
    // the offer is due.
    RunResult before = RunFrames(script, kSeed, hi + 118);
    RunResult offer = RunFrames(script, kSeed, hi + 122);  // 2 s after the death
    EXPECT_FALSE(before.HasScreen("RestartController"));
    EXPECT_TRUE(offer.HasScreen("RestartController"));
    EXPECT_FALSE(offer.Alive());
    EXPECT_EQ(offer.state["vantor"]["hp"], 0.0);
    EXPECT_TRUE(offer.state["level"]["Spotted"].get<bool>());
    EXPECT_GE(offer.Count("EnemyState ENTER - Shooting  Enemy_"), 1);

    // Every guard still alive was sent back to patrol.
    int failed = offer.Find(lost);
    ASSERT_GE(failed, 0);
    for (auto& e : offer.state["enemies"]) {
        if (!e["alive"].get<bool>()) continue;
        const std::string name = e["name"];
        // The search starts at the loss, so patrol triggers from earlier in the level do not
        // count. The state entry is then looked for from the trigger onwards, which checks their
        // order too.
        int trigger = offer.Find("Enemy - SetAnimationTrigger " + name + " set trigger patrol", failed);
        EXPECT_GE(trigger, 0) << name;
        EXPECT_GE(offer.Find("EnemyState ENTER - Patrolling  " + name, trigger), 0) << name;
        EXPECT_NE(e["state"], "Following") << name;
        EXPECT_NE(e["state"], "Shooting") << name;
    }
}

TEST_F(EndToEndTest, LevelIsWonByRunningIntoEveryGuard) {
    std::vector<json> commands = {{{"t", 0.1}, {"press", "AgreeButton"}}};
    // Taps go to the two guards in turn every 4 s, at 1, 5, 9 and so on up to 29. Each guard gets
    // four, since it may have walked on by the time the Vantor reaches the tapped place. The last
    // tap leaves 3 s to finish.
    for (int i = 0; i < 8; ++i) commands.push_back({{"t", 1.0 + 4 * i}, {"tap_node", "Enemy_" + std::to_string(i % 2)}});
    RunResult end = RunFrames(WriteScript(commands), 3, 1920);  // 32 s
    // A failed run returns an empty state, so the test stops here before it reads keys that would
    // not exist.
    ASSERT_TRUE(end.state.contains("level"));
    EXPECT_EQ(end.state["level"]["KilledEnemies"], 2);
    EXPECT_EQ(end.state["level"]["TotalEnemies"], 2);
    EXPECT_TRUE(end.Alive());
    EXPECT_TRUE(end.HasScreen("WinScreen"));
    for (const char* name : {"Enemy_0", "Enemy_1"}) {
        EXPECT_GE(end.Find(std::string("Enemy - SetAnimationTrigger ") + name + " set trigger die"), 0) << name;
        EXPECT_GE(end.Find(std::string("EnemyState ENTER - Dying  ") + name), 0) << name;
    }
    for (auto& e : end.state["enemies"]) EXPECT_FALSE(e["alive"].get<bool>()) << e.dump();  // bodies still sinking
}

TEST_F(EndToEndTest, LevelIsWonUnseenBySneakingUpFromBehind) {
    fs::path assets = vantor::test::OneGuardAssets(dir, "Animations/GuardStanding");
    std::vector<json> commands = {{{"t", 0.1}, {"press", "AgreeButton"}}};
    for (int i = 0; i < 6; ++i) commands.push_back({{"t", 1.0 + i}, {"tap_node", "Enemy_0"}});
    RunResult end = RunFrames(WriteScript(commands), 5, 600, assets);  // 10 s
    ASSERT_TRUE(end.state.contains("level"));
    EXPECT_EQ(end.state["level"]["KilledEnemies"], 1);
    EXPECT_FALSE(end.state["level"]["Spotted"].get<bool>());
    EXPECT_GE(end.Find("Analytics: TrackLevelComplete 0"), 0);
    // No chase was ever triggered, which is stricter than the level merely ending without the
    // Spotted flag.
    EXPECT_EQ(end.Count("set trigger follow"), 0);
    EXPECT_TRUE(end.Alive());
}

// A sentry keeps its post: it stands, turns its cone now and then, and never walks off.
TEST_F(EndToEndTest, SentryHoldsItsPostAndSweepsItsCone) {
    fs::path assets = vantor::test::OneGuardAssets(dir, "Animations/GuardSentry");
    RunResult end = RunFrames(WriteScript({{{"t", 0.1}, {"press", "AgreeButton"}}}), 5, 900, assets);  // 15 s
    ASSERT_EQ(end.state["enemies"].size(), 1u);
    const json& guard = end.state["enemies"][0];
    // Elements 0 and 2 are x and z, so the guard must end within 0.05 of its post at (0, 4) on the
    // ground.
    EXPECT_NEAR(guard["position"][0].get<float>(), 0, 0.05);
    EXPECT_NEAR(guard["position"][2].get<float>(), 4, 0.05);
    // Two entries into each state show that the guard goes back and forth between them and does
    // not get stuck after the first look.
    EXPECT_GE(end.Count("EnemyState ENTER - Looking  Enemy_0"), 2);
    EXPECT_GE(end.Count("EnemyState ENTER - Standing  Enemy_0"), 2);
    EXPECT_EQ(end.Count("EnemyState ENTER - Patrolling  Enemy_0"), 0);
    EXPECT_FALSE(end.state["level"]["Spotted"].get<bool>());
}

}  // namespace
