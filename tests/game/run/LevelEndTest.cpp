// A level in the whole game: the counters, the last kill, the win screen, Collect and the next
// level, the revive offer after a death, and a pass through every level. Kills are made with
// EnemyController::Die.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/ui/Label.h"
#include "game/compose/GameApp.h"
#include "game/characters/HitComponent.h"
#include "game/characters/VantorController.h"
#include "game/characters/VantorInput.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/HostageController.h"
#include "game/model/Player.h"
#include "game/model/VantorEvents.h"
#include "game/run/VantorGame.h"
#include "game/screens/VantorUi.h"
#include "tests/support/GameTestSupport.h"
#include "tests/support/ProfileShape.h"

namespace {

using namespace flowtest;
using Vantor::EnemyController;
using Vantor::VantorGame;
using Strings = std::vector<std::string>;

// The timing tests allow half of this frame length as tolerance, so a screen that opens one frame
// early or late fails them.
constexpr double kDt = GameDriver::kDt;

// Level 0 of the shipped game (two guards), started.
class LevelEndTest : public ::testing::Test {
protected:
    // Declared before data and g, because data is built from it and members are destroyed in
    // reverse order.
    TempDir dir;
    fs::path data = dir / "data";
    std::unique_ptr<GameDriver> g;

    // The profile has to be on disk before the driver is made. Level 0 starts without the menu, so
    // waiting for the game instance is enough. The last check protects the tests that index
    // guards[0] and guards[1].
    void SetUp() override {
        WritePrefs(data, {{"consent_agree", 1}});
        g = std::make_unique<GameDriver>(RealAssets(), data);
        ASSERT_TRUE(g->RunUntil([] { return VantorGame::Instance != nullptr; }, 2));
        ASSERT_EQ(Game().enemies.size(), 2u);
    }
    void TearDown() override { g.reset(); }

    // Valid only while a level is loaded: Instance is null again once Collect has reloaded the
    // scene, so a test that goes that far reads the pointer itself.
    VantorGame& Game() { return *VantorGame::Instance; }
    // Goes over a copy, because Die takes the guard out of Game().enemies and would upset a loop
    // over the live list.
    void KillAll() {
        auto guards = Game().enemies;
        for (EnemyController* e : guards) e->Die();
    }
    // Start time of the first frame after which the node is active, measured from now.
    double SecondsUntilActive(const std::string& node, double limit) {
        double from = g->Clock();
        while (g->Clock() < from + limit) {
            double start = g->Clock();
            g->Frame();
            if (g->Active(node)) return start - from;
        }
        // -1 lies outside the tolerance of both expected delays, 1.5 and 2.0, so a node that stays
        // closed fails the caller's check.
        return -1;
    }
};

// Both handlers write into one list, so it holds the real order of the events. For the last guard
// the end of the level comes first: AllEnemiesKilled is raised, then that guard's own EnemyKilled,
// with the count already at 2.
TEST_F(LevelEndTest, LastKillFinishesTheLevelBeforeTheKillIsAnnounced) {
    Strings order;
    std::vector<int> killedWhenAnnounced;
    auto* hub = Vantor::VantorEvents::Instance;
    hub->EnemyKilled.Subscribe(this, "kill", [&](EnemyController*) {
        order.push_back("EnemyKilled");
        killedWhenAnnounced.push_back(Game().levelResult.KilledEnemies);
        // The marker is added only if the completion line is already in the log, which shows that
        // the level was reported complete before listeners heard of the last kill.
        if (CountLog("Analytics: TrackLevelComplete 0") == 1) order.push_back("(complete reported)");
    });
    hub->AllEnemiesKilled.Subscribe(this, "all", [&] { order.push_back("AllEnemiesKilled"); });

    auto guards = Game().enemies;
    guards[0]->Die();
    EXPECT_EQ(order, Strings{"EnemyKilled"});
    guards[1]->Die();
    EXPECT_EQ(order, (Strings{"EnemyKilled", "AllEnemiesKilled", "EnemyKilled", "(complete reported)"}));
    EXPECT_EQ(killedWhenAnnounced, (std::vector<int>{1, 2}));
    auto* input = Game().vantor->node().GetComponent<Vantor::VantorInput>();
    ASSERT_NE(input, nullptr);
    EXPECT_FALSE(input->Enabled()) << "controls go off with the win";
    // The handlers hold references to locals of this test, while the hub lives on until TearDown
    // drops the driver.
    hub->EnemyKilled.UnsubscribeAll(this);
    hub->AllEnemiesKilled.UnsubscribeAll(this);
}

TEST_F(LevelEndTest, WinRecordsWhetherTheVantorWasHit) {
    auto* hit = Game().vantor->node().GetComponentInChildren<Vantor::HitComponent>();
    ASSERT_NE(hit, nullptr);
    auto guards = Game().enemies;
    guards[0]->Die();
    EXPECT_FALSE(Game().levelResult.WasVantorHit) << "read when the level is won, not before";
    // The hit falls between the two kills: the flag is false after the first and has to be true
    // after the second, which wins the level.
    hit->Hit(10);
    guards[1]->Die();
    EXPECT_TRUE(Game().levelResult.WasVantorHit);
}

TEST_F(LevelEndTest, WinScreenOpensOneAndAHalfSecondsAfterTheLastKill) {
    KillAll();
    // No frame runs during KillAll, so the delay counts from the last kill: the frame that opens
    // the screen has to start 1.5 s later, give or take half a frame.
    EXPECT_NEAR(SecondsUntilActive("WinScreen", 3), 1.5, kDt / 2);
}

TEST_F(LevelEndTest, ReviveOfferOpensTwoSecondsAfterADeathWithTheGuardsStillThere) {
    Game().vantor->Die();
    // Logged by the death itself: no frame has run yet.
    EXPECT_EQ(CountLog("Analytics: TrackLevelFailed 0"), 1);
    EXPECT_NEAR(SecondsUntilActive("RestartPanel", 3), 2.0, kDt / 2);
    EXPECT_EQ(Game().enemies.size(), 2u);
    EXPECT_FALSE(g->Active("WinScreen"));
}

TEST_F(LevelEndTest, CollectPaysSavesTheWholeProfileAndLoadsTheNextLevel) {
    KillAll();
    ASSERT_TRUE(g->RunUntil([&] { return g->CanPress("CollectButton"); }, 10));
    ASSERT_TRUE(g->Press("CollectButton"));
    EXPECT_EQ(CountLog("Player - Finish level:0 keys:0 multiplied False"), 1);

    // Read from the file rather than from Player, so the checks cover what was really saved.
    Json prefs = ReadJson(data / "prefs.json");
    ExpectProfileShapes(prefs, 3);
    EXPECT_EQ(prefs["Level"], 1);
    EXPECT_EQ(prefs["Money"], 20) << "two guards at 10 gems";
    EXPECT_EQ(prefs["Keys"], 0);
    EXPECT_EQ(prefs["Prestige"], 0);
    EXPECT_EQ(prefs["Audio"], 1);
    EXPECT_EQ(prefs["SkinUpgradeLevel"], 1);
    // Lists are stored as strings that hold JSON text, hence the escaped quotes.
    EXPECT_EQ(prefs["Skins"], "[\"reg_standard_male\"]");
    EXPECT_EQ(prefs["ActiveSkin"], "reg_standard_male");
    EXPECT_EQ(prefs["PremiumSkins"], "[]");

    // The next level waits behind the menu: level 1 is the first with it. The reward counts
    // down for 0.8 s first, then 0.2 s later the scene reloads.
    g->Seconds(1.2);
    EXPECT_EQ(g->Scenes(), (Strings{"GameEnterScene", "1"}));
    EXPECT_TRUE(g->Active("MainMenu"));
    EXPECT_EQ(VantorGame::Instance, nullptr) << "the old attempt went with its scene";
    EXPECT_EQ(Vantor::Player::Instance->Level, 1);
}

// Every level won in turn: each reload brings the next level scene and its mesh, and after the
// last one the end screen starts a new pass.
TEST(PlayThroughTest, EveryLevelInTurnThenTheEndScreenStartsTheNextPass) {
    TempDir dir;
    WritePrefs(dir / "data", {{"consent_agree", 1}});
    GameDriver g(RealAssets(), dir / "data");
    // Adds up 10 gems a guard over the whole pass and is compared once at the end, so a reward
    // lost at one of the reloads shows up.
    int money = 0;
    const int levels = ShippedLevelCount();
    for (int level = 0; level < levels; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        // Level 0 starts by itself while others wait for StartButton, so either state ends the
        // wait.
        ASSERT_TRUE(g.RunUntil([&] { return g.CanPress("StartButton") || VantorGame::Instance; }, 3));
        if (!VantorGame::Instance) {
            ASSERT_TRUE(g.Press("StartButton"));
        }
        ASSERT_NE(VantorGame::Instance, nullptr);
        EXPECT_EQ(g.Scenes(), (Strings{"GameEnterScene", std::to_string(level)}));
        EXPECT_EQ(VantorGame::Instance->levelResult.Level, level);
        auto guards = VantorGame::Instance->enemies;
        ASSERT_FALSE(guards.empty());
        money += 10 * static_cast<int>(guards.size());
        for (EnemyController* e : guards) e->Die();
        ASSERT_TRUE(g.RunUntil([&] { return g.CanPress("CollectButton"); }, 10));
        ASSERT_TRUE(g.Press("CollectButton"));
        // Without this wait the next round's first wait would end at once on the old instance, and
        // the checks would look at the level just won.
        ASSERT_TRUE(g.RunUntil([] { return VantorGame::Instance == nullptr; }, 3)) << "the game scene reloads";
    }
    EXPECT_EQ(Vantor::Player::Instance->Money, money);
    ASSERT_TRUE(g.RunUntil([&] { return g.CanPress("ButtonGo"); }, 3));
    EXPECT_EQ(g.Scenes(), Strings{"GameEnterScene"});
    ASSERT_TRUE(g.Press("ButtonGo"));
    ASSERT_TRUE(g.RunUntil([] { return VantorGame::Instance != nullptr; }, 3)) << "level 0 starts by itself";
    // The reported number runs on over the passes: 0 to levels - 1 belong to the first, so level 0
    // of the second is reported as levels.
    EXPECT_EQ(CountLog("Analytics: TrackLevelStarted " + std::to_string(levels)), 1) << "level 0 of the second pass";
    EXPECT_EQ(Vantor::Player::Instance->Prestige, 1);
}

// Level 1 has three guards and, by the shipped rule, two hostages.
TEST(LevelDisplayTest, CountersFollowKillsAndHostages) {
    TempDir dir;
    WritePrefs(dir / "data", {{"consent_agree", 1}, {"Level", 1}});
    GameDriver g(RealAssets(), dir / "data");
    ASSERT_TRUE(g.RunUntil([&] { return g.CanPress("StartButton"); }, 3));
    ASSERT_TRUE(g.Press("StartButton"));
    VantorGame& game = *VantorGame::Instance;
    ASSERT_NE(game.gameUi, nullptr);
    const Vantor::VantorUi& ui = *game.gameUi;
    EXPECT_EQ(ui.killedTF->text, "0/3");
    EXPECT_EQ(ui.levelTF->text, "2") << "shown from 1";
    EXPECT_EQ(ui.hostagesTF->text, "0/2");
    EXPECT_TRUE(ui.hostagesTF->node().Parent()->ActiveSelf());

    game.enemies[1]->Die();
    // Read without running a frame: the label changes with the event itself.
    EXPECT_EQ(ui.killedTF->text, "1/3");
    auto hostages = g.World().FindComponents<Vantor::HostageController>();
    ASSERT_EQ(hostages.size(), 2u);
    game.vantor->HostageSaved.Invoke(hostages[0]);
    EXPECT_EQ(ui.hostagesTF->text, "1/2");
    // This hostage was already saved, so both numbers drop: the saved ones from 1 to 0 and the
    // total from 2 to 1.
    hostages[0]->Die();
    EXPECT_EQ(ui.hostagesTF->text, "0/1") << "a killed hostage leaves the count it is shown against";
}

TEST(LevelDisplayTest, HostageCounterIsHiddenInALevelWithoutHostages) {
    TempDir dir;
    WritePrefs(dir / "data", {{"consent_agree", 1}});
    GameDriver g(RealAssets(), dir / "data");
    ASSERT_TRUE(g.RunUntil([] { return VantorGame::Instance != nullptr; }, 2));
    EXPECT_FALSE(VantorGame::Instance->gameUi->hostagesTF->node().Parent()->ActiveSelf());
    EXPECT_EQ(VantorGame::Instance->gameUi->killedTF->text, "0/2");
}

}  // namespace

namespace {

// Escape during play asks the app for a pause, which the app takes after the frame. The request
// belongs to the run it was made in: one left untaken (the run ended first) does not pause the next.
TEST_F(LevelEndTest, APauseAskedInOneRunIsNotTakenInTheNext) {
    // Press and release take a frame each, so a second call counts as a new press.
    auto escape = [this] {
        engine::Input::Get().QueueKeyDown(engine::Key::Escape);
        g->Frame();
        engine::Input::Get().QueueKeyUp(engine::Key::Escape);
        g->Frame();
    };
    escape();
    EXPECT_TRUE(Vantor::GameApp::TakePauseRequest()) << "taken in its own run";
    escape();
    // Dropped before the next line, because the assignment alone would build the new driver while
    // the old one still lives.
    g.reset();
    g = std::make_unique<GameDriver>(RealAssets(), data);
    EXPECT_FALSE(Vantor::GameApp::TakePauseRequest());
}

}  // namespace
