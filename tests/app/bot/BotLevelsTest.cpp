// The autoplay bot wins every level the settings list, each within a few attempts and for each
// of the seeds 1 to 5, playing the real binary headless from a profile that starts at that level.
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tests/app/runner/RunnerSupport.h"
#include "tests/support/ShippedLevels.h"

namespace {

namespace fs = std::filesystem;
using runnertest::Json;
using runnertest::ReadText;
using runnertest::WriteText;

class BotLevelsTest : public runnertest::RunnerTest, public ::testing::WithParamInterface<int> {};

TEST_P(BotLevelsTest, WinsWithinAFewAttemptsForSeedsOneToFive) {
    const int level = GetParam();
    for (int seed = 1; seed <= 5; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        fs::remove_all(data);
        SetPrefs({{"consent_agree", 1}, {"Level", level}});
        auto r = Run({"--headless", "--bot", "--bot-levels", "1", "--seed", std::to_string(seed), "--data-dir",
                      data.string(), "--log", log.string(), "--state", state.string()});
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
}

// A wall or floor block of a level file.
Json Block(const std::string& name, double x, double z, double w, double d, bool floor = false) {
    Json collider = {{"type", "Collider"}, {"size", {w, floor ? 0.1 : 2.0, d}}, {"isStatic", true}};
    Json look = {{"type", "MeshRenderer"}, {"size", {w, floor ? 0.1 : 2.0, d}}, {"color", {0.5, 0.5, 0.55, 1}}};
    Json n = {{"name", name}, {"position", {x, floor ? -0.05 : 1.0, z}}, {"components", {collider, look}}};
    if (floor) n["tag"] = "Floor";
    else n["layer"] = "Wall";
    return n;
}

// The shipped levels fit on the screen; larger plans put guards out of sight of the camera,
// where no tap can reach: the bot must walk toward them through points it can touch.
class BotPlanTest : public runnertest::RunnerTest {};

TEST_F(BotPlanTest, FindsGuardsBeyondTheScreen) {
    fs::path assets = dir / "assets";
    fs::copy(fs::path(VANTOR_SOURCE_DIR) / "assets", assets, fs::copy_options::recursive);
    Json settings = Json::parse(ReadText(assets / "Settings" / "GameSettings.json"));
    settings["Levels"]["Levels"] = Json::array({settings["Levels"]["Levels"][0]});
    WriteText(assets / "Settings" / "GameSettings.json", settings.dump());
    // 70 x 100, the Vantor near the south end, guards in three far corners, a few blocks between.
    Json around = {{"name", "Around"},
                   {"components", {{{"type", "MeshRenderer"}, {"size", {0, 0, 0}}, {"color", {0.5, 0.5, 0.55, 1}}}}},
                   {"children",
                    {Block("North", 0, 75.5, 72, 1), Block("South", 0, -25.5, 72, 1), Block("East", 35.5, 25, 1, 100),
                     Block("West", -35.5, 25, 1, 100)}}};
    Json inner = {{"name", "Inner"},
                  {"children", {Block("Cube_1", -12, 10, 16, 1), Block("Cube_2", 14, 35, 1, 20), Block("Cube_3", -5, 55, 20, 1)}}};
    Json enemies = {{"name", "Enemies"},
                    {"children",
                     {{{"name", "Spawn_0"}, {"position", {28, 0, 68}}, {"rotation", 90}},
                      {{"name", "Spawn_1"}, {"position", {-28, 0, 60}}, {"rotation", 0}},
                      {{"name", "Spawn_2"}, {"position", {27, 0, -18}}, {"rotation", 45}}}}};
    Json root = {{"name", "Level_0"},
                 {"components", {{{"type", "Level"}}}},
                 {"children",
                  {Block("Floor", 0, 25, 70, 100, true),
                   {{"name", "Walls"}, {"components", {{{"type", "WallContainer"}}}}, {"children", {around, inner}}},
                   enemies}}};
    // The plan replaces the shipped map of level 0: one level has one source.
    fs::remove(assets / "Levels" / "0.tmj");
    WriteText(assets / "Levels" / "0.json", Json{{"type", "Scene"}, {"roots", {root}}}.dump());
    SetPrefs({{"consent_agree", 1}, {"Level", 0}});
    auto r = Run({"--headless", "--bot", "--bot-levels", "1", "--seed", "1", "--assets", assets.string(), "--data-dir",
                  data.string(), "--log", log.string()});
    ASSERT_EQ(r.exit, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("bot: level 1 won, attempt 1,"), std::string::npos) << r.out;
}

INSTANTIATE_TEST_SUITE_P(Shipped, BotLevelsTest, ::testing::ValuesIn(vantor::test::ShippedLevelIndices()),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

}  // namespace
