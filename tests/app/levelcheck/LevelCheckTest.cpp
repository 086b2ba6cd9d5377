// The level checker on the shipped levels and on a copy with placement mistakes in it.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "tests/game/flow/GameTestSupport.h"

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

// The child list of a level's top node named `name`.
Json& Group(Json& level, const std::string& name) {
    for (auto& child : level["roots"][0]["children"])
        if (child["name"] == name) return child;
    throw std::runtime_error("no " + name);
}

TEST(LevelCheckTest, ShippedLevelsHaveEverySpotOnTheMesh) {
    TempDir dir;
    Result r = Check(dir, RealAssets());
    EXPECT_EQ(r.exit, 0) << r.out;
    EXPECT_NE(r.out.find("Levels/4: ok, 5 guards, 0 hostage spots\n"), std::string::npos) << r.out;
}

TEST(LevelCheckTest, ReportsSpotsOffTheMeshAndAMissingEnemies) {
    TempDir dir;
    fs::path assets = CopyAssets(dir / "assets");
    PatchJson(assets / "Levels/2.json", [](Json& j) { Group(j, "Enemies")["children"][1]["position"] = {30, 0, 0}; });
    PatchJson(assets / "Levels/3.json", [](Json& j) {
        Group(j, "Hostage")["children"][0]["position"] = {0, 0, 0};  // inside the 6 x 6 block
    });
    PatchJson(assets / "Levels/4.json", [](Json& j) {
        auto& children = j["roots"][0]["children"];
        for (size_t i = 0; i < children.size(); ++i)
            if (children[i]["name"] == "Enemies") children.erase(i);
    });
    Result r = Check(dir, assets);
    EXPECT_EQ(r.exit, 1);
    EXPECT_NE(r.out.find("Levels/2: Enemies/Spawn_1 at (30, 0, 0) is 18."), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("Levels/3: Hostage/Spot_0 at (0, 0, 0) is "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Levels/4: no \"Enemies\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Levels/0: ok"), std::string::npos);
    EXPECT_NE(r.out.find("levelcheck: 3 findings\n"), std::string::npos) << r.out;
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
