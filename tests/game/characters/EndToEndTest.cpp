// Whole runs of the game binary, driven by an input script.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Each test works in its own temporary directory, named after the test and the process id so that
// parallel runs do not collide. Log() and State() read what the game left there, so they come
// after Run.
class EndToEndTest : public ::testing::Test {
protected:
    fs::path dir;

    void SetUp() override {
        auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() / ("vantor_characters_" + std::string(info->name()) + "_" +
                                           std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override { fs::remove_all(dir); }

    // Blocks until the game exits and returns the status from std::system, 0 for success. Without
    // the binary it starts nothing and returns -1.
    int Run(const std::string& script, double seconds) {
#ifndef VANTOR_BINARY
        (void)script, (void)seconds;
        return -1;
#else
        // The temporary stream is closed at the end of this statement, so the script is complete
        // on disk before the game starts.
        std::ofstream(dir / "script.jsonl") << script;
        // The seed is fixed so that runs can be repeated, and the paths are quoted in case they
        // contain spaces.
        std::string cmd = std::string("\"") + VANTOR_BINARY + "\" --headless --seed 2 --seconds " +
                          std::to_string(seconds) + " --data-dir \"" + (dir / "data").string() + "\" --input \"" +
                          (dir / "script.jsonl").string() + "\" --log \"" + (dir / "log.txt").string() +
                          "\" --state \"" + (dir / "state.json").string() + "\" > \"" + (dir / "out.txt").string() +
                          "\" 2>&1";
        return std::system(cmd.c_str());
#endif
    }
    // A missing log gives an empty string.
    std::string Log() const {
        std::ifstream in(dir / "log.txt");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Throws if the state file is missing or is not valid JSON.
    nlohmann::json State() const { return nlohmann::json::parse(std::ifstream(dir / "state.json")); }
};

TEST_F(EndToEndTest, TappingEveryGuardWinsTheFirstLevel) {
#ifndef VANTOR_BINARY
    GTEST_SKIP() << "built without the game binary";
#endif
    // Level 0 starts by itself after the consent screen. The script taps the first guard every
    // half second until it is down, then the second: a player keeps tapping a guard on the run.
    std::string script = "{\"t\":0.1,\"press\":\"AgreeButton\"}\n";
    // Taps 0 to 9 go to Enemy_0 from 1.0 to 5.5 s, taps 10 to 25 to Enemy_1 from 6.0 to 13.5 s.
    // The run of 16 s leaves 2.5 s for the last chase and the end of the level.
    for (int i = 0; i < 26; ++i) {
        std::string guard = i < 10 ? "Enemy_0" : "Enemy_1";
        script += "{\"t\":" + std::to_string(1.0 + 0.5 * i) + ",\"tap_node\":\"" + guard + "\"}\n";
    }
    ASSERT_EQ(Run(script, 16.0),
              0)
        << Log();
    std::string log = Log();
    EXPECT_NE(log.find("Analytics: TrackLevelComplete 0"), std::string::npos) << log;
    EXPECT_EQ(log.find("Analytics: TrackLevelFailed"), std::string::npos);
    nlohmann::json state = State();
    EXPECT_EQ(state["level"]["KilledEnemies"], 2) << state.dump(2);
    EXPECT_EQ(state["level"]["TotalEnemies"], 2);
    for (const auto& e : state["enemies"]) EXPECT_FALSE(e["alive"].get<bool>()) << e.dump();
    EXPECT_TRUE(state["vantor"]["alive"].get<bool>());
}

}  // namespace
