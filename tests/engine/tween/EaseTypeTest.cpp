/*
 * Checks easing curves against known points and checks how far the two back curves leave the range
 * 0 to 1. The table feeds one parameterised test, a row per curve and time, and includes both ends
 * of each curve so that a tween starts at 0 and lands on 1. A separate sweep looks for the
 * extremes, which fixed points would miss.
 */
#include <gtest/gtest.h>

#include "engine/tween/EaseType.h"

namespace engine {
namespace {

struct EasePoint {
    EaseType type;
    float t;
    float expected;
};

class EaseCurveTest : public testing::TestWithParam<EasePoint> {};

TEST_P(EaseCurveTest, MatchesCurveAtPoint) {
    const EasePoint& p = GetParam();
    // The tolerance absorbs float rounding. By hand, EaseOutQuint at 0.5 is 1 - 0.5^5 = 0.96875,
    // and EaseInOutSine at 0.25 is (1 - cos(pi / 4)) / 2 = 0.1464466.
    EXPECT_NEAR(EvaluateEase(p.type, p.t), p.expected, 1e-4f);
}

// Reference values worked out by hand from the closed forms.
INSTANTIATE_TEST_SUITE_P(Curves, EaseCurveTest,
                         testing::Values(EasePoint{EaseType::Linear, 0.0f, 0.0f},
                                         EasePoint{EaseType::Linear, 0.3f, 0.3f},
                                         EasePoint{EaseType::Linear, 1.0f, 1.0f},
                                         EasePoint{EaseType::EaseOutBack, 0.0f, 0.0f},
                                         EasePoint{EaseType::EaseOutBack, 0.5f, 1.0876975f},
                                         EasePoint{EaseType::EaseOutBack, 1.0f, 1.0f},
                                         EasePoint{EaseType::EaseInBack, 0.0f, 0.0f},
                                         EasePoint{EaseType::EaseInBack, 0.5f, -0.0876975f},
                                         EasePoint{EaseType::EaseInBack, 1.0f, 1.0f},
                                         EasePoint{EaseType::EaseOutQuint, 0.0f, 0.0f},
                                         EasePoint{EaseType::EaseOutQuint, 0.5f, 0.96875f},
                                         EasePoint{EaseType::EaseOutQuint, 1.0f, 1.0f},
                                         EasePoint{EaseType::EaseInOutSine, 0.0f, 0.0f},
                                         EasePoint{EaseType::EaseInOutSine, 0.25f, 0.1464466f},
                                         EasePoint{EaseType::EaseInOutSine, 0.5f, 0.5f},
                                         EasePoint{EaseType::EaseInOutSine, 1.0f, 1.0f}));

TEST(EaseCurve, OutBackOvershootsAndInBackPullsBack) {
    float peak = 0.0f, dip = 0.0f;
    for (int i = 0; i <= 100; ++i) {
        // Dividing by a float matters: integer division would give 0 for every step but the last.
        float t = i / 100.0f;
        peak = std::max(peak, EvaluateEase(EaseType::EaseOutBack, t));
        dip = std::min(dip, EvaluateEase(EaseType::EaseInBack, t));
    }
    // The overshoot is about a tenth of the range. The table's 1.0876975 at 0.5 is not yet the
    // peak, which is why the curve is sampled in steps of 0.01.
    EXPECT_NEAR(peak, 1.1f, 0.005f);
    EXPECT_NEAR(dip, -0.1f, 0.005f);
}

}  // namespace
}  // namespace engine
