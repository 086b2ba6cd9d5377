// Profiles the rules never write (hand-edited, restored from old backups) still start a game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/model/Player.h"
#include "game/model/settings/GameSettings.h"
#include "game/run/VantorGame.h"
#include "tests/support/GameTestSupport.h"
#include "tests/support/ShippedLevels.h"

using namespace flowtest;
using Vantor::Player;
using Vantor::VantorGame;

namespace {

// One bad stored value and what it must load as. PrintTo gives gtest the name, so a failing case
// reads as "NegativeLevel" and not as raw bytes.
struct StoredCase {
    const char* name;
    Json stored;    // besides consent and 50 gems
    Json expected;  // what the profile holds after start-up
};

void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.name; }

class StoredValuesTest : public ::testing::TestWithParam<StoredCase> {
protected:
    TempDir dir;
};

// Each case stores one value outside its range, and the start must pull it to the nearest allowed
// one: Level -1 becomes 0, Keys 7 becomes 3.
TEST_P(StoredValuesTest, LoadIntoAPlayableProfileAndKeepTheRest) {
    const StoredCase& c = GetParam();
    Json prefs = c.stored;
    prefs["consent_agree"] = 1;
    // A case may bring its own Money. Otherwise 50 is stored, and the check further down shows
    // that repairing one value leaves the others alone.
    if (!prefs.contains("Money")) prefs["Money"] = 50;
    WritePrefs(dir / "data", prefs);
    GameDriver g(RealAssets(), dir / "data");
    // Start-up can end in a running level or at the menu, depending on the level, so either one
    // ends the wait.
    ASSERT_TRUE(g.RunUntil([&] { return (Player::Instance && g.Active("GameUi")) || g.CanPress("StartButton"); }, 3));
    const Player& p = *Player::Instance;
    Json loaded{{"Level", p.Level}, {"Money", p.Money}, {"Keys", p.Keys}, {"Prestige", p.Prestige}};
    // Only the keys a case names are compared, so each case lists just the value it repairs.
    for (auto& [key, value] : c.expected.items()) EXPECT_EQ(loaded[key], value) << key;
    if (!c.expected.contains("Money")) {
        EXPECT_EQ(Player::Instance->Money, 50);
    }
    EXPECT_TRUE(HasLogContaining(engine::Severity::Error, "is out of range"));
    // At the menu a level still needs Play. After this both routes meet in a running level with
    // guards.
    if (g.CanPress("StartButton")) {
        g.Press("StartButton");
    }
    g.Seconds(1.0);
    ASSERT_NE(VantorGame::Instance, nullptr);
    EXPECT_GT(VantorGame::Instance->GuardCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Profiles, StoredValuesTest,
                         ::testing::Values(StoredCase{"NegativeLevel", {{"Level", -1}}, {{"Level", 0}}},
                                           StoredCase{"TooManyKeys", {{"Keys", 7}}, {{"Keys", 3}}},
                                           StoredCase{"NegativeKeys", {{"Keys", -1}}, {{"Keys", 0}}},
                                           StoredCase{"NegativePrestige", {{"Prestige", -3}}, {{"Prestige", 0}}}),
                         [](const auto& info) { return std::string(info.param.name); });

class EndOfLevelsTest : public ::testing::Test {
protected:
    TempDir dir;
};

// Past the last level only the end screen answers: Play is gone and nothing starts a level past
// the list.
TEST_F(EndOfLevelsTest, TheEndScreenIsTheOnlyLiveScreen) {
    // The first value sits exactly at the end of the list, the second 40 past it. Both must load
    // as the level count.
    for (int stored : {vantor::test::ShippedLevelCount(), vantor::test::ShippedLevelCount() + 40}) {
        SCOPED_TRACE(stored);
        WritePrefs(dir / "data", Json{{"consent_agree", 1}, {"Level", stored}});
        GameDriver g(RealAssets(), dir / "data");
        ASSERT_TRUE(g.RunUntil([&] { return g.Active("EndGameScreen"); }, 3));
        // Waits on after the end screen is up, so a menu or level that opened late would be caught
        // too.
        g.Seconds(0.5);
        EXPECT_FALSE(g.Active("MainMenu"));
        EXPECT_FALSE(g.Active("GameUi"));
        EXPECT_FALSE(g.CanPress("StartButton"));
        EXPECT_EQ(VantorGame::Instance, nullptr);
        EXPECT_EQ(Player::Instance->Level, vantor::test::ShippedLevelCount());
    }
}

}  // namespace
