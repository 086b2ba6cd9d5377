// A profile edited, restored from another build or damaged in place holds numbers the game
#include "game/run/VantorGame.h"
// never writes. Each is logged and brought back into range at load, and the game plays on.
#include <gtest/gtest.h>

#include <climits>

#include "game/model/Player.h"
#include "tests/support/GameTestSupport.h"
#include "tests/support/ShippedLevels.h"

namespace {

namespace fs = std::filesystem;
using flowtest::GameDriver;
using flowtest::Json;

// Nothing runs until Start is called, because the profile has to be on disk before the game loads
// it. The members are destroyed in reverse order, so the game goes before the temporary directory
// it keeps its data in.
class StoredProfileTest : public ::testing::Test {
protected:
    flowtest::TempDir dir;
    fs::path data = dir / "data";
    std::unique_ptr<GameDriver> game;

    // The profile comes by value because the consent entry is added to it. The file is written
    // before the driver is built, since the range checks happen at load.
    void Start(Json profile) {
        profile["consent_agree"] = 1;
        flowtest::WritePrefs(data, profile);
        game = std::make_unique<GameDriver>(flowtest::RealAssets(), data);
        game->Seconds(0.5);
    }
    Vantor::Player& player() { return *Vantor::Player::Instance; }
};

struct OutOfRange {
    const char* key;
    int stored;
    int loaded;
};
// GoogleTest finds this by argument lookup, so a failing case prints as "Keys=9" and not as raw
// bytes.
void PrintTo(const OutOfRange& c, std::ostream* os) { *os << c.key << "=" << c.stored; }

class OutOfRangeTest : public StoredProfileTest, public ::testing::WithParamInterface<OutOfRange> {};

TEST_P(OutOfRangeTest, IsLoggedAndBroughtToTheNearestBound) {
    const OutOfRange& c = GetParam();
    Start({{c.key, c.stored}});
    const Vantor::Player& p = player();
    // A key used in the table below needs an entry here too, since at() throws for a key that is
    // missing.
    const std::map<std::string, int> loaded{
        {"Level", p.Level}, {"Money", p.Money}, {"Keys", p.Keys}, {"Prestige", p.Prestige}, {"SkinUpgradeLevel", p.SkinUpgradeLevel}};
    EXPECT_EQ(loaded.at(c.key), c.loaded);
    EXPECT_EQ(flowtest::CountLog(std::string("Player - stored \"") + c.key + "\" is out of range (" +
                                 std::to_string(c.stored) + "), using " + std::to_string(c.loaded)),
              1);
}

// The highest Level is the level count itself, one past the last index, which means every level is
// done. Money may be negative, but stops at -INT_MAX, so a loaded balance can be negated without
// overflow.
INSTANTIATE_TEST_SUITE_P(Profile, OutOfRangeTest,
                         ::testing::Values(OutOfRange{"Level", -1, 0}, OutOfRange{"Level", INT_MAX, vantor::test::ShippedLevelCount()},
                                           OutOfRange{"Keys", 9, 3}, OutOfRange{"Keys", -2, 0},
                                           OutOfRange{"Prestige", -3, 0}, OutOfRange{"SkinUpgradeLevel", 0, 1},
                                           OutOfRange{"Money", INT_MIN, -INT_MAX}),
                         [](const auto& info) {
                             // The suffix keeps names unique when a key appears twice: Level -1
                             // loads as 0 and gives "LevelTooLow", INT_MAX gives "LevelTooHigh".
                             return std::string(info.param.key) + (info.param.stored < info.param.loaded ? "TooLow" : "TooHigh");
                         });

TEST_F(StoredProfileTest, AnEntryOfTheWrongTypeIsLoggedNotSilentlyReset) {
    // The text "3" is not parsed as a number. Money is valid and must survive beside the two bad
    // entries.
    Start({{"Level", "3"}, {"Money", 40}, {"ActiveSkin", 7}});
    EXPECT_EQ(player().Level, 0);
    EXPECT_EQ(player().Money, 40);
    EXPECT_EQ(player().ActiveSkin, "reg_standard_male");
    EXPECT_EQ(flowtest::CountLog("Player - stored \"Level\" is not an integer, using the default"), 1);
    EXPECT_EQ(flowtest::CountLog("Player - stored \"ActiveSkin\" is not a string, using the default"), 1);
}

TEST_F(StoredProfileTest, SumsAtTheIntLimitsStopThereInsteadOfWrapping) {
    Start({{"Level", 1}, {"Money", INT_MAX - 5}, {"Prestige", INT_MAX}});
    player().AddMoney(10, "GemAdButton");
    EXPECT_EQ(player().Money, INT_MAX);
    // Spending is not refused on a negative balance: INT_MIN + 5 less 10 would pass the limit by
    // 5, so it stops at INT_MIN.
    player().Money = INT_MIN + 5;
    player().SpendMoney(10, "SkinUnlock");
    EXPECT_EQ(player().Money, INT_MIN);
    EXPECT_EQ(player().GetAbsoluteLevel(), INT_MAX);
    player().DoPrestige();
    EXPECT_EQ(player().Prestige, INT_MAX);
}

TEST_F(StoredProfileTest, TheEndOfLevelsScreenOffersNoStartOfALevelThatIsNotThere) {
    const int levels = vantor::test::ShippedLevelCount();
    Start({{"Level", levels}});
    ASSERT_TRUE(game->Active("EndGameScreen")) << "the last level is done";
    EXPECT_FALSE(game->CanPress("StartButton"));
    EXPECT_FALSE(game->CanPress("RestartLevelButton"));
    // Nothing reaches the level run with the index past the end; if it did, it is refused.
    auto* run = game->World().FindComponent<Vantor::VantorGame>();
    ASSERT_NE(run, nullptr);
    run->Play();
    EXPECT_EQ(flowtest::CountLog("No level " + std::to_string(levels) + " to play"), 1);
    ASSERT_TRUE(game->RunUntil([&] { return game->CanPress("ButtonGo"); }, 4));
    EXPECT_TRUE(game->Press("ButtonGo"));
    game->Seconds(1);
    // Leaving the end screen is what performs the prestige: the level index returns to 0 and
    // Prestige goes from 0 to 1.
    EXPECT_EQ(player().Level, 0);
    EXPECT_EQ(player().Prestige, 1);
}

}  // namespace
