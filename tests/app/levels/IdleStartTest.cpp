// No death the player cannot explain: on every level the settings list, a Vantor that stands
// still at its start takes no damage in the first five seconds after Start, whatever the seed.
// A guard that walks up to the start and shoots before the player has moved fails here.
#include <string>

#include "tests/app/runner/RunnerSupport.h"
#include "tests/support/ShippedLevels.h"

namespace {

using runnertest::Json;
using runnertest::ReadText;
using runnertest::WriteText;

constexpr double kStartPressedAt = 0.5;
constexpr double kIdleSeconds = 5.0;

class IdleStartTest : public runnertest::RunnerTest, public ::testing::WithParamInterface<int> {};

TEST_P(IdleStartTest, UnhurtForFiveSecondsForSeedsOneToFive) {
    const int level = GetParam();
    WriteText(script, Json{{"t", kStartPressedAt}, {"press", "StartButton"}}.dump() + "\n");
    for (int seed = 1; seed <= 5; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::filesystem::remove_all(data);
        SetPrefs({{"consent_agree", 1}, {"Level", level}});
        auto r = Run({"--headless", "--seconds", std::to_string(kStartPressedAt + kIdleSeconds), "--seed",
                      std::to_string(seed), "--data-dir", data.string(), "--input", script.string(), "--log",
                      log.string(), "--state", state.string()});
        ASSERT_EQ(r.exit, 0) << r.out << r.err;
        Json s = Json::parse(ReadText(state));
        // The run is in the level, not still on a menu.
        ASSERT_TRUE(s.contains("vantor")) << s.dump();
        ASSERT_EQ(s["level"]["Level"], level) << s["level"].dump();
        EXPECT_TRUE(s["vantor"]["alive"].get<bool>());
        EXPECT_FLOAT_EQ(s["vantor"]["hp"].get<float>(), s["vantor"]["totalHp"].get<float>())
            << "level " << level + 1 << ": hurt while standing still; guards: " << s["enemies"].dump();
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, IdleStartTest, ::testing::ValuesIn(vantor::test::ShippedLevelIndices()),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

}  // namespace
