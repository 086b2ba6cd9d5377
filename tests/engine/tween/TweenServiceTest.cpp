#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/TweenService.h"

namespace engine {
namespace {

class TweenServiceTest : public testing::Test {
protected:
    // Steps the service n times by dt (a power of two, so the sums are exact).
    void Run(int frames, float dt = 0.125f) {
        for (int i = 0; i < frames; ++i) service.Update(dt);
    }

    TweenService service;
    std::vector<float> values;
    std::vector<std::string> events;
};

TEST_F(TweenServiceTest, LinearValueStepsAndEndsExactlyOnTarget) {
    service.Value(0.0f, 10.0f, 0.5f, [&](float v) { values.push_back(v); });
    Run(5);
    EXPECT_EQ(values, (std::vector<float>{2.5f, 5.0f, 7.5f, 10.0f}));
    EXPECT_EQ(service.ActiveCount(), 0u);
}

TEST_F(TweenServiceTest, LastUpdateIsExactTargetThenCompletion) {
    // An overshooting curve and an awkward range: the final value must still be `to`.
    service.Value(0.1f, 0.7f, 0.3f, [&](float v) { values.push_back(v); events.push_back("update"); })
        .Ease(EaseType::EaseOutBack)
        .OnComplete([&] { events.push_back("complete"); });
    Run(1, 0.1f);
    EXPECT_GT(values.back(), 0.1f);
    Run(3, 0.1f);
    ASSERT_FALSE(values.empty());
    EXPECT_EQ(values.back(), 0.7f);
    EXPECT_EQ(events, (std::vector<std::string>{"update", "update", "update", "complete"}));
}

TEST_F(TweenServiceTest, ZeroTimeCompletesOnFirstUpdate) {
    // A fade-in with no duration: the panel takes input from the first stepped frame.
    bool complete = false;
    service.Value(0.0f, 1.0f, 0.0f, [&](float v) { values.push_back(v); }).OnComplete([&] { complete = true; });
    EXPECT_FALSE(complete);
    service.Update(0.016f);
    EXPECT_EQ(values, (std::vector<float>{1.0f}));
    EXPECT_TRUE(complete);
}

TEST_F(TweenServiceTest, DelayHoldsCallbacksAndCarriesLeftoverTime) {
    service.Value(0.0f, 1.0f, 0.5f, [&](float v) { values.push_back(v); }).Delay(0.25f);
    Run(1);
    EXPECT_TRUE(values.empty());
    service.Update(0.375f);  // 0.125 s of delay left, 0.25 s into the tween
    ASSERT_EQ(values.size(), 1u);
    EXPECT_FLOAT_EQ(values[0], 0.5f);
}

TEST_F(TweenServiceTest, PingPongTurnsAtTargetWithTwoLegPeriod) {
    service.Value(0.0f, 1.0f, 0.5f, [&](float v) { values.push_back(v); }).Loop(LoopType::PingPong);
    Run(12);  // 1.5 s: out, back, out
    ASSERT_EQ(values.size(), 12u);
    EXPECT_FLOAT_EQ(values[3], 1.0f);    // 0.5 s: at the far end
    EXPECT_FLOAT_EQ(values[5], 0.5f);    // 0.75 s: half way back
    EXPECT_NEAR(values[7], 0.0f, 1e-6f); // 1.0 s: home, one full period
    EXPECT_FLOAT_EQ(values[9], 0.5f);    // 1.25 s: out again
    EXPECT_TRUE(service.IsActive(1));    // endless
}

TEST_F(TweenServiceTest, FiniteLoopsCompleteOnceAtTheirEndValue) {
    struct Case {
        LoopType type;
        int cycles;
        int framesToEnd;
        float endValue;
    };
    for (Case c : {Case{LoopType::Restart, 2, 8, 1.0f}, Case{LoopType::PingPong, 2, 16, 0.0f}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        values.clear();
        int completions = 0;
        TweenService s;
        s.Value(0.0f, 1.0f, 0.5f, [&](float v) { values.push_back(v); })
            .Loop(c.type, c.cycles)
            .OnComplete([&] { ++completions; });
        for (int i = 0; i < c.framesToEnd - 1; ++i) s.Update(0.125f);
        EXPECT_EQ(completions, 0);
        for (int i = 0; i < 4; ++i) s.Update(0.125f);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(values.size(), static_cast<size_t>(c.framesToEnd));
        EXPECT_EQ(values.back(), c.endValue);
    }
}

TEST_F(TweenServiceTest, RestartWrapsToStartOfNextPass) {
    service.Value(0.0f, 1.0f, 0.5f, [&](float v) { values.push_back(v); }).Loop(LoopType::Restart, 2);
    Run(6);
    EXPECT_FLOAT_EQ(values[4], 0.25f);  // 0.625 s: second pass, a quarter in
}

TEST_F(TweenServiceTest, CancelFromOwnUpdateStopsBeforeCompletion) {
    int id = 0;
    bool complete = false;
    id = service.Value(0.0f, 1.0f, 0.25f, [&](float v) {
                    values.push_back(v);
                    if (v >= 1.0f) service.Cancel(id);
                })
             .OnComplete([&] { complete = true; })
             .Id();
    Run(4);
    EXPECT_EQ(values.size(), 2u);
    EXPECT_FALSE(complete);
}

TEST_F(TweenServiceTest, CancelAllInsideCallbackSilencesLaterTweensOfThatOwner) {
    int owner = 0;
    // The first tween cancels the owner's tweens, including one that would be stepped
    // later in the same Update and one waiting on its delay.
    service.Value(0.0f, 1.0f, 1.0f, [&](float) {
        events.push_back("first");
        EXPECT_EQ(service.CancelAll(&owner), 3);
    }).Owner(&owner);
    service.Value(0.0f, 1.0f, 1.0f, [&](float) { events.push_back("second"); }).Owner(&owner);
    service.Value(0.0f, 1.0f, 1.0f, [&](float) { events.push_back("delayed"); }).Owner(&owner).Delay(0.1f);
    service.Value(0.0f, 1.0f, 1.0f, [&](float) { events.push_back("other"); });
    EXPECT_TRUE(service.IsTweening(&owner));
    Run(3);
    EXPECT_EQ(events, (std::vector<std::string>{"first", "other", "other", "other"}));
    EXPECT_FALSE(service.IsTweening(&owner));
}

TEST_F(TweenServiceTest, TweenStartedInCallbackBeginsOnNextUpdate) {
    int owner = 0;
    // A bump: grow, and on completion settle back; the second tween starts re-entrantly.
    service.Value(1.0f, 2.0f, 0.25f, [&](float v) { values.push_back(v); })
        .Owner(&owner)
        .OnComplete([&] {
            EXPECT_FALSE(service.IsTweening(&owner));  // the finishing tween no longer counts
            service.Value(2.0f, 1.0f, 0.25f, [&](float v) { values.push_back(v); }).Owner(&owner);
            EXPECT_TRUE(service.IsTweening(&owner));
        });
    Run(2);
    EXPECT_EQ(values, (std::vector<float>{1.5f, 2.0f}));
    Run(3);
    EXPECT_EQ(values, (std::vector<float>{1.5f, 2.0f, 1.5f, 1.0f}));
    EXPECT_FALSE(service.IsTweening(&owner));
}

TEST_F(TweenServiceTest, CancelledTweenStartedInCallbackNeverRuns) {
    service.Value(0.0f, 1.0f, 0.0f, nullptr).OnComplete([&] {
        int id = service.Value(0.0f, 1.0f, 1.0f, [&](float v) { values.push_back(v); }).Id();
        EXPECT_TRUE(service.Cancel(id));
    });
    Run(3);
    EXPECT_TRUE(values.empty());
    EXPECT_EQ(service.ActiveCount(), 0u);
}

TEST_F(TweenServiceTest, VectorReadsStartWhenItBeginsAfterDelay) {
    Vec3 position{1, 0, 2};
    std::vector<Vec3> seen;
    // The body sinks by one unit; it is moved elsewhere while the tween still waits.
    service.VectorBy([&] { return position; }, Vec3{0, -1, 0}, 0.5f, [&](Vec3 p) { seen.push_back(p); })
        .Delay(0.25f);
    Run(1);
    position = {3, 0, 4};
    Run(6);
    // The delay runs out on a frame boundary: that frame reports the start.
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0], (Vec3{3, 0, 4}));
    EXPECT_EQ(seen[2], (Vec3{3, -0.5f, 4}));
    EXPECT_EQ(seen.back(), (Vec3{3, -1, 4}));
}

TEST_F(TweenServiceTest, VectorInterpolatesEachAxis) {
    std::vector<Vec3> seen;
    service.Vector(Vec3{1, 1, 1}, Vec3{1.5f, 0.5f, 1}, 0.25f, [&](Vec3 s) { seen.push_back(s); });
    Run(2);
    EXPECT_EQ(seen, (std::vector<Vec3>{{1.25f, 0.75f, 1}, {1.5f, 0.5f, 1}}));
}

TEST_F(TweenServiceTest, DefaultEaseAppliesToTweensThatNameNone) {
    service.SetDefaultEase(EaseType::EaseOutQuint);
    service.Value(0.0f, 1.0f, 1.0f, [&](float v) { values.push_back(v); });
    service.Update(0.5f);
    EXPECT_FLOAT_EQ(values[0], 0.96875f);
}

TEST_F(TweenServiceTest, HalfRangeFadeTakesHalfTheFullFadeTime) {
    // Full fade between 0 and 1 takes 0.5 s; the caller scales the time by the range.
    const float fullFade = 0.5f;
    float from = 1.0f, to = 0.5f;
    bool complete = false;
    service.Value(from, to, std::abs(from - to) * fullFade, [&](float v) { values.push_back(v); })
        .OnComplete([&] { complete = true; });
    Run(1);
    EXPECT_FALSE(complete);
    Run(1);
    EXPECT_TRUE(complete);
    EXPECT_EQ(values.back(), 0.5f);
}

TEST_F(TweenServiceTest, FrameTimesThatSumShortStillFinishOnTime) {
    // Twelve 60 Hz frames make 0.2 s up to rounding; the tween must not need a 13th.
    bool complete = false;
    service.Value(0.0f, 1.0f, 0.2f, nullptr).OnComplete([&] { complete = true; });
    for (int i = 0; i < 12; ++i) service.Update(1.0f / 60.0f);
    EXPECT_TRUE(complete);
}

}  // namespace
}  // namespace engine
