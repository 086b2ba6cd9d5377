// The autoplay bot wins every level the settings list, each within a few attempts, playing
// the real binary headless from a profile that starts at that level.
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tests/app/runner/RunnerSupport.h"

namespace {

using runnertest::Json;

// Levels as the shipped settings list them, read when the tests are listed, so every level
// (however many there are) is its own test.
std::vector<int> ShippedLevels() {
    std::ifstream in(std::string(VANTOR_SOURCE_DIR) + "/assets/Settings/GameSettings.json");
    Json settings = Json::parse(in, nullptr, false);
    std::vector<int> levels;
    if (settings.is_discarded()) return {0};  // the test below then fails on the broken file
    for (size_t i = 0; i < settings["Levels"]["Levels"].size(); ++i) levels.push_back(static_cast<int>(i));
    return levels;
}

class BotLevelsTest : public runnertest::RunnerTest, public ::testing::WithParamInterface<int> {};

TEST_P(BotLevelsTest, WinsWithinAFewAttempts) {
    const int level = GetParam();
    SetPrefs({{"consent_agree", 1}, {"Level", level}});
    auto r = Run({"--headless", "--bot", "--bot-levels", "1", "--seed", "1", "--data-dir", data.string(), "--log",
                  log.string(), "--state", state.string()});
    ASSERT_EQ(r.exit, 0) << r.out << r.err;
    // The bot pressed Collect: the profile moved on to the next level.
    EXPECT_EQ(Prefs()["Level"], level + 1) << r.out;
    std::string won = "bot: level " + std::to_string(level + 1) + " won, attempt ";
    size_t at = r.out.find(won);
    ASSERT_NE(at, std::string::npos) << r.out;
    int attempts = std::stoi(r.out.substr(at + won.size()));
    EXPECT_LE(attempts, 4) << r.out;
    // The key is taken, and hostages are freed (a guard may still shoot one that follows).
    std::smatch m;
    std::string line = r.out.substr(at, r.out.find('\n', at) - at);
    ASSERT_TRUE(std::regex_search(line, m, std::regex(R"(hostages (\d+)/(\d+), keys (\d+)/(\d+))"))) << line;
    if (std::stoi(m[2]) > 0) {
        EXPECT_GE(std::stoi(m[1]), 1) << line;
    }
    EXPECT_EQ(m[3], m[4]) << line;
}

INSTANTIATE_TEST_SUITE_P(Shipped, BotLevelsTest, ::testing::ValuesIn(ShippedLevels()),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

}  // namespace
