// Start-up and scene flow, frame by frame: consent, boot, the game scene with its level scene,
// the menu rule, the replay marker, the end of the level list and the wall material.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/FanRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "game/stage/Level.h"
#include "game/model/Player.h"
#include "game/model/SceneParams.h"
#include "game/model/VantorEvents.h"
#include "game/run/VantorGame.h"
#include "tests/support/GameTestSupport.h"

namespace {

using namespace flowtest;
using engine::Color;
using Vantor::Player;
using Vantor::VantorGame;
using Strings = std::vector<std::string>;

constexpr double kDt = GameDriver::kDt;

bool Loaded(const GameDriver& g, const std::string& scene) {
    for (auto& s : g.Scenes())
        if (s == scene) return true;
    return false;
}

int LevelStartedReports() {
    int n = 0;
    for (auto& e : engine::Log::Entries())
        if (e.text.rfind("Analytics: TrackLevelStarted ", 0) == 0) ++n;
    return n;
}

class SceneFlowTest : public ::testing::Test {
protected:
    TempDir dir;
    fs::path data = dir / "data";

    void Agreed(Json more = Json::object()) {
        more["consent_agree"] = 1;
        WritePrefs(data, more);
    }
};

TEST_F(SceneFlowTest, FreshDataDirWaitsOnTheConsentScreen) {
    GameDriver g(RealAssets(), data);
    g.Seconds(3);
    EXPECT_EQ(g.Scenes(), Strings{"ConsentScene"});
    EXPECT_TRUE(g.Active("ConsentScreen"));
    EXPECT_FALSE(g.Active("Loading"));
    EXPECT_FALSE(g.App().Prefs().HasKey("consent_agree"));
    EXPECT_EQ(Player::Instance, nullptr) << "the persistent services come with the boot scene";
}

TEST_F(SceneFlowTest, AgreeStoresConsentThenBootsAfterTwoTenthsAndTheGameSceneTwoFramesLater) {
    GameDriver g(RealAssets(), data);
    g.Seconds(0.5);
    ASSERT_TRUE(g.Press("AgreeButton"));
    const double pressed = g.Clock();
    EXPECT_EQ(engine::PrefStore(data / "prefs.json").GetInt("consent_agree"), 1) << "flushed at once";
    EXPECT_FALSE(g.Active("ConsentScreen"));
    EXPECT_TRUE(g.Active("Loading"));

    double bootFrameStart = -1;
    long bootFrame = -1, gameFrame = -1;
    Strings gameScenes;
    while (g.Clock() < pressed + 2 && gameFrame < 0) {
        double start = g.Clock();
        g.Frame();
        if (bootFrame < 0 && Loaded(g, "BootScene")) bootFrame = g.FrameCount(), bootFrameStart = start;
        if (Loaded(g, "GameEnterScene")) gameFrame = g.FrameCount(), gameScenes = g.Scenes();
    }
    ASSERT_GE(bootFrame, 0);
    // The load is asked for 0.2 s after the press and completes at the start of the next frame.
    EXPECT_NEAR(bootFrameStart - pressed, 0.2 + kDt, kDt / 2);
    // Boot waits one frame, then asks for the game scene, which arrives the frame after.
    EXPECT_EQ(gameFrame - bootFrame, 2);
    EXPECT_EQ(gameScenes, (Strings{"GameEnterScene", "0"})) << "the level scene loads beside the game scene";
    ASSERT_NE(Player::Instance, nullptr);
    ASSERT_NE(Vantor::VantorEvents::Instance, nullptr);
}

TEST_F(SceneFlowTest, LaterRunPassesTheConsentScreenAtOnce) {
    Agreed();
    GameDriver g(RealAssets(), data);
    // The consent scene asks for the boot scene while it is being made, so both loads
    // complete in the first frame and the consent screen is never seen.
    g.Frame();
    EXPECT_EQ(g.Scenes(), Strings{"BootScene"});
    g.Frames(2);
    EXPECT_EQ(g.Scenes(), (Strings{"GameEnterScene", "0"}));
}

TEST_F(SceneFlowTest, BelowTheMenuLevelTheLevelStartsOneHundredthOfASecondAfterTheGameScene) {
    Agreed();
    GameDriver g(RealAssets(), data);
    ASSERT_TRUE(g.RunUntil([&] { return Loaded(g, "GameEnterScene"); }, 1));
    // Menu and display are switched at once, the level itself waits for the delayed call.
    EXPECT_FALSE(g.Active("MainMenu"));
    EXPECT_TRUE(g.Active("GameUi"));
    EXPECT_EQ(VantorGame::Instance, nullptr);
    EXPECT_EQ(LevelStartedReports(), 0);
    g.Frame();  // 1/60 s > 0.01 s
    ASSERT_NE(VantorGame::Instance, nullptr);
    EXPECT_EQ(CountLog("Analytics: TrackLevelStarted 0"), 1);
    g.Seconds(2);
    EXPECT_EQ(LevelStartedReports(), 1);
}

TEST_F(SceneFlowTest, FromTheMenuLevelOnTheMenuWaitsForStart) {
    Agreed({{"Level", 1}});
    GameDriver g(RealAssets(), data);
    g.Seconds(3);
    EXPECT_EQ(g.Scenes(), (Strings{"GameEnterScene", "1"}));
    EXPECT_TRUE(g.Active("MainMenu"));
    EXPECT_EQ(VantorGame::Instance, nullptr);
    EXPECT_EQ(LevelStartedReports(), 0);

    ASSERT_TRUE(g.Press("StartButton"));
    EXPECT_EQ(CountLog("Analytics: TrackLevelStarted 1"), 1) << "Play runs inside the press";
    g.Seconds(1);
    EXPECT_FALSE(g.Active("MainMenu")) << "faded out";
    EXPECT_TRUE(g.Active("GameUi"));
}

TEST_F(SceneFlowTest, ReplayMarkerSkipsTheMenuAndIsDestroyed) {
    Agreed({{"Level", 1}});
    GameDriver g(RealAssets(), data);
    ASSERT_TRUE(g.RunUntil([&] { return Loaded(g, "GameEnterScene"); }, 1));
    engine::Node* marker = g.World().ActiveScene().CreateRoot("ReplayLevelParam");
    marker->AddComponent<Vantor::ReplayLevelParam>();
    g.World().LoadScene("GameEnterScene");
    g.Frame();
    EXPECT_EQ(g.Scenes(), (Strings{"GameEnterScene", "1"})) << "the marker survived the load";
    g.Frames(2);
    EXPECT_EQ(CountLog("Analytics: TrackLevelStarted 1"), 1);
    EXPECT_FALSE(g.Active("MainMenu"));
    EXPECT_EQ(g.World().FindComponent<Vantor::ReplayLevelParam>(true), nullptr);
}

TEST_F(SceneFlowTest, LevelIndexAtTheEndOfTheListShowsTheEndScreenAndNoLevel) {
    Agreed({{"Level", ShippedLevelCount()}});
    GameDriver g(RealAssets(), data);
    g.Seconds(2);
    EXPECT_EQ(g.Scenes(), Strings{"GameEnterScene"});
    EXPECT_TRUE(g.Active("EndGameScreen"));
    EXPECT_EQ(LevelStartedReports(), 0);
}

TEST_F(SceneFlowTest, RestartButtonReloadsTheGameSceneWithTheSameLevel) {
    Agreed();
    GameDriver g(RealAssets(), data);
    ASSERT_TRUE(g.RunUntil([] { return VantorGame::Instance != nullptr; }, 2));
    ASSERT_TRUE(g.Press("RestartLevelButton"));
    g.Seconds(0.5);
    EXPECT_EQ(g.Scenes(), (Strings{"GameEnterScene", "0"}));
    EXPECT_EQ(CountLog("Analytics: TrackLevelStarted 0"), 2) << "below the menu level it starts again at once";
    EXPECT_EQ(Player::Instance->Level, 0);
}

struct AbsoluteCase {
    int level;
    int prestige;
    // Reported: level + prestige x the number of levels.
    int Reported() const { return level + prestige * ShippedLevelCount(); }
};
void PrintTo(const AbsoluteCase& c, std::ostream* os) { *os << "level " << c.level << ", prestige " << c.prestige; }

class AbsoluteLevelTest : public SceneFlowTest, public ::testing::WithParamInterface<AbsoluteCase> {};

TEST_P(AbsoluteLevelTest, StartReportsAbsoluteLevelAndTheHubGetsTheIndex) {
    const AbsoluteCase& c = GetParam();
    Agreed({{"Level", c.level}, {"Prestige", c.prestige}});
    GameDriver g(RealAssets(), data);
    ASSERT_TRUE(g.RunUntil([&] { return Loaded(g, "GameEnterScene"); }, 1));
    std::vector<int> hub;
    Vantor::VantorEvents::Instance->LevelStarted.Subscribe(this, "record", [&](int level) { hub.push_back(level); });
    if (c.level >= 1) {
        ASSERT_TRUE(g.Press("StartButton"));
    }
    g.Frames(3);
    EXPECT_EQ(CountLog("Analytics: TrackLevelStarted " + std::to_string(c.Reported())), 1);
    EXPECT_EQ(hub, std::vector<int>{c.level});
    Vantor::VantorEvents::Instance->LevelStarted.UnsubscribeAll(this);
}

INSTANTIATE_TEST_SUITE_P(Table, AbsoluteLevelTest,
                         ::testing::Values(AbsoluteCase{0, 0}, AbsoluteCase{1, 0}, AbsoluteCase{1, 2}, AbsoluteCase{4, 1},
                                           AbsoluteCase{0, 3}));

Color RendererColor(GameDriver& g, const std::string& path) {
    auto* level = g.World().FindComponent<Vantor::Level>();
    engine::Node* n = level ? level->node().Find(path) : nullptr;
    auto* r = n ? n->GetComponentInChildren<engine::MeshRenderer>(true) : nullptr;
    return r ? r->color : Color{-1, -1, -1, -1};
}

void ExpectColor(Color actual, Color expected, const std::string& what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-6) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-6) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-6) << what;
}

TEST_F(SceneFlowTest, WallMaterialGoesToTheOuterWallsAndInnerBlocksNamedCube1) {
    // Level 0 ships with the material "WallSand" and a middle wall of two blocks that both carry
    // the name; a Cube_10 carries it too, a Cube_2 does not.
    fs::path assets = CopyAssets(dir / "assets");
    PatchJson(assets / "Levels/0.tmj", [](Json& j) {
        Json extra = MapLayer(j, "Inner")["objects"][1];
        extra["name"] = "Cube_10";
        extra["id"] = 900;
        PlaceMapObject(j, extra, 7, 12);
        MapLayer(j, "Inner")["objects"].push_back(extra);
        extra["name"] = "Cube_2";
        extra["id"] = 901;
        PlaceMapObject(j, extra, 7, -12);
        MapLayer(j, "Inner")["objects"].push_back(extra);
    });
    Agreed();
    GameDriver g(assets, data);
    ASSERT_TRUE(g.RunUntil([&] { return Loaded(g, "GameEnterScene"); }, 1));
    const Color before = RendererColor(g, "Walls/Inner/Cube_2");
    g.Frame();
    const Color sand{0.86f, 0.74f, 0.55f, 1.0f};
    ExpectColor(RendererColor(g, "Walls/Around"), sand, "Around");
    ExpectColor(RendererColor(g, "Walls/Inner/Cube_1"), sand, "Cube_1");
    ExpectColor(RendererColor(g, "Walls/Inner/Cube_1_East"), sand, "the middle wall's other half");
    ExpectColor(RendererColor(g, "Walls/Inner/Cube_10"), sand, "Cube_10");
    ExpectColor(RendererColor(g, "Walls/Inner/Cube_2"), before, "Cube_2 keeps its colour");
}

TEST_F(SceneFlowTest, LevelWithoutMaterialKeepsItsWallColours) {
    Agreed({{"Level", 1}});
    Json level = ReadJson(RealAssets() / "Levels/1.tmj");
    GameDriver g(RealAssets(), data);
    g.Seconds(1);
    // The outer walls' colour holder is a class property of the layer, "#aarrggbb".
    for (auto& p : MapLayer(level, "Around")["properties"]) {
        if (p["name"] != "MeshRenderer") continue;
        const std::string hex = p["value"]["color"];
        auto byte = [&](int i) { return std::stoi(hex.substr(1 + 2 * i, 2), nullptr, 16) / 255.0f; };
        ExpectColor(RendererColor(g, "Walls/Around"), {byte(1), byte(2), byte(3), byte(0)}, "Around");
    }
}

}  // namespace

// Nothing of a run may outlive its world: the same game run twice in one process, the second
// time after the first world is gone, ends in the same state.
TEST_F(SceneFlowTest, TheSameRunTwiceInOneProcessEndsInTheSameState) {
    auto run = [&](const std::string& sub) {
        fs::path d = dir / sub;
        Json prefs = Json::object();
        prefs["consent_agree"] = 1;
        prefs["Level"] = 2;
        WritePrefs(d, prefs);
        GameDriver g(RealAssets(), d, 42);
        EXPECT_TRUE(g.RunUntil([&] { return g.CanPress("StartButton"); }, 3));
        g.Press("StartButton");
        g.Seconds(12.0);
        // The cones too: when each one was last cut against the walls shows in its vertices.
        Json cones = Json::array();
        for (auto* fan : g.World().FindComponents<engine::FanRenderer>())
            for (auto& v : fan->Vertices()) cones.push_back({v.x, v.z});
        EXPECT_FALSE(cones.empty());
        return g.App().StateSnapshot().dump() + cones.dump();
    };
    std::string first = run("first");
    std::string second = run("second");
    EXPECT_EQ(first, second);
}
