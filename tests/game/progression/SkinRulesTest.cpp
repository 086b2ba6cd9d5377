// What a skin does to the Vantor's numbers, and the path of the highlight that reveals a draw.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/progression/SkinSelectionWalk.h"
#include "game/progression/SkinStats.h"

namespace {

using Vantor::SkinDefinition;
using Vantor::SkinSelectionWalk;
using Vantor::SkinStats;
using Vantor::SkinType;

struct StatsCase {
    const char* name;
    SkinType type;
    float value;
    float coefficient;
    float health;
    float speed;
};

class SkinStatsTest : public ::testing::TestWithParam<StatsCase> {};

TEST_P(SkinStatsTest, BonusOnTheBaseAndTheLevelOnHitPointsOnly) {
    const StatsCase& c = GetParam();
    SkinDefinition skin;
    skin.Type = c.type;
    skin.Value = c.value;
    Vantor::VantorSettings base;
    base.TotalHP = 100;
    base.DefaultSpeed = 5;
    SkinStats s = SkinStats::For(skin, base, c.coefficient);
    EXPECT_FLOAT_EQ(s.health, c.health);
    EXPECT_FLOAT_EQ(s.speed, c.speed);
}

INSTANTIATE_TEST_SUITE_P(Table, SkinStatsTest,
                         ::testing::Values(StatsCase{"Standard", SkinType::Standard, 40, 1.5f, 150, 5},
                                           StatsCase{"Health", SkinType::Health, 25, 1.5f, 187.5f, 5},
                                           StatsCase{"Speed", SkinType::Speed, 20, 1.0f, 100, 6},
                                           StatsCase{"SlowerSpeed", SkinType::Speed, -10, 1.0f, 100, 4.5f},
                                           StatsCase{"WeakerHealth", SkinType::Health, -10, 2.0f, 180, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SkinSelectionWalkTest, WalkingOrderAlternatesTheHalvesOfTheGrid) {
    auto letters = [](int n) {
        std::string out;
        for (int i : SkinSelectionWalk::AlternatingOrder(n)) out += static_cast<char>('A' + i);
        return out;
    };
    EXPECT_EQ(letters(10), "AFBGCHDIEJ");
    EXPECT_EQ(letters(12), "AGBHCIDJEKFL");
    EXPECT_EQ(letters(5), "ACBDE") << "an odd leftover is walked last, so it can still be revealed";
    EXPECT_EQ(letters(1), "A");
    EXPECT_EQ(letters(0), "");
}

TEST(SkinSelectionWalkTest, OnlyStopIsTheDrawnOneRevealsAtOnce) {
    auto walk = SkinSelectionWalk::Highlights(10, 4, [](int i) { return i == 4; });
    EXPECT_TRUE(walk.empty());
}

TEST(SkinSelectionWalkTest, HighlightCirclesTheStopsAndEndsJustBeforeTheDrawnOne) {
    // Three other skins could have been drawn: walking positions 1, 6 and 8; the drawn one is 3.
    std::set<int> stops{1, 3, 6, 8};
    auto walk = SkinSelectionWalk::Highlights(10, 3, [&](int i) { return stops.count(i) > 0; });
    ASSERT_EQ(walk.size(), 20u);
    for (int i : walk) EXPECT_TRUE(stops.count(i)) << i;
    // Twenty stops back from 3 over the cycle of four stops is five laps: the walk starts on the
    // drawn item itself, which is passed on every lap.
    EXPECT_EQ(walk.front(), 3);
    EXPECT_EQ(walk.back(), 1) << "the last highlight is the stop before the drawn item";
    for (size_t k = 1; k < walk.size(); ++k) {
        int from = walk[k - 1], to = walk[k];
        auto next = stops.upper_bound(from);
        EXPECT_EQ(to, next == stops.end() ? *stops.begin() : *next) << "forward, stop to stop";
    }
}

TEST(SkinSelectionWalkTest, DrawnItemCountsAsAStopEvenWhenTheTestSaysNot) {
    // Guards the search: a stop test that forgets the drawn skin must not loop forever.
    auto walk = SkinSelectionWalk::Highlights(6, 2, [](int i) { return i == 5; });
    ASSERT_EQ(walk.size(), 20u);
    EXPECT_EQ(walk.back(), 5);
}

}  // namespace
