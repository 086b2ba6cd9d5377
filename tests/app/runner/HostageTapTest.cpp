// A tap beside a waiting hostage, end to end: the Vantor walks onto it and it follows, as a tap
// beside a guard pursues the guard. Level 2 (index 1) has a hostage near the start.
#include <gtest/gtest.h>

#include <string>

#include "RunnerSupport.h"

namespace {

using namespace runnertest;

struct HostageTap {
    const char* name;
    const char* tap;
};
void PrintTo(const HostageTap& c, std::ostream* os) { *os << c.name; }

class HostageTapTest : public RunnerTest, public ::testing::WithParamInterface<HostageTap> {};

// Each tap lands within reach of the hostage below the start; the one above it used to stop
// the Vantor on the grid cell beside the hostage, which then never followed.
TEST_P(HostageTapTest, WalksOntoTheHostageWhichFollows) {
    SetPrefs({{"consent_agree", 1}, {"Level", 1}});
    ASSERT_EQ(PlayScript(4, {R"({"t":0.5,"press":"StartButton"})", GetParam().tap}).exit, 0);
    const Json s = State();
    EXPECT_EQ(s["level"]["SavedHostages"], 1);
    EXPECT_EQ(s["hostages"][1]["following"], true) << s["hostages"].dump();
    EXPECT_EQ(s["hostages"][0]["following"], false) << "only the one tapped";
    EXPECT_EQ(LogCount("info", "Analytics: TrackLevelStarted 1"), 1);
}

INSTANTIATE_TEST_SUITE_P(Table, HostageTapTest,
                         ::testing::Values(HostageTap{"Above", R"({"t":1.0,"tap":[450,790]})"},
                                           HostageTap{"OnIt", R"({"t":1.0,"tap":[450,800]})"},
                                           HostageTap{"Left", R"({"t":1.0,"tap":[430,805]})"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A tap far from every hostage still walks to the grid cell of the touch.
TEST_F(RunnerTest, TapAwayFromHostagesWalksToTheTouch) {
    SetPrefs({{"consent_agree", 1}, {"Level", 1}});
    ASSERT_EQ(PlayScript(3, {R"({"t":0.5,"press":"StartButton"})", R"({"t":1.0,"tap_world":[4,-12]})"}).exit, 0);
    const Json s = State();
    EXPECT_EQ(s["level"]["SavedHostages"], 0);
    EXPECT_NEAR(s["vantor"]["position"][0].get<double>(), 4, 0.3);
    EXPECT_NEAR(s["vantor"]["position"][2].get<double>(), -12, 0.3);
}

}  // namespace
