// The level checker on the shipped levels and on a copy with placement mistakes in it.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "tests/support/GameTestSupport.h"

namespace {

using namespace flowtest;

struct Result {
    int exit = -1;
    std::string out;
};

Result Check(const TempDir& dir, const fs::path& assets) {
    fs::path out = dir / "out.txt";
    std::string cmd = std::string("'") + LEVELCHECK_BINARY + "' --assets '" + assets.string() + "' >'" +
                      out.string() + "' 2>&1";
    int status = std::system(cmd.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadText(out)};
}

Json Prop(const std::string& name, const std::string& type, Json value) {
    return {{"name", name}, {"type", type}, {"value", value}};
}

// A point object of a map at world (x, z).
Json Point(const Json& map, int id, const std::string& name, float x, float z, Json properties = Json::array()) {
    Json o = {{"id", id}, {"name", name}, {"point", true}, {"properties", properties}};
    if (!properties.empty()) o["type"] = "EnemySpawnPoint";
    PlaceMapObject(map, o, x, z);
    return o;
}

// A wall block of a map centred on world (x, z).
Json Block(const Json& map, int id, float x, float z, float w, float h) {
    Json o = {{"id", id}, {"name", "Block_" + std::to_string(id)}, {"width", w * 32}, {"height", h * 32}};
    PlaceMapObject(map, o, x, z);
    return o;
}

Result Check(const TempDir& dir, const fs::path& assets, const std::string& more) {
    fs::path out = dir / "out.txt";
    std::string cmd = std::string("'") + LEVELCHECK_BINARY + "' --assets '" + assets.string() + "' " + more + " >'" +
                      out.string() + "' 2>&1";
    int status = std::system(cmd.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadText(out)};
}

Json& Properties(Json& object) { return object["properties"]; }

// The ok line says what the level holds and what the hostage and key rules give it.
TEST(LevelCheckTest, ShippedLevelsPassEveryCheck) {
    TempDir dir;
    Result r = Check(dir, RealAssets());
    EXPECT_EQ(r.exit, 0) << r.out;
    EXPECT_NE(r.out.find("Levels/4: ok, 5 guards (5 shielded, 5 sentries), hostages no (0 spots), key no, level 5 "
                         "on screen, "),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("Levels/5: ok, 5 guards (0 shielded, 2 sentries), hostages yes (2 spots), key yes, level 6 "
                         "on screen, "),
              std::string::npos)
        << r.out;
}

// The preview draws every level the checker reads.
TEST(LevelCheckTest, PreviewDrawsEveryLevelToPng) {
    TempDir dir;
    Result r = Check(dir, RealAssets(), "--png '" + (dir / "png").string() + "'");
    EXPECT_EQ(r.exit, 0) << r.out;
    for (int i = 0; i < ShippedLevelCount(); ++i) {
        const fs::path png = dir / "png" / (std::to_string(i) + ".png");
        ASSERT_TRUE(fs::exists(png)) << png;
        EXPECT_EQ(ReadText(png).substr(1, 3), "PNG") << png;
        EXPECT_GT(fs::file_size(png), 2000u) << png;
    }
}

// A broken map lists every mistake in one run, each named by its object, and exits 1.
TEST(LevelCheckTest, BrokenMapListsEveryMistakeByName) {
    TempDir dir;
    fs::path assets = CopyAssets(dir / "assets");
    PatchJson(assets / "Levels/2.tmj", [](Json& j) {
        Json& inner = MapLayer(j, "Inner")["objects"];
        Json round = Block(j, 900, 5, 5, 2, 2);
        round["name"] = "Round";
        round["ellipse"] = true;
        inner.push_back(round);
        Properties(MapObject(j, "Enemies", "Spawn_0")).push_back(Prop("facing", "string", "north"));
        Properties(MapObject(j, "Enemies", "Spawn_1")).push_back(Prop("EnemySetting", "string", "Settings/Enemies/Guard"));
        Properties(MapObject(j, "Enemies", "Spawn_2")).push_back(Prop("EnemySettings", "string", "Settings/Enemies/Gaurd"));
        Properties(MapObject(j, "Enemies", "Spawn_3")).push_back(Prop("EnemyAI", "string", "Animations/GuardSentri"));
    });
    Result r = Check(dir, assets);
    EXPECT_EQ(r.exit, 1);
    const std::string map = (assets / "Levels/2.tmj").string();
    for (const std::string& line :
         {"Levels/2: " + map + ": Walls/Inner/Round.ellipse: only rectangles and points are read",
          "Levels/2: " + map + ": Enemies/Spawn_0.facing: expected a number",
          "Levels/2: " + map + ": Enemies/Spawn_1.EnemySetting: unknown field",
          "Levels/2: " + (assets / "Settings/Enemies/Gaurd.json").string() + ": file not found (named by " + map +
              " at Enemies/Spawn_2.EnemySettings)",
          "Levels/2: " + (assets / "Animations/GuardSentri.json").string()})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
    EXPECT_NE(r.out.find("(named by " + map + " at Enemies/Spawn_3.EnemyAI)"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("layers["), std::string::npos) << "no index paths: " << r.out;
    EXPECT_NE(r.out.find("Levels/3: ok"), std::string::npos) << "the next level is still checked";
}

// Each new check with the small change to a shipped level that trips it.
struct Trip {
    const char* name;
    int level;
    std::function<void(Json&)> change;
    const char* finding;  // after "Levels/N: "
};
void PrintTo(const Trip& t, std::ostream* os) { *os << t.name; }

class LevelCheckTripTest : public ::testing::TestWithParam<Trip> {};

TEST_P(LevelCheckTripTest, TheFindingNamesWhatToMend) {
    const Trip& t = GetParam();
    TempDir dir;
    fs::path assets = CopyAssets(dir / "assets");
    PatchJson(assets / ("Levels/" + std::to_string(t.level) + ".tmj"), t.change);
    Result r = Check(dir, assets);
    EXPECT_EQ(r.exit, 1);
    EXPECT_NE(r.out.find("Levels/" + std::to_string(t.level) + ": " + t.finding), std::string::npos) << r.out;
}

Json Sentry(const Json& map, const std::string& name, float x, float z, float facing) {
    return Point(map, 900, name, x, z,
                 Json::array({Prop("facing", "float", facing), Prop("EnemyAI", "string", "Animations/GuardSentry")}));
}

INSTANTIATE_TEST_SUITE_P(
    Table, LevelCheckTripTest,
    ::testing::Values(
        // Three behind the start, facing away: it turns on its first walk and sees the Vantor.
        Trip{"PatrolBehindTheStart", 0,
             [](Json& j) {
                 MapLayer(j, "Enemies")["objects"].push_back(
                     Point(j, 900, "Behind", 0, -18, Json::array({Prop("facing", "float", 180)})));
             },
             "Enemies/Behind patrols 3.00 from the Vantor's start with nothing between: it sees the start on its "
             "first turn"},
        // Five to the right, facing up: the start is 90 degrees off, inside 45 + its 70-degree sweep.
        Trip{"SentrySweepsOverTheStart", 0,
             [](Json& j) { MapLayer(j, "Enemies")["objects"].push_back(Sentry(j, "Post", 5, -15, 0)); },
             "Enemies/Post sees the Vantor's start on its first look round: 5.00 away, 90.00 degrees off its facing"},
        // Level 1's east wall has its inner face at x = 12.
        Trip{"SentryFacingAWall", 1,
             [](Json& j) { MapLayer(j, "Enemies")["objects"].push_back(Sentry(j, "Post", 11.5f, 0, 90)); },
             "Enemies/Post stands facing a wall 0.75 ahead"},
        Trip{"TwoGuardsOnOnePlace", 4,
             [](Json& j) {
                 Json twin = MapObject(j, "Enemies", "Spawn_0");
                 twin["id"] = 900;
                 twin["name"] = "Twin";
                 MapLayer(j, "Enemies")["objects"].push_back(twin);
             },
             "Enemies/Spawn_0 and Enemies/Twin are put on one place (0.00 apart)"},
        Trip{"HostageLevelWithoutSpots", 1,
             [](Json& j) { MapLayer(j, "Hostage")["objects"] = Json::array(); },
             "the hostage rule (HostagesEachLevels 2) gives this level hostages but it has no \"Hostage\" spots"},
        Trip{"SpotsInALevelWithoutHostages", 2,
             [](Json& j) {
                 Json layer = {{"id", 99}, {"name", "Hostage"}, {"type", "objectgroup"}, {"objects", Json::array()}};
                 layer["objects"].push_back(Point(j, 901, "Spot_0", 0, -12));
                 j["layers"].push_back(layer);
             },
             "has 1 hostage spots but the hostage rule (HostagesEachLevels 2) gives this level no hostages: they "
             "stay empty"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelCheckTest, ReportsSpotsOffTheMeshAndAMissingEnemies) {
    TempDir dir;
    fs::path assets = CopyAssets(dir / "assets");
    PatchJson(assets / "Levels/2.tmj", [](Json& j) { PlaceMapObject(j, MapObject(j, "Enemies", "Spawn_1"), 30, 0); });
    PatchJson(assets / "Levels/3.tmj", [](Json& j) {
        PlaceMapObject(j, MapObject(j, "Hostage", "Spot_0"), 0, 40);  // beyond the north wall
    });
    PatchJson(assets / "Levels/4.tmj", [](Json& j) {
        auto& layers = j["layers"];
        for (size_t i = 0; i < layers.size(); ++i)
            if (layers[i]["name"] == "Enemies") layers.erase(i);
    });
    Result r = Check(dir, assets);
    EXPECT_EQ(r.exit, 1);
    EXPECT_NE(r.out.find("Levels/2: Enemies/Spawn_1 at (30, 0, 0) is 19."), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Levels/3: Hostage/Spot_0 at (0, 0, 40) is "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Levels/4: no \"Enemies\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Levels/0: ok"), std::string::npos);
    EXPECT_NE(r.out.find("levelcheck: 3 findings\n"), std::string::npos) << r.out;
}

// The mistakes a floor plan can hide: a guard facing the start, a shielded guard with its back
// to a wall, a wall that cuts the floor in two, renamed outer walls, a start marker moved away,
// two walls a tile apart.
TEST(LevelCheckTest, ReportsSightReachShieldAndStartMistakes) {
    TempDir dir;
    fs::path assets = CopyAssets(dir / "assets");
    PatchJson(assets / "Levels/0.tmj", [](Json& j) {
        MapLayer(j, "Enemies")["objects"].push_back(
            Point(j, 900, "Watcher", 0, -10, Json::array({Prop("facing", "float", 170)})));
    });
    PatchJson(assets / "Levels/1.tmj", [](Json& j) {
        // Level 1's floor is 24 wide: its east wall's inner face is at x = 12.
        MapLayer(j, "Enemies")["objects"].push_back(
            Point(j, 900, "Backed", 11.5f, 0,
                  Json::array({Prop("facing", "float", 270),
                               Prop("EnemySettings", "string", "Settings/Enemies/ShieldGuard")})));
    });
    PatchJson(assets / "Levels/2.tmj", [](Json& j) {
        MapLayer(j, "Inner")["objects"].push_back(Block(j, 900, 0, -3, 24, 1));
        MapLayer(j, "Around")["name"] = "Outer";  // the material step looks for Walls/Around
    });
    PatchJson(assets / "Levels/3.tmj", [](Json& j) {
        PlaceMapObject(j, MapObject(j, "Start", "VantorStart"), 0, -10);
        // Two posts a tile apart: it looks like a way between them.
        MapLayer(j, "Inner")["objects"].push_back(Block(j, 901, -9.5f, -17, 1, 3));
        MapLayer(j, "Inner")["objects"].push_back(Block(j, 902, -7.5f, -17, 1, 3));
    });
    Result r = Check(dir, assets);
    EXPECT_EQ(r.exit, 1);
    EXPECT_NE(r.out.find("Levels/0: Enemies/Watcher sees the Vantor's start: 5.00 away, 10.00 degrees off its facing"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("Levels/1: Enemies/Backed has a front shield and no room behind it"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("cannot be reached from the Vantor's start"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Levels/2: the key may land at "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Levels/2: no \"Walls/Around\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Levels/3: Start/VantorStart is at (0, 0, -10) but the Vantor always starts at (0, 0, -15)"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("Levels/3: Walls/Inner/Block_901 and Walls/Inner/Block_902 leave a gap of 1.00 that looks"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("Levels/4: ok"), std::string::npos) << r.out;
}

TEST(LevelCheckTest, UnreadableSettingsExitWithTwo) {
    TempDir dir;
    fs::path assets = CopyAssets(dir / "assets");
    PatchJson(assets / "Settings/GameSettings.json", [](Json& j) { j["KeyTemplate"] = 5; });
    Result r = Check(dir, assets);
    EXPECT_EQ(r.exit, 2);
    EXPECT_NE(r.out.find("GameSettings.json: KeyTemplate: "), std::string::npos) << r.out;
}


// Players count levels from 1, the profile and the files from 0: every guide and the checker
// say which they mean, in the same words.
TEST(LevelNumbersTest, GuidesAndTheCheckerSayWhichNumberingTheyUseInTheSameWords) {
    const std::string words =
        "level indexes count from 0, as the profile, the level files and the checker store them";
    auto flat = [](std::string text) {  // line breaks and runs of spaces as one space
        std::string out;
        for (char c : text) {
            if (c == '\n' || c == ' ') {
                if (!out.empty() && out.back() != ' ') out += ' ';
            } else {
                out += c;
            }
        }
        return out;
    };
    for (const char* doc : {"README.md", "docs/LevelDesign.md", "docs/Architecture.md"})
        EXPECT_NE(flat(ReadText(fs::path(VANTOR_SOURCE_DIR) / doc)).find(words), std::string::npos) << doc;
    TempDir dir;
    fs::path out = dir / "usage.txt";
    std::system((std::string("'") + LEVELCHECK_BINARY + "' --help >'" + out.string() + "' 2>&1").c_str());
    EXPECT_NE(flat(ReadText(out)).find("Level indexes count from 0, as the profile, the level files and the checker"),
              std::string::npos)
        << ReadText(out);
}

}  // namespace
