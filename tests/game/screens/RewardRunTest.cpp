// A level's end played by the headless runner: scripted touches win the level, scripted presses
// collect the reward, open chests and close the room; the state file and the log tell the rest.
// No video back end is given, so no video offer may show.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/OneGuardAssets.h"
#include "tests/support/ShippedLevels.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Strings = std::vector<std::string>;

// Each test works in its own directory, named after the process and the test, so tests running
// side by side do not share files.
class RewardRunTest : public ::testing::Test {
protected:
    // `lastData` is the data directory of the latest Run, kept for SavedProfile.
    fs::path dir, assets, lastData;
    // The latest run's log without the text before the first tab; Run refills it.
    std::vector<std::string> log;

    void SetUp() override {
        auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() / ("vantor_rewardrun_" + std::to_string(::getpid())) / info->name();
        // Clears what an earlier process with the same number may have left.
        fs::remove_all(dir);
        assets = OneGuardWithAKey(dir);
    }
    void TearDown() override {
        std::error_code ec;
        // Takes the whole directory of this process, one above the test's own. The error code
        // keeps a failed removal from throwing out of TearDown.
        fs::remove_all(dir.parent_path(), ec);
    }

    // Level 0 holds one guard standing with its back to the Vantor's start, and every level a key.
    static fs::path OneGuardWithAKey(const fs::path& dir) {
        fs::path a = vantor::test::OneGuardAssets(dir);
        // The temporary input stream closes at the end of this statement, before the same file is
        // opened for writing and cut to nothing below.
        json settings = json::parse(std::ifstream(a / "Settings" / "GameSettings.json"));
        // Keys start at level 0 and come at every level, so the one-guard level holds one too.
        settings["Levels"]["KeyMinLevel"] = 0;
        settings["Levels"]["KeyEachLevels"] = 1;
        std::ofstream(a / "Settings" / "GameSettings.json") << settings.dump(1);
        return a;
    }

    // A fresh data directory with `prefs` for each run; returns the state file.
    json Run(const json& prefs, const std::vector<json>& script, double seconds) {
        // Counts across all calls in the process, so two runs in one test get separate directories
        // and the second starts from its own prefs, not from the first one's save.
        static int runs = 0;
        fs::path run = dir / ("run" + std::to_string(runs++));
        fs::create_directories(run / "data");
        lastData = run / "data";
        // A copy, as the caller's prefs are const. A `{}` argument arrives as a null json, which
        // the first operator[] turns into an object.
        json p = prefs;
        p["consent_agree"] = 1;
        std::ofstream(run / "data" / "prefs.json") << p.dump();
        {
            // The braces around this close the stream, so the script is fully on disk before the
            // runner reads it.
            std::ofstream out(run / "input.jsonl");
            for (const json& line : script) out << line.dump() << '\n';
        }
        std::ostringstream cmd;
        // The fixed seed makes runs repeatable, which tests rely on when they play the same script
        // again for longer. Paths are quoted because they may hold spaces.
        cmd << '"' << VANTOR_RUNNER << "\" --headless --seconds " << seconds << " --seed 1 --ads none --assets \"" << assets.string()
            << "\" --data-dir \"" << (run / "data").string() << "\" --input \"" << (run / "input.jsonl").string()
            << "\" --log \"" << (run / "log.txt").string() << "\" --state \"" << (run / "state.json").string()
            << "\" > \"" << (run / "out.txt").string() << "\" 2>&1";
        // Waits for the runner to end. A bad exit code is reported but does not stop the test, so
        // the log and state are still read.
        EXPECT_EQ(std::system(cmd.str().c_str()), 0) << cmd.str();
        log.clear();
        std::ifstream lines(run / "log.txt");
        // Drops everything up to the first tab. A line without a tab stays whole: find gives npos,
        // and npos + 1 wraps round to 0.
        for (std::string line; std::getline(lines, line);) log.push_back(line.substr(line.find('\t') + 1));
        json state;
        std::ifstream in(run / "state.json");
        // If the runner wrote no state file, the result stays null; hence the checks for "screens"
        // at the start of the tests.
        if (in) in >> state;
        return state;
    }
    // The profile as the last run left it on disk.
    json SavedProfile() const {
        json saved;
        std::ifstream in(lastData / "prefs.json");
        if (in) in >> saved;
        return saved;
    }
    // Counts lines holding the text, so two matches in one line count once. A number at the end of
    // the text also matches longer numbers that begin with it.
    int Count(const std::string& part) const {
        return static_cast<int>(
            std::count_if(log.begin(), log.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; }));
    }
    // A null list has no elements and gives false, so an expected absence means something only
    // once the state is known to be there.
    static bool Has(const json& list, const std::string& name) {
        return std::find(list.begin(), list.end(), name) != list.end();
    }
    // Runs into the guard: it falls within five seconds.
    static std::vector<json> TakeDownTheGuard(double from) {
        std::vector<json> lines;
        // One tap a second, six in all: from 1 they come at 1 to 6 s.
        for (int i = 0; i < 6; ++i) lines.push_back({{"t", from + i}, {"tap_node", "Enemy_0"}});
        return lines;
    }
};

// Plays the same script twice from fresh data. The first run stops at 9.5 s on the win screen,
// showing what leaving there keeps; the second goes on to press Collect at 10 s.
TEST_F(RewardRunTest, CollectPaysTheRewardAndLoadsTheNextLevelWhileLeavingPaysNothing) {
    std::vector<json> script = TakeDownTheGuard(1);
    json waiting = Run({}, script, 9.5);
    ASSERT_TRUE(waiting.contains("screens")) << waiting.dump();
    EXPECT_TRUE(Has(waiting["screens"], "WinScreen")) << waiting["screens"].dump();
    EXPECT_TRUE(Has(waiting["buttons"], "CollectButton")) << waiting["buttons"].dump();
    EXPECT_FALSE(Has(waiting["buttons"], "DoubleCollectButton")) << "no video, no multiplier";
    EXPECT_FALSE(Has(waiting["buttons"], "ReplayButton")) << "no video, no replay";
    EXPECT_FALSE(Has(waiting["buttons"], "RestartLevelButton")) << "the level's restart control goes with the win";
    EXPECT_EQ(Count("Analytics: TrackAdOffer"), 0);
    // The default of 0 covers a profile that does not hold the entry at all.
    EXPECT_EQ(waiting["profile"].value("Level", 0), 0) << "the game left on the win screen keeps its level";
    EXPECT_EQ(waiting["profile"].value("Money", 0), 0);

    script.push_back({{"t", 10}, {"press", "CollectButton"}});
    json next = Run({}, script, 12);
    EXPECT_EQ(Count("Player - Finish level:0 keys:0 multiplied False"), 1);
    EXPECT_EQ(next["profile"]["Level"], 1);
    EXPECT_EQ(next["profile"]["Money"], 10) << "one guard at 10 gems";
    // The outer parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(next["scenes"], (json{"GameEnterScene", "1"}));
    EXPECT_TRUE(Has(next["screens"], "MainMenuUi")) << next["screens"].dump();
}

// Two keys held and one picked up make three, which opens the room. Times are spread out: the key
// at 1 s, the guard from 9 s, Collect at 19 s, then the slots.
TEST_F(RewardRunTest, ThirdKeyOpensTheChestRoomWhoseSlotsPayUntilItIsClosed) {
    std::vector<json> script = {{{"t", 1}, {"tap_node", "Key"}}};
    for (const json& line : TakeDownTheGuard(9)) script.push_back(line);
    script.push_back({{"t", 19}, {"press", "CollectButton"}});
    // Presses slots 0, 2 and 4 at 21, 21.5 and 22 s, so it is not just the first neighbours in a
    // row that get opened.
    for (int i = 0; i < 3; ++i) script.push_back({{"t", 21 + 0.5 * i}, {"press", "PrizeSlot" + std::to_string(2 * i)}});

    json room = Run({{"Keys", 2}}, script, 22.5);
    ASSERT_TRUE(room.contains("screens")) << room.dump();
    EXPECT_EQ(room["level"]["CollectedKeys"], 1) << "the key was picked up";
    EXPECT_TRUE(Has(room["screens"], "ChestController")) << room["screens"].dump();
    EXPECT_FALSE(Has(room["screens"], "WinScreen"));
    // The braces make a list of one name, not a plain string, so this says that no other button
    // can be pressed.
    EXPECT_EQ(room["buttons"], json{"CloseButton"}) << "every slot locked once the keys are spent";
    // Takes off the 10 gems for the guard, leaving what the chests paid.
    int prizes = room["profile"]["Money"].get<int>() - 10;
    // Prizes are drawn from 25 to 150 each, so three add up to between 75 and 450.
    EXPECT_GE(prizes, 3 * 25) << "three prizes on top of the level's 10 gems";
    EXPECT_LE(prizes, 3 * 150);
    // Killed in the room: the disk must not give a spent key back.
    json saved = SavedProfile();
    EXPECT_EQ(saved["Keys"], 0) << saved.dump();
    EXPECT_EQ(saved["Money"], room["profile"]["Money"]);

    script.push_back({{"t", 23}, {"press", "CloseButton"}});
    // Plays everything again from fresh data. With the same seed and the same earlier presses the
    // chests give the same prizes, so the money can be compared with the first run's.
    json after = Run({{"Keys", 2}}, script, 25);
    EXPECT_TRUE(Has(after["screens"], "MainMenuUi")) << after["screens"].dump();
    EXPECT_EQ(after["profile"]["Level"], 1);
    EXPECT_EQ(after["profile"]["Money"], room["profile"]["Money"]) << "closing pays nothing more";
}

TEST_F(RewardRunTest, EndScreenStartsTheNextPassAtLevelZeroWithoutTheTutorial) {
    // Replaces the one-guard assets from SetUp, because the end of the levels depends on the
    // shipped count.
    assets = VANTOR_SOURCE_DIR "/assets";
    const int levels = vantor::test::ShippedLevelCount();
    // Three held keys, so that their reset to zero in the second run shows.
    json end = Run({{"Level", levels}, {"Keys", 3}}, {}, 2.5);
    EXPECT_EQ(end["screens"], json{"EndGameScreen"}) << "alone on screen";
    EXPECT_EQ(end["buttons"], json{"ButtonGo"});

    json next = Run({{"Level", levels}, {"Keys", 3}}, {{{"t", 2.5}, {"press", "ButtonGo"}}}, 4);
    EXPECT_EQ(next["profile"]["Prestige"], 1);
    EXPECT_EQ(next["profile"]["Level"], 0);
    EXPECT_EQ(next["profile"]["Keys"], 0);
    EXPECT_EQ(next["scenes"], (json{"GameEnterScene", "0"}));
    // The logged number is prestige * level count + level: 1 * levels + 0.
    EXPECT_EQ(Count("Analytics: TrackLevelStarted " + std::to_string(levels)), 1)
        << "level 0 of the second pass, started by itself";
    EXPECT_EQ(Count("set trigger stand"), 0) << "the tutorial is for the first pass only";
}

}  // namespace
