// The level checker on the shipped levels and on a copy with placement mistakes in it.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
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

TEST(LevelCheckTest, ShippedLevelsPassEveryCheck) {
    TempDir dir;
    Result r = Check(dir, RealAssets());
    EXPECT_EQ(r.exit, 0) << r.out;
    EXPECT_NE(r.out.find("Levels/4: ok, 5 guards, 0 hostage spots, "), std::string::npos) << r.out;
}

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

}  // namespace
